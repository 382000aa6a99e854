// The rule every name and size option of a provider follows: a name equal to the current one
// (compared case-sensitively) changes nothing, an empty one is the default; a size of 0 or less
// is the default. A default is held as none, so the option reads its virtual default.
#pragma once

#include <optional>

#include "core/platform.h"

namespace wex {

// Sets Option from Value; true when the option's reading changed.
inline bool ChangeName(std::optional<String>& Option, const String& Current, const String& Value) {
  if (Value == Current) return false;
  Option = Value.empty() ? std::nullopt : std::optional<String>(Value);
  return true;
}

inline bool ChangeSize(std::optional<Integer>& Option, Integer Current, Integer Default,
                       Integer Value) {
  if ((Value > 0 ? Value : Default) == Current) return false;
  Option = Value > 0 ? std::optional<Integer>(Value) : std::nullopt;
  return true;
}

}  // namespace wex
