#include "rtl/classes/component_sequence_internal.h"

#include <bit>

#include "rtl/classes/component.h"

namespace rtl {

namespace {

std::size_t LowBit(std::size_t I) { return I & (~I + 1); }

}  // namespace

TComponent* TComponentSequence::At(Integer Index) const {
  if (!HasHoles()) return FSlots[static_cast<std::size_t>(Index)];
  BuildTree();
  // Descends the tree to the slot whose components before it, itself included, are Index + 1.
  std::size_t position = 0;
  Integer remaining = Index + 1;
  for (std::size_t step = std::bit_floor(FSlots.size()); step != 0; step >>= 1) {
    if (position + step < FTree.size() && FTree[position + step] < remaining) {
      position += step;
      remaining -= FTree[position];
    }
  }
  return FSlots[position];
}

Integer TComponentSequence::IndexOf(const TComponent* C) const {
  if (!HasHoles()) return static_cast<Integer>(C->FSlot);
  BuildTree();
  return CountBefore(C->FSlot);
}

void TComponentSequence::Add(TComponent* C) {
  C->FSlot = FSlots.size();
  FSlots.push_back(C);
  ++FCount;
  if (FTree.empty()) return;
  // The new node counts its own slot and those its range covers below it.
  const std::size_t node = FSlots.size();
  FTree.push_back(1 + CountBefore(node - 1) - CountBefore(node - LowBit(node)));
}

TComponent* TComponentSequence::Last() const {
  // Holes stand at the end only while the sequence is held.
  auto last = FSlots.rbegin();
  while (*last == nullptr) ++last;
  return *last;
}

void TComponentSequence::Remove(TComponent* C) {
  const std::size_t slot = C->FSlot;
  FSlots[slot] = nullptr;
  --FCount;
  if (!FTree.empty()) AddToTree(slot, -1);
  if (FHolds == 0) Tidy();
}

void TComponentSequence::Tidy() {
  // Holes at the end go at once, so that freeing last first (as an owner does) never needs
  // closing up.
  while (!FSlots.empty() && FSlots.back() == nullptr) {
    FSlots.pop_back();
    if (!FTree.empty()) FTree.pop_back();
  }
  if (FVisited > FSlots.size()) FVisited = FSlots.size();
  if (FSlots.size() - static_cast<std::size_t>(FCount) <= static_cast<std::size_t>(FCount)) return;
  std::size_t kept = 0;
  std::size_t visited = 0;
  for (std::size_t slot = 0; slot < FSlots.size(); ++slot) {
    TComponent* c = FSlots[slot];
    if (c == nullptr) continue;
    if (slot < FVisited) ++visited;
    c->FSlot = kept;
    FSlots[kept++] = c;
  }
  FSlots.resize(kept);
  FVisited = visited;
  FTree.clear();
}

void TComponentSequence::BuildTree() const {
  if (!FTree.empty()) return;
  FTree.assign(FSlots.size() + 1, 0);
  for (std::size_t node = 1; node < FTree.size(); ++node) {
    if (FSlots[node - 1] != nullptr) ++FTree[node];
    const std::size_t parent = node + LowBit(node);
    if (parent < FTree.size()) FTree[parent] += FTree[node];
  }
}

void TComponentSequence::AddToTree(std::size_t Slot, Integer Delta) const {
  for (std::size_t node = Slot + 1; node < FTree.size(); node += LowBit(node)) FTree[node] += Delta;
}

Integer TComponentSequence::CountBefore(std::size_t Slot) const {
  Integer count = 0;
  for (std::size_t node = Slot; node != 0; node -= LowBit(node)) count += FTree[node];
  return count;
}

}  // namespace rtl
