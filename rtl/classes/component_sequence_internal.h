// TComponentSequence: the components an owner holds, in the order they joined it. Taking one
// out anywhere costs amortised constant time, so that freeing thousands of components, in any
// order, stays linear: a component leaves a hole in its slot, and the slots are closed up once
// the holes outnumber the components. Positions (At, IndexOf) count the components before a
// slot: directly while there are no holes, through a tree of counts (a Fenwick tree, built on
// the first such question and kept up to date from then on) while there are.
//
// Each component remembers its slot (TComponent::FSlot), so finding it needs no search. A
// component is in at most one sequence: its owner's.
#pragma once

#include <cstddef>
#include <vector>

#include "rtl/system/types.h"

namespace rtl {

class TComponent;

class TComponentSequence {
 public:
  Integer Count() const { return FCount; }
  bool Empty() const { return FCount == 0; }
  // Index is 0 .. Count() - 1, C a component of the sequence.
  TComponent* At(Integer Index) const;
  Integer IndexOf(const TComponent* C) const;
  // The sequence is not empty.
  TComponent* Last() const;

  void Add(TComponent* C);
  // C is a component of the sequence.
  void Remove(TComponent* C);

  // Calls Visit with each component, first to last; Visit must not add or remove any.
  template <class F>
  void ForEach(F Visit) const {
    for (TComponent* c : FSlots) {
      if (c != nullptr) Visit(c);
    }
  }

  // Calls Visit with each component that joined since the last call, first to last; Visit must
  // not add or remove any.
  template <class F>
  void ForEachSinceLastVisit(F Visit) {
    for (std::size_t slot = FVisited; slot < FSlots.size(); ++slot) {
      if (FSlots[slot] != nullptr) Visit(FSlots[slot]);
    }
    FVisited = FSlots.size();
  }

  // While a THold lives, every slot keeps its number and no number is given out twice (the
  // holes are dealt with afterwards), so that a walk may use slots as bookmarks while
  // components come and go.
  class THold {
   public:
    explicit THold(TComponentSequence& Sequence) : FSequence(Sequence) { ++FSequence.FHolds; }
    THold(const THold&) = delete;
    THold& operator=(const THold&) = delete;
    ~THold() {
      if (--FSequence.FHolds == 0 && FSequence.HasHoles()) FSequence.Tidy();
    }

   private:
    TComponentSequence& FSequence;
  };

 private:
  bool HasHoles() const { return FSlots.size() != static_cast<std::size_t>(FCount); }
  // Drops the holes at the end, and closes the others up once they outnumber the components.
  void Tidy();
  // The counts tree: FTree[i] (1-based) counts the components in the slots
  // i - lowbit(i) .. i - 1. Built on demand; empty while not built.
  void BuildTree() const;
  void AddToTree(std::size_t Slot, Integer Delta) const;
  Integer CountBefore(std::size_t Slot) const;

  // The slots in joining order; nil where a component left.
  std::vector<TComponent*> FSlots;
  Integer FCount = 0;
  // The slots below it were visited by ForEachSinceLastVisit.
  std::size_t FVisited = 0;
  Integer FHolds = 0;
  mutable std::vector<Integer> FTree;
};

}  // namespace rtl
