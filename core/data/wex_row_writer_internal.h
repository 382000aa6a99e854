// TWexRowWriter: the packet lines of a dataset's rows, for the engine's own sources only.
//
// A line is the column texts, each quoted as the dataset's GetSaveFieldText quotes it (by the
// packet's line format while GetSaveFieldText is the class's own, else through the descendant's
// GetSaveFieldText), joined by the packet's delimiter, with every delimiter at its
// end removed; a row whose texts are all empty becomes an empty quoted first text, so that it
// still reads back as a row. A column's text is its field's edit text (Text), except that a
// False (or Null) Boolean and a date or time of 0 (or Null) give nothing.
//
// How each column's text is made is chosen once, when the writer is made: a field of one of the
// platform's own integer, float, date and time, text and Boolean classes, without OnGetText and
// without a display format, is written straight from the value its dataset holds for it
// (TDataSet::GetHeldValue) when that value is of the field's own kind, by the same conversions
// its Text uses (the date and time patterns read once). Every other field, and every value of
// another kind, gives its Text as before. Either way each field's value is fetched once per row,
// in column order, so the dataset sees the same data events.
//
// The writer reads the thread's formatting settings when it is made: the packet's format
// exchange is to be installed by then, and stays so while the writer is used.
#pragma once

#include <optional>
#include <vector>

#include "rtl/system/datetime.h"
#include "rtl/system/variant.h"

namespace rtl {
class TField;
class TList;
}  // namespace rtl

namespace wex {

class TWexCustomData;
class TWexLineFormat;

class TWexRowWriter {
 public:
  // Columns: the fields of the line, of any dataset; DataSet: the dataset whose packet the
  // lines are for (its line format and GetSaveFieldText).
  TWexRowWriter(const rtl::TList& Columns, TWexCustomData& DataSet);
  ~TWexRowWriter();
  TWexRowWriter(const TWexRowWriter&) = delete;
  TWexRowWriter& operator=(const TWexRowWriter&) = delete;

  // The line of the fields' current values, valid until the next call.
  const rtl::String& RowLine();

 private:
  // How a column's text is made: from the held value of the kind named, or as the field's text.
  enum TColumnKind {
    ckFieldText,
    ckInteger,
    ckLargeInt,
    ckFloat,
    ckDateTime,
    ckText,
    ckWideText,
    ckBoolean
  };
  struct TColumn {
    rtl::TField* Field;
    TColumnKind Kind;
    // The date or time pattern of a ckDateTime column.
    std::optional<rtl::TDateTimePattern> Pattern;
    // The text of True of a ckBoolean column, taken from the field at the first True.
    std::optional<rtl::String> TrueText;
  };

  static TColumn MakeColumn(rtl::TField& Field);
  // Writes Column's text into FText.
  void WriteText(TColumn& Column);
  // Writes a column's text from Value, held in the column's own kind; false, having written
  // nothing, for a value of any other kind.
  bool WriteHeldText(TColumn& Column, const rtl::Variant& Value);

  TWexCustomData& FDataSet;
  const TWexLineFormat& FFormat;
  // Whether the texts are quoted by FFormat here rather than by the dataset's GetSaveFieldText.
  bool FQuotesTexts;
  std::vector<TColumn> FColumns;
  rtl::String FText;
  rtl::String FLine;
};

}  // namespace wex
