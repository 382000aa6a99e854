// What the form-file reader and writer agree on: numbers are written and read with the invariant
// settings, so that a file reads the same in every locale ('.' decimals); a few names stand for
// values of their own; dotted names; which sub-components are stored inline.
#pragma once

#include <string_view>
#include <vector>

#include "rtl/classes/component.h"
#include "rtl/system/conversions.h"
#include "rtl/system/format_settings.h"
#include "rtl/system/types.h"

namespace rtl {

inline constexpr char FormFileNil[] = "nil";                // no object, no handler
inline constexpr char FormFileNull[] = "Null";              // a Null variant
inline constexpr char FormFileUnassigned[] = "Unassigned";  // an empty variant

inline const TFormatSettings& FormFileSettings() {
  static const TFormatSettings settings = TFormatSettings::Invariant();
  return settings;
}

// The names of a dotted name, "DataPacket.Strings" or "Module.Table1", in order; the views point
// into Name.
inline std::vector<std::string_view> SplitDottedName(std::string_view Name) {
  std::vector<std::string_view> parts;
  for (std::size_t start = 0;;) {
    const std::size_t dot = Name.find('.', start);
    parts.push_back(Name.substr(start, dot - start));
    if (dot == std::string_view::npos) return parts;
    start = dot + 1;
  }
}

// A sub-component whose properties are stored with those of the object that holds it, dotted
// below the property's name, rather than referred to by name.
inline bool IsInlineComponent(const TComponent* Component, const TPersistent* Holder) {
  return Component->GetComponentStyle().Contains(csSubComponent) &&
         (Component->GetOwner() == nullptr || Component->GetOwner() == Holder);
}

// The shortest text that reads back as Value ("0.1", "1E20", "NAN", "-INF"), with a fraction or
// an exponent even for a whole number ("5.0"), so that it reads back as a float.
inline String FormFileFloat(double Value) {
  String text = FloatToStr(Value, FormFileSettings());
  if (text.find_first_of(".EN") == String::npos) text += ".0";
  return text;
}

}  // namespace rtl
