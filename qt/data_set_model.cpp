#include "qt/data_set_model.h"

#include <QMetaObject>
#include <algorithm>
#include <charconv>
#include <iterator>
#include <limits>
#include <string_view>
#include <utility>

#include "rtl/classes/exception_handler.h"
#include "rtl/db/fields.h"
#include "rtl/db/numeric_fields.h"
#include "rtl/db/string_fields.h"
#include "rtl/system/exceptions.h"
#include "rtl/typinfo/typinfo.h"

namespace wexqt {

using namespace rtl;

// The model's ear on its data source: every callback goes to the model.
class TDataSetModelLink : public TDataLink {
 public:
  explicit TDataSetModelLink(TDataSetModel& Model) : FModel(Model) {}

 protected:
  void ActiveChanged() override { FModel.ActiveChanged(); }
  void DataSetChanged() override { FModel.DataSetChanged(); }
  void DataSetScrolled(Integer) override { FModel.Scrolled(); }
  void RecordChanged(TField* Field) override { FModel.RecordChanged(Field); }
  void LayoutChanged() override { FModel.LayoutChanged(); }
  // An edit begins or ends, or the dataset is about to post, cancel or delete.
  void EditingChanged() override { FModel.FRowsMayChange = true; }
  void CheckBrowseMode() override { FModel.FRowsMayChange = true; }

 private:
  TDataSetModel& FModel;
};

namespace {

constexpr int DefaultPageSize = 32;

QString ToQString(std::string_view Text) {
  return QString::fromUtf8(Text.data(), static_cast<qsizetype>(Text.size()));
}

// A field's texts are its value's text unless OnGetText is assigned or its type formats them
// (field.h): the framework's text fields never do, its whole-number fields only for a display
// format. Their cells are made from the value read, instead of reading the field again for
// each text. Any other class, a descendant of these included, may say otherwise.
bool TextsAreTheValue(const TField& Field) {
  if (Field.GetOnGetText()) return false;
  static const TClass texts[] = {TStringField::StaticClass(), TWideStringField::StaticClass(),
                                 TGuidField::StaticClass()};
  static const TClass wholeNumbers[] = {
      TIntegerField::StaticClass(),  TSmallintField::StaticClass(), TShortintField::StaticClass(),
      TWordField::StaticClass(),     TByteField::StaticClass(),     TAutoIncField::StaticClass(),
      TLongWordField::StaticClass(), TLargeintField::StaticClass()};
  const TClass type = Field.ClassType();
  if (std::ranges::find(texts, type) != std::end(texts)) return true;
  return std::ranges::find(wholeNumbers, type) != std::end(wholeNumbers) &&
         static_cast<const TNumericField&>(Field).GetDisplayFormat().empty();
}

// The text of a value that a field shows as it is (TextsAreTheValue): a text taken where the
// value holds it, a whole number in plain digits, as IntToStr writes them.
QString ValueText(const Variant& Value) {
  switch (Value.VarType()) {
    case varString:
      return ToQString(VarStrView(Value));
    case varShortInt:
    case varSmallInt:
    case varInteger:
    case varByte:
    case varWord:
    case varLongWord:
    case varInt64: {
      char digits[24];
      const char* end = std::to_chars(digits, std::end(digits), Value.AsInt64()).ptr;
      return QString::fromLatin1(digits, static_cast<qsizetype>(end - digits));
    }
    default:
      return ToQString(Value.AsString());
  }
}

// The value a view edits: numbers and Booleans as themselves, so that editors and sorting
// proxies treat them as numbers; everything else as the field's edit text, which reads back
// through SetText unchanged. Value is the field's value and Display its display text, read
// already: an edit text that is the display text shares its string, which it is for a field
// whose texts are its value's; for any other, Shown is the display text the field gave.
QVariant EditValue(const TField& Field, const Variant& Value, const String& Shown,
                   const QString& Display, bool TextIsValue) {
  switch (Value.VarType()) {
    case varEmpty:
    case varNull:
      return {};
    case varShortInt:
    case varSmallInt:
    case varInteger:
    case varByte:
    case varWord:
      return Value.AsInteger();
    case varLongWord:
    case varInt64:
      return static_cast<qlonglong>(Value.AsInt64());
    case varUInt64:
      return static_cast<qulonglong>(Value.AsUInt64());
    case varBoolean:
      return Value.AsBoolean();
    case varDouble:
    case varCurrency:
      return Value.AsDouble();
    default: {
      if (TextIsValue) return Display;
      const String text = Field.GetText();
      return text == Shown ? Display : ToQString(text);
    }
  }
}

Qt::Alignment ToQtAlignment(TAlignment Alignment) {
  switch (Alignment) {
    case taRightJustify:
      return Qt::AlignRight | Qt::AlignVCenter;
    case taCenter:
      return Qt::AlignHCenter | Qt::AlignVCenter;
    case taLeftJustify:
      break;
  }
  return Qt::AlignLeft | Qt::AlignVCenter;
}

// Runs its action when the scope ends, also by an exception.
template <class Action>
class TOnExit {
 public:
  explicit TOnExit(Action A) : FAction(std::move(A)) {}
  TOnExit(const TOnExit&) = delete;
  TOnExit& operator=(const TOnExit&) = delete;
  ~TOnExit() { FAction(); }

 private:
  Action FAction;
};

}  // namespace

TDataSetModel::TDataSetModel(QObject* Parent)
    : QAbstractTableModel(Parent),
      FDataSource(std::make_unique<TDataSource>(nullptr)),
      FLink(std::make_unique<TDataSetModelLink>(*this)) {
  FLink->SetBufferCount(DefaultPageSize);
  FLink->SetDataSource(FDataSource.get());
}

TDataSetModel::~TDataSetModel() = default;

TDataSet* TDataSetModel::GetDataSet() const { return FDataSource->GetDataSet(); }

void TDataSetModel::SetDataSet(TDataSet* Value) {
  if (Value == GetDataSet()) return;
  FDataSource->SetDataSet(Value);
  // A closed dataset makes no event when it arrives or leaves; the model shows what is there now.
  Reset();
}

int TDataSetModel::GetPageSize() const { return FLink->GetBufferCount(); }

void TDataSetModel::SetPageSize(int Value) { FLink->SetBufferCount(Value); }

void TDataSetModel::SetReadOnly(bool Value) {
  if (Value == FReadOnly) return;
  FReadOnly = Value;
  NotifyAllChanged();
}

// --- Counts, headers and flags

int TDataSetModel::rowCount(const QModelIndex& Parent) const {
  return Parent.isValid() ? 0 : FRows;
}

int TDataSetModel::columnCount(const QModelIndex& Parent) const {
  return Parent.isValid() ? 0 : static_cast<int>(FColumns.size());
}

QVariant TDataSetModel::headerData(int Section, Qt::Orientation Orientation, int Role) const {
  if (Role != Qt::DisplayRole || Section < 0) return {};
  if (Orientation == Qt::Vertical) return Section < FRows ? QVariant(Section + 1) : QVariant();
  if (Section >= columnCount()) return {};
  return ToQString(FColumns[static_cast<std::size_t>(Section)]->GetDisplayLabel());
}

Qt::ItemFlags TDataSetModel::flags(const QModelIndex& Index) const {
  Qt::ItemFlags result = QAbstractTableModel::flags(Index);
  if (!Index.isValid()) return result;
  result |= Qt::ItemNeverHasChildren;
  const TField* field = FColumns[static_cast<std::size_t>(Index.column())];
  TDataSet* dataSet = GetDataSet();
  if (FReadOnly || dataSet == nullptr || !dataSet->GetCanModify() || field->GetReadOnly() ||
      field->GetFieldKind() != fkData) {
    return result;
  }
  result |= Qt::ItemIsEditable;
  if (field->GetDataType() == ftBoolean) result |= Qt::ItemIsUserCheckable;
  return result;
}

// --- Reading

QVariant TDataSetModel::data(const QModelIndex& Index, int Role) const {
  if (!Index.isValid() || Index.row() >= FRows || Index.column() >= columnCount()) return {};
  const TField* field = FColumns[static_cast<std::size_t>(Index.column())];
  const bool isBoolean = field->GetDataType() == ftBoolean;
  switch (Role) {
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(ToQtAlignment(field->GetAlignment()));
    case Qt::DisplayRole:
    case Qt::EditRole:
    case Qt::CheckStateRole: {
      if (Role == Qt::CheckStateRole && !isBoolean) return {};
      const int row = DataSetRow(Index.row());
      const TCell* cell = row < 0 ? nullptr : Cell(row, Index.column());
      if (cell == nullptr) return {};
      if (Role == Qt::DisplayRole) return cell->DisplayText;
      if (Role == Qt::EditRole) return cell->Value;
      if (cell->IsNull) return Qt::PartiallyChecked;
      return cell->Value.toBool() ? Qt::Checked : Qt::Unchecked;
    }
    default:
      return {};
  }
}

bool TDataSetModel::CanPosition() const {
  // Record numbers count the rows only while no filter and no master hides any of them.
  const TDataSet* dataSet = GetDataSet();
  return dataSet != nullptr && dataSet->GetRecordCount() >= 0 && !dataSet->GetFiltered() &&
         dataSet->GetDataSource() == nullptr;
}

int TDataSetModel::CountRows() const {
  if (!FLink->GetActive()) return 0;
  // A dataset without record numbers is counted as fetchMore walks it.
  if (!CanPosition()) return FRows;
  const TDataSet* dataSet = GetDataSet();
  return dataSet->GetRecordCount() + (dataSet->GetState() == dsInsert ? 1 : 0);
}

int TDataSetModel::ActiveRow() const {
  TDataSet* dataSet = GetDataSet();
  if (!FLink->GetActive() || !CanPosition()) return -1;
  const Integer recNo = dataSet->GetRecNo();
  if (recNo < 1) return dataSet->GetState() == dsInsert ? FInsertRow : -1;
  // While a row is being inserted, the rows from its place on stand one further down.
  const int row = recNo - 1;
  return FInsertRow >= 0 && row >= FInsertRow ? row + 1 : row;
}

int TDataSetModel::FindInsertRow() {
  TDataSet* dataSet = GetDataSet();
  const Integer slot = FLink->GetActiveRecord();
  const Integer windowRows = FLink->GetRecordCount();
  TOnExit restore([&] { FLink->SetActiveRecord(slot); });
  if (slot > 0) {
    FLink->SetActiveRecord(slot - 1);
    if (const Integer recNo = dataSet->GetRecNo(); recNo > 0) return recNo;
  }
  if (slot + 1 < windowRows) {
    FLink->SetActiveRecord(slot + 1);
    if (const Integer recNo = dataSet->GetRecNo(); recNo > 0) return recNo - 1;
  }
  return dataSet->GetRecordCount() == 0 ? 0 : -1;
}

int TDataSetModel::DataSetRow(int Row) const {
  switch (FPending) {
    case pnInserted:
      return Row < FPendingRow ? Row : Row + 1;
    case pnRemoved:
      return Row < FPendingRow ? Row : Row == FPendingRow ? -1 : Row - 1;
    case pnNone:
      break;
  }
  return Row;
}

const TDataSetModel::TCell* TDataSetModel::Cell(int Row, int Column) const {
  if (const TCell* cells = FCells.Find(Row)) return &cells[Column];
  try {
    // Inside a data event the dataset is busy telling its links: the model reads only what
    // stands in its window then, and moves nothing.
    const TDataSet* dataSet = GetDataSet();
    if (!ReadFromWindow(Row) && !FInEvent && dataSet->GetState() == dsBrowse &&
        !dataSet->ControlsDisabled()) {
      ReadByMoving(Row);
    }
  } catch (const Exception&) {
    // A row the application cannot deliver shows as far as it was read; no caller can take
    // the error, so the application's handler does.
    ApplicationHandleException(GetDataSet());
  }
  const TCell* cells = FCells.Find(Row);
  return cells == nullptr ? nullptr : &cells[Column];
}

Integer TDataSetModel::WindowSlot(int Row) const {
  const Integer windowRows = FLink->GetRecordCount();
  if (windowRows == 0) return -1;
  // The window's rows follow one another: Row stands as far from its first slot as from the
  // first slot's row, which its own slot confirms.
  FLink->SetActiveRecord(0);
  const Integer slot = Row - ActiveRow();
  if (slot < 0 || slot >= windowRows) return -1;
  FLink->SetActiveRecord(slot);
  return ActiveRow() == Row ? slot : -1;
}

bool TDataSetModel::ReadFromWindow(int Row) const {
  if (!FLink->GetActive() || !CanPosition()) return false;
  // The application may have moved the dataset with its controls disabled, which leaves the
  // window where it was: the active row may lie outside it, and then nothing is read in place.
  const Integer active = FLink->GetActiveRecord();
  if (active < 0 || active >= FLink->GetRecordCount()) return false;
  TOnExit restore([&] { FLink->SetActiveRecord(active); });
  if (WindowSlot(Row) < 0) return false;
  ReadActiveRow(Row);
  return true;
}

template <class Visit>
void TDataSetModel::VisitQuietly(Visit&& Body) const {
  TDataSet* dataSet = GetDataSet();
  FQuiet = true;
  dataSet->DisableControls();
  TOnExit enable([&] {
    // Another link on the dataset hears of the visit now and may raise; this runs when the
    // scope ends, where nothing may leave, so its error goes to the application's handler.
    try {
      dataSet->EnableControls();
    } catch (const Exception&) {
      ApplicationHandleException(dataSet);
    }
    FQuiet = false;
  });
  const TBookmark saved = dataSet->GetBookmark();
  const Integer savedRecNo = CanPosition() ? dataSet->GetRecNo() : 0;
  // The application may refuse a move (its scroll events raise), the visit's or the move
  // back: no caller can take the error, so the application's handler does, and the dataset
  // stays where the refusal left it.
  try {
    Body();
  } catch (const Exception&) {
    ApplicationHandleException(dataSet);
  }
  try {
    if (savedRecNo > 0) {
      dataSet->SetRecNo(savedRecNo);
    } else if (!saved.empty()) {
      dataSet->GotoBookmark(saved);
    }
  } catch (const Exception&) {
    ApplicationHandleException(dataSet);
  }
}

void TDataSetModel::ReadByMoving(int Row) const {
  VisitQuietly([&] {
    // A view paints downwards: the move aims half a window below Row, so that the window
    // centred on the row moved to starts at Row, and one move reads a page.
    const int target = std::min(Row + (GetPageSize() - 1) / 2, FRows - 1);
    if (!GoToRow(target)) return;
    FLink->CenterOnActiveRecord();
    ReadWindow(Row, target);
  });
}

void TDataSetModel::ReadWindow(int Row, int MovedTo) const {
  const Integer active = FLink->GetActiveRecord();
  TOnExit restore([&] { FLink->SetActiveRecord(active); });
  // The window's rows follow one another in the model's order, as the ring's do.
  const int first = MovedTo - active;
  const int last = std::min(first + FLink->GetRecordCount(), FRows) - 1;
  for (int row = std::max(first, 0); row <= last; ++row) {
    if (row == Row || FCells.Contains(row)) continue;
    FLink->SetActiveRecord(row - first);
    ReadActiveRow(row);
  }
  if (Row >= first && Row <= last) {
    FLink->SetActiveRecord(Row - first);
    ReadActiveRow(Row);
  }
}

bool TDataSetModel::GoToRow(int Row) const {
  TDataSet* dataSet = GetDataSet();
  if (CanPosition()) {
    dataSet->SetRecNo(Row + 1);
    return true;
  }
  const std::size_t size = FWalk.BookmarkSize;
  if (size > 0 && static_cast<std::size_t>(Row) < FWalk.Bookmarks.size() / size) {
    const auto first = FWalk.Bookmarks.begin() + static_cast<std::ptrdiff_t>(Row * size);
    dataSet->GotoBookmark(TBookmark(first, first + static_cast<std::ptrdiff_t>(size)));
    return true;
  }
  dataSet->First();
  return dataSet->MoveBy(Row) == Row;
}

void TDataSetModel::ReadActiveRow(int Row) const {
  TCell* cells = FCells.Add(Row);
  std::size_t column = 0;
  try {
    for (; column < FColumns.size(); ++column) {
      const TField& field = *FColumns[column];
      TCell& cell = cells[column];
      // The first read fetches the value; the dataset answers the others from its buffer.
      const Variant value = field.GetAsVariant();
      cell.IsNull = VarIsNull(value) || VarIsEmpty(value);
      const bool textIsValue = TextsAreTheValue(field);
      String shown;
      if (!textIsValue) {
        shown = field.GetDisplayText();
        cell.DisplayText = ToQString(shown);
      } else {
        cell.DisplayText = cell.IsNull ? QString() : ValueText(value);
      }
      cell.Value = EditValue(field, value, shown, cell.DisplayText, textIsValue);
    }
  } catch (...) {
    // A value the application cannot deliver leaves its cell and the row's next ones empty,
    // instead of what an earlier row left in the cache's place.
    std::fill(cells + column, cells + FColumns.size(), TCell());
    throw;
  }
}

// --- Walking a dataset without record numbers

bool TDataSetModel::canFetchMore(const QModelIndex& Parent) const {
  return !Parent.isValid() && FLink->GetActive() && !CanPosition() && !FWalk.AtEnd;
}

void TDataSetModel::fetchMore(const QModelIndex& Parent) {
  // Never from a view answering this fetch's own notification.
  if (!canFetchMore(Parent) || FFetching) return;
  if (FInEvent) {
    // A view asks while the dataset is telling its links of a change: the walk waits until the
    // dataset is done, and the view hears of the rows then.
    QMetaObject::invokeMethod(this, [this] { fetchMore(QModelIndex()); }, Qt::QueuedConnection);
    return;
  }
  TDataSet* dataSet = GetDataSet();
  if (dataSet->GetState() != dsBrowse || dataSet->ControlsDisabled()) return;
  FFetching = true;
  TOnExit fetched([&] { FFetching = false; });
  int found = 0;
  VisitQuietly([&] {
    // Each walk goes on from the last row the model knows, keeping every row's bookmark so that
    // reading a row later is one jump; a dataset without bookmarks is walked from its first row.
    bool onRow;
    if (FRows == 0) {
      dataSet->First();
      onRow = !dataSet->IsEmpty();
      FWalk.BookmarkSize = onRow ? dataSet->GetBookmark().size() : 0;
    } else if (FWalk.BookmarkSize > 0) {
      GoToRow(FRows - 1);
      onRow = dataSet->MoveBy(1) == 1;
    } else {
      onRow = GoToRow(FRows) && !dataSet->GetEof();
    }
    while (onRow && found < GetPageSize()) {
      ++found;
      if (FWalk.BookmarkSize > 0) {
        const TBookmark bookmark = dataSet->GetBookmark();
        if (bookmark.size() != FWalk.BookmarkSize) {
          FWalk.BookmarkSize = 0;  // no bookmark for this row: walk from the first row instead
          FWalk.Bookmarks.clear();
        } else {
          FWalk.Bookmarks.insert(FWalk.Bookmarks.end(), bookmark.begin(), bookmark.end());
        }
      }
      onRow = found < GetPageSize() ? dataSet->MoveBy(1) == 1 : true;
    }
    FWalk.AtEnd = !onRow;
  });
  if (found > 0) {
    beginInsertRows(QModelIndex(), FRows, FRows + found - 1);
    FRows += found;
    endInsertRows();
  }
}

// --- Writing

void TDataSetModel::Refuse(const QString& Message) {
  FLastError = Message;
  emit editRefused(Message);
}

template <class Change>
bool TDataSetModel::Run(Change&& Body) {
  FLastError.clear();
  TDataSet* dataSet = GetDataSet();
  if (FReadOnly || dataSet == nullptr || !dataSet->GetActive()) return false;
  try {
    Body(*dataSet);
    return true;
  } catch (const Exception& E) {
    // The refused values must not linger in a pending edit.
    if (IsEditState(dataSet->GetState())) dataSet->Cancel();
    Refuse(ToQString(E.Message()));
    return false;
  }
}

void TDataSetModel::MoveToRow(int Row) {
  if (Row < 0 || Row >= FRows || GetDataSet() == nullptr || !GetDataSet()->GetActive()) return;
  if (ActiveRow() != Row) GoToRow(Row);
}

bool TDataSetModel::setData(const QModelIndex& Index, const QVariant& Value, int Role) {
  if (!Index.isValid() || Index.row() >= FRows) return false;
  const Qt::ItemFlags itemFlags = flags(Index);
  const bool checking = Role == Qt::CheckStateRole && itemFlags.testFlag(Qt::ItemIsUserCheckable);
  if (!checking && (Role != Qt::EditRole || !itemFlags.testFlag(Qt::ItemIsEditable))) return false;
  TField* field = FColumns[static_cast<std::size_t>(Index.column())];
  return Run([&](TDataSet& DataSet) {
    MoveToRow(Index.row());
    DataSet.Edit();
    if (checking) {
      field->SetAsBoolean(Value.toInt() == Qt::Checked);
    } else if (!Value.isValid() || Value.isNull()) {
      field->Clear();
    } else {
      switch (Value.typeId()) {
        case QMetaType::Bool:
          field->SetAsBoolean(Value.toBool());
          break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
          field->SetAsVariant(Variant(static_cast<long long>(Value.toLongLong())));
          break;
        case QMetaType::Double:
        case QMetaType::Float:
          field->SetAsVariant(Variant(Value.toDouble()));
          break;
        default:
          // Text as the person typed it, read by the field as its own text.
          field->SetText(Value.toString().toStdString());
          break;
      }
    }
    DataSet.Post();
  });
}

bool TDataSetModel::insertRows(int Row, int Count, const QModelIndex& Parent) {
  if (Parent.isValid() || Row < 0 || Row > FRows || Count < 1) return false;
  return Run([&](TDataSet& DataSet) {
    for (int i = 0; i < Count; ++i) {
      if (Row + i < FRows) {
        MoveToRow(Row + i);
        DataSet.Insert();
      } else {
        DataSet.Append();
      }
      DataSet.Post();
    }
  });
}

bool TDataSetModel::removeRows(int Row, int Count, const QModelIndex& Parent) {
  if (Parent.isValid() || Row < 0 || Count < 1 || Row + Count > FRows) return false;
  return Run([&](TDataSet& DataSet) {
    for (int i = 0; i < Count; ++i) {
      MoveToRow(Row);
      DataSet.Delete();
    }
  });
}

void TDataSetModel::sort(int Column, Qt::SortOrder Order) {
  TDataSet* dataSet = GetDataSet();
  if (dataSet == nullptr || Column >= columnCount()) return;
  const PPropInfo indexFieldNames = GetPropInfo(dataSet, "IndexFieldNames");
  if (indexFieldNames == nullptr) return;
  // A column below 0 asks for the order the rows are stored in.
  String keys;
  if (Column >= 0) {
    keys = FColumns[static_cast<std::size_t>(Column)]->GetFieldName();
    if (Order == Qt::DescendingOrder) keys += " DESC";
  }
  emit layoutAboutToBeChanged();
  {
    FQuiet = true;
    TOnExit loud([&] { FQuiet = false; });
    Run([&](TDataSet& DataSet) { SetStrProp(&DataSet, indexFieldNames, keys); });
  }
  FCells.Clear();
  FSignature = CurrentSignature();
  FActiveRow = ActiveRow();
  // The rows moved in an order the model does not learn: no persistent index keeps its row.
  const QModelIndexList kept = persistentIndexList();
  changePersistentIndexList(kept, QModelIndexList(kept.size()));
  emit layoutChanged();
}

// --- The link's news

TDataSetModel::TSignature TDataSetModel::CurrentSignature() const {
  TSignature result;
  TDataSet* dataSet = GetDataSet();
  if (dataSet == nullptr || !dataSet->GetActive()) return result;
  result.Filtered = dataSet->GetFiltered();
  if (const TDataSource* master = dataSet->GetDataSource(); master != nullptr) {
    if (TDataSet* masterSet = master->GetDataSet(); masterSet != nullptr && masterSet->GetActive()) {
      result.MasterRow = masterSet->GetBookmark();
    }
  }
  if (const PPropInfo indexFieldNames = GetPropInfo(dataSet, "IndexFieldNames")) {
    result.IndexFieldNames = GetStrProp(dataSet, indexFieldNames);
  }
  return result;
}

void TDataSetModel::RebuildColumns() {
  FColumns.clear();
  if (!FLink->GetActive()) return;
  const TFields& fields = *GetDataSet()->GetFields();
  for (Integer i = 0; i < fields.GetCount(); ++i) {
    if (TField* field = fields.GetField(i); field->GetVisible()) FColumns.push_back(field);
  }
}

void TDataSetModel::Reset() {
  beginResetModel();
  FPending = pnNone;
  FWalk = {};
  RebuildColumns();
  FCells.Reset(FColumns.size());
  FInsertRow = -1;
  FRows = 0;
  if (FLink->GetActive() && CanPosition()) {
    if (GetDataSet()->GetState() == dsInsert) {
      FInsertRow = FindInsertRow();
      if (FInsertRow < 0) FInsertRow = GetDataSet()->GetRecordCount();
    }
    FRows = CountRows();
  }
  FSignature = CurrentSignature();
  FActiveRow = ActiveRow();
  endResetModel();
  // A walked dataset shows its first page at once, as a view asks for more only as it scrolls.
  if (canFetchMore(QModelIndex())) fetchMore(QModelIndex());
}

void TDataSetModel::NotifyInserted(int Row) {
  // The rows kept stay readable while the dataset is busy with the new one (it cannot move).
  FCells.Shift(Row, 1);
  FInsertRow = Row;
  FPending = pnInserted;
  FPendingRow = Row;
  beginInsertRows(QModelIndex(), Row, Row);
  FPending = pnNone;
  ++FRows;
  endInsertRows();
}

void TDataSetModel::NotifyRemoved(int Row) {
  FCells.Erase(Row);
  FCells.Shift(Row + 1, -1);
  FPending = pnRemoved;
  FPendingRow = Row;
  beginRemoveRows(QModelIndex(), Row, Row);
  FPending = pnNone;
  --FRows;
  endRemoveRows();
}

void TDataSetModel::NotifyAllChanged() {
  FCells.Clear();
  if (FRows == 0 || FColumns.empty()) return;
  emit dataChanged(index(0, 0), index(FRows - 1, columnCount() - 1));
}

void TDataSetModel::NotifyRowChanged(int Row) {
  FCells.Erase(Row);
  if (FColumns.empty()) return;
  emit dataChanged(index(Row, 0), index(Row, columnCount() - 1));
}

template <class Handler>
void TDataSetModel::Hear(Handler&& Body) {
  if (FQuiet) return;
  FInEvent = true;
  TOnExit done([&] { FInEvent = false; });
  Body();
  if (GetDataSet() != nullptr && GetDataSet()->GetState() == dsBrowse) FActiveRow = ActiveRow();
}

void TDataSetModel::ActiveChanged() {
  Hear([&] { Reset(); });
}

void TDataSetModel::LayoutChanged() {
  Hear([&] { Reset(); });
}

void TDataSetModel::Scrolled() {
  // The rows are the same; only where the dataset stands changed.
  if (FQuiet) return;
  if (GetDataSet()->GetState() == dsBrowse) FActiveRow = ActiveRow();
}

void TDataSetModel::RecordChanged(TField*) {
  Hear([&] {
    const int row = ActiveRow();
    if (row >= 0 && row < FRows) {
      NotifyRowChanged(row);
    } else {
      NotifyAllChanged();
    }
  });
}

void TDataSetModel::DataSetChanged() {
  Hear([&] {
    if (!CanPosition()) {
      // Without record numbers the model cannot tell which rows changed: after an edit, a
      // delete or a new filter or master it walks the rows again; otherwise the dataset only
      // moved.
      if (std::exchange(FRowsMayChange, false) || CurrentSignature() != FSignature) {
        Reset();
      } else {
        NotifyAllChanged();
      }
      return;
    }
    FRowsMayChange = false;
    const int rows = CountRows();
    const bool inserting = GetDataSet()->GetState() == dsInsert;
    if (inserting && FInsertRow < 0) {
      const int row = rows == FRows + 1 ? FindInsertRow() : -1;
      if (row >= 0) {
        NotifyInserted(row);
      } else {
        Reset();
      }
      return;
    }
    if (!inserting && FInsertRow >= 0) {
      // The insert ended: cancelled, or posted (then the row may have moved to its sorted place).
      const int row = std::exchange(FInsertRow, -1);
      if (rows == FRows - 1) {
        NotifyRemoved(row);
      } else if (rows == FRows && CurrentSignature() == FSignature) {
        NotifyAllChanged();
      } else {
        Reset();
      }
      return;
    }
    if (CurrentSignature() == FSignature) {
      if (rows == FRows) {
        NotifyAllChanged();
        return;
      }
      if (rows == FRows - 1 && FActiveRow >= 0 && FActiveRow < FRows) {
        NotifyRemoved(FActiveRow);
        return;
      }
    }
    Reset();
  });
}

}  // namespace wexqt
