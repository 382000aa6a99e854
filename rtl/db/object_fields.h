// Fields whose value is made of other fields.
//
//   TObjectField     the common base: a list of child fields (Fields)
//     TADTField      ftADT: a structure whose children are its members
//     TArrayField    ftArray: Size elements, each a child field
//     TDataSetField  ftDataSet: a nested dataset, whose fields are the children
//
//   TADTField* address = …;                                  // children Street, City
//   address->GetFields()->FieldByName("City")->GetFullName();  // "Address.City"
//   address->GetAsVariant();                                 // [Street, City] as an array
//
// A child's DataSet is its parent's; it is listed in the parent's Fields, not in the dataset's
// top-level Fields, and the dataset's FieldList shows it under its full name. The object field
// deletes its children when it is deleted. Its Value is a variant array of the children's
// values; it has no buffer of its own, and it is Null when every child is Null. The text of an
// object field is its class description, "(ADT)" or "(Array)" (in capitals when not Null).
//
// A dataset field owns its nested dataset: the field's dataset makes it (CreateNestedDataSet)
// the first time GetNestedDataSet is asked, and it is deleted with the field. The nested dataset
// makes its own fields from the dataset field's child definitions when it opens; GetFields
// answers those fields.
#pragma once

#include <memory>

#include "rtl/db/field.h"

namespace rtl {

class WEXRTL_API TObjectField : public TField {
  RTL_DECLARE_CLASS(TObjectField, TField)

 public:
  // Deletes the child fields.
  ~TObjectField() override;

  // The child fields, in order. Never nil.
  virtual TFields* GetFields() const;
  // Hands Proc the child fields Root owns, which a form file stores inside this field's entry.
  void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;
  Integer GetFieldCount() const;

  bool GetIsNull() const override;
  // Clears every child.
  void Clear() override;
  // A variant array with one element per child (bounds 0 to count - 1).
  Variant GetAsVariant() const override;
  // From a variant array: element i to child i, as far as both go; Null and empty clear every
  // child; any other value raises SFieldValueError.
  void SetAsVariant(const Variant& Value) override;
  String GetAsString() const override;

 protected:
  TObjectField(TComponent* AOwner, TFieldType DataType);
  String TypeText(bool DisplayText) const override;

 private:
  std::unique_ptr<TFields> FFields;
};

class WEXRTL_API TADTField : public TObjectField {
  RTL_DECLARE_CLASS(TADTField, TObjectField)

 public:
  explicit TADTField(TComponent* AOwner);
  ~TADTField() override;
};

// Size is the number of elements (0 or more).
class WEXRTL_API TArrayField : public TObjectField {
  RTL_DECLARE_CLASS(TArrayField, TObjectField)

 public:
  explicit TArrayField(TComponent* AOwner);
  ~TArrayField() override;

 protected:
  void CheckTypeSize(Integer Value) const override;
};

class WEXRTL_API TDataSetField : public TObjectField {
  RTL_DECLARE_CLASS(TDataSetField, TObjectField)

 public:
  explicit TDataSetField(TComponent* AOwner);
  // Detaches the nested dataset (its SetDataSetField(nil)) and deletes it when the field owns
  // it.
  ~TDataSetField() override;

  // The nested dataset; made through the field's dataset's CreateNestedDataSet the first time
  // it is asked for (nil while the field has no dataset, or while its dataset is being read
  // from a form file).
  TDataSet* GetNestedDataSet() const;
  // The nested dataset's fields; the object field's own (empty) list without one.
  TFields* GetFields() const override;

  // Called by TDataSet::SetDataSetField of the dataset that becomes this field's nested
  // dataset, and by the one that stops being it (ReleaseNestedDataSet, which changes nothing
  // when another dataset has become the nested one since); nothing else calls them.
  void AssignNestedDataSet(TDataSet* Value);
  void ReleaseNestedDataSet(const TDataSet* DataSet);

  // A dataset field has no value of its own: Null, and nothing to clear.
  bool GetIsNull() const override { return true; }
  void Clear() override {}
  Variant GetAsVariant() const override;
  void SetAsVariant(const Variant& Value) override;

 private:
  mutable TDataSet* FNestedDataSet = nullptr;
};

}  // namespace rtl
