// Helpers the containers of this area share. Not part of the platform's public face.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace rtl::list_internal {

// Moves the element at From to To (both valid); the elements between shift by one place.
template <class T>
void MoveElement(std::vector<T>& Items, std::size_t From, std::size_t To) {
  auto from = Items.begin() + static_cast<std::ptrdiff_t>(From);
  auto to = Items.begin() + static_cast<std::ptrdiff_t>(To);
  if (From < To) {
    std::rotate(from, from + 1, to + 1);
  } else {
    std::rotate(to, from, from + 1);
  }
}

}  // namespace rtl::list_internal
