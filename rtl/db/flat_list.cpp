/*
 * Builds a flattened string list only when it is read: the overridden readers call EnsureUpdated,
 * which goes through Update to the descendant's UpdateList. FUpdating lets UpdateList read the
 * list without starting another rebuild. Searches by name end in IndexOf, which uses an index of
 * line positions where it can.
 */
#include "rtl/db/flat_list.h"

#include <functional>

#include "rtl/db/dataset.h"
#include "rtl/db/messages.h"

namespace rtl {

RTL_IMPLEMENT_CLASS(TFlatList)

TFlatList::~TFlatList() = default;

void TFlatList::SetDataSet(TDataSet* ADataSet) {
  if (ADataSet == FDataSet) return;
  FDataSet = ADataSet;
  FUpdated = false;
}

void TFlatList::Update() {
  if (FUpdated || FUpdating) return;
  // The destructor also runs when UpdateList throws; otherwise FUpdating would stay set and block
  // later rebuilds.
  struct TUpdatingGuard {
    TFlatList& List;
    ~TUpdatingGuard() {
      List.FUpdating = false;
      List.FUpdated = true;
    }
  } guard{*this};
  FUpdating = true;
  if (FDataSet == nullptr)
    Clear();
  else
    UpdateList();
}

void TFlatList::EnsureUpdated() const {
  if (!FUpdated && !FUpdating) const_cast<TFlatList*>(this)->Update();
}

Integer TFlatList::GetCount() const {
  EnsureUpdated();
  return Inherited::GetCount();
}

TFlatList::TString TFlatList::Get(Integer Index) const {
  EnsureUpdated();
  return Inherited::Get(Index);
}

TObject* TFlatList::GetObject(Integer Index) const {
  EnsureUpdated();
  return Inherited::GetObject(Index);
}

Integer TFlatList::IndexOf(TStringView S) const {
  EnsureUpdated();
  // A sorted list searches by halves, and a case-sensitive one compares otherwise.
  if (GetSorted() || GetCaseSensitive()) return Inherited::IndexOf(S);
  const Integer count = Inherited::GetCount();
  const auto lineOf = [this](Integer Index) { return Inherited::Get(Index); };
  // lineOf reads through Inherited, so filling the index does not repeat the update check for each
  // line.
  if (!FNamesBuilt) {
    FNames.Clear();
    for (Integer i = 0; i < count; ++i) FNames.Add(lineOf(i), i);
    FNamesBuilt = true;
  }
  return FNames.Find(S, count, std::identity(), lineOf).value_or(-1);
}

// The index stores positions, which shift when a line is inserted or removed, so it is dropped
// whole rather than adjusted.
void TFlatList::Changed() {
  FNamesBuilt = false;
  Inherited::Changed();
}

TObject* TFlatList::FindObject(std::string_view Name) const {
  const Integer index = IndexOf(Name);
  return index < 0 ? nullptr : GetObject(index);
}

TObject* TFlatList::ObjectByName(std::string_view Name) const {
  TObject* found = FindObject(Name);
  if (found == nullptr) DatabaseErrorFmt(SFieldNotFound, {Name}, FDataSet);
  return found;
}

}  // namespace rtl
