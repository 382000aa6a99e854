/*
 * Searches a table from its first entry in either direction, so the earlier entry wins when a
 * value or name occurs twice, and writes the output only on a match.
 */
#include "rtl/ui/ident_map_internal.h"

#include "rtl/system/text.h"

namespace rtl::ui_internal {

bool IntToIdent(Integer Value, String& Ident, std::span<const TIdentMapEntry> Map) {
  for (const auto& entry : Map) {
    if (entry.Value == Value) {
      Ident = entry.Name;
      return true;
    }
  }
  return false;
}

bool IdentToInt(std::string_view Ident, Integer& Value, std::span<const TIdentMapEntry> Map) {
  for (const auto& entry : Map) {
    if (SameText(entry.Name, Ident)) {
      Value = entry.Value;
      return true;
    }
  }
  return false;
}

}  // namespace rtl::ui_internal
