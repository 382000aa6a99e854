// TNameIndex: finds items of a list by name, as a scan with SameName would, without comparing
// the name against every item. The lists of fields and of field definitions, and the flattened
// lists of both, keep one beside their items, so that making thousands of fields stays linear.
//
//   TNameIndex<TField*> names;
//   names.Add(field->GetFieldName(), field);      // when the field joins the list
//   names.Find("NAME", count, fieldAt, &TField::GetFieldName).value_or(nullptr);
//   names.Remove(field);                          // when it leaves, or before a rename
//
// Items are keyed by NameHash of their names, so a lookup compares only the names under one key,
// with SameName itself: the answer is exactly what the scan would give. The index
// holds copies of the items (pointers or positions) and owns nothing. Empty names are not indexed
// (an empty name equals only an empty name, and unnamed items may be many); a lookup of an empty
// name scans the list instead, as does a lookup that matches more than one item, so that the
// list's order picks the first.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "rtl/system/text.h"
#include "rtl/system/types.h"

namespace rtl::name_index_internal {

template <class T>
class TNameIndex {
 public:
  // Indexes Item under Name; nothing for an empty name. Item must not be indexed already.
  void Add(std::string_view Name, T Item) {
    if (Name.empty()) return;
    const std::size_t key = NameHash(Name);
    FItems.emplace(key, Item);
    FKeys.emplace(Item, key);
  }

  // Takes Item out, found by itself alone: its name may have changed or be gone (an item that
  // leaves from its destructor). Nothing when it is not indexed.
  void Remove(T Item) {
    const auto key = FKeys.find(Item);
    if (key == FKeys.end()) return;
    const auto [first, last] = FItems.equal_range(key->second);
    for (auto entry = first; entry != last; ++entry) {
      if (entry->second == Item) {
        FItems.erase(entry);
        break;
      }
    }
    FKeys.erase(key);
  }

  void Clear() {
    FItems.clear();
    FKeys.clear();
  }

  // The first item of the list, ItemAt(0) .. ItemAt(Count - 1) in its order, whose NameOf(item)
  // SameName calls equal to Name, or none. Every item of the list with a name must be
  // indexed under that name.
  template <class TItemAt, class TNameOf>
  std::optional<T> Find(std::string_view Name, Integer Count, TItemAt ItemAt,
                        TNameOf NameOf) const {
    if (!Name.empty()) {
      std::optional<T> found;
      const auto [first, last] = FItems.equal_range(NameHash(Name));
      for (auto entry = first; entry != last; ++entry) {
        if (!SameName(std::invoke(NameOf, entry->second), Name)) continue;
        if (found) return Scan(Name, Count, ItemAt, NameOf);
        found = entry->second;
      }
      return found;
    }
    return Scan(Name, Count, ItemAt, NameOf);
  }

 private:
  template <class TItemAt, class TNameOf>
  static std::optional<T> Scan(std::string_view Name, Integer Count, TItemAt ItemAt,
                               TNameOf NameOf) {
    for (Integer i = 0; i < Count; ++i) {
      T item = ItemAt(i);
      if (SameName(std::invoke(NameOf, item), Name)) return item;
    }
    return std::nullopt;
  }

  std::unordered_multimap<std::size_t, T> FItems;
  std::unordered_map<T, std::size_t> FKeys;
};

}  // namespace rtl::name_index_internal
