// Loading and saving the rows of a TWexData through its data packet: which fields are the
// columns either way, how rows become lines (header, quoting, empty texts, index order, the data
// format's settings) and lines become rows through the editing path, where a bad line stops the
// load, emptying the rows and the packet, and that every exit puts back what the bulk frame and
// the format exchange switched.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/data/messages.h"
#include "core/data/wex_data_packet.h"
#include "data_storage.h"
#include "exchange_fixture.h"
#include "invariant_settings.h"
#include "rtl/db/data_source.h"
#include "rtl/db/field.h"
#include "rtl/db/field_defs.h"
#include "rtl/db/fields.h"
#include "rtl/system/datetime.h"
#include "string_lines.h"
#include "testing/event_recorder.h"
#include "testing/expect_throw.h"
#include "testing/recording_exception_handler.h"

namespace {

using namespace rtl;
using namespace wex;
using wextest::FieldNames;
using wextest::Lines;
using wextest::SetLines;
using wextest::TFrameState;
using wextest::TRow;

// Values follow the column order, so tests index a row by it: 2 is Price, 3 is Ripe, 4 is Picked.
// Row 2 brings a comma inside a text, a Null number and False; row 3 brings quotation marks and a
// Null Boolean, so quoting and empty texts are both met when the rows are saved.
wextest::TTable FruitTable() {
  return {{{"ID", ftInteger},
           {"Name", ftString, 20},
           {"Price", ftFloat},
           {"Ripe", ftBoolean},
           {"Picked", ftDate}},
          {{1, "Apple", 1.5, true, EncodeDate(2024, 5, 1)},
           {2, "Pear, green", Null(), false, Null()},
           {3, "\"Kiwi\"", 0.25, Null(), EncodeDate(2024, 6, 30)}}};
}

// "Fruit": ID, Name, Price, Ripe and Picked over three rows, open, under the invariant settings
// ('.' decimals, dates as yyyy-mm-dd).
class LoadSaveTest : public wextest::InvariantSettingsTest {
 protected:
  // The name is set because the dataset's error messages begin with it ("Fruit: ..."). The storage
  // is attached before Open so that the rows are there to be read when the dataset opens.
  LoadSaveTest() : FStorage(FruitTable()) {
    FData.SetName("Fruit");
    FStorage.Attach(FData);
    FData.Open();
  }

  std::vector<String> Packet() const { return Lines(*FData.GetDataPacket()); }
  void SetPacket(const std::vector<String>& Lines) { SetLines(*FData.GetDataPacket(), Lines); }
  // This is the live storage, not a snapshot: a test that compares rows from before and after a
  // load has to copy them first.
  std::vector<TRow>& Rows() { return FStorage.Rows(); }
  // The IDs of the stored rows, in storage order.
  std::vector<Integer> StoredIds() const {
    std::vector<Integer> ids;
    for (const TRow& row : FStorage.Rows()) ids.push_back(row[0].AsInteger());
    return ids;
  }
  // Takes the frame state into During the first time from now on that the dataset asks for a
  // value (Reads) or posts one.
  void Probe(std::optional<TFrameState>& During, bool Reads) {
    // The callback runs on each matching event, and the check of During keeps the first state
    // only. It holds During by reference, so the caller's optional must live as long as events can
    // still reach it.
    wextest::ProbeDataEvents(FData, Reads, [this, &During] {
      if (!During) During = TFrameState::Of(FData);
    });
  }

  // Members are destroyed in reverse order, so FData, declared last, goes first, while the storage
  // and the recorder that its events use still exist.
  wextest::TEventRecorder Events;
  wextest::TDataStorage FStorage;
  wextest::TExchangeData FData{nullptr};
};

// --- Columns

TEST(SaveColumns, AreTheWritableDataFieldsOfTheTypesALineCarries) {
  // The expected list is built from the same table that creates the fields, so a new field type
  // needs just one entry here, with its size and whether a line can carry it.
  const struct {
    TFieldType DataType;
    Integer Size;
    bool Column;
  } cases[] = {
      {ftString, 10, true},     {ftSmallint, 0, true},    {ftInteger, 0, true},
      {ftWord, 0, true},        {ftBoolean, 0, true},     {ftFloat, 0, true},
      {ftCurrency, 0, true},    {ftBCD, 4, true},         {ftDate, 0, true},
      {ftTime, 0, true},        {ftDateTime, 0, true},    {ftBytes, 4, false},
      {ftVarBytes, 4, false},   {ftAutoInc, 0, true},     {ftBlob, 0, false},
      {ftMemo, 0, false},       {ftGraphic, 0, false},    {ftFmtMemo, 0, false},
      {ftParadoxOle, 0, false}, {ftDBaseOle, 0, false},   {ftTypedBinary, 0, false},
      {ftFixedChar, 4, true},   {ftWideString, 10, true}, {ftLargeint, 0, true},
      {ftADT, 0, false},        {ftVariant, 0, true},     {ftGuid, 38, true},
      {ftTimeStamp, 0, true},   {ftFMTBcd, 4, true},      {ftFixedWideChar, 4, true},
      {ftWideMemo, 0, true},    {ftLongWord, 0, true},    {ftShortint, 0, true},
      {ftByte, 0, true},        {ftExtended, 0, true},    {ftSingle, 0, true},
      {ftOraBlob, 0, false},    {ftOraClob, 0, true},     {ftInterface, 0, true},
  };
  // This dataset is never opened and has no storage: the save columns follow from the field
  // objects alone.
  wextest::TExchangeData data(nullptr);
  std::string expected;
  for (const auto& c : cases) {
    // The count is taken before the field is added, so names run from F0. The two byte types
    // become F11 and F12, and the expected list therefore goes from F10 straight to F13.
    const String name = "F" + std::to_string(data.GetFields()->GetCount());
    data.AddDataField(name, c.DataType, c.Size);
    if (c.Column) expected += (expected.empty() ? "" : ",") + name;
  }
  // Both extra fields are ftInteger, a type the table accepts, so their absence from the list can
  // only come from being calculated or read-only.
  data.AddCalcField("Calculated", ftInteger, 0);
  data.AddDataField("Fixed", ftInteger, 0)->SetReadOnly(true);
  TList columns;
  data.GetSaveFieldList(&columns);
  EXPECT_EQ(FieldNames(columns), expected);
  data.GetSaveFieldList(nullptr);  // nothing to fill: no error
}

// The result is positional: entry n is the field that takes text n of a line.
TEST_F(LoadSaveTest, TheHeaderPicksTheLoadColumnsByName) {
  const struct {
    const char* Header;
    const char* Columns;
  } cases[] = {
      {"Name,ID", "Name,ID"},
      {"id,NAME", "ID,Name"},  // names ignore case
      {"X,ID", "nil,ID"},      // a column of no field feeds nothing
      {"Name,Name", "Name"},   // a field is fed by its first column only
      {"ID,X,Name", "ID,nil,Name"},
      {"Price,Ripe,Picked,Name,ID,Extra", "Price,Ripe,Picked,Name,ID"},
      {"\"Na,me\",ID", "nil,ID"},  // header names are read as field texts
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Header);
    SetPacket({c.Header, "1"});
    TList columns;
    FData.GetLoadFieldList(&columns);
    // A nil entry keeps later texts lined up with their fields, as in "ID,X,Name". Columns at the
    // end that feed nothing get no entry, so "Extra" and the second "Name" leave no nil behind.
    EXPECT_EQ(FieldNames(columns), c.Columns);
  }
  // The packet still holds the empty header of the last case. Without a header row that line is
  // not consulted, and every field is a column in field order.
  FData.GetDataPacket()->SetHeaderRow(false);
  TList columns;
  FData.GetLoadFieldList(&columns);
  EXPECT_EQ(FieldNames(columns), "ID,Name,Price,Ripe,Picked");
}

// Run again under a Turkish locale (core/data/CMakeLists.txt), whose case rules pair i with İ.
TEST_F(LoadSaveTest, FieldsDefinitionsAndIndexFieldsAreFoundByNameUnderEveryLocale) {
  EXPECT_EQ(FData.FindField("id"), FData.FieldByName("ID"));
  EXPECT_EQ(FData.GetFieldDefs()->Find("PICKED")->GetName(), "Picked");
  EXPECT_EQ(FData.GetFieldDefs()->IndexOf("pıcked"), -1);  // a dotless i is a letter of its own
  // In storage order the first row has ID 1. Getting 3 shows that the lower-case names were
  // resolved and the index is in force, since a quotation mark sorts ahead of the letters of Apple
  // and Pear.
  FData.SetIndexFieldNames("name;id");
  FData.First();
  EXPECT_EQ(FData.FieldByName("ID")->GetAsInteger(), 3);  // "\"Kiwi\"" first
}

// --- Saving

TEST_F(LoadSaveTest, SavingWritesAHeaderAndOneLinePerRow) {
  // Row 2 stops after its name because all the later texts are empty. Row 3 has the same kind of
  // empty text for Ripe but keeps its place between two commas, because a date follows it. The
  // quotation marks of Kiwi are doubled inside an outer pair.
  FData.SaveDataPacket(false);
  // A False or Null Boolean, a Null date and trailing empty texts leave nothing.
  EXPECT_EQ(Packet(),
            (std::vector<String>{"ID,Name,Price,Ripe,Picked", "1,Apple,1.5,True,2024-05-01",
                                 "2,\"Pear, green\"", "3,\"\"\"Kiwi\"\"\",0.25,,2024-06-30"}));
  EXPECT_EQ(FData.GetRecNo(), 1);
}

TEST_F(LoadSaveTest, SavingWithoutColumnsWritesEmptyLines) {
  // A memo is not a save column, so this dataset has rows but nothing to write for them.
  wextest::TDataStorage storage({{{"Notes", ftMemo}}, {{"one"}, {"two"}}});
  wextest::TExchangeData notes(nullptr);
  storage.Attach(notes);
  notes.Open();
  notes.SaveDataPacket(false);
  // One empty line stands for the header and one for each of the two rows; without the header row,
  // below, two remain.
  EXPECT_EQ(Lines(*notes.GetDataPacket()), (std::vector<String>{"", "", ""}));
  notes.GetDataFormat()->SetHeaderRow(false);
  notes.SaveDataPacket(false);
  EXPECT_EQ(Lines(*notes.GetDataPacket()), (std::vector<String>{"", ""}));
}

TEST_F(LoadSaveTest, SavingFollowsTheIndexOnlyWhenAskedTo) {
  FData.SetIndexFieldNames("Name DESC");
  FData.GetDataFormat()->SetHeaderRow(false);
  FData.SaveDataPacket(true);
  EXPECT_EQ(Packet(), (std::vector<String>{"2,\"Pear, green\"", "1,Apple,1.5,True,2024-05-01",
                                           "3,\"\"\"Kiwi\"\"\",0.25,,2024-06-30"}));
  // The index is set aside for this save and put back afterwards, which is why its name and the
  // current row are checked once the lines are.
  FData.SaveDataPacket(false);
  EXPECT_EQ(Packet()[0], "1,Apple,1.5,True,2024-05-01");
  EXPECT_EQ(FData.GetIndexFieldNames(), "Name DESC");
  EXPECT_EQ(FData.FieldByName("ID")->GetAsInteger(), 2);  // on the first row of the index
}

TEST_F(LoadSaveTest, SavingTakesTheRowsAFilterHides) {
  FData.SetOnFilterRecord([](TDataSet* DataSet, bool& Accept) {
    Accept = DataSet->FieldByName("ID")->GetAsInteger() != 2;
  });
  FData.SetFiltered(true);
  FData.SaveDataPacket(false);
  // The header and all three rows, including ID 2, which the filter rejects.
  EXPECT_EQ(Packet().size(), 4u);
  EXPECT_TRUE(FData.GetFiltered());
  EXPECT_EQ(FData.GetRecordCount(), 3);
}

TEST_F(LoadSaveTest, SavingWritesWithTheDataFormatsSettings) {
  TWexDataFormat& format = *FData.GetDataFormat();
  // With ';' as the delimiter neither "Pear, green" nor "1,5" needs quoting; the same texts would
  // be quoted under a comma.
  format.SetDelimiter(u';');
  format.SetDecimalSeparator(u',');
  // The '/' in the format stands for the date separator, so with '.' set below, 1 May 2024 is
  // written as 01.05.2024.
  format.SetDateFormat("dd/mm/yyyy");
  format.SetDateSeparator(u'.');
  const TFrameState before = TFrameState::Of(FData);
  FData.SaveDataPacket(false);
  EXPECT_EQ(Packet(),
            (std::vector<String>{"ID;Name;Price;Ripe;Picked", "1;Apple;1,5;True;01.05.2024",
                                 "2;Pear, green", "3;\"\"\"Kiwi\"\"\";0,25;;30.06.2024"}));
  const TWexDataPacket& packet = *FData.GetDataPacket();
  // The packet takes over the settings its lines were written with, so a later load, which reads
  // with the packet's own settings, understands them.
  EXPECT_EQ(packet.GetDecimalSeparator(), u',');
  EXPECT_EQ(packet.GetDateFormat(), "dd/mm/yyyy");
  EXPECT_EQ(TFrameState::Of(FData), before);
}

TEST(LoadSaveThreads, TwoThreadsSavingTheirOwnDatasetsKeepTheirOwnSeparators) {
  // Each thread saves its own dataset again and again under a decimal separator of its own.
  const auto saveRepeatedly = [](WideChar Decimal, std::vector<String>& Seen) {
    wextest::TDataStorage storage({{{"Price", ftFloat}}, {{1.5}, {0.25}}});
    wextest::TExchangeData data(nullptr);
    storage.Attach(data);
    data.Open();
    data.GetDataFormat()->SetDecimalSeparator(Decimal);
    // Repeating the save makes it likely that the two threads overlap. A separator leaking from
    // one to the other would show as a differing entry in the results.
    for (int i = 0; i < 200; ++i) {
      data.SaveDataPacket(false);
      Seen.push_back(data.GetDataPacket()->Get(2));
    }
  };
  std::vector<String> comma;
  std::vector<String> point;
  std::thread first([&] { saveRepeatedly(u',', comma); });
  std::thread second([&] { saveRepeatedly(u'.', point); });
  // Each thread fills a vector of its own, and the vectors are read only after both joins, so no
  // lock is needed.
  first.join();
  second.join();
  // Here the decimal comma is also the delimiter, so the number has to be quoted to stay one text.
  EXPECT_EQ(comma, std::vector<String>(200, "\"0,25\""));
  EXPECT_EQ(point, std::vector<String>(200, "0.25"));
}

TEST_F(LoadSaveTest, SavingNeedsADatasetThatCanBeRead) {
  SetPacket({"kept"});
  // Without this event the dataset has no way to read values. The line "kept" shows that the
  // refusal comes before the packet is changed.
  FData.SetOnGetFieldData(nullptr);
  EXPECT_THROW_MSG(FData.SaveDataPacket(false), EDatabaseError,
                   "Fruit: Cannot perform this operation when dataset cannot being readed");
  EXPECT_EQ(Packet(), (std::vector<String>{"kept"}));
}

TEST_F(LoadSaveTest, AFailingSaveLeavesThePacketAndTheUsersSettingsAsTheyWere) {
  SetPacket({"ID", "7"});
  // The packet and the data format get different separators. A save that succeeds copies the
  // format's to the packet, so finding '#' at the end shows that a failed one leaves the packet's
  // settings alone too.
  FData.GetDataPacket()->SetDecimalSeparator(u'#');
  FData.GetDataFormat()->SetDecimalSeparator(u',');
  FData.SetIndexFieldNames("Name");
  // The handler leaves Accept as it was passed in, so the filter is in force without hiding a row.
  FData.SetOnFilterRecord([](TDataSet*, bool&) {});
  FData.SetFiltered(true);
  const TFrameState before = TFrameState::Of(FData);
  std::optional<TFrameState> during;
  Probe(during, true);
  // Four reads succeed and the fifth fails, so the error strikes after reading has begun. It is
  // planned after the index is set, because sorting reads values as well and would use up the
  // count.
  FStorage.FailNext(wextest::seGetFieldData, "unreadable", 4);
  EXPECT_THROW_MSG(FData.SaveDataPacket(false), EDatabaseError, "unreadable");
  ASSERT_TRUE(during);
  EXPECT_EQ(during->Settings.DecimalSeparator, u',');
  EXPECT_EQ(during->Cursor, crHourGlass);
  EXPECT_TRUE(during->ControlsDisabled);
  EXPECT_EQ(during->IndexFieldNames, "");
  EXPECT_FALSE(during->Filtered);
  EXPECT_EQ(TFrameState::Of(FData), before);
  EXPECT_EQ(Packet(), (std::vector<String>{"ID", "7"}));
  EXPECT_EQ(FData.GetDataPacket()->GetDecimalSeparator(), u'#');
}

// --- Loading

TEST_F(LoadSaveTest, LoadingAppendsEachLineThroughTheEditingPath) {
  FStorage.SetRecorder(&Events, false);
  // The header reverses the field order, and the values are posted in the order of the header:
  // Name first, then ID.
  SetPacket({"Name,ID", "Lime,7", "Fig,8"});
  // With True the three stored rows stay, so the new rows are inserted at index 3 and 4.
  FData.LoadDataPacket(true);
  EXPECT_EVENTS(Events,
                {"OnInsertRecord(3)", "OnSetFieldData(3, Name, Lime)", "OnSetFieldData(3, ID, 7)",
                 "OnInsertRecord(4)", "OnSetFieldData(4, Name, Fig)", "OnSetFieldData(4, ID, 8)"});
  EXPECT_EQ(StoredIds(), (std::vector<Integer>{1, 2, 3, 7, 8}));
  EXPECT_EQ(FData.GetRecNo(), 1);
  EXPECT_EQ(Packet().size(), 3u);  // the packet keeps its lines
}

TEST_F(LoadSaveTest, LoadingWithoutAHeaderFeedsTheColumnsInFieldOrder) {
  FData.GetDataPacket()->SetHeaderRow(false);
  SetPacket({"9,Lime,2.5,True,2024-07-01"});
  FData.LoadDataPacket(false);
  ASSERT_EQ(Rows().size(), 1u);
  EXPECT_EQ(Rows()[0], (TRow{9, "Lime", 2.5, true, EncodeDate(2024, 7, 1)}));
}

TEST_F(LoadSaveTest, AShortLineLeavesTheLaterFieldsAsAppendMadeThem) {
  FData.SetOnNewRecord([](TDataSet* DataSet) { DataSet->FieldByName("Price")->SetAsFloat(9.5); });
  // Nothing is read after the last delimiter of a line, so one at the end clears nothing.
  SetPacket({"ID,Name,Price", "8", "9,Lime,", "11,,"});
  // "8" feeds ID alone. In "9,Lime," and "11,," the last delimiter ends the line, so Price gets no
  // text and keeps the 9.5 set by OnNewRecord.
  FData.LoadDataPacket(false);
  ASSERT_EQ(Rows().size(), 3u);
  for (const TRow& row : Rows()) EXPECT_EQ(row[2], Variant(9.5)) << row[0].AsInteger();
  EXPECT_EQ(Rows()[1][1], Variant("Lime"));
  // An empty text before the end is written: a number is cleared by it.
  SetPacket({"ID,Price,Name", "12,,Lime"});
  FData.LoadDataPacket(false);
  // The price is Null here and not 9.5: the empty text between the two commas overwrites what
  // OnNewRecord had set.
  ASSERT_EQ(Rows().size(), 1u);
  EXPECT_EQ(Rows()[0], (TRow{12, "Lime", Null(), Null(), Null()}));
}

TEST_F(LoadSaveTest, EmptyLinesMakeNoRowsAndABlankMakesOne) {
  SetPacket({"Name", "", "Lime", "", " "});
  FData.LoadDataPacket(false);
  ASSERT_EQ(Rows().size(), 2u);
  EXPECT_EQ(Rows()[1][1], Variant(" "));
}

TEST_F(LoadSaveTest, LoadingWithoutAppendDeletesTheRowsFromTheLast) {
  FStorage.SetRecorder(&Events, false);
  SetPacket({"ID", "7"});
  // Deleting from the last row keeps the index of the remaining rows unchanged: 2, 1, 0. The first
  // new row then goes in at 0, so the old rows are gone before any line is loaded.
  FData.LoadDataPacket(false);
  EXPECT_EVENTS(Events, {"OnDeleteRecord(2)", "OnDeleteRecord(1)", "OnDeleteRecord(0)",
                         "OnInsertRecord(0)", "OnSetFieldData(0, ID, 7)"});
}

TEST_F(LoadSaveTest, LoadingReadsWithThePacketsOwnSettings) {
  TWexDataPacket& packet = *FData.GetDataPacket();
  packet.SetDelimiter(u';');
  packet.SetDecimalSeparator(u',');
  packet.SetDateFormat("dd/mm/yyyy");
  packet.SetDateSeparator(u'.');
  FData.GetDataFormat()->SetDecimalSeparator(u'!');  // the data format is not consulted
  SetPacket({"ID;Price;Picked", "4;1,25;31.12.2023"});
  const TFrameState before = TFrameState::Of(FData);
  FData.LoadDataPacket(false);
  ASSERT_EQ(Rows().size(), 1u);
  EXPECT_EQ(Rows()[0][2], Variant(1.25));
  EXPECT_EQ(Rows()[0][4], Variant(EncodeDate(2023, 12, 31)));
  EXPECT_EQ(TFrameState::Of(FData), before);
}

TEST_F(LoadSaveTest, RowsSavedAndLoadedAgainAreTheSame) {
  FData.SaveDataPacket(false);
  // A copy is needed, because the load below empties and refills the storage that Rows() refers
  // to.
  const std::vector<TRow> saved = Rows();
  FData.LoadDataPacket(false);
  ASSERT_EQ(Rows().size(), saved.size());
  for (std::size_t i = 0; i < saved.size(); ++i) {
    SCOPED_TRACE(i);
    for (std::size_t column = 0; column < saved[i].size(); ++column) {
      // A False Boolean is saved as nothing and comes back without a value, which reads as
      // False.
      if (column == 3) {
        // Null is tested first so that the Null Boolean of row 3 is never read as a Boolean. Only
        // a True survives the round trip as a value; the False of row 2 comes back as Null.
        const bool ripe = !VarIsNull(saved[i][3]) && saved[i][3].AsBoolean();
        EXPECT_EQ(Rows()[i][3], ripe ? Variant(true) : Null());
        continue;
      }
      EXPECT_EQ(Rows()[i][column], saved[i][column]) << "column " << column;
    }
  }
}

TEST_F(LoadSaveTest, ABadLineStopsTheLoadAfterReportingItsCause) {
  const struct {
    const char* Name;
    bool HeaderRow;
    std::vector<String> Lines;
    std::function<void()> Plan;
    const char* Cause;
    const char* Error;
    std::vector<Integer> Stored;
  } cases[] = {
      {"a value the field cannot take",
       true,
       {"ID,Name", "4,Fig", "5,Date", "x,Plum", "6,Lime"},
       [] {},
       "HandleException(Fruit, 'x' is not a valid value for field 'ID')",
       "Fruit: Error loading line 3 from DataPacket:\r'x,Plum'",
       {4, 5}},
      {"a post the application refuses",
       true,
       {"ID,Name", "4,Fig", "5,Date"},
       [&] { FStorage.FailNext(wextest::seSetFieldData, "refused", 2); },
       "HandleException(Fruit, refused)",
       "Fruit: Error loading line 2 from DataPacket:\r'5,Date'",
       {4}},
      {"without a header, lines count from 0",
       false,
       {"x"},
       [] {},
       "HandleException(Fruit, 'x' is not a valid value for field 'ID')",
       "Fruit: Error loading line 0 from DataPacket:\r'x'",
       {}},
  };
  // The cases share one dataset. Each load replaces the rows, so what an earlier case stored does
  // not show up in the next one's result.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    wextest::TRecordingExceptionHandler handler(Events);
    FData.GetDataPacket()->SetHeaderRow(c.HeaderRow);
    SetPacket(c.Lines);
    c.Plan();
    EXPECT_THROW_MSG(FData.LoadDataPacket(false), EDatabaseError, c.Error);
    EXPECT_EVENTS(Events, {c.Cause});
    // Lines before the bad one stay stored, the row being filled is dropped, and the lines after
    // it are not read. The dataset must be back in browse state, with no edit pending.
    EXPECT_EQ(StoredIds(), c.Stored);
    EXPECT_EQ(FData.GetState(), dsBrowse);
    EXPECT_EQ(FData.GetRecordCount(), static_cast<Integer>(c.Stored.size()));
  }
}

TEST_F(LoadSaveTest, ALoadErrorQuotesItsLineSafelyAndCarriesItsCause) {
  wextest::TRecordingExceptionHandler handler(Events);
  // Long enough to be cut: the quoted text keeps the first 200 characters, "x," and 198 of the
  // letters, followed by three dots.
  const String longName(1000, 'n');
  const struct {
    const char* Name;
    String Line;
    String Quoted;
  } cases[] = {
      {"control characters are escaped", "x,Pl\x1b[2Jum\r", "x,Pl\\x1B[2Jum\\r"},
      {"a long line is cut", "x," + longName, "x," + String(198, 'n') + "..."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    SetPacket({"ID,Name", c.Line});
    try {
      FData.LoadDataPacket(false);
      ADD_FAILURE() << "no error";
    } catch (const EDatabaseError& E) {
      EXPECT_EQ(E.Message(), "Fruit: Error loading line 1 from DataPacket:\r'" + c.Quoted + "'");
      ASSERT_TRUE(E.InnerException());
      // The inner exception is the original conversion error, so a caller can reach the cause
      // without the application's handler.
      EXPECT_THROW_MSG(std::rethrow_exception(E.InnerException()), EDatabaseError,
                       "'x' is not a valid value for field 'ID'");
    }
  }
}

TEST_F(LoadSaveTest, ARowOfEmptyValuesIsSavedAsARowAndLoadedAgain) {
  Rows().push_back({Null(), Null(), Null(), Null(), Null()});
  // The row was put into the storage behind the dataset's back; closing and opening again makes
  // the dataset take it in.
  FData.Close();
  FData.Open();
  FData.SaveDataPacket(false);
  // A quoted empty text, since a wholly empty line would make no row when it is loaded and the row
  // would be lost.
  EXPECT_EQ(Packet().back(), "\"\"");
  const std::size_t count = Rows().size();
  FData.LoadDataPacket(false);
  EXPECT_EQ(Rows().size(), count);
  EXPECT_EQ(Rows().back(), (TRow{Null(), Null(), Null(), Null(), Null()}));
}

TEST_F(LoadSaveTest, APacketThatFeedsNoFieldLeavesTheRowsInPlace) {
  for (const char* header : {"X,Y", ""}) {
    SCOPED_TRACE(header);
    SetPacket({header, "1,2"});
    // The columns are checked before any row is deleted. Without that order, a load that does not
    // append would empty the dataset and then find nothing to put in.
    EXPECT_THROW_MSG(FData.LoadDataPacket(false), EDatabaseError,
                     "Fruit: There are no proper fields to load into this DataSet");
    EXPECT_EQ(StoredIds(), (std::vector<Integer>{1, 2, 3}));
  }
}

TEST_F(LoadSaveTest, LoadingNeedsADatasetThatCanStoreRows) {
  FData.SetOnInsertRecord(nullptr);
  SetPacket({"ID", "7"});
  EXPECT_THROW_MSG(FData.LoadDataPacket(true), EDatabaseError,
                   "Fruit: Cannot perform this operation when dataset cannot being stored");
  EXPECT_EQ(Rows().size(), 3u);
}

TEST_F(LoadSaveTest, AFailingLoadPutsBackTheUsersSettingsAndTheDatasetsOrder) {
  FData.GetDataPacket()->SetDelimiter(u';');
  FData.GetDataPacket()->SetDecimalSeparator(u',');
  FData.SetIndexFieldNames("Name DESC");
  FData.SetOnFilterRecord([](TDataSet*, bool&) {});
  FData.SetFiltered(true);
  // A separator that neither the packet nor the invariant settings use, so the comparison at the
  // end shows that the user's own value came back and not some default.
  FormatSettings().DecimalSeparator = u'#';
  const TFrameState before = TFrameState::Of(FData);
  std::optional<TFrameState> during;
  Probe(during, false);
  // The first line is good and is read as 1.5 with the packet's comma. The second fails on its
  // price, so the load is left by an error after a row has been stored.
  SetPacket({"ID;Price", "4;1,5", "5;x"});
  wextest::TRecordingExceptionHandler handler(Events);
  EXPECT_THROW(FData.LoadDataPacket(true), EDatabaseError);
  ASSERT_TRUE(during);
  EXPECT_EQ(during->Settings.DecimalSeparator, u',');
  EXPECT_FALSE(during->NullStrictConvert);
  EXPECT_EQ(during->Cursor, crHourGlass);
  EXPECT_TRUE(during->ControlsDisabled);
  EXPECT_EQ(during->IndexFieldNames, "");
  EXPECT_FALSE(during->Filtered);
  EXPECT_EQ(TFrameState::Of(FData), before);
  // The index is rebuilt once the load is over, and the first row of it is current.
  EXPECT_EQ(FData.FieldByName("Name")->GetAsString(), "Pear, green");
  // The three old rows and the one from the good line.
  EXPECT_EQ(FData.GetRecordCount(), 4);
}

TEST_F(LoadSaveTest, AnErrorWhileTheOrderIsPutBackIsNeitherLostNorInTheWay) {
  FData.SetIndexFieldNames("Name");
  FData.SetOnFilterRecord([](TDataSet*, bool&) {});
  FData.SetFiltered(true);
  wextest::TRecordingExceptionHandler handler(Events);
  // The index is sorted again once the rows are in, and the first value it asks for fails.
  SetPacket({"ID", "7"});
  FStorage.FailNext(wextest::seGetFieldData, "unsortable");
  // The load itself succeeded, so this error is the only one and reaches the caller directly; the
  // handler records nothing.
  EXPECT_THROW_MSG(FData.LoadDataPacket(true), EDatabaseError, "unsortable");
  EXPECT_EVENTS(Events, {});
  EXPECT_TRUE(FData.GetFiltered());
  EXPECT_FALSE(FData.ControlsDisabled());
  EXPECT_EQ(Screen()->GetCursor(), crDefault);
  // When the load itself failed, its error reaches the caller and the other goes to the handler.
  FData.SetIndexFieldNames("Name");
  SetPacket({"ID", "x"});
  // Planned after the index is set again, as that sort reads values too. Now both the line and the
  // later sort fail, and the handler gets the cause of the load error before the sorting error.
  FStorage.FailNext(wextest::seGetFieldData, "unsortable");
  EXPECT_THROW_MSG(FData.LoadDataPacket(true), EDatabaseError,
                   "Fruit: Error loading line 1 from DataPacket:\r'x'");
  EXPECT_EVENTS(Events, {"HandleException(Fruit, 'x' is not a valid value for field 'ID')",
                         "HandleException(Fruit, unsortable)"});
  EXPECT_TRUE(FData.GetFiltered());
  EXPECT_FALSE(FData.ControlsDisabled());
}

TEST_F(LoadSaveTest, DataLinksHearOfALoadOnlyWhenItIsOver) {
  wextest::TRecordingDataLink grid(Events, "grid", 3);
  TDataSource source(nullptr);
  source.SetDataSet(&FData);
  grid.SetDataSource(&source);
  // Connecting the grid records events of its own, which must not be counted with those of the
  // load.
  Events.Clear();
  SetPacket({"ID", "7", "8", "9"});
  FData.LoadDataPacket(true);
  // Resuming the controls, then the move to the first row; nothing per row.
  EXPECT_EVENTS(Events, {"grid.DataSetChanged", "grid.DataSetChanged"});
  // The source is declared after the grid and so is destroyed first; the grid lets go of it
  // beforehand.
  grid.SetDataSource(nullptr);
}

// --- Clearing

TEST_F(LoadSaveTest, ClearingDeletesEveryRowFromTheLastThroughTheEditingPath) {
  FStorage.SetRecorder(&Events, false);
  FData.SetOnFilterRecord([](TDataSet*, bool& Accept) { Accept = false; });
  FData.SetFiltered(true);  // the rows the filter hides go too
  // The filter rejects every row, so the dataset looks empty while the storage still holds three.
  // Clearing must go by the stored rows and not by this answer.
  ASSERT_TRUE(FData.IsEmpty());
  FData.ClearDataSet();
  EXPECT_EVENTS(Events, {"OnDeleteRecord(2)", "OnDeleteRecord(1)", "OnDeleteRecord(0)"});
  EXPECT_TRUE(Rows().empty());
  EXPECT_TRUE(FData.GetFiltered());
}

TEST_F(LoadSaveTest, ClearingAnEmptyDatasetDoesNothing) {
  FData.Close();
  Rows().clear();
  FData.Open();
  // Watching begins after the dataset is open again, so any event recorded would come from the
  // clearing.
  Events.WatchDataSet(FData);
  FData.ClearDataSet();
  EXPECT_EVENTS(Events, {});
  EXPECT_EQ(Screen()->GetCursor(), crDefault);
}

TEST_F(LoadSaveTest, ClearingThePacketTakesTheRowsWithItOnlyInTheDesigner) {
  SetPacket({"ID", "1"});
  // Outside the designer only the lines go. At design time, below, the rows go as well, but only
  // while no file name is set.
  FData.ClearDataPacket();
  EXPECT_TRUE(Packet().empty());
  EXPECT_EQ(Rows().size(), 3u);

  FData.SetDesigning(true);
  FData.SetFileName("fruit.csv");
  FData.ClearDataPacket();
  EXPECT_EQ(Rows().size(), 3u);  // a dataset with a file keeps its rows there
  FData.SetFileName("");
  FData.ClearDataPacket();
  EXPECT_TRUE(Rows().empty());
}

}  // namespace
