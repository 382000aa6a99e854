// TWexCommonListProvider: the base of the providers over lines of text (a string list, a values
// list, a dataset's field list). It names and sizes the text columns: the item field
// (ItemFieldName, "_Item", 20 characters) holds a line, or a line's name in a values list; the
// value field (ValueFieldName, "_Value", 40 characters) holds a line's value. The options follow
// the model's rule for names and sizes (wex_common_data_provider.h) and are stored in a form
// file only while they differ from the virtual defaults.
//
// The item class is never detected from the instance: the lines' objects add their properties
// as columns only when an item class is set.
#pragma once

#include <optional>

#include "core/export.h"
#include "core/list/wex_custom_list_provider.h"

namespace wex {

class WEXCORE_API TWexCommonListProvider : public TWexCustomListProvider {
  RTL_DECLARE_CLASS(TWexCommonListProvider, TWexCustomListProvider)

 public:
  using TWexCustomListProvider::TWexCustomListProvider;
  ~TWexCommonListProvider() override;

  rtl::String GetItemFieldName() const;
  void SetItemFieldName(const rtl::String& Value);
  rtl::Integer GetItemFieldSize() const;
  void SetItemFieldSize(rtl::Integer Value);
  rtl::String GetValueFieldName() const;
  void SetValueFieldName(const rtl::String& Value);
  rtl::Integer GetValueFieldSize() const;
  void SetValueFieldSize(rtl::Integer Value);

  bool IsItemFieldNameStored() const;
  bool IsItemFieldSizeStored() const;
  bool IsValueFieldNameStored() const;
  bool IsValueFieldSizeStored() const;

  virtual rtl::String DefaultItemFieldName() const;    // "_Item"
  virtual rtl::Integer DefaultItemFieldSize() const;   // 20
  virtual rtl::String DefaultValueFieldName() const;   // "_Value"
  virtual rtl::Integer DefaultValueFieldSize() const;  // 40

  // False: the item class is the one set, or none.
  bool GetAutoDetect() const override;

 protected:
  // Whether Field is the item field; it does not exist in the pivot layout.
  bool IsItemField(const rtl::TField* Field) const;

  // The work the string-list providers share, over TStrings or TWideStrings (Strings) and the
  // platform's list class of the same text (List: TStringList, TWideStringList). Split: the
  // lines are "name=value" pairs, with a name column and a value column.
  //
  // Outside the pivot layout, the text columns of DataType right after the special fields.
  void AddLineFieldDefs(rtl::TFieldDefs* FieldDefs, rtl::TFieldType DataType, bool Split);
  // A text column's cell: the line, or its name and its value; false for any other field.
  template <class Strings>
  bool ReadLineCell(const Strings* Lines, rtl::Integer Index, const rtl::TField* Field,
                    rtl::Variant& Data, bool Split) const;
  template <class Strings>
  bool WriteLineCell(Strings* Lines, rtl::Integer Index, const rtl::TField* Field,
                     const rtl::Variant& Data, bool Split);
  // A new row: without item class an empty line; with an item class a new object on an empty
  // line when the provider owns the lines' objects (GetOwnsObjects); otherwise, and in the pivot
  // layout, the silent abort.
  template <class Strings>
  void InsertLine(Strings* Lines, rtl::Integer Index);
  // Deletes line Index; an owned object is freed with it, by the list itself when it is a List
  // that owns its objects. The pivot layout aborts silently.
  template <class Strings, class List>
  void DeleteLine(Strings* Lines, rtl::Integer Index);
  // A List's own OwnsObjects, else the option; stored only for another instance and when set.
  template <class List>
  bool LinesOwnObjects() const;
  template <class List>
  bool IsLinesOwnObjectsStored() const;

 private:
  // Whether Field is the value field of a split list.
  bool IsValueField(const rtl::TField* Field) const;
  // The number of special fields present (_Index, _RecNo, _Class), where the text columns go.
  rtl::Integer SpecialFieldCount() const;
  // Adds a text definition of Name, DataType and Size at Position.
  static void AddTextFieldDef(rtl::TFieldDefs* FieldDefs, const rtl::String& Name,
                              rtl::TFieldType DataType, rtl::Integer Size, rtl::Integer Position);

  // None while they are the defaults.
  std::optional<rtl::String> FItemFieldName;
  std::optional<rtl::Integer> FItemFieldSize;
  std::optional<rtl::String> FValueFieldName;
  std::optional<rtl::Integer> FValueFieldSize;
};

}  // namespace wex
