// TDataSetModel over a TWexData: the roles and headers, what a cell costs, the changes a view
// asks for and the dataset's refusals, sorting, and the notifications the dataset's own changes
// become.
#include "qt/data_set_model.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <functional>

#include "qt_fixture.h"
#include "rtl/db/db_error.h"
#include "rtl/db/field.h"
#include "rtl/db/numeric_fields.h"
#include "rtl/system/exceptions.h"
#include "testing/event_recorder.h"
#include "testing/memory_dataset.h"
#include "testing/recording_exception_handler.h"

namespace qttest {
namespace {

using namespace rtl;
using wexqt::TDataSetModel;

std::vector<TPerson> ManyPeople(int Count) {
  std::vector<TPerson> rows;
  for (int i = 0; i < Count; ++i) rows.push_back({"P" + std::to_string(i), i % 90, i % 2 == 0});
  return rows;
}

class DataSetModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    App();
    People.Data->Open();
    Model.SetDataSet(People.Data);
  }
  QVariant Data(int Row, int Column, int Role = Qt::DisplayRole) {
    return Model.data(Model.index(Row, Column), Role);
  }

  TPeople People{{{"Ann", 31, true}, {"Bob", 25, false}, {"Cy", 47, true}}};
  TDataSetModel Model;
};

TEST_F(DataSetModelTest, ShowsTheFieldsAsColumnsAndTheRowsAsRows) {
  EXPECT_EQ(Model.rowCount(), 3);
  EXPECT_EQ(Model.columnCount(), 3);
  People.Data->FieldByName("Age")->SetDisplayLabel("Years");
  EXPECT_EQ(Model.headerData(1, Qt::Horizontal).toString(), "Years");
  EXPECT_EQ(Model.headerData(0, Qt::Horizontal).toString(), "Name");
  EXPECT_EQ(Model.headerData(2, Qt::Vertical).toInt(), 3);
  EXPECT_FALSE(Model.headerData(3, Qt::Vertical).isValid());
  EXPECT_EQ(Model.rowCount(Model.index(0, 0)), 0);  // a table: no children
}

TEST_F(DataSetModelTest, AnswersEachRoleFromTheField) {
  People.Data->FieldByName("Age")->SetOnGetText([](TField* Sender, String& Text, bool Display) {
    Text = Display ? Sender->GetAsString() + " y" : Sender->GetAsString();
  });
  EXPECT_EQ(Data(0, 0).toString(), "Ann");
  EXPECT_EQ(Data(0, 1).toString(), "31 y");
  EXPECT_EQ(Data(0, 1, Qt::EditRole), QVariant(31));
  EXPECT_EQ(Data(0, 0, Qt::EditRole), QVariant(QString("Ann")));
  EXPECT_EQ(Data(1, 2, Qt::EditRole), QVariant(false));
  EXPECT_EQ(Data(0, 2, Qt::CheckStateRole), QVariant(Qt::Checked));
  EXPECT_EQ(Data(1, 2, Qt::CheckStateRole), QVariant(Qt::Unchecked));
  EXPECT_FALSE(Data(0, 0, Qt::CheckStateRole).isValid());  // only Boolean fields have a check
  EXPECT_EQ(Data(0, 1, Qt::TextAlignmentRole).value<Qt::Alignment>(),
            Qt::AlignRight | Qt::AlignVCenter);
  EXPECT_EQ(Data(0, 0, Qt::TextAlignmentRole).value<Qt::Alignment>(),
            Qt::AlignLeft | Qt::AlignVCenter);
  EXPECT_FALSE(Data(3, 0).isValid());
}

// A cell's display role is its field's display text and its edit value the field's edit text
// (a number for a whole-number field), whether the field's texts are its value's (text and
// whole-number fields), formatted (a display format, a memo showing its class) or made by
// OnGetText; a Null has no edit value.
TEST(DataSetModelRoles, ACellAnswersItsFieldsTexts) {
  App();
  TComponent owner(nullptr);
  auto* data = new wex::TWexData(&owner);
  data->GetFieldDefs()->Add("Name", ftString, 20);
  data->GetFieldDefs()->Add("Wide", ftWideString, 20);
  data->GetFieldDefs()->Add("Guid", ftGuid, 38);
  data->GetFieldDefs()->Add("Notes", ftMemo);
  data->GetFieldDefs()->Add("Count", ftSmallint);
  data->GetFieldDefs()->Add("Big", ftLargeint);
  data->SetOnCountRecords([](TDataSet*, Integer& Count) { Count = 2; });
  data->SetOnGetFieldData([](TDataSet*, Integer Index, TField* Field, Variant& Value) {
    if (Index == 1) return;  // the second row is Null throughout
    const Variant values[] = {String("Ann"), WideString(u"\u00c4nne"),
                              String("{00000000-0000-0000-0000-000000000001}"),
                              String("a note"), SmallInt(-42), Int64(9'000'000'000)};
    Value = values[Field->GetFieldNo() - 1];
  });
  data->Open();
  TFields& fields = *data->GetFields();
  struct TCase {
    const char* Name;
    std::function<void(TField&)> Dress;
  } cases[] = {
      {"the fields' own texts", [](TField&) {}},
      {"display formats",
       [](TField& Field) {
         if (auto* number = dynamic_cast<TNumericField*>(&Field)) number->SetDisplayFormat("0.0");
       }},
      {"OnGetText", [](TField& Field) {
         Field.SetOnGetText([](TField* Sender, String& Text, bool Display) {
           Text = (Display ? "shown " : "edited ") + Sender->GetAsString();
         });
       }}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    for (Integer i = 0; i < fields.GetCount(); ++i) c.Dress(*fields.GetField(i));
    TDataSetModel model;
    model.SetDataSet(data);
    for (int row = 0; row < 2; ++row) {
      data->SetRecNo(row + 1);
      for (int column = 0; column < model.columnCount(); ++column) {
        const TField* field = fields.GetField(column);
        SCOPED_TRACE(field->GetFieldName() + " in row " + std::to_string(row));
        const QVariant edited = model.data(model.index(row, column), Qt::EditRole);
        if (row == 1) {
          EXPECT_FALSE(edited.isValid());
        } else if (dynamic_cast<const TNumericField*>(field) != nullptr) {
          EXPECT_EQ(edited.toLongLong(), field->GetAsLargeInt());
        } else {
          EXPECT_EQ(edited.toString().toStdString(), field->GetText());
        }
        EXPECT_EQ(model.data(model.index(row, column)).toString().toStdString(),
                  field->GetDisplayText());
      }
    }
  }
}

TEST_F(DataSetModelTest, FlagsFollowTheDatasetAndTheFields) {
  const Qt::ItemFlags name = Model.flags(Model.index(0, 0));
  EXPECT_TRUE(name.testFlag(Qt::ItemIsEditable));
  EXPECT_FALSE(name.testFlag(Qt::ItemIsUserCheckable));
  EXPECT_TRUE(Model.flags(Model.index(0, 2)).testFlag(Qt::ItemIsUserCheckable));
  People.Data->FieldByName("Name")->SetReadOnly(true);
  EXPECT_FALSE(Model.flags(Model.index(0, 0)).testFlag(Qt::ItemIsEditable));
  EXPECT_TRUE(Model.flags(Model.index(0, 1)).testFlag(Qt::ItemIsEditable));
  People.Data->SetReadOnly(true);
  EXPECT_FALSE(Model.flags(Model.index(0, 1)).testFlag(Qt::ItemIsEditable));
  EXPECT_FALSE(Model.setData(Model.index(0, 1), 5));
  EXPECT_TRUE(Model.flags(Model.index(0, 1)).testFlag(Qt::ItemIsSelectable));
}

TEST_F(DataSetModelTest, AModelMadeReadOnlyRefusesEveryChange) {
  Model.SetReadOnly(true);
  EXPECT_FALSE(Model.flags(Model.index(0, 1)).testFlag(Qt::ItemIsEditable));
  EXPECT_FALSE(Model.setData(Model.index(0, 1), 5));
  EXPECT_FALSE(Model.insertRows(0, 1));
  EXPECT_FALSE(Model.removeRows(0, 1));
  EXPECT_EQ(People.Rows.size(), 3U);
}

// --- What reading costs

TEST(DataSetModelReading, EachCellIsFetchedOnceWhereverItsRowIs) {
  App();
  TPeople people(ManyPeople(500));
  people.Data->Open();
  TDataSetModel model;
  model.SetPageSize(10);
  model.SetDataSet(people.Data);
  people.Data->SetRecNo(250);
  const std::vector<int> rows = {0, 1, 249, 250, 251, 499, 498, 120, 300, 301, 302, 303};
  for (int row : rows) {
    for (int column = 0; column < 3; ++column) model.data(model.index(row, column));
  }
  const int fetches = people.Fetches;
  // Rows read once, with at most a window of rows around each read one.
  EXPECT_LE(fetches, static_cast<int>(rows.size()) * 10 * 3);
  for (const auto& [cell, count] : people.CellFetches) {
    EXPECT_EQ(count, 1) << cell.first << " " << cell.second;
  }
  for (int row : rows) {
    for (int column = 0; column < 3; ++column) model.data(model.index(row, column));
  }
  EXPECT_EQ(people.Fetches, fetches);  // read again from the model's cells
  EXPECT_EQ(model.data(model.index(499, 0)).toString(), "P499");
  EXPECT_EQ(model.data(model.index(303, 1)).toString(), std::to_string(303 % 90).c_str());
  // Reading moved the dataset only while it read: it stands where the application left it.
  EXPECT_EQ(people.Data->GetRecNo(), 250);
}

TEST(DataSetModelReading, ReadingFarRowsDoesNotMoveAMastersDetail) {
  App();
  TPeople people(ManyPeople(100));
  people.Data->Open();
  TDataSetModel model;
  model.SetPageSize(4);
  model.SetDataSet(people.Data);
  TDataSource source(nullptr);
  source.SetDataSet(people.Data);
  int scrolls = 0;
  people.Data->SetAfterScroll([&](TDataSet*) { ++scrolls; });
  EXPECT_EQ(model.data(model.index(80, 0)).toString(), "P80");
  EXPECT_EQ(people.Data->GetRecNo(), 1);
  EXPECT_EQ(people.Data->FieldByName("Name")->GetAsString(), "P0");
  // A move and the move back, the controls disabled around them.
  EXPECT_EQ(scrolls, 2);
}

// Reads every cell of the rows from First on, as a view paints a page.
void ReadRows(TDataSetModel& Model, int First, int Count) {
  for (int row = First; row < First + Count; ++row) {
    for (int column = 0; column < Model.columnCount(); ++column) {
      Model.data(Model.index(row, column));
    }
  }
}

TEST(DataSetModelReading, APageBeyondTheWindowIsReadWithOneMoveThereAndBack) {
  App();
  TPeople people(ManyPeople(1000));
  people.Data->Open();
  TDataSetModel model;
  model.SetDataSet(people.Data);
  // A grid of more rows than the model's window on the same dataset: the dataset's ring is the
  // grid's, larger than the window.
  TDataSource gridSource(nullptr);
  gridSource.SetDataSet(people.Data);
  TDataLink grid;
  grid.SetBufferCount(100);
  grid.SetDataSource(&gridSource);
  people.Data->SetRecNo(20);
  int scrolls = 0;
  people.Data->SetAfterScroll([&](TDataSet*) { ++scrolls; });
  struct TCase {
    const char* Name;
    int First;
  } cases[] = {{"scrolled down", 500}, {"a page further", 530}, {"scrolled up", 470},
               {"the last page", 970}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    scrolls = 0;
    ReadRows(model, c.First, model.GetPageSize() - 2);
    EXPECT_EQ(scrolls, 2);
    EXPECT_EQ(model.data(model.index(c.First, 0)).toString().toStdString(),
              "P" + std::to_string(c.First));
    EXPECT_EQ(people.Data->GetRecNo(), 20);
  }
  for (const auto& [cell, count] : people.CellFetches) {
    EXPECT_EQ(count, 1) << cell.first << " " << cell.second;
  }
}

// An application's scroll event may refuse a move (Abort), the move there or the move back,
// also while a filtered dataset is walked: the row that could not be reached reads as empty,
// a refused move back leaves the dataset where the application's handler let it stand, and
// the program goes on.
TEST(DataSetModelReading, AScrollRefusedByTheApplicationLeavesTheRowEmpty) {
  App();
  TPeople people(ManyPeople(500));
  people.Data->Open();
  TDataSetModel model;
  model.SetPageSize(10);
  model.SetDataSet(people.Data);
  int refuseAt = 0;  // the BeforeScroll call that raises, counted from 1
  int scrolls = 0;
  people.Data->SetBeforeScroll([&](TDataSet*) {
    if (++scrolls == refuseAt) Abort();
  });
  struct TCase {
    const char* Name;
    int RefuseAt;
    int Row;
    const char* Shown;
  } cases[] = {{"the move there", 1, 300, ""}, {"the move back", 2, 400, "P400"}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    scrolls = 0;
    refuseAt = c.RefuseAt;
    EXPECT_EQ(model.data(model.index(c.Row, 0)).toString().toStdString(), c.Shown);
    EXPECT_EQ(people.Data->GetState(), dsBrowse);
    EXPECT_FALSE(people.Data->ControlsDisabled());
  }
  refuseAt = 0;
  EXPECT_EQ(model.data(model.index(300, 0)).toString(), "P300");

  // Walking a filtered dataset: a refused walk finds no rows, and the next one goes on.
  people.Data->SetOnFilterRecord([](TDataSet* DataSet, bool& Accept) {
    Accept = DataSet->FieldByName("Active")->GetAsBoolean();
  });
  people.Data->SetFiltered(true);
  QCoreApplication::processEvents();  // the first page is walked once the dataset is done
  ASSERT_EQ(model.rowCount(), 10);
  scrolls = 0;
  refuseAt = 1;
  model.fetchMore(QModelIndex());
  EXPECT_EQ(model.rowCount(), 10);
  EXPECT_FALSE(people.Data->ControlsDisabled());
  refuseAt = 0;
  while (model.canFetchMore(QModelIndex())) model.fetchMore(QModelIndex());
  EXPECT_EQ(model.rowCount(), 250);
  EXPECT_EQ(model.data(model.index(249, 0)).toString(), "P498");
}

// A value the application cannot deliver: its cell and the row's next ones show empty, not
// what the row read before in the cache's place showed, and the error goes to the
// application's handler, as no caller can take it.
TEST(DataSetModelReading, AValueTheApplicationCannotDeliverShowsEmpty) {
  App();
  TPeople people(ManyPeople(20'000));
  people.Data->SetOnGetFieldData([](TDataSet*, Integer Index, TField* Field, Variant& Value) {
    if (Index == 16'384 && Field->GetFieldName() == "Age") DatabaseError("No age here");
    if (Field->GetFieldName() == "Name") Value = "P" + std::to_string(Index);
    if (Field->GetFieldName() == "Age") Value = Index % 90;
    if (Field->GetFieldName() == "Active") Value = Index % 2 == 0;
  });
  people.Data->Open();
  TDataSetModel model;
  model.SetPageSize(4);
  model.SetDataSet(people.Data);
  wextest::TEventRecorder events;
  wextest::TRecordingExceptionHandler handler(events);
  ReadRows(model, 0, 1);
  // Rows 0 and 16384 share a place in the cache however large it grows.
  ReadRows(model, 16'384, 1);
  EXPECT_EQ(model.data(model.index(16'384, 0)).toString(), "P16384");
  EXPECT_EQ(model.data(model.index(16'384, 1)).toString(), "");
  EXPECT_EQ(model.data(model.index(16'384, 2)).toString(), "");
  EXPECT_EQ(model.data(model.index(16'385, 1)).toString(), "5");  // read before it, in one move
  ASSERT_EQ(events.Entries().size(), 1U);
  EXPECT_NE(events.Entries()[0].find("No age here"), std::string::npos) << events.Entries()[0];
  EXPECT_EQ(people.Data->GetRecNo(), 1);
}

// Another source on the dataset hears of a far page's visit when the controls come back, and
// its handler may raise: the error goes to the application's handler, the page is shown and
// the program goes on.
TEST(DataSetModelReading, ASourceThatRaisesWhenTheControlsComeBackDoesNotEndTheProgram) {
  App();
  TPeople people(ManyPeople(1000));
  people.Data->Open();
  TDataSetModel model;
  model.SetPageSize(10);
  model.SetDataSet(people.Data);
  TDataSource other(nullptr);
  other.SetDataSet(people.Data);
  TDataLink link;
  link.SetDataSource(&other);
  bool raise = true;
  other.SetOnDataChange([&](TObject*, TField*) {
    if (raise) DatabaseError("Not now");
  });
  wextest::TEventRecorder events;
  wextest::TRecordingExceptionHandler handler(events);
  EXPECT_EQ(model.data(model.index(500, 0)).toString(), "P500");
  raise = false;
  EXPECT_FALSE(people.Data->ControlsDisabled());
  ASSERT_FALSE(events.Entries().empty());
  EXPECT_NE(events.Entries()[0].find("Not now"), std::string::npos) << events.Entries()[0];
  EXPECT_EQ(model.data(model.index(700, 0)).toString(), "P700");
}

// Without record numbers the model moves by the bookmarks its walk kept: a page still costs
// one move there and one back.
TEST(DataSetModelReading, AFilteredPageIsReadWithOneMoveThereAndBack) {
  App();
  TPeople people(ManyPeople(400));
  people.Data->SetOnFilterRecord([](TDataSet* DataSet, bool& Accept) {
    Accept = DataSet->FieldByName("Active")->GetAsBoolean();
  });
  people.Data->SetFiltered(true);
  people.Data->Open();
  TDataSetModel model;
  model.SetPageSize(10);
  model.SetDataSet(people.Data);
  while (model.canFetchMore(QModelIndex())) model.fetchMore(QModelIndex());
  ASSERT_EQ(model.rowCount(), 200);
  int scrolls = 0;
  people.Data->SetAfterScroll([&](TDataSet*) { ++scrolls; });
  for (int first : {100, 50, 192}) {
    SCOPED_TRACE(first);
    scrolls = 0;
    ReadRows(model, first, 8);
    EXPECT_EQ(scrolls, 2);
    for (int row = first; row < first + 8; ++row) {
      EXPECT_EQ(model.data(model.index(row, 0)).toString().toStdString(),
                "P" + std::to_string(2 * row));  // the active people, every second one
    }
    EXPECT_EQ(people.Data->FieldByName("Name")->GetAsString(), "P0");
  }
}

// The model keeps what it read in a table of places, a row's place its number modulo the
// table's size: rows far apart share places and take each other's, and a view still reads
// every row's own values, each row fetched once while it is kept.
TEST(DataSetModelReading, RowsFarApartReadTheirOwnCells) {
  App();
  TPeople people(ManyPeople(70'000));
  people.Data->Open();
  TDataSetModel model;
  model.SetPageSize(4);
  model.SetDataSet(people.Data);
  const std::vector<int> rows = {0, 64, 128, 1, 65, 4096, 8192, 16384, 32768, 65536, 3, 69'999};
  for (int pass = 0; pass < 2; ++pass) {
    for (int row : rows) {
      SCOPED_TRACE(row);
      EXPECT_EQ(model.data(model.index(row, 0)).toString().toStdString(),
                "P" + std::to_string(row));
      EXPECT_EQ(model.data(model.index(row, 1)).toInt(), row % 90);
    }
  }
  const int fetches = people.Fetches;
  for (int row : {64, 65, 4096, 65536, 69'999}) model.data(model.index(row, 1));
  EXPECT_EQ(people.Fetches, fetches);  // rows read lately are still kept
}

TEST(DataSetModelReading, RowsFarFromAnEditStayReadable) {
  App();
  TPeople people(ManyPeople(200));
  people.Data->Open();
  TDataSetModel model;
  model.SetPageSize(4);
  model.SetDataSet(people.Data);
  for (int row : {150, 151, 152}) model.data(model.index(row, 0));
  // The dataset cannot move while it is edited or inserting; what the model read stays shown,
  // one row further down below an inserted row.
  people.Data->Edit();
  people.Data->FieldByName("Name")->SetAsString("Edited");
  EXPECT_EQ(model.data(model.index(0, 0)).toString(), "Edited");
  EXPECT_EQ(model.data(model.index(151, 0)).toString(), "P151");
  people.Data->Cancel();
  for (int row : {150, 151, 152}) model.data(model.index(row, 0));  // the view paints again
  people.Data->Insert();
  EXPECT_EQ(model.rowCount(), 201);
  EXPECT_EQ(model.data(model.index(152, 0)).toString(), "P151");
  EXPECT_EQ(model.data(model.index(0, 0)).toString(), "");
  EXPECT_EQ(model.data(model.index(1, 0)).toString(), "P0");
  people.Data->Cancel();
  EXPECT_EQ(model.data(model.index(151, 0)).toString(), "P151");
}

// A dataset that only walks: it knows neither its row count nor record numbers.
class TCursorDataSet : public wextest::TMemoryDataSet {
 public:
  using TMemoryDataSet::TMemoryDataSet;
  ~TCursorDataSet() override {
    Destroying();
    Close();
  }
  Integer GetRecNo() override { return -1; }
  Integer GetRecordCount() const override { return -1; }
};

TEST(DataSetModelReading, ADatasetWithoutRecordNumbersIsWalkedAPageAtATime) {
  App();
  TComponent owner(nullptr);
  auto* cursor = new TCursorDataSet(&owner);
  cursor->GetFieldDefs()->Add("Name", ftString, 10);
  std::vector<wextest::TMemoryRow> rows;
  for (int i = 0; i < 25; ++i) rows.push_back({Variant("R" + std::to_string(i))});
  cursor->SetRows(rows);
  cursor->Open();
  cursor->MoveBy(3);
  TDataSetModel model;
  model.SetPageSize(10);
  model.SetDataSet(cursor);
  EXPECT_EQ(model.rowCount(), 10);  // the first page, walked at once
  ASSERT_TRUE(model.canFetchMore(QModelIndex()));
  model.fetchMore(QModelIndex());
  model.fetchMore(QModelIndex());
  EXPECT_EQ(model.rowCount(), 25);
  EXPECT_FALSE(model.canFetchMore(QModelIndex()));
  EXPECT_EQ(model.data(model.index(24, 0)).toString(), "R24");
  EXPECT_EQ(model.data(model.index(7, 0)).toString(), "R7");
  EXPECT_EQ(cursor->FieldByName("Name")->GetAsString(), "R3");  // put back where it stood
  ASSERT_TRUE(model.setData(model.index(20, 0), QString("Twenty")));
  EXPECT_EQ(cursor->GetRows()[20][0].AsString(), "Twenty");
  while (model.canFetchMore(QModelIndex())) model.fetchMore(QModelIndex());
  EXPECT_EQ(model.data(model.index(20, 0)).toString(), "Twenty");
  EXPECT_EQ(model.rowCount(), 25);
}

// --- Changes a view asks for

TEST_F(DataSetModelTest, SetDataEditsAndPostsTheRow) {
  QSignalSpy changed(&Model, &TDataSetModel::dataChanged);
  EXPECT_TRUE(Model.setData(Model.index(1, 0), QString("Bea")));
  EXPECT_TRUE(Model.setData(Model.index(2, 1), 48));
  EXPECT_TRUE(Model.setData(Model.index(1, 2), Qt::Checked, Qt::CheckStateRole));
  EXPECT_EQ(People.Rows[1].Name, "Bea");
  EXPECT_EQ(People.Rows[2].Age, 48);
  EXPECT_TRUE(People.Rows[1].Active);
  EXPECT_EQ(Data(1, 0).toString(), "Bea");
  EXPECT_EQ(People.Data->GetState(), dsBrowse);
  EXPECT_GE(changed.count(), 3);
  EXPECT_TRUE(Model.GetLastError().isEmpty());
  // Text goes through the field as typed.
  EXPECT_TRUE(Model.setData(Model.index(0, 1), QString("29")));
  EXPECT_EQ(People.Rows[0].Age, 29);
}

TEST_F(DataSetModelTest, TheDatasetsErrorRefusesTheEdit) {
  QSignalSpy refused(&Model, &TDataSetModel::editRefused);
  struct TCase {
    const char* Name;
    QVariant Value;
    const char* Message;
  } cases[] = {
      {"refused by the application", -4, TPeople::SNegativeAge},
      {"not a number", QString("old"), "'old' is not a valid value for field 'Age'"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_FALSE(Model.setData(Model.index(1, 1), c.Value));
    EXPECT_EQ(Model.GetLastError().toStdString(), c.Message);
    EXPECT_EQ(People.Rows[1].Age, 25);
    EXPECT_EQ(People.Data->GetState(), dsBrowse);  // the edit was cancelled
    EXPECT_EQ(Data(1, 1).toString(), "25");
  }
  EXPECT_EQ(refused.count(), 2);
}

TEST_F(DataSetModelTest, InsertAndRemoveRowsGoThroughTheDataset) {
  QSignalSpy inserted(&Model, &TDataSetModel::rowsInserted);
  QSignalSpy removed(&Model, &TDataSetModel::rowsRemoved);
  ASSERT_TRUE(Model.insertRows(1, 1));
  ASSERT_EQ(People.Rows.size(), 4U);
  EXPECT_EQ(People.Rows[1].Name, "");
  EXPECT_EQ(Model.rowCount(), 4);
  ASSERT_EQ(inserted.count(), 1);
  EXPECT_EQ(inserted[0][1].toInt(), 1);
  ASSERT_TRUE(Model.insertRows(4, 1));  // at the end: appended
  EXPECT_EQ(People.Rows.size(), 5U);
  EXPECT_EQ(inserted.last()[1].toInt(), 4);

  ASSERT_TRUE(Model.removeRows(0, 2));
  EXPECT_EQ(ColumnTexts(Model, 0), (std::vector<String>{"Bob", "Cy", ""}));
  ASSERT_EQ(removed.count(), 2);
  EXPECT_EQ(removed[0][1].toInt(), 0);
  EXPECT_FALSE(Model.removeRows(2, 2));  // past the end: nothing happens
  EXPECT_FALSE(Model.insertRows(9, 1));
  EXPECT_EQ(People.Rows.size(), 3U);
}

TEST_F(DataSetModelTest, SortSetsTheIndexFieldNames) {
  QSignalSpy layout(&Model, &TDataSetModel::layoutChanged);
  Model.sort(1, Qt::DescendingOrder);
  EXPECT_EQ(People.Data->GetIndexFieldNames(), "Age DESC");
  EXPECT_EQ(ColumnTexts(Model, 0), (std::vector<String>{"Cy", "Ann", "Bob"}));
  Model.sort(0, Qt::AscendingOrder);
  EXPECT_EQ(People.Data->GetIndexFieldNames(), "Name");
  EXPECT_EQ(ColumnTexts(Model, 0), (std::vector<String>{"Ann", "Bob", "Cy"}));
  EXPECT_EQ(layout.count(), 2);
}

// --- The dataset's own changes

TEST_F(DataSetModelTest, TheDatasetsEditsBecomeRowNotifications) {
  QSignalSpy inserted(&Model, &TDataSetModel::rowsInserted);
  QSignalSpy removed(&Model, &TDataSetModel::rowsRemoved);
  QSignalSpy changed(&Model, &TDataSetModel::dataChanged);
  QSignalSpy reset(&Model, &TDataSetModel::modelReset);
  TDataSet& data = *People.Data;

  data.SetRecNo(2);
  data.Insert();  // before Bob: shown at once, as row 1
  ASSERT_EQ(inserted.count(), 1);
  EXPECT_EQ(inserted[0][1].toInt(), 1);
  EXPECT_EQ(Model.rowCount(), 4);
  data.FieldByName("Name")->SetAsString("Dee");
  EXPECT_EQ(Data(1, 0).toString(), "Dee");
  data.Cancel();  // gone again
  ASSERT_EQ(removed.count(), 1);
  EXPECT_EQ(removed[0][1].toInt(), 1);
  EXPECT_EQ(ColumnTexts(Model, 0), (std::vector<String>{"Ann", "Bob", "Cy"}));

  data.Append();
  data.FieldByName("Name")->SetAsString("Eve");
  data.Post();
  EXPECT_EQ(inserted.last()[1].toInt(), 3);
  EXPECT_EQ(ColumnTexts(Model, 0), (std::vector<String>{"Ann", "Bob", "Cy", "Eve"}));

  data.SetRecNo(2);
  data.Delete();
  EXPECT_EQ(removed.last()[1].toInt(), 1);
  EXPECT_EQ(ColumnTexts(Model, 0), (std::vector<String>{"Ann", "Cy", "Eve"}));

  changed.clear();
  data.Edit();
  data.FieldByName("Name")->SetAsString("Cyd");
  ASSERT_FALSE(changed.isEmpty());
  EXPECT_EQ(changed.last()[0].toModelIndex().row(), 1);
  data.Post();
  EXPECT_EQ(Data(1, 0).toString(), "Cyd");
  EXPECT_EQ(reset.count(), 0);
}

TEST_F(DataSetModelTest, AFilterOrAMastersMoveResetsTheModel) {
  QSignalSpy reset(&Model, &TDataSetModel::modelReset);
  People.Data->SetOnFilterRecord([](TDataSet* DataSet, bool& Accept) {
    Accept = DataSet->FieldByName("Active")->GetAsBoolean();
  });
  People.Data->SetFiltered(true);
  EXPECT_EQ(reset.count(), 1);
  EXPECT_EQ(ColumnTexts(Model, 0), (std::vector<String>{"Ann", "Cy"}));
  People.Data->SetFiltered(false);
  EXPECT_EQ(reset.count(), 2);
  EXPECT_EQ(Model.rowCount(), 3);

  // A detail of people by age: each move of the master shows other rows.
  TPeople ages({{"Ann", 31, true}, {"Old Ann", 31, false}, {"Bob", 25, false}});
  TDataSource master(nullptr);
  master.SetDataSet(People.Data);
  ages.Data->SetMasterSource(&master);
  ages.Data->SetMasterFields("Age");
  ages.Data->SetDetailFields("Age");
  ages.Data->Open();
  TDataSetModel detail;
  detail.SetDataSet(ages.Data);
  EXPECT_EQ(ColumnTexts(detail, 0), (std::vector<String>{"Ann", "Old Ann"}));
  QSignalSpy detailReset(&detail, &TDataSetModel::modelReset);
  People.Data->Next();
  EXPECT_EQ(detailReset.count(), 1);
  EXPECT_EQ(ColumnTexts(detail, 0), (std::vector<String>{"Bob"}));
  People.Data->Next();
  EXPECT_EQ(detail.rowCount(), 0);
}

TEST_F(DataSetModelTest, ClosingAndLeavingTheDatasetEmptiesTheModel) {
  QSignalSpy reset(&Model, &TDataSetModel::modelReset);
  People.Data->Close();
  EXPECT_EQ(Model.rowCount(), 0);
  EXPECT_EQ(Model.columnCount(), 0);
  People.Data->Open();
  EXPECT_EQ(Model.rowCount(), 3);
  delete People.Data;  // the model's data source lets go of it
  EXPECT_EQ(Model.GetDataSet(), nullptr);
  EXPECT_EQ(Model.rowCount(), 0);
  EXPECT_GE(reset.count(), 3);
}

}  // namespace
}  // namespace qttest
