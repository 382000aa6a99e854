// TSmallSet: a set over an enumeration of at most 32 elements, the form every option set and
// state set of the platform takes (component states, locate options, field attributes).
//
//   enum TLocateOption : Byte { loCaseInsensitive, loPartialKey };
//   using TLocateOptions = TSmallSet<TLocateOption>;
//   TLocateOptions o{loPartialKey};
//   o.Contains(loPartialKey);   // true
#pragma once

#include <cstdint>
#include <initializer_list>

namespace rtl {

template <class E>
class TSmallSet {
 public:
  constexpr TSmallSet() = default;
  constexpr TSmallSet(std::initializer_list<E> Elements) {
    for (E e : Elements) FBits |= Bit(e);
  }
  constexpr bool Contains(E Element) const { return (FBits & Bit(Element)) != 0; }
  constexpr bool Empty() const { return FBits == 0; }
  constexpr TSmallSet& Include(E Element) { FBits |= Bit(Element); return *this; }
  constexpr TSmallSet& Exclude(E Element) { FBits &= ~Bit(Element); return *this; }
  constexpr TSmallSet operator+(TSmallSet Other) const { return FromBits(FBits | Other.FBits); }
  constexpr TSmallSet operator-(TSmallSet Other) const { return FromBits(FBits & ~Other.FBits); }
  constexpr TSmallSet operator*(TSmallSet Other) const { return FromBits(FBits & Other.FBits); }
  constexpr bool operator==(const TSmallSet&) const = default;
  constexpr std::uint32_t Bits() const { return FBits; }
  static constexpr TSmallSet FromBits(std::uint32_t Bits) {
    TSmallSet s;
    s.FBits = Bits;
    return s;
  }

 private:
  static constexpr std::uint32_t Bit(E Element) { return std::uint32_t{1} << static_cast<int>(Element); }
  std::uint32_t FBits = 0;
};

}  // namespace rtl
