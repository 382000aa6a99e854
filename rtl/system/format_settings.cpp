#include "rtl/system/format_settings.h"

namespace rtl {

TFormatSettings TFormatSettings::Invariant() { return TFormatSettings(); }

TFormatSettings TFormatSettings::FromLocale(const String&) { return Invariant(); }

TFormatSettings& FormatSettings() {
  static TFormatSettings settings = TFormatSettings::FromLocale();
  return settings;
}

TFormatSettingsGuard::TFormatSettingsGuard() : FSaved(FormatSettings()) {}
TFormatSettingsGuard::~TFormatSettingsGuard() { FormatSettings() = FSaved; }

}  // namespace rtl
