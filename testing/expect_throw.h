// Checks that a statement raises exactly a given exception class with exactly a given
// message. Our messages are part of the product, so tests name both.
//
//   EXPECT_THROW_MSG(StrToInt("x"), rtl::EConvertError, "'x' is not a valid integer value");
//
// A descendant class does not pass: the check compares the dynamic type with the class named.
#pragma once

#include <gtest/gtest.h>

#include <exception>
#include <string>
#include <string_view>
#include <typeinfo>

namespace wextest {

template <class E, class F>
::testing::AssertionResult ThrowsWithMessage(F&& Statement, const char* ClassName,
                                             std::string_view Expected) {
  try {
    Statement();
  } catch (const E& e) {
    if (typeid(e) != typeid(E)) {
      return ::testing::AssertionFailure()
             << "threw " << typeid(e).name() << ", a descendant of " << ClassName
             << ", with message \"" << e.what() << "\"";
    }
    if (std::string_view(e.what()) != Expected) {
      return ::testing::AssertionFailure() << "threw " << ClassName << " with message\n  \""
                                           << e.what() << "\"\nexpected\n  \"" << Expected << "\"";
    }
    return ::testing::AssertionSuccess();
  } catch (const std::exception& e) {
    return ::testing::AssertionFailure() << "threw " << typeid(e).name() << " (\"" << e.what()
                                         << "\") instead of " << ClassName;
  } catch (...) {
    return ::testing::AssertionFailure() << "threw a non-standard exception instead of " << ClassName;
  }
  return ::testing::AssertionFailure() << "threw nothing; expected " << ClassName;
}

}  // namespace wextest

#define EXPECT_THROW_MSG(statement, ExceptionClass, message) \
  EXPECT_TRUE(::wextest::ThrowsWithMessage<ExceptionClass>([&] { statement; }, #ExceptionClass, message))

#define ASSERT_THROW_MSG(statement, ExceptionClass, message) \
  ASSERT_TRUE(::wextest::ThrowsWithMessage<ExceptionClass>([&] { statement; }, #ExceptionClass, message))
