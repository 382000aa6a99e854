/*
 * Checks how the application object reports exceptions: to OnException when a handler is set,
 * otherwise to standard error. Each test throws, catches and calls HandleException inside the
 * catch block, or passes a stored exception pointer, and then compares what was recorded or
 * printed. The handler belongs to the shared application object, so the fixture saves it before a
 * test and restores it afterwards.
 */
#include "rtl/ui/application.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rtl/classes/exception_handler.h"
#include "rtl/system/exceptions.h"

namespace {

using namespace rtl;

// Runs each test with an OnException of its own that records what it is told, and puts back
// the one the application had.
class ExceptionHandler : public ::testing::Test {
 protected:
  ExceptionHandler() : FPrevious(Application()->GetOnException()) {}
  // The handler set by Record captures this fixture, so it must not stay installed once the
  // fixture is destroyed.
  ~ExceptionHandler() override { Application()->SetOnException(FPrevious); }

  // Copies the message into a string, because the text behind what() lives no longer than the
  // exception. Tests that need another handler, or none, do not call this.
  void Record() {
    Application()->SetOnException([this](TObject* Sender, const std::exception& E) {
      Reports.push_back({Sender, E.what()});
    });
  }

  struct TReport {
    TObject* Sender;
    std::string Message;
    bool operator==(const TReport&) const = default;
  };
  std::vector<TReport> Reports;

 private:
  TExceptionEvent FPrevious;
};

TEST_F(ExceptionHandler, ReportsTheExceptionBeingHandledToOnException) {
  Record();
  TComponent sender(nullptr);
  try {
    throw EConvertError("'x' is not a valid integer value");
  } catch (...) {
    Application()->HandleException(&sender);
  }
  EXPECT_EQ(Reports, (std::vector<TReport>{{&sender, "'x' is not a valid integer value"}}));
}

TEST_F(ExceptionHandler, ReportsTheExceptionAPointerHolds) {
  Record();
  std::exception_ptr error;
  try {
    throw EReadError("Stream read error");
  } catch (...) {
    error = std::current_exception();
  }
  // The pointer keeps the exception alive after its catch block has ended. A null pointer, or no
  // exception in flight, reports nothing, so one entry is expected from the three calls.
  Application()->HandleException(nullptr, error);
  Application()->HandleException(nullptr, nullptr);
  Application()->HandleException(nullptr);  // outside a catch block
  EXPECT_EQ(Reports, (std::vector<TReport>{{nullptr, "Stream read error"}}));
}

TEST_F(ExceptionHandler, AbortIsSilentAndAnUnknownExceptionIsNamedSo) {
  Record();
  try {
    Abort();
  } catch (...) {
    Application()->HandleException(nullptr);
  }
  try {
    // An int is no std::exception and has no message, so the handler receives a substitute with a
    // fixed text.
    throw 42;
  } catch (...) {
    Application()->HandleException(nullptr);
  }
  EXPECT_EQ(Reports, (std::vector<TReport>{{nullptr, "Unknown exception"}}));
}

TEST_F(ExceptionHandler, ByDefaultWritesTheMessageToStandardErrorAndNothingForAbort) {
  // A null handler selects the default output to standard error.
  Application()->SetOnException(nullptr);
  ::testing::internal::CaptureStderr();
  try {
    throw EListError("List index out of bounds (3)");
  } catch (...) {
    Application()->HandleException(nullptr);
  }
  try {
    Abort();
  } catch (...) {
    Application()->HandleException(nullptr);
  }
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "List index out of bounds (3)\n");
}

// An exception leaving the handler must not escape HandleException, which itself runs inside a
// catch block. The handler's own error is printed in place of the original one, so "first" does
// not appear.
TEST_F(ExceptionHandler, AnErrorOfOnExceptionItselfIsShownAndGoesNoFurther) {
  Application()->SetOnException(
      [](TObject*, const std::exception&) { throw EInvalidOperation("handler failed"); });
  ::testing::internal::CaptureStderr();
  try {
    throw EConvertError("first");
  } catch (...) {
    EXPECT_NO_THROW(Application()->HandleException(nullptr));
  }
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "handler failed\n");

  // Abort stays silent even when the handler raises it: neither it nor "second" is printed.
  Application()->SetOnException([](TObject*, const std::exception&) { Abort(); });
  ::testing::internal::CaptureStderr();
  try {
    throw EConvertError("second");
  } catch (...) {
    EXPECT_NO_THROW(Application()->HandleException(nullptr));
  }
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

// The free function ends at the same OnException, with the sender passed along, so code that calls
// just the hook still reaches the application's handler.
TEST_F(ExceptionHandler, IsTheHandlerOfTheApplicationWideHook) {
  Record();
  TComponent sender(nullptr);
  try {
    throw EConvertError("from a filter");
  } catch (...) {
    ApplicationHandleException(&sender);
  }
  EXPECT_EQ(Reports, (std::vector<TReport>{{&sender, "from a filter"}}));
}

}  // namespace
