// TFieldLinkProperty: the property editor of a detail dataset's master fields. Its Edit opens
// the field-link designer, where a person joins fields of the detail dataset (the edited
// component) with fields of its master (the dataset of its MasterSource) in pairs.
//
// The dialog (through the user-interface driver): the caption "Field Link Designer", the lists
// DetailList and MasterList of the two datasets' field names, JoinedList of the joins as
// "Detail -> Master", and the buttons AddButton ("&Add": joins the selected detail and master
// fields; enabled while both are selected), DeleteButton ("&Delete": drops the selected join),
// ClearButton ("&Clear": drops them all), OKButton (default) and CancelButton (cancel). OK sets
// the joined fields through SetIndexFieldNames and SetMasterFields, each list joined by ';',
// and tells the designer; Cancel changes nothing. The dialog opens with the joins the two
// lists give now (GetIndexFieldNames and GetMasterFields, taken pair by pair).
//
// The four field-list operations are the designer's way into the dataset; by default they read
// and write the dataset's published IndexFieldNames and the edited property itself. A dataset
// that keeps its detail fields elsewhere (DetailFields) overrides them.
#pragma once

#include "rtl/db/dataset.h"
#include "rtl/design/property_editor.h"

namespace rtl {

class WEXRTL_API TFieldLinkProperty : public TStringProperty {
  RTL_DECLARE_CLASS(TFieldLinkProperty, TStringProperty)

 public:
  using TStringProperty::TStringProperty;
  ~TFieldLinkProperty() override;

  // paDialog and paRevertable.
  TPropertyAttributes GetAttributes() override;
  // Opens the field-link designer on GetDataSet().
  void Edit() override;

  // The edited component as a dataset; EInvalidCast (SNotADataSet) for another component.
  TDataSet* GetDataSet() const;
  // The dataset of the detail's MasterSource, or nil when it has none.
  TDataSet* GetMasterDataSet() const;

  virtual String GetIndexFieldNames();
  virtual void SetIndexFieldNames(const String& Value);
  virtual String GetMasterFields();
  virtual void SetMasterFields(const String& Value);
};

}  // namespace rtl
