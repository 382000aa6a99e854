// The system layer: conversions, formatting and dates through the formatting settings.
#include <cstdio>

#include "rtl/system/conversions.h"
#include "rtl/system/currency.h"
#include "rtl/system/datetime.h"
#include "rtl/system/exceptions.h"
#include "rtl/system/format.h"
#include "rtl/system/format_settings.h"
#include "rtl/system/variant.h"
#include "tools/demo/demo.h"

namespace demo {

void SystemLayer() {
  using namespace rtl;
  // The demonstration shows the same values under two conventions; it starts from fixed
  // settings so that its output does not depend on the machine's locale.
  TFormatSettingsGuard keep;
  FormatSettings() = TFormatSettings::Invariant();

  const TDateTime when = ComposeDateTime(EncodeDate(2026, 12, 22), EncodeTime(16, 30, 5, 0));
  const Variant price = Currency::FromDouble(1234.5);
  const Variant ratio = 2.0 / 3.0;

  std::printf("%s\n", Format("  %-22s %s", {"invariant date:", DateTimeToStr(when)}).c_str());
  std::printf(
      "%s\n",
      Format("  %-22s %s | %s", {"price, ratio:", price.AsString(), ratio.AsString()}).c_str());

  FormatSettings().DecimalSeparator = u',';
  FormatSettings().ThousandSeparator = u'.';
  FormatSettings().DateSeparator = u'.';
  FormatSettings().ShortDateFormat = "dd/mm/yyyy";
  std::printf("%s\n", Format("  %-22s %s", {"day-month-year date:", DateTimeToStr(when)}).c_str());
  std::printf(
      "%s\n",
      Format("  %-22s %s | %s", {"price, ratio:", price.AsString(), ratio.AsString()}).c_str());
  std::printf("%s\n", Format("  %-22s %n", {"thousands:", 1234567.891}).c_str());

  const Variant text = "41";
  std::printf("%s\n",
              Format("  %-22s %s", {"\"41\" + 1 =", (text + Variant(1)).AsString()}).c_str());
  std::printf("%s\n",
              Format("  %-22s %s", {"\"41\" + \"1\" =", (text + Variant("1")).AsString()}).c_str());
  std::printf("%s\n", Format("  %-22s %s", {"parsed date + 1:",
                                            DateToStr(TDateTime{StrToDate("31.12.2026") + 1})})
                          .c_str());

  // Null refuses to become a number unless NullStrictConvert is switched off.
  try {
    Null().AsInteger();
  } catch (const EVariantError& e) {
    std::printf("%s\n", Format("  %-22s %s", {"Null as integer:", e.Message()}).c_str());
  }
  TNullStrictConvertGuard lenient(false);
  std::printf("%s\n", Format("  %-22s %d", {"...when not strict:", Null().AsInteger()}).c_str());
}

}  // namespace demo
