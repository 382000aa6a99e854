// The lists of fields: TFields holds the top-level fields of a dataset (or the children of an
// object field), in order; TFieldList is the flattened list of all of them, object fields'
// children included, under their full names. Also the names of the field types and the field
// class the framework makes for each type.
//
//   TFields* fields = dataSet->GetFields();
//   fields->FieldByName("name");                  // names compare ignoring case
//   fields->CheckFieldNames("ID;Name");           // each name of a ';'-list must be a field
//   dataSet->GetFieldList()->Find("Address.City");
//   FieldTypeNames[ftWideString];                 // "WideString"
//   DefaultFieldClass(ftInteger);                 // TIntegerField::StaticClass()
//
// A TFields list refers to its fields, which their owners delete; Clear (the dataset's
// DestroyFields) and the list's destructor delete the fields still in it. A field that is
// deleted leaves the list. Every change of a list tells the dataset (deFieldListChange), so that
// it rebuilds its FieldList. A TFields list keeps an index of its fields' names, so FindField
// does not compare the name with every field.
#pragma once

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "rtl/classes/component.h"
#include "rtl/db/db_types.h"
#include "rtl/db/flat_list.h"
#include "rtl/db/name_index_internal.h"

namespace rtl {

class TDataSet;
class TField;
class TObjectField;

class WEXRTL_API TFields : public TObject {
  RTL_DECLARE_CLASS(TFields, TObject)

 public:
  // The top-level fields of ADataSet, or (with AParentField) the children of an object field,
  // whose dataset is the parent's.
  explicit TFields(TDataSet* ADataSet, TObjectField* AParentField = nullptr);
  // Deletes the fields still in the list.
  ~TFields() override;

  TDataSet* GetDataSet() const;
  TObjectField* GetParentField() const { return FParentField; }

  // Appends Field, which then belongs to this list (it leaves its old list first). The field's
  // own SetDataSet and SetParentField call these; nothing else needs to.
  void Add(TField* Field);
  // Takes Field out of the list (not deleted); nothing when it is not in it.
  void Remove(TField* Field);
  // Deletes every field, the last one first; one change notification.
  void Clear();

  Integer GetCount() const { return static_cast<Integer>(FList.size()); }
  // The field at Index; outside 0 .. GetCount() - 1 EListError.
  TField* GetField(Integer Index) const;
  // Assigns Value's value to the field at Index (TField::Assign).
  void SetField(Integer Index, TField* Value);
  Integer IndexOf(const TField* Field) const;
  // Hands Proc the fields Root owns, in order: those a form file stores inside the entry of
  // the dataset or object field that holds this list.
  void GetChildren(const TGetChildProc& Proc, const TComponent* Root) const;

  // The field named FieldName (ignoring case, SameName), or nil; FieldByName raises
  // EDatabaseError (SFieldNotFound, the dataset as component) instead.
  TField* FindField(std::string_view FieldName) const;
  TField* FieldByName(std::string_view FieldName) const;
  // The field whose FieldNo is FieldNo, or nil.
  TField* FieldByNumber(Integer FieldNo) const;
  // Raises EDatabaseError with the dataset as component when FieldName is empty
  // (SFieldNameMissing) or already names a field of the list (SDuplicateFieldName).
  void CheckFieldName(std::string_view FieldName) const;
  // Raises SFieldNotFound for the first name of the ';'-separated list that is not a field.
  void CheckFieldNames(std::string_view FieldNames) const;
  // Replaces List's lines with the field names, in order.
  void GetFieldNames(TStrings* List) const;

 protected:
  // Tells the dataset that the list changed (deFieldListChange), unless it is being destroyed.
  virtual void Changed();

 private:
  friend class TField;

  // Moves Field to position Value (clamped to the list); an open dataset also hears
  // deLayoutChange, which its data links see as LayoutChanged.
  void SetFieldIndex(TField* Field, Integer Value);
  // Field, one of the list, is now called by its new name.
  void FieldRenamed(TField* Field);
  // Deletes the fields without telling the dataset.
  void DeleteFields();

  TDataSet* FDataSet;
  TObjectField* FParentField;
  std::vector<TField*> FList;
  name_index_internal::TNameIndex<TField*> FNames;
};

// Every field of a dataset, object fields' children after their parent, as full names with the
// field objects attached. Descendants extend UpdateList to keep their own tables in step; a
// dataset makes the class its GetFieldListClass answers (NewFieldList).
class WEXRTL_API TFieldList : public TFlatList {
  RTL_DECLARE_CLASS(TFieldList, TFlatList)

 public:
  using TFlatList::TFlatList;
  ~TFieldList() override;

  TField* GetField(Integer Index) const;
  // By full name, ignoring case: Find answers nil, FieldByName raises EDatabaseError
  // (SFieldNotFound, the dataset as component).
  TField* Find(std::string_view FullName) const;
  TField* FieldByName(std::string_view FullName) const;
  // The position of the field, or -1 when it is not in the list (nil included), taken from the
  // position each field notes when the list is built: no search. IndexOfObject answers the
  // same for any object (hiding the string list's scan for callers that use a TFieldList).
  Integer IndexOfField(const TField* Field) const;
  virtual Integer IndexOfObject(const TObject* AObject) const;

 protected:
  // Clears the lines, then adds every field of the dataset's Fields under its full name, the
  // children of ftADT and ftArray fields right after their parent, and notes each field's
  // position in it.
  void UpdateList() override;
};

// A new field list of ListClass (TFieldList or a descendant, else EInvalidCast) for ADataSet.
WEXRTL_API std::unique_ptr<TFieldList> NewFieldList(TClass ListClass, TDataSet* ADataSet);

// The name of each field type, as messages show it ("String", "Integer", "WideMemo", …).
inline constexpr std::array<std::string_view, FieldTypeCount> FieldTypeNames = {
    "Unknown",    "String",          "Smallint",      "Integer",     "Word",         "Boolean",
    "Float",      "Currency",        "BCD",           "Date",        "Time",         "DateTime",
    "Bytes",      "VarBytes",        "AutoInc",       "Blob",        "Memo",         "Graphic",
    "FmtMemo",    "ParadoxOle",      "DBaseOle",      "TypedBinary", "Cursor",       "FixedChar",
    "WideString", "Largeint",        "ADT",           "Array",       "Reference",    "DataSet",
    "OraBlob",    "OraClob",         "Variant",       "Interface",   "IDispatch",    "Guid",
    "TimeStamp",  "FMTBcd",          "FixedWideChar", "WideMemo",    "OraTimeStamp", "OraInterval",
    "LongWord",   "Shortint",        "Byte",          "Extended",    "Connection",   "Params",
    "Stream",     "TimeStampOffset", "Object",        "Single",
};

// The field class the framework makes for a field type, or nil for the types that have none
// (ftUnknown, ftCursor, ftReference, ftOraInterval, ftConnection, ftParams, ftStream, ftObject).
// The other blob types share TBlobField (ftFmtMemo and ftOraClob TMemoField), ftFixedChar
// TStringField, ftFixedWideChar TWideStringField, ftOraTimeStamp TSQLTimeStampField.
WEXRTL_API TClass DefaultFieldClass(TFieldType DataType);

}  // namespace rtl
