// Assigning rows from another dataset to a TWexData: how fields are paired (by name, or as the
// DataAssign list maps them), rows appended through the editing path or captured as packet
// lines, what is refused before anything changes, a record that fails, and that every exit puts
// back the settings, the cursor, both datasets' controls, the index and the filter.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/data/wex_data_packet.h"
#include "data_storage.h"
#include "exchange_fixture.h"
#include "invariant_settings.h"
#include "rtl/db/data_source.h"
#include "rtl/db/field.h"
#include "rtl/db/field_defs.h"
#include "string_lines.h"
#include "temp_folder.h"
#include "testing/event_recorder.h"
#include "testing/expect_throw.h"
#include "testing/memory_dataset.h"
#include "testing/recording_exception_handler.h"

namespace {

using namespace rtl;
using namespace wex;
using wextest::FieldNames;
using wextest::Lines;
using wextest::SetLines;
using wextest::TFrameState;
using wextest::TRow;

// "People" (ID, Name, Notes over two rows) takes rows from "Customers" (CustNo, Name, Notes over
// three rows, a memory dataset), both open, under the invariant settings.
class AssignTest : public wextest::InvariantSettingsTest {
 protected:
  AssignTest()
      : FStorage({{{"ID", ftInteger}, {"Name", ftString, 20}, {"Notes", ftString, 30}},
                  {{1, "Dee", "first"}, {2, "Eve", Null()}}}) {
    FData.SetName("People");
    FStorage.Attach(FData);
    FData.Open();
    FSource.SetName("Customers");
    FSource.GetFieldDefs()->Add("CustNo", ftInteger);
    FSource.GetFieldDefs()->Add("Name", ftString, 20);
    FSource.GetFieldDefs()->Add("Notes", ftString, 30);
    FSource.SetRows({{101, "Ann", "likes figs"}, {102, "Bob", Null()}, {103, "Cy", "new"}});
    FSource.Open();
  }

  TWexDataAssign& Assign() { return *FData.GetDataAssign(); }
  std::vector<TRow>& Rows() { return FStorage.Rows(); }
  std::vector<String> Packet() const { return Lines(*FData.GetDataPacket()); }
  // Takes the frame state, and whether the source's controls are suspended, the first time
  // from now on that the dataset posts a value.
  void ProbeWrites(std::optional<TFrameState>& During, std::optional<bool>& SourceDisabled) {
    wextest::ProbeDataEvents(FData, false, [&] {
      if (!During) During = TFrameState::Of(FData);
      if (!SourceDisabled) SourceDisabled = FSource.ControlsDisabled();
    });
  }

  wextest::TEventRecorder Events;
  wextest::TDataStorage FStorage;
  wextest::TExchangeData FData{nullptr};
  wextest::TMemoryDataSet FSource{nullptr};
};

TEST_F(AssignTest, FieldsArePairedByNameOrAsTheDataAssignListSays) {
  const struct {
    std::vector<String> Assign;
    const char* Targets;
    const char* Sources;
  } cases[] = {
      {{}, "Name,Notes", "Name,Notes"},  // ID has no source field of its name
      {{"ID=CustNo"}, "ID,Name,Notes", "CustNo,Name,Notes"},
      {{"ID=CustNo", "Notes="}, "ID,Name", "CustNo,Name"},  // an empty name keeps a field out
      {{"name=Notes"}, "Name,Notes", "Notes,Notes"},        // names ignore case
      {{"ID=Missing"}, "Name,Notes", "Name,Notes"},
      {{"Other=CustNo"}, "Name,Notes", "Name,Notes"},  // a line of no field changes nothing
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Targets + std::string(" from ") + c.Sources);
    SetLines(Assign(), c.Assign);
    TList targets;
    TList sources;
    sources.Add(nullptr);  // whatever the list held goes
    FData.GetAssignFieldList(&FSource, &targets, &sources);
    EXPECT_EQ(FieldNames(targets), c.Targets);
    EXPECT_EQ(FieldNames(sources), c.Sources);
  }
  TList list;
  FData.GetAssignFieldList(nullptr, &list, &list);
  EXPECT_EQ(list.GetCount(), 0);
}

// --- Into the rows

TEST_F(AssignTest, LoadingFromADatasetAppendsItsRowsThroughTheEditingPath) {
  Assign().Add("ID=CustNo");
  FStorage.SetRecorder(&Events, false);
  FData.LoadFromDataSet(&FSource, true);
  EXPECT_EVENTS(
      Events, {"OnInsertRecord(2)", "OnSetFieldData(2, ID, 101)", "OnSetFieldData(2, Name, Ann)",
               "OnSetFieldData(2, Notes, likes figs)", "OnInsertRecord(3)",
               "OnSetFieldData(3, ID, 102)", "OnSetFieldData(3, Name, Bob)",
               "OnSetFieldData(3, Notes, Null)", "OnInsertRecord(4)", "OnSetFieldData(4, ID, 103)",
               "OnSetFieldData(4, Name, Cy)", "OnSetFieldData(4, Notes, new)"});
  EXPECT_EQ(Rows().size(), 5u);
  EXPECT_EQ(FData.GetRecNo(), 1);
  // Without a file, the packet holds the rows for the form file.
  EXPECT_EQ(Packet(), (std::vector<String>{"ID,Name,Notes", "1,Dee,first", "2,Eve",
                                           "101,Ann,likes figs", "102,Bob", "103,Cy,new"}));
}

TEST_F(AssignTest, LoadingFromADatasetWithoutAppendReplacesTheRows) {
  Assign().Add("ID=CustNo");
  // A dataset with a file leaves its packet alone; the file is written when the name is
  // dropped below (the rows changed), so it lives in a folder of the test's own.
  wextest::TTempFolder folder;
  FData.SetFileName(folder.Path("people.csv"));
  FData.LoadFromDataSet(&FSource, false);
  EXPECT_EQ(Rows(), (std::vector<TRow>{
                        {101, "Ann", "likes figs"}, {102, "Bob", Null()}, {103, "Cy", "new"}}));
  EXPECT_TRUE(Packet().empty());
  EXPECT_TRUE(FSource.GetEof());
  FData.SetFileName("");
}

TEST_F(AssignTest, NoDatasetAndTheDatasetItselfAreNoSource) {
  FStorage.SetRecorder(&Events, false);
  FData.AssignDataSet(&FData, false);
  FData.AssignDataSet(nullptr, false);
  FData.AssignDataPacket(nullptr);
  EXPECT_EVENTS(Events, {});
  EXPECT_EQ(Rows().size(), 2u);
}

TEST_F(AssignTest, ASourceThatFeedsNoFieldIsRefusedBeforeAnythingChanges) {
  SetLines(Assign(), {"Name=", "Notes="});
  SetLines(*FData.GetDataPacket(), {"kept"});
  FStorage.SetRecorder(&Events, false);
  const char* message = "People: There are no proper fields to assign from DataSet 'Customers'";
  EXPECT_THROW_MSG(FData.LoadFromDataSet(&FSource, false), EDatabaseError, message);
  EXPECT_THROW_MSG(FData.SaveToDataPacket(&FSource), EDatabaseError, message);
  EXPECT_EVENTS(Events, {});
  EXPECT_EQ(Packet(), (std::vector<String>{"kept"}));
  FSource.SetName("");
  EXPECT_THROW_MSG(FData.SaveToDataPacket(&FSource), EDatabaseError,
                   "People: There are no proper fields to assign from DataSet ''");
}

TEST_F(AssignTest, AClosedSourceIsRefusedBeforeAnythingChanges) {
  FSource.Close();
  SetLines(*FData.GetDataPacket(), {"kept"});
  const char* message = "Customers: Cannot perform this operation on a closed dataset";
  EXPECT_THROW_MSG(FData.LoadFromDataSet(&FSource, false), EDatabaseError, message);
  EXPECT_THROW_MSG(FData.SaveToDataPacket(&FSource), EDatabaseError, message);
  EXPECT_EQ(Rows().size(), 2u);
  EXPECT_EQ(Packet(), (std::vector<String>{"kept"}));
}

TEST_F(AssignTest, AssigningNeedsADatasetThatCanStoreRows) {
  FData.SetOnSetFieldData(nullptr);
  EXPECT_THROW_MSG(FData.LoadFromDataSet(&FSource, false), EDatabaseError,
                   "People: Cannot perform this operation when dataset cannot being stored");
  EXPECT_EQ(Rows().size(), 2u);
}

TEST_F(AssignTest, AFailingRecordStopsTheAssignmentAfterReportingItsCause) {
  Assign().Add("ID=CustNo");
  FData.SetIndexFieldNames("Name DESC");
  FData.SetOnFilterRecord([](TDataSet*, bool&) {});
  FData.SetFiltered(true);
  FormatSettings().DecimalSeparator = u'#';
  const TFrameState before = TFrameState::Of(FData);
  std::optional<TFrameState> during;
  std::optional<bool> sourceDisabled;
  ProbeWrites(during, sourceDisabled);
  FStorage.FailNext(wextest::seSetFieldData, "refused", 3);
  wextest::TRecordingExceptionHandler handler(Events);
  EXPECT_THROW_MSG(FData.LoadFromDataSet(&FSource, true), EDatabaseError,
                   "People: Error loading record #2 from DataSet 'Customers'");
  EXPECT_EVENTS(Events, {"HandleException(People, refused)"});
  EXPECT_EQ(Rows().size(), 3u);  // the record before stays
  EXPECT_EQ(FData.GetState(), dsBrowse);
  ASSERT_TRUE(during);
  EXPECT_FALSE(during->NullStrictConvert);
  EXPECT_EQ(during->Cursor, crHourGlass);
  EXPECT_TRUE(during->ControlsDisabled);
  EXPECT_TRUE(*sourceDisabled);
  EXPECT_EQ(during->IndexFieldNames, "");
  EXPECT_FALSE(during->Filtered);
  EXPECT_EQ(TFrameState::Of(FData), before);
  EXPECT_FALSE(FSource.ControlsDisabled());
}

// --- Into the packet

TEST_F(AssignTest, SavingToThePacketCapturesTheSourceRowsAsLines) {
  wextest::TEventRecorder sourceEvents;
  wextest::TRecordingDataLink grid(sourceEvents, "grid", 2);
  TDataSource gridSource(nullptr);
  gridSource.SetDataSet(&FSource);
  grid.SetDataSource(&gridSource);
  sourceEvents.Clear();
  Assign().Add("ID=CustNo");
  FData.GetDataFormat()->SetDelimiter(u';');
  FStorage.SetRecorder(&Events, false);
  FData.SaveToDataPacket(&FSource);
  // The header names this dataset's fields, so that the lines load back into it.
  EXPECT_EQ(Packet(),
            (std::vector<String>{"ID;Name;Notes", "101;Ann;likes figs", "102;Bob", "103;Cy;new"}));
  EXPECT_EVENTS(Events, {});  // this dataset's rows are not touched
  EXPECT_TRUE(FSource.GetEof());
  EXPECT_EVENTS(sourceEvents, {"grid.DataSetChanged"});  // its controls show its rows again
  grid.SetDataSource(nullptr);
}

TEST_F(AssignTest, SavingToThePacketNeedsNoOpenDataset) {
  wextest::TExchangeData closed(nullptr);
  closed.AddDataField("Name", ftString, 20);
  closed.GetDataFormat()->SetHeaderRow(false);
  closed.SaveToDataPacket(&FSource);
  EXPECT_EQ(Lines(*closed.GetDataPacket()), (std::vector<String>{"Ann", "Bob", "Cy"}));
}

TEST_F(AssignTest, ACaptureThatFailsKeepsThePacketAndPutsBackTheSettings) {
  SetLines(*FData.GetDataPacket(), {"ID", "1"});
  FData.GetDataPacket()->SetDelimiter(u'|');
  FData.GetDataFormat()->SetDecimalSeparator(u',');
  std::optional<TFrameState> during;
  bool sourceDisabled = false;
  FSource.FieldByName("Name")->SetOnGetText([&](TField* Sender, String&, bool) {
    during = TFrameState::Of(FData);
    sourceDisabled = FSource.ControlsDisabled();
    if (Sender->GetAsString() == "Bob") throw EDatabaseError("unreadable");
  });
  const TFrameState before = TFrameState::Of(FData);
  EXPECT_THROW_MSG(FData.SaveToDataPacket(&FSource), EDatabaseError, "unreadable");
  ASSERT_TRUE(during);
  EXPECT_EQ(during->Settings.DecimalSeparator, u',');
  EXPECT_FALSE(during->NullStrictConvert);
  EXPECT_EQ(during->Cursor, crHourGlass);
  EXPECT_TRUE(sourceDisabled);
  EXPECT_EQ(TFrameState::Of(FData), before);
  EXPECT_FALSE(FSource.ControlsDisabled());
  EXPECT_EQ(Packet(), (std::vector<String>{"ID", "1"}));
  EXPECT_EQ(FData.GetDataPacket()->GetDelimiter(), u'|');
}

}  // namespace
