// TWexWideStringListProvider and TWexWideValuesListProvider: the string-list and values-list
// providers (wex_string_list_provider.h) over a TWideStrings, with ftWideString columns.
// OwnsObjects is a TWideStringList's own (not stored), else the option.
#pragma once

#include "core/export.h"
#include "core/list/wex_common_list_provider.h"
#include "rtl/classes/strings.h"

namespace wex {

class WEXCORE_API TWexWideStringListProvider : public TWexCommonListProvider {
  RTL_DECLARE_CLASS(TWexWideStringListProvider, TWexCommonListProvider)

 public:
  using TWexCommonListProvider::TWexCommonListProvider;
  ~TWexWideStringListProvider() override;

  // The instance as a TWideStrings, or nil.
  rtl::TWideStrings* GetStrings() const;

  // TWideStrings.
  rtl::TClass GetDataClass() const override;
  rtl::Integer GetItemCount() const override;
  rtl::TObject* GetItemValue(rtl::Integer Index) const override;
  bool GetOwnsObjects() const override;
  virtual bool IsOwnsObjectsStored() const;

  void AddFieldDefs(rtl::TFieldDefs* FieldDefs) override;
  void GetFieldData(rtl::Integer Index, rtl::TField* Field, rtl::Variant& Data) override;
  void SetFieldData(rtl::Integer Index, rtl::TField* Field, const rtl::Variant& Data) override;
  void InsertItem(rtl::Integer Index) override;
  void DeleteItem(rtl::Integer Index) override;
};

class WEXCORE_API TWexWideValuesListProvider : public TWexWideStringListProvider {
  RTL_DECLARE_CLASS(TWexWideValuesListProvider, TWexWideStringListProvider)

 public:
  using TWexWideStringListProvider::TWexWideStringListProvider;
  ~TWexWideValuesListProvider() override;

  // "_Name".
  rtl::String DefaultItemFieldName() const override;

  void AddFieldDefs(rtl::TFieldDefs* FieldDefs) override;
  void GetFieldData(rtl::Integer Index, rtl::TField* Field, rtl::Variant& Data) override;
  void SetFieldData(rtl::Integer Index, rtl::TField* Field, const rtl::Variant& Data) override;
};

}  // namespace wex
