// The property editors of the design package: the field-link designer on the master-detail
// properties of a TWexCustomData, and drop-down lists of values for IndexFieldNames (the
// dataset's field names, one at a time: the editor composes no ';'-list) and for a data list's
// ListPropName (the candidate paths its component offers).
#pragma once

#include "core/data/wex_custom_data.h"
#include "rtl/design/field_link.h"

namespace wex {

// MasterFields and DetailFields: the field-link designer, whose detail fields are the dataset's
// DetailFields (not IndexFieldNames) and whose master fields are its MasterFields.
class TWexDataFieldLinkProperty : public rtl::TFieldLinkProperty {
  RTL_DECLARE_CLASS(TWexDataFieldLinkProperty, rtl::TFieldLinkProperty)

 public:
  using rtl::TFieldLinkProperty::TFieldLinkProperty;
  ~TWexDataFieldLinkProperty() override;

  // Takes the edited dataset (EInvalidCast for one that is no TWexCustomData), then opens the
  // designer.
  void Edit() override;

  rtl::String GetIndexFieldNames() override;
  void SetIndexFieldNames(const rtl::String& Value) override;
  rtl::String GetMasterFields() override;
  void SetMasterFields(const rtl::String& Value) override;

 private:
  TWexCustomData* DataSet();

  TWexCustomData* FDataSet = nullptr;
};

// A string property whose values are a list the class fills (GetValueList): offered as a sorted
// drop-down list, also with several components selected.
class TWexValueListProperty : public rtl::TStringProperty {
  RTL_DECLARE_CLASS(TWexValueListProperty, rtl::TStringProperty)

 public:
  using rtl::TStringProperty::TStringProperty;
  ~TWexValueListProperty() override;

  rtl::TPropertyAttributes GetAttributes() override;
  void GetValues(const rtl::TGetStrProc& Proc) override;
  // Adds the values of the first edited component to List.
  virtual void GetValueList(rtl::TStrings* List) = 0;
};

// IndexFieldNames: the field names of the first edited dataset.
class TWexIndexFieldNamesProperty : public TWexValueListProperty {
  RTL_DECLARE_CLASS(TWexIndexFieldNamesProperty, TWexValueListProperty)

 public:
  using TWexValueListProperty::TWexValueListProperty;
  ~TWexIndexFieldNamesProperty() override;

  void GetValueList(rtl::TStrings* List) override;
};

// ListPropName: the candidate paths of the first edited data list (GetListPropNames).
class TWexListPropNameProperty : public TWexValueListProperty {
  RTL_DECLARE_CLASS(TWexListPropNameProperty, TWexValueListProperty)

 public:
  using TWexValueListProperty::TWexValueListProperty;
  ~TWexListPropNameProperty() override;

  void GetValueList(rtl::TStrings* List) override;
};

}  // namespace wex
