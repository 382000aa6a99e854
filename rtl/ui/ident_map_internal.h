// Tables of named integer values (colour names, charset identifiers) and the two lookups over
// them. Internal to rtl/ui.
#pragma once

#include <span>
#include <string_view>

#include "rtl/system/types.h"

namespace rtl::ui_internal {

struct TIdentMapEntry {
  Integer Value;
  std::string_view Name;
};

// The name of the first entry holding Value; false, with Ident untouched, when none does.
bool IntToIdent(Integer Value, String& Ident, std::span<const TIdentMapEntry> Map);
// The value of the entry named Ident, ignoring the case of A to Z; false, with Value untouched,
// when none is.
bool IdentToInt(std::string_view Ident, Integer& Value, std::span<const TIdentMapEntry> Map);

// IdentToInt for a type of its own over the integers (TColor, TFontCharset).
template <class T>
bool IdentToValue(std::string_view Ident, T& Value, std::span<const TIdentMapEntry> Map) {
  Integer found = 0;
  if (!IdentToInt(Ident, found, Map)) return false;
  Value = static_cast<T>(found);
  return true;
}

}  // namespace rtl::ui_internal
