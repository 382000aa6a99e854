/*
 * Turns the dataset's current row into one delimited text line. The constructor sorts each column
 * once into a kind: either its text can be made straight from the value the dataset holds, or the
 * field must be asked. RowLine then works row by row: WriteText fills the shared buffer FText,
 * through WriteHeldText where it can and ColumnText otherwise, and RowLine joins the texts in
 * FLine. Both paths must give the same text for the same value, so a change to one needs its match
 * in the other.
 */
#include "core/data/wex_row_writer_internal.h"

#include <charconv>
#include <typeinfo>

#include "core/data/wex_custom_data.h"
#include "core/data/wex_data_packet.h"
#include "rtl/classes/list.h"
#include "rtl/db/dataset.h"
#include "rtl/db/date_fields.h"
#include "rtl/db/field.h"
#include "rtl/db/numeric_fields.h"
#include "rtl/db/string_fields.h"
#include "rtl/system/conversions.h"
#include "rtl/system/unicode.h"

namespace wex {

using namespace rtl;

namespace {

// Whether Field is exactly of class T, so that no descendant's override of its text or value
// reads stands between the held value and the text.
template <class T>
bool IsExactly(const TField& Field) {
  return typeid(Field) == typeid(T);
}

// The pattern by which a date or time field of one of the platform's own classes writes its
// value (DateToStr, TimeToStr, DateTimeToStr).
const char* DateTimePatternOf(const TField& Field) {
  if (IsExactly<TDateField>(Field)) return "ddddd";
  if (IsExactly<TTimeField>(Field)) return "tt";
  if (IsExactly<TDateTimeField>(Field)) return "c";
  return nullptr;
}

// The casts accept descendants too. Fields outside these two families answer false and stay open
// to the direct kinds.
bool HasDisplayFormat(const TField& Field) {
  if (const auto* number = dynamic_cast<const TNumericField*>(&Field)) {
    return !number->GetDisplayFormat().empty();
  }
  if (const auto* date = dynamic_cast<const TDateTimeField*>(&Field)) {
    return !date->GetDisplayFormat().empty();
  }
  return false;
}

// The longest value, -9223372036854775808, takes 20 characters, so 24 bytes hold every Int64 and
// the error code of to_chars needs no check.
void AppendInteger(String& Text, Int64 Value) {
  char digits[24];
  Text.append(digits, std::to_chars(digits, digits + sizeof digits, Value).ptr);
}

// A column's text as its field gives it (see the header comment).
String ColumnText(const TField& Field) {
  // The type is looked at first, as it is cheaper than the class.
  switch (Field.GetDataType()) {
    // False, like a zero date-time below, is saved as the empty text; WriteHeldText does the same.
    case ftBoolean:
      if (dynamic_cast<const TBooleanField*>(&Field) != nullptr && !Field.GetAsBoolean()) {
        return String();
      }
      break;
    case ftDate:
    case ftTime:
    case ftDateTime:
      if (dynamic_cast<const TDateTimeField*>(&Field) != nullptr && Field.GetAsDateTime() == 0) {
        return String();
      }
      break;
    default:
      break;
  }
  return Field.GetText();
}

}  // namespace

// Keeps plain pointers to the fields, so they must outlive the writer. Kinds are settled here: a
// handler or display format set later does not change them.
TWexRowWriter::TWexRowWriter(const TList& Columns, TWexCustomData& DataSet)
    : FDataSet(DataSet),
      FFormat(DataSet.GetDataPacket()->GetLineFormat()),
      FQuotesTexts(DataSet.QuotesSaveTextsAsDefined()) {
  FColumns.reserve(static_cast<std::size_t>(Columns.GetCount()));
  for (Integer i = 0; i < Columns.GetCount(); ++i) {
    FColumns.push_back(MakeColumn(*static_cast<TField*>(Columns.Get(i))));
  }
}

TWexRowWriter::~TWexRowWriter() = default;

// A field no branch recognises stays ckFieldText, for example a descendant of TIntegerField, whose
// overrides must still take effect.
TWexRowWriter::TColumn TWexRowWriter::MakeColumn(TField& Field) {
  TColumn column{&Field, ckFieldText, std::nullopt, std::nullopt};
  if (Field.GetOnGetText() || HasDisplayFormat(Field)) return column;
  const TFieldType type = Field.GetDataType();
  if ((IsExactly<TIntegerField>(Field) && type == ftInteger) ||
      (IsExactly<TAutoIncField>(Field) && type == ftAutoInc)) {
    column.Kind = ckInteger;
  } else if (IsExactly<TLargeintField>(Field) && type == ftLargeint) {
    column.Kind = ckLargeInt;
  } else if (IsExactly<TFloatField>(Field) && type == ftFloat) {
    column.Kind = ckFloat;
  } else if (const char* pattern = DateTimePatternOf(Field)) {
    column.Kind = ckDateTime;
    column.Pattern.emplace(pattern, FormatSettings());
  } else if (IsExactly<TStringField>(Field) && type == ftString) {
    column.Kind = ckText;
  } else if (IsExactly<TWideStringField>(Field) && type == ftWideString) {
    column.Kind = ckWideText;
  } else if (IsExactly<TBooleanField>(Field)) {
    column.Kind = ckBoolean;
  }
  return column;
}

// The answer refers to FLine, which the next call overwrites. With a comma as delimiter, the texts
// 1, empty and empty give "1,,", trimmed to "1".
const String& TWexRowWriter::RowLine() {
  FLine.clear();
  for (std::size_t i = 0; i < FColumns.size(); ++i) {
    if (i > 0) FLine += FFormat.Delimiter();
    FText.clear();
    WriteText(FColumns[i]);
    if (FQuotesTexts) {
      FFormat.AppendQuoted(FLine, FText);
    } else {
      FLine += FDataSet.GetSaveFieldText(FText);
    }
  }
  FFormat.TrimTrailingDelimiters(FLine);
  // Two quote characters keep a row of empty texts from becoming a blank line; TakeText reads them
  // back as one empty text.
  if (FLine.empty() && !FColumns.empty()) {
    FLine += FFormat.QuoteChar();
    FLine += FFormat.QuoteChar();
  }
  return FLine;
}

void TWexRowWriter::WriteText(TColumn& Column) {
  TField& field = *Column.Field;
  if (Column.Kind != ckFieldText) {
    TDataSet* dataSet = field.GetDataSet();
    const Variant* held = dataSet != nullptr ? dataSet->GetHeldValue(&field) : nullptr;
    if (held != nullptr && WriteHeldText(Column, *held)) return;
  }
  FText = ColumnText(field);
}

// False means the held value is not of the type the kind expects, and is answered before anything
// is appended. An integer column holding the text "42" ends here, and WriteText asks the field
// instead.
bool TWexRowWriter::WriteHeldText(TColumn& Column, const Variant& Value) {
  // No value (Null or empty) is the empty text of every kind.
  if (VarIsNull(Value) || VarIsEmpty(Value)) return true;
  const TVarType kind = Value.VarType();
  switch (Column.Kind) {
    case ckInteger:
      if (kind != varInteger) return false;
      AppendInteger(FText, Value.AsInteger());
      return true;
    case ckLargeInt:
      if (kind != varInt64) return false;
      AppendInteger(FText, Value.AsInt64());
      return true;
    case ckFloat:
      if (kind != varDouble) return false;
      AppendFloatToStr(FText, Value.AsDouble());
      return true;
    case ckDateTime: {
      if (kind != varDate) return false;
      const TDateTime value = Value.AsDateTime();
      // MakeColumn sets Pattern for every ckDateTime column, so it can be dereferenced unchecked.
      if (value != 0) Column.Pattern->AppendTo(FText, value);
      return true;
    }
    case ckText: {
      if (kind != varString) return false;
      const std::string_view text = VarStrView(Value);
      // A text with a NUL is refused by the field's own read, with its error.
      if (text.find('\0') != std::string_view::npos) return false;
      const Integer size = Column.Field->GetSize();
      FText += Utf8Truncate(text, static_cast<std::size_t>(size > 0 ? size : 0));
      return true;
    }
    case ckWideText: {
      if (kind != varWideString) return false;
      const std::u16string_view text = VarWideStrView(Value);
      if (text.find(u'\0') != std::u16string_view::npos) return false;
      // The size limits the UTF-16 text, so the cut must come before the conversion to UTF-8.
      const Integer size = Column.Field->GetSize();
      AppendUtf16AsUtf8(FText, Utf16Truncate(text, static_cast<std::size_t>(size > 0 ? size : 0)));
      return true;
    }
    case ckBoolean:
      if (kind != varBoolean) return false;
      if (Value.AsBoolean()) {
        // Asked of the field at the first true value only, then reused for later rows.
        if (!Column.TrueText) Column.TrueText = Column.Field->GetText();
        FText += *Column.TrueText;
      }
      return true;
    case ckFieldText:
      break;
  }
  return false;
}

}  // namespace wex
