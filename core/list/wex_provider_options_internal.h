// The rule every name and size option of a provider follows: a name equal to the current one
// (compared case-sensitively) changes nothing, an empty one is the default; a size of 0 or less
// is the default. A default is held as none, so the option reads its virtual default.
#pragma once

#include <optional>

namespace wex {

// Sets Option from Value; true when the option's reading changed.
inline bool ChangeName(std::optional<rtl::String>& Option, const rtl::String& Current,
                       const rtl::String& Value) {
  if (Value == Current) return false;
  Option = Value.empty() ? std::nullopt : std::optional<rtl::String>(Value);
  return true;
}

inline bool ChangeSize(std::optional<rtl::Integer>& Option, rtl::Integer Current,
                       rtl::Integer Default, rtl::Integer Value) {
  if ((Value > 0 ? Value : Default) == Current) return false;
  Option = Value > 0 ? std::optional<rtl::Integer>(Value) : std::nullopt;
  return true;
}

}  // namespace wex
