/*
 * Prints the rows held by a data link as a text table. Print gathers the visible fields, writes a
 * title line and then steps the link's active record through its rows, because the fields give the
 * text of whichever record is active. FitText brings each title and cell to its column's width,
 * and the active record is put back at the end.
 */
#include "rtl/ui/text_grid.h"

#include <vector>

#include "rtl/db/field.h"
#include "rtl/db/fields.h"
#include "rtl/system/unicode.h"
#include "rtl/typinfo/register.h"

namespace rtl {

RTL_IMPLEMENT_CLASS(TTextGrid)
RTL_REGISTER_CLASS(TTextGrid);

RTL_PUBLISHED(TTextGrid) {
  P.Property("DataSource", &TTextGrid::GetDataSource, &TTextGrid::SetDataSource);
  P.Property("RowCount", &TTextGrid::GetRowCount, &TTextGrid::SetRowCount)
      .Default(TTextGrid::DefaultRowCount);
}

namespace {

// Text cut and padded to Width columns, one column per character. Invalid UTF-8 shows as
// U+FFFD (the conversion replaces it) and control characters as blanks.
String FitText(std::string_view Text, Integer Width, TAlignment Alignment) {
  const WideString units = Utf8ToUtf16(Text);
  String fitted;
  Integer used = 0;
  for (std::size_t i = 0; i < units.size() && used < Width; ++i, ++used) {
    char32_t code = units[i];
    // A surrogate pair is joined and its second unit skipped, so it takes one column and is not
    // cut in half: D83D DE00 gives 10000 + F400 + 200 = 1F600 in hexadecimal.
    if (code >= 0xD800 && code <= 0xDBFF && i + 1 < units.size()) {
      code = 0x10000 + ((code - 0xD800) << 10) + (units[++i] - 0xDC00);
    }
    const bool control = code < 0x20 || (code >= 0x7F && code < 0xA0);
    AppendUtf8(fitted, control ? U' ' : code);
  }
  // The loop stops at Width, so this is 0 for text that was cut. Centring puts the odd blank
  // behind: "Kiwi" in 7 columns gets 1 before and 2 after.
  const Integer blanks = Width - used;
  const Integer before = Alignment == taRightJustify ? blanks
                         : Alignment == taCenter     ? blanks / 2
                                                     : 0;
  return String(static_cast<std::size_t>(before), ' ') + fitted +
         String(static_cast<std::size_t>(blanks - before), ' ');
}

// The mark of the current row in each state.
char CurrentRowMark(TDataSetState State) {
  switch (State) {
    case dsEdit:
      return 'I';
    case dsInsert:
      return '*';
    default:
      return '>';
  }
}

}  // namespace

TTextGrid::TTextGrid(TComponent* AOwner) : TComponent(AOwner) {
  // The same constant is the published default of RowCount, so a new grid and the declared default
  // agree.
  FLink.SetBufferCount(DefaultRowCount);
}

TTextGrid::~TTextGrid() = default;

void TTextGrid::Print(std::ostream& Out) {
  TDataSet* dataSet = GetDataSet();
  if (dataSet == nullptr) return;
  std::vector<TField*> columns;
  const TFields* fields = dataSet->GetFields();
  for (Integer i = 0; i < fields->GetCount(); ++i) {
    if (fields->GetField(i)->GetVisible()) columns.push_back(fields->GetField(i));
  }

  Out << "  |";
  for (const TField* column : columns) {
    Out << ' ' << FitText(column->GetDisplayLabel(), column->GetDisplayWidth(), taLeftJustify)
        << " |";
  }
  Out << '\n';

  // Each row is read by making it the link's active record for a moment.
  const Integer current = FLink.GetActiveRecord();
  const char mark = CurrentRowMark(dataSet->GetState());
  try {
    for (Integer row = 0; row < FLink.GetRecordCount(); ++row) {
      FLink.SetActiveRecord(row);
      // Compared with the row saved before the loop, since the active record has just been moved
      // to this row.
      Out << (row == current ? mark : ' ') << " |";
      for (const TField* column : columns) {
        Out << ' '
            << FitText(column->GetDisplayText(), column->GetDisplayWidth(), column->GetAlignment())
            << " |";
      }
      Out << '\n';
    }
  } catch (...) {
    FLink.SetActiveRecord(current);
    throw;
  }
  // With no records the loop has not moved the active record, so there is nothing to restore.
  if (FLink.GetRecordCount() > 0) FLink.SetActiveRecord(current);
}

Integer TTextGrid::MoveBy(Integer Distance) {
  TDataSet* dataSet = GetDataSet();
  return dataSet != nullptr ? dataSet->MoveBy(Distance) : 0;
}

}  // namespace rtl
