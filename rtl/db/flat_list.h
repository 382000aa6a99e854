// TFlatList: the base of the flattened lists a dataset keeps beside its tree-shaped fields and
// field definitions (TFieldList, TFieldDefList). It is a string list of full names ("Address",
// "Address.City") with the objects attached, rebuilt from the tree by the virtual UpdateList
// whenever it is read while not Updated.
//
//   dataSet->GetFieldList()->SetUpdated(false);   // the fields changed
//   dataSet->GetFieldList()->GetCount();          // rebuilt here, through UpdateList
//
// Reading the list (GetCount, Get, GetObject, IndexOf and what is built on them) first brings it
// up to date; while UpdateList runs the list reads as it stands, so UpdateList may read it. The
// list refers to its dataset and to the objects it shows; it owns neither. A list made without a
// dataset stays empty. IndexOf (and so every search by name) goes through a name index built on
// the first search after a change, so a search does not compare the name with every line.
#pragma once

#include "rtl/classes/string_list.h"
#include "rtl/db/name_index_internal.h"

namespace rtl {

class TDataSet;

class WEXRTL_API TFlatList : public TStringList {
  RTL_DECLARE_CLASS(TFlatList, TStringList)

 public:
  TFlatList() = default;
  explicit TFlatList(TDataSet* ADataSet) : FDataSet(ADataSet) {}
  ~TFlatList() override;

  TDataSet* GetDataSet() const { return FDataSet; }
  // For lists made through their metaclass: the dataset whose tree the list shows.
  void SetDataSet(TDataSet* ADataSet);

  // False while the tree changed since the list was last built.
  bool GetUpdated() const { return FUpdated; }
  void SetUpdated(bool Value) { FUpdated = Value; }
  // Rebuilds the list through UpdateList when it is not Updated; Updated afterwards, also when
  // UpdateList raised (the list then shows what was built), so that an error is not repeated
  // on every read.
  void Update();

  Integer GetCount() const override;
  TString Get(Integer Index) const override;
  TObject* GetObject(Integer Index) const override;
  Integer IndexOf(TStringView S) const override;

 protected:
  // Replaces the lines with the tree's objects under their full names.
  virtual void UpdateList() = 0;
  // The object listed under Name (ignoring case), or nil; ObjectByName raises EDatabaseError
  // (SFieldNotFound, the dataset as component) instead.
  TObject* FindObject(std::string_view Name) const;
  TObject* ObjectByName(std::string_view Name) const;
  // Every change of the lines drops the name index.
  void Changed() override;

 private:
  // Reading an out-of-date list rebuilds it, also through the const readers.
  void EnsureUpdated() const;

  TDataSet* FDataSet = nullptr;
  bool FUpdated = false;
  bool FUpdating = false;
  // The lines' positions by name, for searches that ignore case in an unsorted list; built by
  // the first such search after a change.
  mutable name_index_internal::TNameIndex<Integer> FNames;
  mutable bool FNamesBuilt = false;
};

}  // namespace rtl
