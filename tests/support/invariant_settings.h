// A fixture that runs each test with the invariant formatting settings ('.' decimals,
// "yyyy-mm-dd" dates, "hh:nn:ss" times) as the process-wide ones, and restores the settings
// afterwards. For tests of texts, such as messages, that use the process-wide settings.
//
//   class CurrencyMessages : public wextest::InvariantSettingsTest {};
//   TEST_F(CurrencyMessages, ...) { ... }
#pragma once

#include <gtest/gtest.h>

#include "rtl/system/format_settings.h"

namespace wextest {

class InvariantSettingsTest : public ::testing::Test {
 protected:
  InvariantSettingsTest() { rtl::FormatSettings() = rtl::TFormatSettings::Invariant(); }

 private:
  rtl::TFormatSettingsGuard FKeep;
};

}  // namespace wextest
