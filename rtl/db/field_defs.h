// Field definitions: what a dataset's storage says about its columns, from which the dataset
// makes its fields. TFieldDefs is the collection of a dataset's definitions (or of one
// definition's child definitions), TFieldDef one definition, TFieldDefList the flattened list of
// all definitions with their children under "Parent.Child" names.
//
//   TFieldDefs* defs = dataSet->GetFieldDefs();
//   defs->Add("Name", ftString, 40, true);               // required text of 40 characters
//   TFieldDef* address = defs->AddFieldDef();
//   address->SetName("Address");
//   address->SetDataType(ftADT);
//   address->GetChildDefs()->Add("City", ftString, 30);
//   TField* field = address->CreateField(Form);          // a TADTField with its child field
//
// Names are unique within one collection, compared ignoring case (SameName); an empty
// name is allowed only until the definition is used. The collection keeps an index of the
// names, so a search by name (IndexOf, Find, the check of a new name) does not compare the name
// with every definition. A Size of 0 means the field class's default
// size. Attributes are the framework's set; faInvisible (element 6) lives only in memory (it is
// never stored with the definitions) and tells the dataset to make the field invisible.
//
// Updating. Update fills the definitions from the dataset's storage (the dataset's
// InternalInitFieldDefs) when they are not Updated, and marks them Updated. Every other change
// tells the dataset (its DefChanged), except while the dataset is being loaded from a form file
// and while Update itself runs.
//
// Ownership. The collection owns its definitions and a definition its child definitions; the
// dataset owns its FieldDefs and FieldDefList. Fields made by CreateField belong to the owner
// given (deleted by it), and are listed by the dataset.
#pragma once

#include <memory>

#include "rtl/classes/collection.h"
#include "rtl/db/db_types.h"
#include "rtl/db/flat_list.h"
#include "rtl/db/name_index_internal.h"
#include "rtl/typinfo/register.h"

namespace rtl {

class TDataSet;
class TField;
class TFieldDefs;
class TObjectField;

class WEXRTL_API TFieldDef : public TCollectionItem {
  RTL_DECLARE_CLASS(TFieldDef, TCollectionItem)

 public:
  TFieldDef();
  ~TFieldDef() override;

  // From another definition: everything, child definitions included.
  void Assign(const TPersistent* Source) override;

  // The collection holding this definition (nil while it has none).
  TFieldDefs* GetFieldDefs() const;
  // The dataset of the collection; nil without one.
  TDataSet* GetDataSet() const;
  // The definition whose child definitions hold this one, or nil at the top level.
  TFieldDef* GetParentDef() const;

  const String& GetName() const { return FName; }
  // Another definition of the same collection with that name (ignoring case) raises
  // EDatabaseError (SDuplicateFieldDefName) and leaves the name as it was.
  void SetName(const String& Value);
  // The name; the class name while it has none.
  String GetDisplayName() const override;
  void SetDisplayName(const String& Value) override { SetName(Value); }
  // "Parent.Child" for a child definition.
  String GetFullName() const;

  TFieldType GetDataType() const { return FDataType; }
  void SetDataType(TFieldType Value);
  // 0 for the field class's default; a negative size raises EDatabaseError (SInvalidFieldSize).
  Integer GetSize() const { return FSize; }
  void SetSize(Integer Value);
  // Digits of a BCD value; 0 for the default. Negative raises SInvalidFieldPrecision.
  Integer GetPrecision() const { return FPrecision; }
  void SetPrecision(Integer Value);
  TFieldAttributes GetAttributes() const { return FAttributes; }
  void SetAttributes(TFieldAttributes Value);
  // faRequired of Attributes.
  bool GetRequired() const { return FAttributes.Contains(faRequired); }
  void SetRequired(bool Value);
  // The field made from this definition is internally calculated (fkInternalCalc).
  bool GetInternalCalcField() const { return FInternalCalcField; }
  void SetInternalCalcField(bool Value);
  // The number the dataset's storage gives the column; Index + 1 while none was set.
  Integer GetFieldNo() const;
  void SetFieldNo(Integer Value) { FFieldNo = Value; }

  // The child definitions (of ftADT, ftArray, ftDataSet), made on first use. Never nil.
  TFieldDefs* GetChildDefs() const;
  void SetChildDefs(const TFieldDefs* Value);
  bool GetHasChildDefs() const;

  // The class CreateField makes: DefaultFieldClass(DataType), nil for a type without one.
  TClass GetFieldClass() const;
  // Makes the field of this definition, owned by Owner, named FieldName (the definition's Name
  // when empty), with Size, Precision, Required (faRequired), ReadOnly (faReadonly), FixedChar
  // (faFixed) and kind fkInternalCalc when InternalCalcField; it joins ParentField's Fields or,
  // without one, the dataset's top-level Fields. faInvisible is the dataset's to apply (it
  // decides when fields are hidden). With CreateChildren an object field gets a
  // child field for each child definition (a dataset field none: its nested dataset makes its
  // own). A type without a field class raises EDatabaseError (SUnknownFieldType), a size or
  // precision the class does not take SInvalidFieldSize or SInvalidFieldPrecision; nothing is
  // left behind then.
  TField* CreateField(TComponent* Owner, TObjectField* ParentField = nullptr,
                      const String& FieldName = String(), bool CreateChildren = true) const;

 private:
  RTL_PUBLISHED_FRIEND(TFieldDef);

  // Attributes as form files carry them: without faInvisible, which a form file neither writes
  // nor sets (the one in memory is kept).
  TFieldAttributes GetStoredAttributes() const;
  void SetStoredAttributes(TFieldAttributes Value);

  String FName;
  TFieldType FDataType = ftUnknown;
  Integer FSize = 0;
  Integer FPrecision = 0;
  TFieldAttributes FAttributes;
  bool FInternalCalcField = false;
  Integer FFieldNo = 0;
  mutable std::unique_ptr<TFieldDefs> FChildDefs;
};

class WEXRTL_API TFieldDefs : public TCollectionOf<TFieldDef> {
  RTL_DECLARE_CLASS(TFieldDefs, TCollection)

 public:
  // The definitions of ADataSet (its GetFieldDefs), or the child definitions of AParentDef.
  explicit TFieldDefs(TDataSet* ADataSet);
  explicit TFieldDefs(TFieldDef* AParentDef);
  ~TFieldDefs() override;

  // The dataset (for child definitions: the parent's), or nil.
  TDataSet* GetDataSet() const;
  TFieldDef* GetParentDef() const { return FParentDef; }

  // A new definition at the end, without a name yet.
  TFieldDef* AddFieldDef();
  // A new definition with these properties, in one change. An empty Name raises
  // EDatabaseError (SFieldNameMissing), a name already used SDuplicateFieldDefName.
  void Add(const String& Name, TFieldType DataType, Integer Size = 0, bool Required = false);

  // The definition named Name (ignoring case): Find raises EDatabaseError (SFieldNotFound,
  // with the dataset as component), IndexOf answers -1.
  TFieldDef* Find(std::string_view Name) const;
  Integer IndexOf(std::string_view Name) const;
  // Replaces List's lines with the names, in order.
  void GetItemNames(TStrings* List) const;

  TFieldDef* GetFieldDef(Integer Index) const { return GetItem(Index); }

  bool GetUpdated() const { return FUpdated; }
  void SetUpdated(bool Value) { FUpdated = Value; }
  // When not Updated: fills the definitions from the dataset's storage (its InitFieldDefs,
  // which runs InternalInitFieldDefs) and marks them Updated. An error propagates and leaves them
  // not Updated. Child definitions, and definitions without a dataset, are only marked.
  void Update();

 protected:
  // Tells the dataset (DefChanged) of every change, except while loading or updating.
  void Update(TCollectionItem* Item) override;
  // Keeps the name index in step with the definitions that join and leave.
  void Notify(TCollectionItem* Item, TCollectionNotification Action) override;

 private:
  friend class TFieldDef;

  // The first definition named Name (ignoring case), or nil.
  TFieldDef* FindDef(std::string_view Name) const;
  // Def, one of the collection, is now called by its new name.
  void DefRenamed(TFieldDef* Def);
  // Update is filling the definitions (here or in a collection above).
  bool InInternalUpdate() const;

  TDataSet* FDataSet = nullptr;
  TFieldDef* FParentDef = nullptr;
  bool FUpdated = false;
  bool FInternalUpdate = false;
  // The definitions by name, held as collection items: one that leaves from its destructor is
  // no longer a TFieldDef.
  name_index_internal::TNameIndex<TCollectionItem*> FNames;
};

// Every definition of a dataset, children after their parent, as "Parent.Child" names.
class WEXRTL_API TFieldDefList : public TFlatList {
  RTL_DECLARE_CLASS(TFieldDefList, TFlatList)

 public:
  using TFlatList::TFlatList;
  ~TFieldDefList() override;

  TFieldDef* GetFieldDef(Integer Index) const;
  // By full name, ignoring case: Find answers nil, FieldByName raises EDatabaseError
  // (SFieldNotFound, with the dataset as component).
  TFieldDef* Find(std::string_view Name) const;
  TFieldDef* FieldByName(std::string_view Name) const;

 protected:
  void UpdateList() override;
};

}  // namespace rtl
