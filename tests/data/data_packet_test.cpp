// The data packet's lines from streams and files, and the dataset members that own the packet,
// the data format and the data-assign list and say what the packet operations may do.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/data/wex_data.h"
#include "form_text.h"
#include "rtl/classes/memory_stream.h"
#include "rtl/db/db_error.h"
#include "rtl/ui/data_module.h"
#include "string_lines.h"
#include "temp_folder.h"
#include "testing/expect_throw.h"

namespace {

using namespace rtl;
using wex::TWexData;
using wex::TWexDataAssign;
using wex::TWexDataFormat;
using wex::TWexDataPacket;
using wextest::Lines;

void LoadBytes(TWexDataPacket& Packet, std::string_view Bytes) {
  TMemoryStream stream;
  stream.WriteBuffer(Bytes.data(), static_cast<Integer>(Bytes.size()));
  // Writing leaves the position behind the last byte, and a load from there would find nothing to
  // read.
  stream.SetPosition(0);
  Packet.LoadFromStream(stream);
}

TEST(DataPacketLines, LoadingKeepsQuotedLineBreaksInTheirLine) {
  TWexDataPacket packet;
  packet.SetDelimiter(u';');
  // Has to be set before the load, because the quote character decides which line breaks end a
  // line.
  packet.SetQuoteChar(u'\'');
  // This line is missing from the expected result: a load replaces the lines instead of adding to
  // them.
  packet.Add("old");
  // Only the packet's own quote protects a break. The text in single quotes stays one line, while
  // the double quotes are ordinary characters here, so that row falls into two lines.
  LoadBytes(packet, "ID;Notes\r\n1;'first\r\nsecond'\r\n2;\"x\r\ny\"\r\n");
  EXPECT_EQ(Lines(packet),
            (std::vector<String>{"ID;Notes", "1;'first\r\nsecond'", "2;\"x", "y\""}));
}

TEST(DataPacketLines, LoadingDecodesAsTextFilesDo) {
  TWexDataPacket packet;
  // The length is given because the text holds zero bytes, at the first of which a plain literal
  // would end. After the two-byte UTF-16 mark come seven characters, 16 bytes in all; the quoted
  // line feed stays and the last CR LF ends the line.
  LoadBytes(packet, std::string_view("\377\376a\0,\0\"\0\n\0\"\0\r\0\n\0", 16));
  EXPECT_EQ(Lines(packet), (std::vector<String>{"a,\"\n\""}));
}

TEST(DataPacketLines, SavedLinesComeBackFromAFile) {
  wextest::TTempFolder folder;
  const String name = folder.Path("rows.csv");
  TWexDataPacket packet;
  // Includes an empty line and a quoted lone line feed, the two that a careless split or a
  // normalising of line breaks would lose.
  const std::vector<String> lines = {"Name,Notes", "Ann,\"one\r\ntwo\"", "", "Bob,\"\n\""};
  wextest::SetLines(packet, lines);
  packet.SaveToFile(name);
  // CR LF follows every line, the last included, while the line feed inside the quotes is written
  // as it is.
  EXPECT_EQ(wextest::ReadFileBytes(name), "Name,Notes\r\nAnn,\"one\r\ntwo\"\r\n\r\nBob,\"\n\"\r\n");
  TWexDataPacket loaded;
  loaded.LoadFromFile(name);
  // Four lines come back: the final CR LF adds no fifth, and the empty third line is kept.
  EXPECT_EQ(Lines(loaded), lines);
}

// A dataset that opens its protected packet members to the tests.
class TPacketData : public TWexData {
 public:
  explicit TPacketData(TComponent* AOwner) : TWexData(AOwner) {}
  using TWexCustomData::CheckDataReaded;
  using TWexCustomData::CheckDataStored;
};

TEST(DataSetPacket, OwnsItsFormatPacketAndAssignList) {
  TWexData data(nullptr);
  ASSERT_NE(data.GetDataFormat(), nullptr);
  ASSERT_NE(data.GetDataAssign(), nullptr);
  ASSERT_NE(data.GetDataPacket(), nullptr);
  EXPECT_EQ(data.GetDataStorage(), wex::dsStrings);
  // Set on the dataset and read from the packet, so the two cannot disagree about the storage.
  data.SetDataStorage(wex::dsStorage);
  EXPECT_EQ(data.GetDataPacket()->GetDataStorage(), wex::dsStorage);
  EXPECT_FALSE(data.IsDataPacketStored());
  EXPECT_FALSE(data.IsDataAssignStored());
}

// A dataset whose factories make companions of its own: a semicolon format, an assign list
// with a mapping and a packet without header row.
class TSemicolonData : public TWexData {
  RTL_DECLARE_CLASS(TSemicolonData, TWexData)

 public:
  using TWexData::TWexData;

 protected:
  // This factory and the next two start from the inherited one and change a single thing, so each
  // companion keeps everything else the base class gives it.
  std::unique_ptr<TWexDataAssign> CreateDataAssign() override {
    auto assign = TWexData::CreateDataAssign();
    assign->Add("ID=Code");
    return assign;
  }
  std::unique_ptr<TWexDataFormat> CreateDataFormat() override {
    auto format = TWexData::CreateDataFormat();
    format->SetDelimiter(u';');
    return format;
  }
  std::unique_ptr<TWexDataPacket> CreateDataPacket() override {
    auto packet = TWexData::CreateDataPacket();
    packet->SetHeaderRow(false);
    return packet;
  }
};
RTL_IMPLEMENT_CLASS(TSemicolonData)

void ExpectOwnCompanions(TComponent* Component) {
  // Creation by metaclass or form file yields a plain TComponent. The assertion leaves this helper
  // on a wrong class, before the pointer is used.
  auto* data = dynamic_cast<TSemicolonData*>(Component);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(Lines(*data->GetDataAssign()), (std::vector<String>{"ID=Code"}));
  EXPECT_EQ(data->GetDataFormat()->GetDelimiter(), u';');
  EXPECT_FALSE(data->GetDataPacket()->GetHeaderRow());
}

// The virtual factories must be reached on each of three ways of creation. If the base versions
// ran instead, the delimiter would be ',' and the header row true.
TEST(DataSetPacket, ADescendantsFactoriesMakeItsCompanionsHoweverItIsCreated) {
  {
    SCOPED_TRACE("new");
    const auto made = std::make_unique<TSemicolonData>(nullptr);
    ExpectOwnCompanions(made.get());
  }
  {
    SCOPED_TRACE("metaclass");
    TComponent owner(nullptr);
    // The owner frees the component when it goes out of scope, so the result needs no deletion
    // here.
    ExpectOwnCompanions(TSemicolonData::StaticClass()->Create(&owner));
  }
  {
    SCOPED_TRACE("form file");
    // The reader finds the class by the name in the form text, so the registration has to be alive
    // during ReadForm.
    const TClassRegistration registration(TSemicolonData::StaticClass());
    TDataModule read(nullptr);
    wextest::ReadForm(
        "object Module: TDataModule\n"
        "  object Lines: TSemicolonData\n"
        "  end\n"
        "end\n",
        read);
    ASSERT_EQ(read.GetComponentCount(), 1);
    ExpectOwnCompanions(read.GetComponent(0));
  }
}

TEST(DataSetPacket, WritingTheFormatCopiesIt) {
  TWexData data(nullptr);
  TWexDataFormat format;
  format.SetDelimiter(u';');
  data.SetDataFormat(&format);
  // The dataset keeps its own format object and takes over the values, so the caller's may go away
  // afterwards.
  EXPECT_NE(data.GetDataFormat(), &format);
  EXPECT_EQ(data.GetDataFormat()->GetDelimiter(), u';');
  EXPECT_THROW_MSG(data.SetDataFormat(nullptr), EConvertError,
                   "Cannot assign a nil to a TWexDataFormat");
  EXPECT_EQ(data.GetDataFormat()->GetDelimiter(), u';');
}

TEST(DataSetPacket, WritingThePacketCopiesTheLinesInTheirOrder) {
  TWexData data(nullptr);
  TStringList sorted;
  // Set before the lines are added, so "b" and "a" are already held as "a", "b" when the packet
  // copies them.
  sorted.SetSorted(true);
  sorted.Add("b");
  sorted.Add("a");
  data.SetDataPacket(&sorted);
  EXPECT_EQ(Lines(*data.GetDataPacket()), (std::vector<String>{"a", "b"}));
  EXPECT_TRUE(data.IsDataPacketStored());
  // The header of a later load stays the first line.
  data.GetDataPacket()->Clear();
  // Sorting would put "Ann" first. That "Name" stays in front shows that the packet took the lines
  // but not the list's sorting.
  data.GetDataPacket()->Add("Name");
  data.GetDataPacket()->Add("Ann");
  EXPECT_EQ(Lines(*data.GetDataPacket()), (std::vector<String>{"Name", "Ann"}));

  EXPECT_THROW_MSG(data.SetDataPacket(nullptr), EConvertError,
                   "Cannot assign a nil to a TWexDataPacket");
  EXPECT_EQ(Lines(*data.GetDataPacket()), (std::vector<String>{"Name", "Ann"}));
  // Whether the packet is stored depends on its having lines, so clearing it ends that.
  data.GetDataPacket()->Clear();
  EXPECT_FALSE(data.IsDataPacketStored());
}

TEST(DataSetPacket, WritingTheAssignListCopiesIt) {
  TWexData data(nullptr);
  TWexDataAssign assign;
  assign.Add("ID=CustNo");
  data.SetDataAssign(&assign);
  EXPECT_EQ(Lines(*data.GetDataAssign()), (std::vector<String>{"ID=CustNo"}));
  EXPECT_TRUE(data.IsDataAssignStored());
}

// Which of the five data events are assigned, and what the dataset then allows.
struct TEventsCase {
  const char* Name;
  bool Count, Get, Set, Insert, Delete;
  // The expected answers; the fields above them say which handlers to assign.
  bool Readed, Stored;
};

// Reading needs the count and get events, storing needs all five. "AllButCount" has four handlers
// and still allows neither; leaving out set, insert or delete costs only the storing.
const TEventsCase kEventsCases[] = {
    {"None", false, false, false, false, false, false, false},
    {"CountOnly", true, false, false, false, false, false, false},
    {"CountAndGet", true, true, false, false, false, true, false},
    {"AllButCount", false, true, true, true, true, false, false},
    {"AllButDelete", true, true, true, true, false, true, false},
    {"AllButInsert", true, true, true, false, true, true, false},
    {"AllButSet", true, true, false, true, true, true, false},
    {"All", true, true, true, true, true, true, true},
};

TEST(DataSetPacket, ReadableAndStorableFollowTheAssignedEvents) {
  for (const TEventsCase& c : kEventsCases) {
    SCOPED_TRACE(c.Name);
    // A new dataset for each case, so no handler is left over from the one before.
    TPacketData data(nullptr);
    // The name comes back as the "Data1: " prefix of the error messages below.
    data.SetName("Data1");
    // The handlers do nothing, because the dataset is never opened and only their being assigned
    // counts.
    if (c.Count) data.SetOnCountRecords([](TDataSet*, Integer&) {});
    if (c.Get) data.SetOnGetFieldData([](TDataSet*, Integer, TField*, Variant&) {});
    if (c.Set) data.SetOnSetFieldData([](TDataSet*, Integer, TField*, const Variant&) {});
    if (c.Insert) data.SetOnInsertRecord([](TDataSet*, Integer) {});
    if (c.Delete) data.SetOnDeleteRecord([](TDataSet*, Integer) {});
    EXPECT_EQ(data.GetDataReaded(), c.Readed);
    EXPECT_EQ(data.GetDataStored(), c.Stored);
    // The check methods must agree with the getters: they pass where the getter answers true and
    // raise EDatabaseError where it answers false.
    if (c.Readed) {
      EXPECT_NO_THROW(data.CheckDataReaded());
    } else {
      EXPECT_THROW_MSG(data.CheckDataReaded(), EDatabaseError,
                       "Data1: Cannot perform this operation when dataset cannot being readed");
    }
    if (c.Stored) {
      EXPECT_NO_THROW(data.CheckDataStored());
    } else {
      EXPECT_THROW_MSG(data.CheckDataStored(), EDatabaseError,
                       "Data1: Cannot perform this operation when dataset cannot being stored");
    }
  }
}

}  // namespace
