// The providers over another dataset's structure: one row per field or field definition, with
// the published properties of TField or TFieldDef as columns (or, in the pivot layout, one row
// per property path and one column per field or definition).
//
//   TWexFieldsProvider        the dataset's Fields (top-level fields)
//   TWexFieldListProvider     its FieldList (every field, children under "Parent.Child")
//   TWexFieldDefsProvider     its FieldDefs (top-level definitions)
//   TWexFieldDefListProvider  its FieldDefList (every definition, under full names)
//
// The list providers add the full name as the item field ("_Item") outside the pivot layout.
//
// They change the structure of the other dataset only where it stays consistent. Fields are
// never inserted or deleted here (the silent abort), and a field's properties refuse a change
// the open dataset cannot take (the platform's error). The flattened lists are views the
// dataset rebuilds, so their lines are neither inserted, deleted nor renamed here (the item
// field is read-only). Definitions are inserted and deleted in TFieldDefs, and changed through
// either provider, only while their dataset is closed: EDatabaseError "Cannot perform this
// operation on an open dataset" otherwise.
#pragma once

#include "core/export.h"
#include "core/list/wex_collection_provider.h"
#include "core/list/wex_string_list_provider.h"
#include "rtl/db/field_defs.h"
#include "rtl/db/fields.h"

namespace wex {

class WEXCORE_API TWexFieldListProvider : public TWexStringListProvider {
  RTL_DECLARE_CLASS(TWexFieldListProvider, TWexStringListProvider)

 public:
  using TWexStringListProvider::TWexStringListProvider;
  ~TWexFieldListProvider() override;

  rtl::TFieldList* GetFieldList() const;

  // TFieldList, of TField rows.
  rtl::TClass GetDataClass() const override;
  rtl::TClass GetItemClass() const override;
  // The string list's definitions, the item field read-only.
  void AddFieldDefs(rtl::TFieldDefs* FieldDefs) override;
  // The item field is not written.
  void SetFieldData(rtl::Integer Index, rtl::TField* Field, const rtl::Variant& Data) override;
  // The silent abort.
  void InsertItem(rtl::Integer Index) override;
  void DeleteItem(rtl::Integer Index) override;
};

class WEXCORE_API TWexFieldDefListProvider : public TWexStringListProvider {
  RTL_DECLARE_CLASS(TWexFieldDefListProvider, TWexStringListProvider)

 public:
  using TWexStringListProvider::TWexStringListProvider;
  ~TWexFieldDefListProvider() override;

  rtl::TFieldDefList* GetFieldDefList() const;

  // TFieldDefList, of TFieldDef rows.
  rtl::TClass GetDataClass() const override;
  rtl::TClass GetItemClass() const override;
  // The string list's definitions, the item field read-only.
  void AddFieldDefs(rtl::TFieldDefs* FieldDefs) override;
  // Needs the definitions' dataset closed; the item field is not written.
  void SetFieldData(rtl::Integer Index, rtl::TField* Field, const rtl::Variant& Data) override;
  // The silent abort.
  void InsertItem(rtl::Integer Index) override;
  void DeleteItem(rtl::Integer Index) override;
};

class WEXCORE_API TWexFieldsProvider : public TWexCustomListProvider {
  RTL_DECLARE_CLASS(TWexFieldsProvider, TWexCustomListProvider)

 public:
  using TWexCustomListProvider::TWexCustomListProvider;
  ~TWexFieldsProvider() override;

  rtl::TFields* GetFields() const;

  // TFields, of TField rows; inserting and deleting abort silently.
  rtl::TClass GetDataClass() const override;
  rtl::TClass GetItemClass() const override;
  rtl::Integer GetItemCount() const override;
  rtl::TObject* GetItemValue(rtl::Integer Index) const override;
};

class WEXCORE_API TWexFieldDefsProvider : public TWexCollectionProvider {
  RTL_DECLARE_CLASS(TWexFieldDefsProvider, TWexCollectionProvider)

 public:
  using TWexCollectionProvider::TWexCollectionProvider;
  ~TWexFieldDefsProvider() override;

  rtl::TFieldDefs* GetFieldDefs() const;

  // TFieldDefs, of TFieldDef rows.
  rtl::TClass GetDataClass() const override;
  rtl::TClass GetItemClass() const override;
  // Each needs the definitions' dataset closed.
  void SetFieldData(rtl::Integer Index, rtl::TField* Field, const rtl::Variant& Data) override;
  void InsertItem(rtl::Integer Index) override;
  void DeleteItem(rtl::Integer Index) override;
};

}  // namespace wex
