// TWexCommonDataProvider: the property model. The published properties of the item class
// become the dataset's field definitions, a cell is read from a property of the row's object
// and a posted cell is written back into it, through the reflection facility (rtl/typinfo).
//
//   RTL_PUBLISHED(TCustomer) {
//     P.Property("Name", &TCustomer::GetName, &TCustomer::SetName)
//         .Attribute<FieldSizeAttribute>(40);                   // ftString, 40
//     P.Property<Memo>("Notes", &TCustomer::FNotes, &TCustomer::FNotes);   // ftMemo
//     P.Property("Balance", &TCustomer::GetBalance);                 // read-only ftCurrency
//     P.Property("Address", &TCustomer::GetAddress);    // a TPersistent: ftADT, with children
//   }
//
// Field types by property type: integers ftInteger (ShortInt and SmallInt ftSmallint, Byte and
// Word ftWord); TColor and TFontCharset ftString of 25 and 20, written by name ("clRed",
// "ANSI_CHARSET"); characters ftWord; Boolean ftBoolean; other enumerations and sets ftString
// of their longest text; Currency, TDate, TTime, TDateTime as themselves, other floats ftFloat;
// strings ftString and wide strings ftWideString of StringFieldSize (or a FieldSizeAttribute),
// Memo ftMemo, WideMemo ftWideMemo; Variant ftVariant; Int64 ftLargeint; interfaces ftInterface
// (IDispatch ftIDispatch). With ExactMatch, ShortInt, Byte, Cardinal, characters, Single and
// Extended keep their own field types. An object property becomes a dataset field when the
// list-provider registry has a provider for it, ftGraphic for a TGraphic (its bytes), ftADT for
// any other TPersistent that is not a component (its properties are the child fields, and
// "Address.City" paths in the pivot layout); other objects, events and the rest give no field.
//
// Optional special fields, read-only: the record index (IndexFieldName, "_Index"), the record
// number (RecNoFieldName, "_RecNo") and the row object's class name (ClassFieldName, "_Class").
// In the pivot layout (PivotTable) the rows are the item class's property paths: the column
// NamesFieldName ("_Names") holds the path, and ValuesFieldName ("_Values"), "_Values_1", ...
// hold the value of that path on item 0, 1, ...
//
// The options' names and sizes start as the virtual defaults (DefaultClassFieldName, ...) and
// are stored in a form file only while they differ from them, so a descendant that overrides a
// default changes both. Every option write that changes something tells the datasets
// (FieldDefsChanged).
//
// A cell costs one GetItemValue, one class test and one read through the property found when the
// field was first read; the type information is walked only when definitions and pivot names
// are made.
#pragma once

#include <optional>
#include <unordered_map>
#include <vector>

#include "core/export.h"
#include "core/list/wex_custom_data_provider.h"
#include "rtl/typinfo/prop_path.h"
#include "rtl/typinfo/typinfo.h"

namespace wex {

class WEXCORE_API TWexCommonDataProvider : public TWexCustomDataProvider {
  RTL_DECLARE_CLASS(TWexCommonDataProvider, TWexCustomDataProvider)

 public:
  explicit TWexCommonDataProvider(rtl::TComponent* AOwner);
  ~TWexCommonDataProvider() override;

  // --- Options (published by the concrete providers).
  bool GetExactMatch() const { return FExactMatch; }
  void SetExactMatch(bool Value);
  // Whether inserting and deleting rows creates and frees row objects; only FOwnsObjects here.
  virtual bool GetOwnsObjects() const;
  // Stores the option and nothing else.
  void SetOwnsObjects(bool Value) { FOwnsObjects = Value; }
  bool GetAddClassField() const { return FAddClassField; }
  void SetAddClassField(bool Value);
  bool GetAddIndexField() const { return FAddIndexField; }
  void SetAddIndexField(bool Value);
  bool GetAddRecNoField() const { return FAddRecNoField; }
  void SetAddRecNoField(bool Value);

  // A name option ignores a value equal to its own (compared case-sensitively); an empty one
  // restores the default. A size of 0 or less restores the default.
  rtl::String GetClassFieldName() const;
  void SetClassFieldName(const rtl::String& Value);
  rtl::String GetIndexFieldName() const;
  void SetIndexFieldName(const rtl::String& Value);
  rtl::String GetNamesFieldName() const;
  void SetNamesFieldName(const rtl::String& Value);
  rtl::String GetRecNoFieldName() const;
  void SetRecNoFieldName(const rtl::String& Value);
  rtl::String GetValuesFieldName() const;
  void SetValuesFieldName(const rtl::String& Value);
  rtl::Integer GetClassFieldSize() const;
  void SetClassFieldSize(rtl::Integer Value);
  rtl::Integer GetNamesFieldSize() const;
  void SetNamesFieldSize(rtl::Integer Value);
  rtl::Integer GetStringFieldSize() const;
  void SetStringFieldSize(rtl::Integer Value);

  // Stored in a form file while they differ from the defaults.
  bool IsClassFieldNameStored() const;
  bool IsIndexFieldNameStored() const;
  bool IsNamesFieldNameStored() const;
  bool IsRecNoFieldNameStored() const;
  bool IsValuesFieldNameStored() const;
  bool IsClassFieldSizeStored() const;
  bool IsNamesFieldSizeStored() const;
  bool IsStringFieldSizeStored() const;

  // --- The defaults of the options.
  virtual rtl::String DefaultClassFieldName() const;    // "_Class"
  virtual rtl::String DefaultIndexFieldName() const;    // "_Index"
  virtual rtl::String DefaultNamesFieldName() const;    // "_Names"
  virtual rtl::String DefaultRecNoFieldName() const;    // "_RecNo"
  virtual rtl::String DefaultValuesFieldName() const;   // "_Values"
  virtual rtl::Integer DefaultClassFieldSize() const;   // 20
  virtual rtl::Integer DefaultNamesFieldSize() const;   // 40
  virtual rtl::Integer DefaultStringFieldSize() const;  // 80

  // --- The property model.
  // The pivot names, made from the item class when there are none.
  rtl::Integer GetPropCount() override;
  // The special fields, then the pivot columns or one definition per property of the item
  // class (none without item class).
  void AddFieldDefs(rtl::TFieldDefs* FieldDefs) override;
  // The cell of the record at Index; Data stays as it came for a row without object, an object
  // not of the item class, and a field the model does not know. A property the row object does
  // not have raises EDatabaseError "Property '<name>' not found".
  void GetFieldData(rtl::Integer Index, rtl::TField* Field, rtl::Variant& Data) override;
  // Writes a posted cell into the row object's property (or, in the pivot layout, into the
  // item of the value column).
  void SetFieldData(rtl::Integer Index, rtl::TField* Field, const rtl::Variant& Data) override;
  // Abort (silently): only container providers insert and delete.
  void InsertItem(rtl::Integer Index) override;
  void DeleteItem(rtl::Integer Index) override;

  // The property PropName of Instance, which may be a dotted path ("Address.City": each name
  // but the last an object property; EPropertyError for a name an object does not have, nil for
  // an intermediate object that is nil). A last name Instance does not have raises
  // EDatabaseError "Property '<name>' not found".
  virtual rtl::Variant GetPropertyValue(rtl::TObject* Instance, const rtl::String& PropName);
  virtual void SetPropertyValue(rtl::TObject* Instance, const rtl::String& PropName,
                                const rtl::Variant& Value);

 protected:
  void ClearPropNames() override;
  void Notification(rtl::TComponent* AComponent, rtl::TOperation Operation) override;

  // Adds to List the property paths of AClass (its nested persistent objects' as
  // "Prefix.Name.Child"), the pivot rows.
  virtual void AddDefaultPropNames(rtl::TStrings* List, rtl::TClass AClass,
                                   const rtl::String& Prefix);
  // One definition per published property of AClass that maps to a field type; an object
  // definition (ftADT) gets its class's properties as child definitions.
  virtual void AddDefaultFieldDefs(rtl::TFieldDefs* FieldDefs, rtl::TClass AClass);
  // The definition of one property, or nil for ftUnknown: FieldSize 0 takes
  // GetDefaultFieldSize; a read-only property is faReadonly, a FieldInvisibleAttribute adds
  // faInvisible.
  virtual rtl::TFieldDef* AddPropertyFieldDef(rtl::TFieldDefs* FieldDefs, rtl::TClass AClass,
                                              rtl::PPropInfo PropInfo, rtl::TFieldType FieldType,
                                              rtl::Integer FieldSize);
  // The size of a string field made from PropInfo (0 for other field types).
  virtual rtl::Integer GetDefaultFieldSize(rtl::TClass AClass, rtl::PPropInfo PropInfo,
                                           rtl::TFieldType FieldType);

  // The value of one found property of Instance, and the write of one: TColor and TFontCharset
  // by name, Boolean as a Boolean, a graphic as its bytes, an interface as itself, everything
  // else through the generic variant read (text preferred) and write (Null as the empty value).
  // Every cell and GetPropertyValue/SetPropertyValue end here.
  virtual rtl::Variant ReadProperty(rtl::TObject* Instance, rtl::PPropInfo PropInfo);
  virtual void WriteProperty(rtl::TObject* Instance, rtl::PPropInfo PropInfo,
                             const rtl::Variant& Value);

  // The field type PropInfo maps to as a property of AClass (ftUnknown: no field), under
  // ExactMatch.
  rtl::TFieldType PropertyFieldType(rtl::TClass AClass, rtl::PPropInfo PropInfo) const;
  // A new row object of the item class, for a container provider that owns its rows: a
  // component without owner, or an object made by the class's default constructor. A class
  // without one raises EDatabaseError.
  rtl::TObject* CreateItem() const;

 private:
  // What a field's cells are.
  enum TCellKind : rtl::Byte {
    ckUnknown,
    ckIndex,
    ckRecNo,
    ckClass,
    ckNames,
    ckValues,
    ckProperty
  };
  struct TCellPlan {
    TCellKind Kind = ckUnknown;
    rtl::Integer Item = 0;    // of a pivot value column
    rtl::TPropPath Path{""};  // of a property field
  };

  // The special field's definition (steps before the property fields).
  rtl::TFieldDef* AddSpecialFieldDef(rtl::TFieldDefs* FieldDefs, const rtl::String& Name,
                                     rtl::TFieldType DataType, rtl::Integer Size);
  // Where a field's cells come from, worked out the first time the field is read.
  TCellPlan& PlanOf(rtl::TField* Field);
  TCellPlan& Remember(rtl::TComponent* Field, TCellPlan& Plan);
  // The path of the pivot row at Index, resolved on first use.
  rtl::TPropPath& PivotPathOf(rtl::Integer Index);
  // The object the path's last name belongs to (nil when an object on the way is nil) and its
  // property of that name; EDatabaseError SPropertyNotFound when it has none.
  rtl::TObject* WalkPath(rtl::TObject* Item, rtl::TPropPath& Path, rtl::PPropInfo& Last);
  rtl::Variant ReadPath(rtl::TObject* Item, rtl::TPropPath& Path);
  void WritePath(rtl::TObject* Item, rtl::TPropPath& Path, const rtl::Variant& Value);
  // Forgets the cell plans (the shape or an option changed).
  void ClearPlans();
  // Calls FieldDefsChanged when an option changed.
  void OptionChanged(bool Changed);
  // Sets a Boolean option that changes the fields.
  void SetFlag(bool& Option, bool Value);

  bool FOwnsObjects = false;
  bool FAddClassField = false;
  bool FAddIndexField = false;
  bool FAddRecNoField = false;
  // Names and sizes: none while they are the defaults.
  std::optional<rtl::String> FClassFieldName;
  std::optional<rtl::String> FIndexFieldName;
  std::optional<rtl::String> FNamesFieldName;
  std::optional<rtl::String> FRecNoFieldName;
  std::optional<rtl::String> FValuesFieldName;
  std::optional<rtl::Integer> FClassFieldSize;
  std::optional<rtl::Integer> FNamesFieldSize;
  std::optional<rtl::Integer> FStringFieldSize;
  bool FExactMatch = false;

  // The classes whose properties are being walked, outermost first: a property of one of them
  // (a class that holds an object of its own class) gives no field and no pivot rows.
  std::vector<rtl::TClass> FWalkedClasses;
  // By field; a field that goes away takes its plan with it (free notification).
  std::unordered_map<rtl::TComponent*, TCellPlan> FPlans;
  // The plan read last (a map's elements stay where they are until erased).
  rtl::TComponent* FLastField = nullptr;
  TCellPlan* FLastPlan = nullptr;
  // Parallel to the pivot names, parsed on first use.
  std::vector<std::optional<rtl::TPropPath>> FPivotPaths;
};

}  // namespace wex
