// TWexPickList: a dataset that shows the lines of a string list as rows of one string field,
// so that data-aware controls edit a plain string list, and a form carries a small fixed list
// of values (a pick list) in its own form file.
//
//   TWexPickList* colours = new TWexPickList(Form);
//   colours->SetListFieldName("Colour");        // one ftString field "Colour" of 20
//   colours->Open();
//   colours->Append();
//   colours->FieldByName("Colour")->SetAsString("Red");
//   colours->Post();                            // the list now holds the line "Red"
//
// The list is either the application's (SetListInstance: the application owns it and keeps it
// alive while the dataset uses it) or, when none is given, one the dataset makes on first use
// and owns: an empty TStringList whose Delimiter is ESC (27). Row i is line i; posting writes
// the line, inserting and deleting a row inserts and deletes the line.
//
// Rows travel through the data packet and FileName as those of every TWexCustomData: each open
// deletes the rows the list holds and loads the file's lines, or else the packet's (which the
// form file stores); with neither, the list keeps its lines. An internal list starts empty, so
// a pick list whose lines are to survive between runs keeps them in its packet or its file
// (docs/pick-lists.md).
//
// The list and the field layout change only while the dataset is closed: an open dataset
// refuses them with the framework's open-dataset error. A row index outside the list raises
// the string list's index error.
#pragma once

#include <memory>
#include <utility>

#include "core/data/wex_custom_data.h"
#include "rtl/classes/string_list.h"
#include "rtl/db/field_defs.h"

namespace wex {

class WEXCORE_API TWexPickList : public TWexCustomData {
  RTL_DECLARE_CLASS(TWexPickList, TWexCustomData)

 public:
  explicit TWexPickList(rtl::TComponent* AOwner);
  // Closes the dataset when it is active, then releases the list (FreeListInstance).
  ~TWexPickList() override;

  // The list whose lines are the rows; makes the internal one when there is none, so it is
  // never missing.
  rtl::TStrings* GetListInstance();
  // Hands over the application's list (it stays the application's), releasing the one held
  // before; nil means that the next use makes a fresh internal list. Setting the list already
  // held changes nothing.
  void SetListInstance(rtl::TStrings* Value);
  // Frees the internal list, or forgets the application's; the next use makes a fresh one.
  void FreeListInstance();

  // The name and the size of the line field: "Item" and 20 by default. An empty name becomes
  // "Item", a size of 0 or less becomes 20. Changing either clears the field definitions, so the
  // next open makes them again.
  const rtl::String& GetListFieldName() const { return FListFieldName; }
  void SetListFieldName(const rtl::String& Value);
  bool IsListFieldNameStored() const;
  rtl::Integer GetListFieldSize() const { return FListFieldSize; }
  void SetListFieldSize(rtl::Integer Value);

  // A string list can always give and take rows.
  bool GetDataReaded() override;
  bool GetDataStored() override;

 protected:
  // The field definitions of the layout when there are none, else the inherited ones.
  void InternalInitFieldDefs() override;
  void DoOnCountRecords(rtl::Integer& Count) override;
  void DoOnDeleteRecord(rtl::Integer Index) override;
  // Line Index, for whichever field is asked.
  void DoOnGetFieldData(rtl::Integer Index, rtl::TField* Field, rtl::Variant& Data) override;
  void DoOnInsertRecord(rtl::Integer Index) override;
  // Line Index becomes Data's text; Null gives an empty line.
  void DoOnSetFieldData(rtl::Integer Index, rtl::TField* Field, const rtl::Variant& Data) override;

  // Adds the field definitions of the layout: one ftString field ListFieldName of
  // ListFieldSize.
  virtual void InitFieldDefsFromList();

  // What the layout setters share: the dataset must be closed (nothing changes otherwise);
  // Field takes Value and the field definitions are cleared.
  template <class T>
  void ChangeLayout(T& Field, T Value) {
    CheckInactive();
    Field = std::move(Value);
    GetFieldDefs()->Clear();
  }

 private:
  // The list the dataset made and owns, or none; FListInstance is then this list.
  std::unique_ptr<rtl::TStringList> FListInternal;
  rtl::TStrings* FListInstance = nullptr;
  rtl::String FListFieldName;
  rtl::Integer FListFieldSize;
};

}  // namespace wex
