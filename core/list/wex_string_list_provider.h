// TWexStringListProvider: the lines of a TStrings as rows, one text column (ItemFieldName,
// "_Item") per line; TWexValuesListProvider splits each "name=value" line into a name column
// ("_Name") and a value column (ValueFieldName, "_Value").
//
//   TStringList lines;                                          // "a=1", "b=2"
//   auto* provider = new TWexValuesListProvider(Form);
//   dataSet->SetDataProvider(provider);
//   dataSet->SetDataInstance(&lines);                           // rows: a | 1, b | 2
//
// The text columns stand right after the special fields. With an item class, the objects
// attached to the lines add their properties as further columns, and a new row gets a new
// object only when the provider owns the lines' objects (OwnsObjects); without item class a new
// row is an empty line. OwnsObjects is a TStringList's own (not stored), else the option.
//
// A values list never loses a line through its columns: writing an empty value keeps the line
// as "name=", and writing a name keeps the line's value. A Null name is the empty name.
#pragma once

#include "core/export.h"
#include "core/list/wex_common_list_provider.h"
#include "rtl/classes/strings.h"

namespace wex {

class WEXCORE_API TWexStringListProvider : public TWexCommonListProvider {
  RTL_DECLARE_CLASS(TWexStringListProvider, TWexCommonListProvider)

 public:
  using TWexCommonListProvider::TWexCommonListProvider;
  ~TWexStringListProvider() override;

  // The instance as a TStrings, or nil.
  rtl::TStrings* GetStrings() const;

  // TStrings.
  rtl::TClass GetDataClass() const override;
  // The list's count and its lines' objects; an index outside the list raises EListError.
  rtl::Integer GetItemCount() const override;
  rtl::TObject* GetItemValue(rtl::Integer Index) const override;
  bool GetOwnsObjects() const override;
  virtual bool IsOwnsObjectsStored() const;

  // The model's definitions, with the item field (ftString) after the special fields.
  void AddFieldDefs(rtl::TFieldDefs* FieldDefs) override;
  // The item field is the line; every other field as in the model.
  void GetFieldData(rtl::Integer Index, rtl::TField* Field, rtl::Variant& Data) override;
  void SetFieldData(rtl::Integer Index, rtl::TField* Field, const rtl::Variant& Data) override;
  void InsertItem(rtl::Integer Index) override;
  void DeleteItem(rtl::Integer Index) override;
};

class WEXCORE_API TWexValuesListProvider : public TWexStringListProvider {
  RTL_DECLARE_CLASS(TWexValuesListProvider, TWexStringListProvider)

 public:
  using TWexStringListProvider::TWexStringListProvider;
  ~TWexValuesListProvider() override;

  // "_Name".
  rtl::String DefaultItemFieldName() const override;

  // The string list's definitions, with the value field (ftString) after the item field.
  void AddFieldDefs(rtl::TFieldDefs* FieldDefs) override;
  // The item field is the line's name, the value field its value.
  void GetFieldData(rtl::Integer Index, rtl::TField* Field, rtl::Variant& Data) override;
  void SetFieldData(rtl::Integer Index, rtl::TField* Field, const rtl::Variant& Data) override;
};

}  // namespace wex
