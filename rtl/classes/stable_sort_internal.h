// StableSort: the merge sort behind the platform's list sorts. Internal to rtl/classes.
#pragma once

#include <algorithm>
#include <cstddef>
#include <type_traits>
#include <utility>
#include <vector>

namespace rtl::sort_internal {

// Orders Items stably by Compare (negative when its first argument comes first, 0 when the two
// rank equal). A bottom-up merge sort over a second buffer: each merge stays within its two
// runs, so even a Compare that contradicts itself ends after n log n comparisons with every item
// present once; Items takes the buffer only after a whole pass, so an exception from Compare
// leaves it holding all its items, in some order.
template <class T, class Compare>
void StableSort(std::vector<T>& Items, Compare&& Comp) {
  static_assert(std::is_trivially_copyable_v<T>, "sorts pointers and indexes, copied freely");
  const std::size_t count = Items.size();
  std::vector<T> merged(count);
  for (std::size_t width = 1; width < count; width *= 2) {
    for (std::size_t low = 0; low < count; low += 2 * width) {
      const std::size_t middle = std::min(low + width, count);
      const std::size_t high = std::min(low + 2 * width, count);
      std::size_t left = low;
      std::size_t right = middle;
      std::size_t out = low;
      while (left < middle && right < high) {
        merged[out++] = Comp(Items[left], Items[right]) > 0 ? Items[right++] : Items[left++];
      }
      while (left < middle) merged[out++] = Items[left++];
      while (right < high) merged[out++] = Items[right++];
    }
    Items.swap(merged);
  }
}

}  // namespace rtl::sort_internal
