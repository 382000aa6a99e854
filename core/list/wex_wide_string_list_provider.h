// TWexWideStringListProvider and TWexWideValuesListProvider: the string-list and values-list
// providers (wex_string_list_provider.h) over a TWideStrings, with ftWideString columns.
// OwnsObjects is a TWideStringList's own (not stored), else the option.
#pragma once

#include "core/export.h"
#include "core/list/wex_common_list_provider.h"
#include "core/platform.h"
#include "rtl/classes/strings.h"

namespace wex {

class WEXCORE_API TWexWideStringListProvider : public TWexCommonListProvider {
  RTL_DECLARE_CLASS(TWexWideStringListProvider, TWexCommonListProvider)

 public:
  using TWexCommonListProvider::TWexCommonListProvider;
  ~TWexWideStringListProvider() override;

  // The instance as a TWideStrings, or nil.
  TWideStrings* GetStrings() const;

  // TWideStrings.
  TClass GetDataClass() const override;
  Integer GetItemCount() const override;
  TObject* GetItemValue(Integer Index) const override;
  bool GetOwnsObjects() const override;
  virtual bool IsOwnsObjectsStored() const;

  void AddFieldDefs(TFieldDefs* FieldDefs) override;
  void GetFieldData(Integer Index, TField* Field, Variant& Data) override;
  void SetFieldData(Integer Index, TField* Field, const Variant& Data) override;
  void InsertItem(Integer Index) override;
  void DeleteItem(Integer Index) override;
};

class WEXCORE_API TWexWideValuesListProvider : public TWexWideStringListProvider {
  RTL_DECLARE_CLASS(TWexWideValuesListProvider, TWexWideStringListProvider)

 public:
  using TWexWideStringListProvider::TWexWideStringListProvider;
  ~TWexWideValuesListProvider() override;

  // "_Name".
  String DefaultItemFieldName() const override;

  void AddFieldDefs(TFieldDefs* FieldDefs) override;
  void GetFieldData(Integer Index, TField* Field, Variant& Data) override;
  void SetFieldData(Integer Index, TField* Field, const Variant& Data) override;
};

}  // namespace wex
