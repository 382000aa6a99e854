// TDataSetModel: any dataset as a Qt table model, so that a QTableView (or any item view) shows
// and edits it without a model written by hand.
//
//   wexqt::TDataSetModel model;
//   model.SetDataSet(Orders);               // an open or closed TDataSet; the model follows it
//   QTableView view;
//   view.setModel(&model);
//   view.setSortingEnabled(true);           // a header click sets the dataset's IndexFieldNames
//   Detail->SetMasterSource(model.GetDataSource());   // the model's source can be a master
//
// Columns are the dataset's visible top-level fields, in order; rows are the dataset's rows in
// the order it presents them. The model holds a data link of its own on its data source and
// hears every data event: an edit, insert or delete becomes Qt's paired notification for the
// row, a post or refresh a change of the data, and a change of the rows it cannot describe (a
// filter, a master's move, a new sort, a reopened dataset) a model reset. A dataset walked
// without record numbers (see Reading) is walked again after each edit or delete; when the
// application adds rows to it behind its back it calls the dataset's Close and Open.
//
// Reading. A cell is read once and kept until a data event makes it stale, so a cell costs at
// most one fetch of its value: its value, display text and, for a value that is no number, its
// edit text (the value's own text for the framework's text and whole-number fields while
// neither OnGetText nor a display format changes it). Rows inside the link's window
// (GetPageSize() rows around the active one) are read where they stand. Any other row is
// reached by moving the dataset to it and back with its controls disabled, so that other links
// (a detail) see no move; the move brings the rows from it on into the window, and every row
// of the window is read while the move has it, so that a page scrolled into view costs one
// move there and one back. The model moves by record number while record numbers count the
// rows shown (GetRecNo, no filter, no master); otherwise it walks the rows a page at a time as
// a view asks (canFetchMore, fetchMore), keeps each row's bookmark and jumps back to a row by
// it. The dataset is never reopened. While the dataset is edited it cannot move (that would
// post the edit): rows neither kept nor in the window read as empty until the edit ends. A
// value the application cannot deliver, or a move its scroll events refuse, leaves the cells
// it would have filled empty; the error goes to the application's exception handler
// (ApplicationHandleException), as no caller can take it.
//
// Writing. setData puts the row's value through Edit, the field's text or value, and Post; an
// error of the dataset cancels the edit, is kept as GetLastError() and reported by
// editRefused, and the edit is refused (false). insertRows and removeRows go through Insert
// and Post, and Delete, row by row. sort sets the published property IndexFieldNames ("Name"
// or "Name DESC"; empty for column -1, the stored order); a dataset without one does not sort.
#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <memory>
#include <vector>

#include "qt/cell_cache.h"
#include "qt/export.h"
#include "rtl/db/data_source.h"
#include "rtl/db/dataset.h"
#include "rtl/db/field.h"

namespace wexqt {

class TDataSetModelLink;

class WEXQT_API TDataSetModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit TDataSetModel(QObject* Parent = nullptr);
  ~TDataSetModel() override;

  // The dataset shown (not owned; nil shows nothing). The model's own data source watches it
  // and lets go of it when it is destroyed.
  rtl::TDataSet* GetDataSet() const;
  void SetDataSet(rtl::TDataSet* Value);
  // The model's data source: the dataset's master source for a detail shown beside it.
  rtl::TDataSource* GetDataSource() const { return FDataSource.get(); }
  // The rows of the link's window (default 32). Below 1 raises the framework's buffer-count
  // error.
  int GetPageSize() const;
  void SetPageSize(int Value);
  // A read-only model offers no editable cell and refuses every change (default false).
  bool GetReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value);
  // Moves the dataset onto the model's Row, as a grid moves it to the row a person clicks: a
  // view's current row becomes the dataset's current record (and a detail follows). Does
  // nothing for a row the model does not show; a pending edit is posted first, as for any move.
  void MoveToRow(int Row);
  // The message of the dataset's error that refused the last change; empty after a change
  // that succeeded.
  const QString& GetLastError() const { return FLastError; }

  // --- QAbstractItemModel
  int rowCount(const QModelIndex& Parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& Parent = QModelIndex()) const override;
  // Qt::DisplayRole the field's display text, Qt::EditRole its value (a QString for texts;
  // invalid for Null), Qt::TextAlignmentRole its alignment, Qt::CheckStateRole for Boolean
  // fields (Null reads as partly checked).
  QVariant data(const QModelIndex& Index, int Role = Qt::DisplayRole) const override;
  // Horizontal: the fields' display labels; vertical: record numbers from 1.
  QVariant headerData(int Section, Qt::Orientation Orientation,
                      int Role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& Index) const override;
  // Qt::EditRole with a QString goes through the field's text (as typed); other values through
  // its value; Qt::CheckStateRole sets a Boolean field.
  bool setData(const QModelIndex& Index, const QVariant& Value, int Role = Qt::EditRole) override;
  bool insertRows(int Row, int Count, const QModelIndex& Parent = QModelIndex()) override;
  bool removeRows(int Row, int Count, const QModelIndex& Parent = QModelIndex()) override;
  void sort(int Column, Qt::SortOrder Order = Qt::AscendingOrder) override;
  // A dataset without record numbers is counted as it is walked: each fetchMore walks one
  // page further from its first row.
  bool canFetchMore(const QModelIndex& Parent) const override;
  void fetchMore(const QModelIndex& Parent) override;

 signals:
  // A change was refused by the dataset with Message.
  void editRefused(const QString& Message);

 private:
  friend class TDataSetModelLink;

  using TCell = TCellCache::TCell;
  // A notification in progress: between Qt's "about to" and "done" signals the model still
  // shows the rows as they were, so that views and testers read the old layout.
  enum TPending : unsigned char { pnNone, pnInserted, pnRemoved };

  // --- The link's news.
  void ActiveChanged();
  void DataSetChanged();
  void RecordChanged(rtl::TField* Field);
  void LayoutChanged();
  void Scrolled();

  // --- The rows.
  bool CanPosition() const;
  int CountRows() const;
  // The row the dataset's active buffer shows, in the model's numbering, or -1.
  int ActiveRow() const;
  // Where the row being inserted stands, from its neighbours in the window; -1 when unknown.
  int FindInsertRow();
  // The dataset's row for a model row while a notification is pending; -1 for none.
  int DataSetRow(int Row) const;
  // The cell of the dataset's Row and Column, read on first use; nil when it cannot be read.
  const TCell* Cell(int Row, int Column) const;
  // The link's slot that shows Row, or -1 when its window does not hold Row; leaves that slot
  // (or another) active.
  rtl::Integer WindowSlot(int Row) const;
  bool ReadFromWindow(int Row) const;
  // Runs Body, which moves the dataset, with the controls disabled and the model deaf to its
  // own moves, and puts the dataset back where it stood.
  template <class Visit>
  void VisitQuietly(Visit&& Body) const;
  // Moves the dataset so that its window holds the rows from Row on, reads them and moves
  // back.
  void ReadByMoving(int Row) const;
  // Reads every row of the window that the model shows and does not hold yet, MovedTo being
  // the row of the active slot; Row last, so that it is held however few rows the cache holds.
  void ReadWindow(int Row, int MovedTo) const;
  // Makes Row the dataset's active row; false when there is no such row.
  bool GoToRow(int Row) const;
  void ReadActiveRow(int Row) const;

  // --- Notifications; each drops the cells it makes stale.
  void Reset();
  void NotifyInserted(int Row);
  void NotifyRemoved(int Row);
  void NotifyAllChanged();
  void NotifyRowChanged(int Row);
  // Runs a handler of the link's news, unless the news comes from the model's own moves.
  template <class Handler>
  void Hear(Handler&& Body);
  // What decides whether unexplained changes are a reset: the filter, the master's row, the
  // sort order.
  struct TSignature {
    bool Filtered = false;
    rtl::TBookmark MasterRow;
    rtl::String IndexFieldNames;
    bool operator==(const TSignature&) const = default;
  };
  TSignature CurrentSignature() const;
  void RebuildColumns();

  // --- Changes.
  template <class Change>
  bool Run(Change&& Body);
  void Refuse(const QString& Message);

  std::unique_ptr<rtl::TDataSource> FDataSource;
  std::unique_ptr<TDataSetModelLink> FLink;
  std::vector<rtl::TField*> FColumns;  // owned by the dataset
  int FRows = 0;
  int FActiveRow = -1;   // the active row at the last data event, in browse state
  int FInsertRow = -1;   // the row being inserted, in dsInsert
  TPending FPending = pnNone;
  int FPendingRow = -1;
  TSignature FSignature;
  bool FReadOnly = false;
  QString FLastError;
  // What fetchMore learnt of a dataset without record numbers: each row's bookmark, one after
  // another (none when the dataset has no bookmarks), and whether the last row was reached.
  struct TWalk {
    std::size_t BookmarkSize = 0;
    std::vector<rtl::Byte> Bookmarks;
    bool AtEnd = false;
  } FWalk;
  // Our own moves and sorts make data events that the model answers itself.
  mutable bool FQuiet = false;
  bool FInEvent = false;  // a data event is being heard
  bool FFetching = false;  // fetchMore is at work
  bool FRowsMayChange = false;  // an edit or delete began since the last change was heard
  mutable TCellCache FCells;
};

}  // namespace wexqt
