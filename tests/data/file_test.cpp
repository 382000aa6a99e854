// The text files of a TWexData: SaveToFile and LoadFromFile, the encodings a file may come in,
// the backing file named by FileName (read on every open, written back on close when the rows
// changed or the file is missing), what a failed load protects, changing the file, the designer,
// and a save that fails half-way, which leaves the old file as it was.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/data/wex_data_packet.h"
#include "data_storage.h"
#include "exchange_fixture.h"
#include "invariant_settings.h"
#include "rtl/db/field.h"
#include "rtl/system/format_settings.h"
#include "string_lines.h"
#include "temp_folder.h"
#include "testing/event_recorder.h"
#include "testing/expect_throw.h"
#include "testing/recording_exception_handler.h"

namespace {

using namespace rtl;
using namespace wex;
using wextest::ReadFileBytes;
using wextest::TFrameState;
using wextest::TRow;
using wextest::WriteFileBytes;

// Files written by anything else than this system: line feeds only, so a rewrite shows.
constexpr char kLimeAndFig[] = "ID,Name\n7,Lime\n8,Fig\n";

// "Items": ID and Name over three rows ("Item 01" ...), closed, under the invariant settings,
// with a folder of its own for its files.
class FileTest : public wextest::InvariantSettingsTest {
 protected:
  FileTest() : FStorage(wextest::NumberedTable(3)), FName(FFolder.Path("items.csv")) {
    FData.SetName("Items");
    FStorage.Attach(FData);
  }

  std::vector<TRow>& Rows() { return FStorage.Rows(); }
  std::vector<String> Packet() const { return wextest::Lines(*FData.GetDataPacket()); }
  TField* Field(const char* Name) { return FData.FieldByName(Name); }
  void Rename(const char* Name) {
    FData.Edit();
    Field("Name")->SetAsString(Name);
  }

  wextest::TTempFolder FFolder;
  wextest::TEventRecorder Events;
  wextest::TDataStorage FStorage;
  const std::string FName;
  wextest::TExchangeData FData{nullptr};
};

// Limits the size of the files the process writes, as a full disk would, for as long as it
// lives; a write beyond the limit then fails instead of raising SIGXFSZ.
class TFileSizeLimit {
 public:
  explicit TFileSizeLimit(rlim_t Bytes) : FSignal(std::signal(SIGXFSZ, SIG_IGN)) {
    ::getrlimit(RLIMIT_FSIZE, &FSaved);
    rlimit limit = FSaved;
    limit.rlim_cur = Bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~TFileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &FSaved);
    std::signal(SIGXFSZ, FSignal);
  }
  TFileSizeLimit(const TFileSizeLimit&) = delete;
  TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;

 private:
  rlimit FSaved{};
  void (*FSignal)(int);
};

// Text as a UTF-16 file holds it: a byte-order mark, then two bytes per unit.
std::string Utf16Bytes(std::u16string_view Text, bool BigEndian) {
  std::string bytes;
  for (const char16_t unit : u"\uFEFF" + std::u16string(Text)) {
    const char high = static_cast<char>(unit >> 8);
    const char low = static_cast<char>(unit & 0xFF);
    bytes += BigEndian ? std::string{high, low} : std::string{low, high};
  }
  return bytes;
}

// --- Files written and read on demand

TEST_F(FileTest, ASavedFileHoldsUtf8LinesEndingInCrLf) {
  Rows()[1][1] = "Café ✓";
  FData.Open();
  FData.SaveToFile(FName, false);
  EXPECT_EQ(ReadFileBytes(FName), "ID,Name\r\n1,Item 01\r\n2,Café ✓\r\n3,Item 03\r\n");
  // Without a file of its own the dataset keeps the rows in its packet for the form file.
  EXPECT_EQ(Packet().size(), 4u);
  FData.SetFileName(FName);
  FData.SaveToFile(FName, false);
  EXPECT_TRUE(Packet().empty());
}

TEST_F(FileTest, ALoadedFileIsDecodedByItsByteOrderMark) {
  const std::u16string text = u"ID,Name\r\n1,Café\r\n";
  const struct {
    const char* Name;
    std::string Bytes;
  } cases[] = {
      {"UTF-8", "ID,Name\r\n1,Café\r\n"},
      {"UTF-8 with a byte-order mark", "\xEF\xBB\xBFID,Name\r\n1,Café\r\n"},
      {"UTF-16 little-endian", Utf16Bytes(text, false)},
      {"UTF-16 big-endian", Utf16Bytes(text, true)},
      {"line feeds only", "ID,Name\n1,Café"},
      {"bytes that are no UTF-8 read as Windows-1252", "ID,Name\r\n1,Caf\xE9\r\n"},
  };
  FData.Open();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    WriteFileBytes(FName, c.Bytes);
    FData.LoadFromFile(FName, false);
    EXPECT_EQ(Rows(), (std::vector<TRow>{{1, "Café"}}));
  }
}

TEST_F(FileTest, TextsWithDelimitersQuotesAndLineBreaksComeBackFromAFile) {
  const std::vector<String> names = {"a,b", "\"quoted\"", "two\r\nlines", ",lead", "tab\there"};
  Rows().clear();
  for (std::size_t i = 0; i < names.size(); ++i) Rows().push_back({static_cast<int>(i), names[i]});
  const std::vector<TRow> written = Rows();
  FData.Open();
  FData.SaveToFile(FName, false);
  FData.LoadFromFile(FName, false);
  EXPECT_EQ(Rows(), written);
}

TEST_F(FileTest, LoadingReplacesTheRowsOrAppendsToThem) {
  WriteFileBytes(FName, kLimeAndFig);
  FData.Open();
  FData.LoadFromFile(FName, true);
  EXPECT_EQ(Rows().size(), 5u);
  FData.LoadFromFile(FName, false);
  EXPECT_EQ(Rows(), (std::vector<TRow>{{7, "Lime"}, {8, "Fig"}}));
  EXPECT_EQ(FData.GetRecNo(), 1);
}

// A file the caller names must exist; the dataset's own file may not exist yet.
TEST_F(FileTest, AMissingFileNamedByTheCallerIsAnErrorBeforeAnythingChanges) {
  FData.Open();
  const std::vector<TRow> before = Rows();
  wextest::SetLines(*FData.GetDataPacket(), {"ID,Name", "5,Plum"});
  FStorage.SetRecorder(&Events, false);
  const std::string name = FFolder.Path("missing.csv");
  EXPECT_THROW_MSG(FData.LoadFromFile(name, false), EFOpenError,
                   "Cannot open file \"" + name + "\". No such file or directory");
  EXPECT_EVENTS(Events, {});
  EXPECT_EQ(Rows(), before);
  EXPECT_EQ(wextest::Lines(*FData.GetDataPacket()), (std::vector<String>{"ID,Name", "5,Plum"}));
  // Its own file that does not exist yet loads the packet's lines, as on opening.
  FData.SetFileName(name);
  FData.LoadFromFile(String(), false);
  EXPECT_EQ(Rows(), (std::vector<TRow>{{5, "Plum"}}));
}

TEST_F(FileTest, FileErrorsReachTheCaller) {
  FData.Open();
  const std::string name = FFolder.Path("no/such/folder.csv");
  EXPECT_THROW_MSG(FData.SaveToFile(name, false), EFCreateError,
                   "Cannot create file \"" + name + "\". No such file or directory");
}

// --- The backing file

TEST_F(FileTest, OpeningReadsTheBackingFileInPlaceOfTheRows) {
  WriteFileBytes(FName, kLimeAndFig);
  FData.SetFileName(FName);
  Integer countAfterOpen = -1;
  FData.SetAfterOpen([&](TDataSet* DataSet) { countAfterOpen = DataSet->GetRecordCount(); });
  FData.Open();
  EXPECT_EQ(Rows(), (std::vector<TRow>{{7, "Lime"}, {8, "Fig"}}));
  EXPECT_EQ(countAfterOpen, 2);
  EXPECT_TRUE(Packet().empty());
  EXPECT_FALSE(FData.GetDataChanged());
}

TEST_F(FileTest, OpeningWithoutAFileLoadsThePacketFromTheFormFile) {
  FData.SetFileName(FName);
  wextest::SetLines(*FData.GetDataPacket(), {"ID,Name", "5,Plum"});
  FData.Open();
  EXPECT_EQ(Rows(), (std::vector<TRow>{{5, "Plum"}}));
  EXPECT_TRUE(Packet().empty());
}

TEST_F(FileTest, ClosingWritesTheFileBackOnlyWhenTheRowsChangedOrItIsMissing) {
  const struct {
    const char* Name;
    std::function<void()> Change;
    const char* Bytes;
  } cases[] = {
      {"rows unchanged", [] {}, kLimeAndFig},
      {"a posted edit",
       [&] {
         Rename("Lemon");
         FData.Post();
       },
       "ID,Name\r\n7,Lemon\r\n8,Fig\r\n"},
      {"a delete", [&] { FData.Delete(); }, "ID,Name\r\n8,Fig\r\n"},
      {"an edit not posted", [&] { Rename("Lemon"); }, kLimeAndFig},
      {"the file gone", [&] { std::filesystem::remove(FName); }, "ID,Name\r\n7,Lime\r\n8,Fig\r\n"},
  };
  FData.SetFileName(FName);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    WriteFileBytes(FName, kLimeAndFig);
    FData.Open();
    c.Change();
    FData.Close();
    EXPECT_EQ(ReadFileBytes(FName), c.Bytes);
    EXPECT_FALSE(FData.GetDataChanged());
  }
  EXPECT_EQ(FStorage.Value(0, "Name"), Variant("Lime"));  // the edit not posted was dropped
}

TEST_F(FileTest, DestroyingAnOpenDatasetWritesItsChangedRowsInRecordOrder) {
  WriteFileBytes(FName, kLimeAndFig);
  auto data = std::make_unique<TWexData>(nullptr);
  FStorage.Attach(*data);
  data->SetFileName(FName);
  data->SetIndexFieldNames("Name");
  data->Open();
  data->Delete();  // Fig, the first by name
  data.reset();
  EXPECT_EQ(ReadFileBytes(FName), "ID,Name\r\n7,Lime\r\n");
}

TEST_F(FileTest, AFailedLoadOnOpenIsReportedAndTheFileIsNotOverwritten) {
  const char bytes[] = "ID,Name\n7,Lime\nx,Fig\n9,Kiwi\n";
  WriteFileBytes(FName, bytes);
  FData.SetFileName(FName);
  wextest::TRecordingExceptionHandler handler(Events);
  FData.Open();
  EXPECT_EVENTS(Events, {"HandleException(Items, 'x' is not a valid value for field 'ID')",
                         "HandleException(Items, Items: Error loading line 2 from "
                         "DataPacket:\r'x,Fig')"});
  EXPECT_TRUE(FData.GetActive());
  EXPECT_EQ(Rows(), (std::vector<TRow>{{7, "Lime"}}));
  FData.SaveToFile("", false);
  FData.SaveToFile(FName, false);
  EXPECT_EQ(ReadFileBytes(FName), bytes);
  // Under another name the rows can be kept.
  FData.SaveToFile(FFolder.Path("rescued.csv"), false);
  EXPECT_EQ(ReadFileBytes(FFolder.Path("rescued.csv")), "ID,Name\r\n7,Lime\r\n");
  FData.Close();
  EXPECT_EQ(ReadFileBytes(FName), bytes);
  EXPECT_EVENTS(Events, {});
}

TEST_F(FileTest, ChangingTheFileOfAnOpenDatasetWritesChangedRowsToTheOldOne) {
  WriteFileBytes(FName, kLimeAndFig);
  const std::string other = FFolder.Path("other.csv");
  FData.SetFileName(FName);
  FData.Open();
  FData.SetFileName(other);  // unchanged rows: the dataset stays open
  EXPECT_TRUE(FData.GetActive());
  EXPECT_TRUE(FData.GetDataFormat()->GetFileNameStored());
  FData.SetFileName(FName);
  Rename("Lemon");
  FData.Post();
  FData.SetFileName(other);
  EXPECT_FALSE(FData.GetActive());
  EXPECT_EQ(ReadFileBytes(FName), "ID,Name\r\n7,Lemon\r\n8,Fig\r\n");
  EXPECT_FALSE(std::filesystem::exists(other));
  EXPECT_EQ(FData.GetFileName(), other);
  FData.SetFileName("");
  EXPECT_FALSE(FData.GetDataFormat()->GetFileNameStored());
}

TEST_F(FileTest, TheDataFormatShapesTheFile) {
  wextest::TDataStorage storage({{{"ID", ftInteger}, {"Price", ftFloat}}, {{1, 2.5}, {2, 0.125}}});
  wextest::TExchangeData prices(nullptr);
  storage.Attach(prices);
  TWexDataFormat& format = *prices.GetDataFormat();
  format.SetDelimiter(u';');
  format.SetDecimalSeparator(u',');
  format.SetHeaderRow(false);
  prices.Open();
  const TFrameState before = TFrameState::Of(prices);
  prices.SaveToFile(FName, false);
  EXPECT_EQ(ReadFileBytes(FName), "1;2,5\r\n2;0,125\r\n");
  prices.LoadFromFile(FName, false);
  EXPECT_EQ(storage.Rows(), (std::vector<TRow>{{1, 2.5}, {2, 0.125}}));
  EXPECT_EQ(TFrameState::Of(prices), before);
}

TEST_F(FileTest, WhileAFileIsReadNeitherAnotherReadNorASaveHappens) {
  WriteFileBytes(FName, kLimeAndFig);
  const std::string other = FFolder.Path("other.csv");
  FData.SetOnInsertRecord([&, insert = FData.GetOnInsertRecord()](TDataSet* D, Integer Index) {
    FData.SaveToFile(other, false);
    FData.LoadFromFile(other, false);
    insert(D, Index);
  });
  FData.Open();
  FData.LoadFromFile(FName, false);
  EXPECT_EQ(Rows(), (std::vector<TRow>{{7, "Lime"}, {8, "Fig"}}));
  EXPECT_FALSE(std::filesystem::exists(other));
}

TEST_F(FileTest, InTheDesignerTheFileFillsThePacketAndIsNeverWritten) {
  WriteFileBytes(FName, kLimeAndFig);
  FData.SetDesigning(true);
  FData.SetFileName(FName);
  FData.Open();
  EXPECT_EQ(Rows().size(), 2u);
  EXPECT_EQ(Packet().size(), 3u);  // the form file keeps the rows
  Rename("Lemon");
  FData.Post();
  FData.Close();
  EXPECT_EQ(ReadFileBytes(FName), kLimeAndFig);

  // A dataset that cannot store rows does not take them from the file in the designer.
  FData.SetOnDeleteRecord(nullptr);
  FStorage.SetRecorder(&Events, false);
  FData.Open();
  EXPECT_EVENTS(Events, {"OnCountRecords(2)"});
}

// --- A save that fails half-way

TEST_F(FileTest, ASaveThatFailsHalfWayLeavesTheOldFileAsItWas) {
  const std::string message = "Cannot write file \"" + FName + "\". File too large";
  const struct {
    const char* Name;
    std::function<void()> Save;
    std::vector<std::string> Reported;
  } cases[] = {
      {"SaveToFile",
       [&] { EXPECT_THROW_MSG(FData.SaveToFile(FName, false), EWriteError, message); },
       {}},
      {"closing", [&] { FData.Close(); }, {"HandleException(Items, " + message + ")"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Rows() = wextest::NumberedTable(200).Rows;
    WriteFileBytes(FName, kLimeAndFig);
    FData.Open();
    FData.SetFileName(FName);  // the rows of the open dataset stay; they are not the file's
    Rename("Changed");
    FData.Post();
    wextest::TRecordingExceptionHandler handler(Events);
    {
      TFileSizeLimit fullDisk(64);
      c.Save();
    }
    EXPECT_EQ(Events.Entries(), c.Reported);
    Events.Clear();
    EXPECT_EQ(ReadFileBytes(FName), kLimeAndFig);
    EXPECT_EQ(FFolder.Entries(), "items.csv");  // no half-written file is left beside it
    FData.SetFileName("");
    FData.Close();
  }
}

}  // namespace
