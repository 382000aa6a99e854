// The lines of a string list as a vector, and back, so that tests compare and set them in one
// expression.
#pragma once

#include <vector>

#include "rtl/classes/strings.h"

namespace wextest {

inline std::vector<rtl::String> Lines(const rtl::TStrings& List) {
  std::vector<rtl::String> lines;
  for (rtl::Integer i = 0; i < List.GetCount(); ++i) lines.push_back(List.Get(i));
  return lines;
}

inline void SetLines(rtl::TStrings& List, const std::vector<rtl::String>& Lines) {
  List.Clear();
  for (const rtl::String& line : Lines) List.Add(line);
}

}  // namespace wextest
