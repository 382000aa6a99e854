// TTextGrid: a data-aware grid for text terminals and logs. Its data link shows RowCount rows of
// a dataset (the link's BufferCount, so the dataset buffers at least that many), and Print writes
// the rows the grid shows now, one line each, with a line of titles above them:
//
//   auto* grid = new TTextGrid(Form);
//   grid->SetDataSource(Source);
//   grid->SetRowCount(3);
//   grid->Print(std::cout);
//
//     | ID | Name       |
//   > |  1 | Apple      |
//     |  2 | Banana     |
//     |  3 | Cherry     |
//
// Columns are the dataset's visible top-level fields, in order. A column is DisplayWidth
// characters wide; its title is the field's DisplayLabel and its cells the field's DisplayText,
// both cut to the width (never inside a character) and padded to it, the cells aligned as the
// field's Alignment says and the titles to the left. Every character counts one column, and
// control characters (line breaks, tabs) print as blanks, so that a row stays one line.
//
// The first column marks the current row: ">" while browsing, "I" while it is edited, "*" while
// it is being inserted. A grid without an open dataset prints nothing; an empty dataset prints
// the titles only.
//
// The grid does not own its data source; the data source lets the grid go when it is destroyed.
#pragma once

#include <ostream>

#include "rtl/classes/component.h"
#include "rtl/db/data_source.h"

namespace rtl {

class WEXRTL_API TTextGrid : public TComponent {
  RTL_DECLARE_CLASS(TTextGrid, TComponent)

 public:
  static constexpr Integer DefaultRowCount = 10;

  explicit TTextGrid(TComponent* AOwner);
  ~TTextGrid() override;

  TDataSource* GetDataSource() const { return FLink.GetDataSource(); }
  void SetDataSource(TDataSource* Value) { FLink.SetDataSource(Value); }
  // The number of rows the grid shows; below 1 raises EDatabaseError (SBufferCountInvalid).
  Integer GetRowCount() const { return FLink.GetBufferCount(); }
  void SetRowCount(Integer Value) { FLink.SetBufferCount(Value); }

  // The open dataset the grid shows, or nil.
  TDataSet* GetDataSet() const { return FLink.GetActive() ? FLink.GetDataSet() : nullptr; }
  // The row the grid shows as current (0 for the top one), and the rows it shows.
  Integer GetCurrentRow() const { return FLink.GetActiveRecord(); }
  Integer GetVisibleRowCount() const { return FLink.GetRecordCount(); }

  // Writes the titles and the rows the grid shows (see above). The dataset's current row is the
  // same afterwards, also when reading a field raises.
  void Print(std::ostream& Out);

  // Move the dataset's current row: Distance rows, or a page of RowCount rows down or up. They
  // answer how far the row moved (negative: up), as TDataSet::MoveBy does, and do nothing (0)
  // without an open dataset.
  Integer MoveBy(Integer Distance);
  Integer PageDown() { return MoveBy(GetRowCount()); }
  Integer PageUp() { return MoveBy(-GetRowCount()); }

 private:
  TDataLink FLink;
};

}  // namespace rtl
