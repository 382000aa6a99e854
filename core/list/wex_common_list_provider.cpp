/*
 * Gives providers of text lines their item and value columns on top of the property model, for
 * both TStrings and TWideStrings. The templates hold the shared logic: field definitions are
 * placed after the special fields, and cells are recognized by field name. With Split on, a line
 * is treated as a name and a value; otherwise the item column is the whole line. None of the line
 * columns exist in the pivot layout. Row objects attached to lines are created and freed according
 * to who owns them, the list or the provider.
 */
#include "core/list/wex_common_list_provider.h"

#include <memory>

#include "core/list/wex_provider_options_internal.h"
#include "rtl/classes/string_list.h"
#include "rtl/system/unicode.h"

namespace wex {

using namespace rtl;

RTL_IMPLEMENT_CLASS(TWexCommonListProvider)

TWexCommonListProvider::~TWexCommonListProvider() = default;

String TWexCommonListProvider::GetItemFieldName() const {
  return FItemFieldName.value_or(DefaultItemFieldName());
}
Integer TWexCommonListProvider::GetItemFieldSize() const {
  return FItemFieldSize.value_or(DefaultItemFieldSize());
}
String TWexCommonListProvider::GetValueFieldName() const {
  return FValueFieldName.value_or(DefaultValueFieldName());
}
Integer TWexCommonListProvider::GetValueFieldSize() const {
  return FValueFieldSize.value_or(DefaultValueFieldSize());
}

// FieldDefsChanged is called directly here, as the base class keeps its OptionChanged helper
// private.
void TWexCommonListProvider::SetItemFieldName(const String& Value) {
  if (ChangeName(FItemFieldName, GetItemFieldName(), Value)) FieldDefsChanged();
}
// A size of 0 or less returns to the default: with 30 stored, writing 0 gives 20 again.
void TWexCommonListProvider::SetItemFieldSize(Integer Value) {
  if (ChangeSize(FItemFieldSize, GetItemFieldSize(), DefaultItemFieldSize(), Value))
    FieldDefsChanged();
}
void TWexCommonListProvider::SetValueFieldName(const String& Value) {
  if (ChangeName(FValueFieldName, GetValueFieldName(), Value)) FieldDefsChanged();
}
void TWexCommonListProvider::SetValueFieldSize(Integer Value) {
  if (ChangeSize(FValueFieldSize, GetValueFieldSize(), DefaultValueFieldSize(), Value))
    FieldDefsChanged();
}

// As in the base class, the values in effect are compared, so an explicit "_Item" is not stored.
bool TWexCommonListProvider::IsItemFieldNameStored() const {
  return GetItemFieldName() != DefaultItemFieldName();
}
bool TWexCommonListProvider::IsItemFieldSizeStored() const {
  return GetItemFieldSize() != DefaultItemFieldSize();
}
bool TWexCommonListProvider::IsValueFieldNameStored() const {
  return GetValueFieldName() != DefaultValueFieldName();
}
bool TWexCommonListProvider::IsValueFieldSizeStored() const {
  return GetValueFieldSize() != DefaultValueFieldSize();
}

String TWexCommonListProvider::DefaultItemFieldName() const { return "_Item"; }
Integer TWexCommonListProvider::DefaultItemFieldSize() const { return 20; }
String TWexCommonListProvider::DefaultValueFieldName() const { return "_Value"; }
Integer TWexCommonListProvider::DefaultValueFieldSize() const { return 40; }

bool TWexCommonListProvider::GetAutoDetect() const { return false; }

// Each enabled option counts as 1, which makes the sum the position of the first field after the
// special ones. With the class and record number fields on and the index field off it is 2.
Integer TWexCommonListProvider::SpecialFieldCount() const {
  return Integer{GetAddClassField()} + Integer{GetAddIndexField()} + Integer{GetAddRecNoField()};
}

void TWexCommonListProvider::AddTextFieldDef(TFieldDefs* FieldDefs, const String& Name,
                                             TFieldType DataType, Integer Size, Integer Position) {
  TFieldDef* def = FieldDefs->AddFieldDef();
  def->SetName(Name);
  def->SetDataType(DataType);
  def->SetSize(Size);
  // Moves the definition from the end of the list, where it was added, to its place. Position must
  // lie within the definitions present by now.
  def->SetIndex(Position);
}

void TWexCommonListProvider::AddLineFieldDefs(TFieldDefs* FieldDefs, TFieldType DataType,
                                              bool Split) {
  if (GetPivotTable()) return;
  // With one special field the item column goes to position 1 and the value column to 2. The item
  // must be added first, so that the value's position exists.
  const Integer position = SpecialFieldCount();
  AddTextFieldDef(FieldDefs, GetItemFieldName(), DataType, GetItemFieldSize(), position);
  if (Split)
    AddTextFieldDef(FieldDefs, GetValueFieldName(), DataType, GetValueFieldSize(), position + 1);
}

// Matches by the current option value, so renaming the column also changes which field is
// recognized. In the pivot layout the answer is false, even for a field that happens to have this
// name.
bool TWexCommonListProvider::IsItemField(const TField* Field) const {
  return !GetPivotTable() && Field->GetFullName() == GetItemFieldName();
}

bool TWexCommonListProvider::IsValueField(const TField* Field) const {
  return !GetPivotTable() && Field->GetFullName() == GetValueFieldName();
}

namespace {

// A cell's value as a line's text (Null and empty as the empty text), and a list's name-value
// separator as text of the list's kind.
String TextOf(const Variant& Value, const TStrings*) { return VarToStr(Value); }
WideString TextOf(const Variant& Value, const TWideStrings*) { return VarToWideStr(Value); }
String SeparatorOf(const TStrings* Lines) {
  const WideChar separator = Lines->GetNameValueSeparator();
  // The separator is a single UTF-16 unit and narrow strings hold UTF-8, so it is converted; '='
  // becomes "=".
  return Utf16ToUtf8(std::u16string_view(&separator, 1));
}
WideString SeparatorOf(const TWideStrings* Lines) {
  return WideString(1, Lines->GetNameValueSeparator());
}

}  // namespace

// The result says whether the field is a line column, not whether a value was read: false leaves
// the cell to the caller. A nil list still gives true, with Data untouched. For the line
// "Color=Red", Split gives "Color" and "Red" for the two columns; without it the item is the whole
// line.
template <class Strings>
bool TWexCommonListProvider::ReadLineCell(const Strings* Lines, Integer Index, const TField* Field,
                                          Variant& Data, bool Split) const {
  if (IsItemField(Field)) {
    if (Lines != nullptr) Data = Split ? Lines->GetName(Index) : Lines->Get(Index);
    return true;
  }
  if (Split && IsValueField(Field)) {
    if (Lines != nullptr) Data = Lines->GetValueFromIndex(Index);
    return true;
  }
  return false;
}

// A name is written in front of the line's value and a value behind its name, so neither
// write drops the line or the other half of it.
template <class Strings>
bool TWexCommonListProvider::WriteLineCell(Strings* Lines, Integer Index, const TField* Field,
                                           const Variant& Data, bool Split) {
  if (IsItemField(Field)) {
    // The field is still claimed, so the caller does not look for a property of that name; the
    // value is dropped.
    if (Lines == nullptr) return true;
    if (!Split) {
      Lines->Put(Index, TextOf(Data, Lines));
      return true;
    }
    // Writing "Size" to the item of "Color=Red" puts "Size=Red". The right side is built
    // completely before Put replaces the line it reads from.
    Lines->Put(Index, TextOf(Data, Lines) + SeparatorOf(Lines) + Lines->GetValueFromIndex(Index));
    return true;
  }
  if (Split && IsValueField(Field)) {
    if (Lines != nullptr) Lines->SetValueFromIndex(Index, TextOf(Data, Lines));
    return true;
  }
  return false;
}

// Without an item class a row is just an empty line. With one, the line also gets a new object,
// which is allowed only under ownership, since otherwise nobody would free it.
template <class Strings>
void TWexCommonListProvider::InsertLine(Strings* Lines, Integer Index) {
  if (Lines == nullptr || GetPivotTable()) Abort();
  if (ItemClass() == nullptr) {
    Lines->Insert(Index, {});
    return;
  }
  if (!GetOwnsObjects()) Abort();
  std::unique_ptr<TObject> item(CreateItem());
  // The smart pointer keeps the object until InsertObject has returned, so a refused insert frees
  // it.
  Lines->InsertObject(Index, {}, item.get());
  item.release();
}

template <class Strings, class List>
void TWexCommonListProvider::DeleteLine(Strings* Lines, Integer Index) {
  if (Lines == nullptr || GetPivotTable()) Abort();
  // A list of type List frees its objects itself when it owns them, so freeing here too would
  // destroy them twice. Other lists have no such duty, and the provider frees the object for them.
  if (ItemClass() != nullptr && GetOwnsObjects() && !Is<List>(Lines)) {
    // Fetched before the line goes, because Index then refers to the next line.
    std::unique_ptr<TObject> item(Lines->GetObject(Index));
    Lines->Delete(Index);
    return;
  }
  Lines->Delete(Index);
}

template <class List>
bool TWexCommonListProvider::LinesOwnObjects() const {
  const List* list = InstanceAs<List>();
  // The list's own setting wins over the provider's option, which counts only when the instance is
  // not a List. The base method is named explicitly: a virtual call would come back here from an
  // override that uses this method.
  return list != nullptr ? list->GetOwnsObjects() : TWexCustomListProvider::GetOwnsObjects();
}

template <class List>
bool TWexCommonListProvider::IsLinesOwnObjectsStored() const {
  // While a List is attached the setting belongs to it, so nothing is stored for the provider.
  // Otherwise only true is stored, as false is the initial value.
  return InstanceAs<List>() == nullptr && TWexCustomListProvider::GetOwnsObjects();
}

// The template bodies are visible only in this source file, so the combinations used elsewhere
// must be instantiated here. Another kind of list needs its own lines, or its users fail to link.
template bool TWexCommonListProvider::ReadLineCell(const TStrings*, Integer, const TField*,
                                                   Variant&, bool) const;
template bool TWexCommonListProvider::ReadLineCell(const TWideStrings*, Integer, const TField*,
                                                   Variant&, bool) const;
template bool TWexCommonListProvider::WriteLineCell(TStrings*, Integer, const TField*,
                                                    const Variant&, bool);
template bool TWexCommonListProvider::WriteLineCell(TWideStrings*, Integer, const TField*,
                                                    const Variant&, bool);
template void TWexCommonListProvider::InsertLine(TStrings*, Integer);
template void TWexCommonListProvider::InsertLine(TWideStrings*, Integer);
// Both arguments are spelled out because List appears in no parameter and cannot be deduced.
template void TWexCommonListProvider::DeleteLine<TStrings, TStringList>(TStrings*, Integer);
template void TWexCommonListProvider::DeleteLine<TWideStrings, TWideStringList>(TWideStrings*,
                                                                                Integer);
template bool TWexCommonListProvider::LinesOwnObjects<TStringList>() const;
template bool TWexCommonListProvider::LinesOwnObjects<TWideStringList>() const;
template bool TWexCommonListProvider::IsLinesOwnObjectsStored<TStringList>() const;
template bool TWexCommonListProvider::IsLinesOwnObjectsStored<TWideStringList>() const;

}  // namespace wex
