// TWexPickText: lines parted at the list's first delimiter into the item and the text fields.
#include "core/pick/wex_pick_text.h"

#include <string_view>

#include "core/pick/messages.h"
#include "rtl/db/db_error.h"
#include "rtl/db/field.h"
#include "rtl/db/field_defs.h"
#include "rtl/system/unicode.h"

namespace wex {

using namespace rtl;

namespace {

constexpr char DefaultTextFieldName[] = "Text";
constexpr Integer DefaultTextFieldSize = 80;

// A line parted at its first delimiter; the views point into the line.
struct TPickLine {
  std::string_view Item;  // before the delimiter; the whole line when there is none
  std::string_view Text;  // after it; empty when there is none
};

TPickLine PartLine(std::string_view Line, std::string_view Delimiter) {
  const std::size_t at = Line.find(Delimiter);
  if (at == std::string_view::npos) return {Line, {}};
  return {Line.substr(0, at), Line.substr(at + Delimiter.size())};
}

// The list's delimiter as it stands in its UTF-8 lines.
String DelimiterOf(const TStrings& List) {
  String delimiter;
  AppendUtf8(delimiter, List.GetDelimiter());
  return delimiter;
}

}  // namespace

RTL_IMPLEMENT_CLASS(TWexPickText)
RTL_REGISTER_CLASS(TWexPickText);

TWexPickText::TWexPickText(TComponent* AOwner)
    : TWexPickList(AOwner),
      FTextFieldName(DefaultTextFieldName),
      FTextFieldSize(DefaultTextFieldSize) {}

// Closing may save the rows: close while this class's parting of the lines is still reached.
TWexPickText::~TWexPickText() {
  Destroying();
  Close();
}

void TWexPickText::SetTextFieldName(const String& Value) {
  ChangeLayout(FTextFieldName, Value.empty() ? String(DefaultTextFieldName) : Value);
}

bool TWexPickText::IsTextFieldNameStored() const { return FTextFieldName != DefaultTextFieldName; }

void TWexPickText::SetTextFieldSize(Integer Value) {
  ChangeLayout(FTextFieldSize, Value <= 0 ? DefaultTextFieldSize : Value);
}

void TWexPickText::InitFieldDefsFromList() {
  TWexPickList::InitFieldDefsFromList();
  GetFieldDefs()->Add(FTextFieldName, ftString, FTextFieldSize);
}

void TWexPickText::DoOnGetFieldData(Integer Index, TField* Field, Variant& Data) {
  const TStrings& list = *GetListInstance();
  const String line = list.Get(Index);
  const TPickLine parts = PartLine(line, DelimiterOf(list));
  const String& name = Field->GetFieldName();
  if (name == GetListFieldName()) {
    Data = String(parts.Item);
  } else if (name == FTextFieldName) {
    Data = String(parts.Text);
  } else {
    Data = line;
  }
}

void TWexPickText::DoOnSetFieldData(Integer Index, TField* Field, const Variant& Data) {
  TStrings& list = *GetListInstance();
  const String line = list.Get(Index);
  const String delimiter = DelimiterOf(list);
  const TPickLine parts = PartLine(line, delimiter);
  const String value = VarToStr(Data);
  const String& name = Field->GetFieldName();
  if (name == GetListFieldName()) {
    if (value.find(delimiter) != String::npos) {
      DatabaseErrorFmt(SPickItemHoldsDelimiter, {name}, this);
    }
    list.Put(Index, value + delimiter + String(parts.Text));
  } else if (name == FTextFieldName) {
    list.Put(Index, String(parts.Item) + delimiter + value);
  } else {
    list.Put(Index, value);
  }
}

}  // namespace wex
