// DefinitionCalled: the definition of a virtual member function that a call on an object runs,
// so that a class can tell whether a descendant replaced one of its operations. A fast path
// that stands in for several calls of an operation applies only while the operation is the
// class's own: a class notes its definition while it is being constructed (a virtual call then
// runs the class's own), and compares it with the object's later.
//
//   TList::TList() : FOwnCompare(DefinitionCalled(*this, &TList::Compare)) {}
//   bool TList::ComparesAsDefined() const {
//     return FOwnCompare != nullptr && DefinitionCalled(*this, &TList::Compare) == FOwnCompare;
//   }
//
// C++ cannot ask this. Under the Itanium C++ ABI on x86-64 (GCC and Clang) a
// pointer to a virtual member function holds 1 + the byte offset of its entry in the table of
// virtual functions that the object points to first; two objects run the same definition
// exactly when their tables hold the same entry there. Elsewhere the answer is nil, which keeps
// every caller on its ordinary path. Only the primary table is read: Member must belong to the
// object's first base chain (no adjustment), which a single-inheritance class hierarchy gives.
//
// Internal to core/data.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

namespace wex {

template <class Class, class Function>
const void* DefinitionCalled(const Class& Object, Function Class::*Member) {
#if defined(__GXX_ABI_VERSION) && defined(__x86_64__)
  struct TMemberPointer {
    std::uintptr_t Pointer;
    std::ptrdiff_t Adjustment;
  };
  static_assert(sizeof(Member) == sizeof(TMemberPointer));
  const auto member = std::bit_cast<TMemberPointer>(Member);
  if ((member.Pointer & 1) == 0 || member.Adjustment != 0) return nullptr;  // not virtual
  const auto* table = *reinterpret_cast<const char* const*>(&Object);
  return *reinterpret_cast<const void* const*>(table + member.Pointer - 1);
#else
  (void)Object;
  (void)Member;
  return nullptr;
#endif
}

}  // namespace wex
