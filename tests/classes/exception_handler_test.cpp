/*
 * Checks how an exception caught at the top of an application reaches the one installed handler.
 * The fixture swaps in a handler that logs to FSeen, each test throws and reports from within a
 * catch block, and the destructor puts the earlier handler back. Two tests replace the fixture's
 * handler to cover a handler that throws and the default output, which they read by capturing
 * standard error.
 */
#include "rtl/classes/exception_handler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rtl/classes/component.h"
#include "rtl/system/exceptions.h"

namespace {

// Installs a handler that records "<sender name>: <message>" and restores the previous one.
class ExceptionHandler : public ::testing::Test {
 protected:
  // The handler goes in while FPrevious is being initialised, before FSeen exists, so nothing may
  // be reported until construction ends.
  ExceptionHandler()
      : FPrevious(rtl::SetApplicationExceptionHandler(
            [this](rtl::TObject* Sender, const std::exception& E) {
              auto* component = dynamic_cast<rtl::TComponent*>(Sender);
              FSeen.push_back((component ? component->GetName() : "nil") + ": " + E.what());
            })) {}
  // The installed lambda holds this, so it must be gone before the fixture is; the call also
  // undoes a handler that a test set itself.
  ~ExceptionHandler() override { rtl::SetApplicationExceptionHandler(std::move(FPrevious)); }

  rtl::TExceptionHandler FPrevious;
  std::vector<std::string> FSeen;
};

TEST_F(ExceptionHandler, ReceivesTheExceptionBeingHandledWithItsSender) {
  rtl::TComponent filter(nullptr);
  filter.SetName("Filter");
  try {
    throw rtl::EConvertError("'x' is not a valid integer value");
  } catch (...) {
    // Only the sender is passed: the exception is the one currently being handled, which is why
    // the call sits inside the catch block.
    rtl::ApplicationHandleException(&filter);
  }
  try {
    throw std::runtime_error("disk full");
  } catch (...) {
    rtl::ApplicationHandleException(nullptr);
  }
  EXPECT_EQ(FSeen, (std::vector<std::string>{"Filter: 'x' is not a valid integer value",
                                             "nil: disk full"}));
}

TEST_F(ExceptionHandler, IgnoresTheSilentAbortAndCallsOutsideACatchBlock) {
  try {
    rtl::Abort();
  } catch (...) {
    rtl::ApplicationHandleException(nullptr);
  }
  // No exception is in flight here, so there is nothing to report.
  rtl::ApplicationHandleException(nullptr);
  EXPECT_TRUE(FSeen.empty());
}

TEST_F(ExceptionHandler, AHandlerThatThrowsDoesNotLetTheErrorEscape) {
  rtl::SetApplicationExceptionHandler(
      [](rtl::TObject*, const std::exception&) { throw rtl::EConvertError("handler failed"); });
  testing::internal::CaptureStderr();
  try {
    throw rtl::EConvertError("first");
  } catch (...) {
    EXPECT_NO_THROW(rtl::ApplicationHandleException(nullptr));
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "handler failed\n");
}

TEST_F(ExceptionHandler, TheDefaultHandlerWritesToStandardError) {
  rtl::SetApplicationExceptionHandler(nullptr);
  rtl::TComponent blob(nullptr);
  blob.SetName("Notes");
  testing::internal::CaptureStderr();
  try {
    throw rtl::EConvertError("Field 'Notes' cannot be modified");
  } catch (...) {
    rtl::ApplicationHandleException(&blob);
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Notes: Field 'Notes' cannot be modified\n");
  // A message that names the sender already is not prefixed again.
  testing::internal::CaptureStderr();
  try {
    throw rtl::EConvertError("Notes: Field 'Nmae' not found");
  } catch (...) {
    rtl::ApplicationHandleException(&blob);
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Notes: Field 'Nmae' not found\n");
}

}  // namespace
