// The data packet in the form file: its lines as "Strings" or as the "Storage" block, which of
// them is written and when, and how each is read back, whatever DataStorage says.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/data/wex_data.h"
#include "form_text.h"
#include "rtl/classes/filer.h"
#include "rtl/classes/memory_stream.h"
#include "string_lines.h"
#include "testing/expect_throw.h"

namespace {

using namespace rtl;
using wex::dsStorage;
using wex::dsStrings;
using wex::TWexData;
using wex::TWexDataPacket;
using wextest::Lines;
using wextest::ReadForm;
using wextest::SetLines;
using wextest::WriteForm;

// Copies the whole stream from its start, wherever its position stands. The explicit size keeps
// the zero bytes of the binary length, which would end a plain C string.
String Bytes(TMemoryStream& Stream) {
  return String(static_cast<const char*>(Stream.GetMemory()),
                static_cast<std::size_t>(Stream.GetSize()));
}

// --- The defined properties as the packet declares them, seen through a filer that records them.

class TRecordingFiler : public TFiler {
 public:
  struct TDefined {
    String Name;
    bool Binary;
    bool HasData;
  };

  explicit TRecordingFiler(TPersistent* Ancestor = nullptr) { FAncestor = Ancestor; }

  void DefineProperty(const String& Name, const TReaderProc&, const TWriterProc&,
                      bool HasData) override {
    Defined.push_back({Name, false, HasData});
  }
  // Keeps both callbacks so that a test can run them on a stream of its own, whatever HasData
  // says. A second binary property would replace those of the first.
  void DefineBinaryProperty(const String& Name, const TStreamProc& ReadData,
                            const TStreamProc& WriteData, bool HasData) override {
    Defined.push_back({Name, true, HasData});
    ReadBlock = ReadData;
    WriteBlock = WriteData;
  }

  std::vector<TDefined> Defined;
  TStreamProc ReadBlock;
  TStreamProc WriteBlock;
};

class TFiledPacket : public TWexDataPacket {
 public:
  using TWexDataPacket::DefineProperties;
};

// A packet with a filer that has asked it for its defined properties.
class PacketBlock : public ::testing::Test {
 protected:
  // Each call builds a fresh filer, so Defined starts empty; the reference from an earlier call is
  // dead after it.
  TRecordingFiler& Define(TPersistent* Ancestor = nullptr) {
    FFiler.emplace(Ancestor);
    FPacket.DefineProperties(&*FFiler);
    return *FFiler;
  }
  // Runs the write callback directly, so the block comes out even while DataStorage is dsStrings
  // and HasData is false.
  String WriteBlock() {
    TMemoryStream stream;
    Define().WriteBlock(stream);
    return Bytes(stream);
  }
  void ReadBlock(std::string_view Block) {
    TMemoryStream stream;
    stream.WriteBuffer(Block.data(), static_cast<Integer>(Block.size()));
    // Writing leaves the position behind the last byte; without going back there would be nothing
    // to read.
    stream.SetPosition(0);
    Define().ReadBlock(stream);
  }

  TFiledPacket FPacket;
  std::optional<TRecordingFiler> FFiler;
};

TEST_F(PacketBlock, DefinesStringsThenStorageWithDataForTheChosenStorage) {
  struct TCase {
    const char* Name;
    wex::TWexDataStorage Storage;
    std::vector<String> Lines;
    bool StringsHasData, StorageHasData;
  };
  const TCase cases[] = {
      {"EmptyStrings", dsStrings, {}, false, false},
      {"EmptyStorage", dsStorage, {}, false, false},
      {"LinesAsStrings", dsStrings, {"a"}, true, false},
      {"LinesAsStorage", dsStorage, {"a"}, false, true},
      {"AnEmptyLineIsALine", dsStorage, {""}, false, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    FPacket.SetDataStorage(c.Storage);
    SetLines(FPacket, c.Lines);
    const auto& defined = Define().Defined;
    ASSERT_EQ(defined.size(), 2u);
    EXPECT_EQ(defined[0].Name, "Strings");
    EXPECT_FALSE(defined[0].Binary);
    EXPECT_EQ(defined[0].HasData, c.StringsHasData);
    EXPECT_EQ(defined[1].Name, "Storage");
    EXPECT_TRUE(defined[1].Binary);
    EXPECT_EQ(defined[1].HasData, c.StorageHasData);
  }
}

TEST_F(PacketBlock, AgainstAnAncestorOnlyOtherLinesAreWritten) {
  SetLines(FPacket, {"a", "b"});
  TStringList same;
  SetLines(same, {"a", "b"});
  EXPECT_FALSE(Define(&same).Defined[0].HasData);
  TStringList other;
  SetLines(other, {"a"});
  EXPECT_TRUE(Define(&other).Defined[0].HasData);
  // An ancestor without lines against an empty packet: nothing differs.
  TStringList empty;
  FPacket.Clear();
  EXPECT_FALSE(Define(&empty).Defined[0].HasData);
  // An empty packet differs from an ancestor with lines, so it has data although it holds no line.
  EXPECT_TRUE(Define(&other).Defined[0].HasData);
  // An ancestor that is no string list counts as different: the packet is still empty here and
  // would have no data without an ancestor.
  wex::TWexDataFormat notAList;
  EXPECT_TRUE(Define(&notAList).Defined[0].HasData);
}

TEST_F(PacketBlock, StorageHoldsTheLengthThenTheLines) {
  SetLines(FPacket, {"a", "b"});
  // The length takes four bytes, low byte first, and does not count itself: two letters with a CR
  // LF each make 6, the block 10.
  EXPECT_EQ(WriteBlock(), String("\x06\0\0\0a\r\nb\r\n", 10));
  SetLines(FPacket, {"Grüße"});
  // The length counts UTF-8 bytes, not characters: five letters, two of them two bytes long, make
  // 7, and CR LF makes 9.
  EXPECT_EQ(WriteBlock(), String("\x09\0\0\0Grüße\r\n", 13));
}

TEST_F(PacketBlock, StorageReadsBackTheLines) {
  // The second line holds a CR LF inside quotes and must come back as one line; the empty third
  // line must survive too.
  SetLines(FPacket, {"ID,Notes", "1,\"two\r\nlines\"", "", "2"});
  const String block = WriteBlock();
  FPacket.Clear();
  ReadBlock(block);
  EXPECT_EQ(Lines(FPacket), (std::vector<String>{"ID,Notes", "1,\"two\r\nlines\"", "", "2"}));
}

TEST_F(PacketBlock, StorageWithoutLinesLeavesTheLines) {
  SetLines(FPacket, {"kept"});
  ReadBlock(std::string_view("\0\0\0\0", 4));
  EXPECT_EQ(Lines(FPacket), (std::vector<String>{"kept"}));
}

// A block's length must be the number of bytes that follow it: nothing is loaded or dropped on
// a guess.
TEST_F(PacketBlock, StorageWhoseLengthDisagreesWithItsBytesIsRefused) {
  const struct {
    std::string_view Block;
    const char* Message;
  } cases[] = {
      {std::string_view("\x07\0\0\0a\r\nb\r\n", 10),
       "Data packet block of 7 bytes is longer than the 6 bytes that follow"},
      {std::string_view("\xFF\xFF\xFF\x7F", 4),
       "Data packet block of 2147483647 bytes is longer than the 0 bytes that follow"},
      {std::string_view("\x03\0\0\0a\r\nb\r\n", 10),
       "Data packet block of 3 bytes is shorter than the 6 bytes that follow"},
      {std::string_view("\0\0\0\0a\r\n", 7),
       "Data packet block of 0 bytes is shorter than the 3 bytes that follow"},
      {std::string_view("\377\377\377\377a\r\n", 7), "Data packet block length -1 is negative"},
      {std::string_view("\0\0\0\x80", 4), "Data packet block length -2147483648 is negative"},
      {std::string_view("\x06\0", 2), "Stream read error"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Message);
    SetLines(FPacket, {"kept"});
    EXPECT_THROW_MSG(ReadBlock(c.Block), EReadError, c.Message);
    EXPECT_EQ(Lines(FPacket), (std::vector<String>{"kept"}));
  }
}

// --- Through the form file

bool Holds(const String& Text, std::string_view Part) { return Text.find(Part) != String::npos; }

class PacketFormFile : public ::testing::Test {
 protected:
  PacketFormFile() : FData(nullptr) { FData.SetName("Data1"); }

  TWexData FData;
};

TEST_F(PacketFormFile, EmptyPacketWritesNothingOfIt) {
  // A changed delimiter alone does not bring the packet into the form; the next test finds it
  // there once there are lines.
  FData.GetDataPacket()->SetDelimiter(u';');
  const String form = WriteForm(FData);
  EXPECT_FALSE(Holds(form, "DataPacket")) << form;
}

TEST_F(PacketFormFile, EitherFormReadsWhateverDataStorageSays) {
  // The second line breaks inside single quotes. In the block, where CR LF ends a line, only the
  // quote character tells that this break belongs to the line.
  const std::vector<String> lines = {"Name;Notes", "Ann;'one\r\ntwo'", "", "'it''s'"};
  for (auto written : {dsStrings, dsStorage}) {
    for (auto reading : {dsStrings, dsStorage}) {
      SCOPED_TRACE(testing::Message()
                   << "written " << int(written) << ", reading " << int(reading));
      FData.SetDataStorage(written);
      FData.GetDataPacket()->SetDelimiter(u';');
      FData.GetDataPacket()->SetQuoteChar(u'\'');
      SetLines(*FData.GetDataPacket(), lines);
      const String form = WriteForm(FData);
      EXPECT_EQ(Holds(form, "DataPacket.Strings"), written == dsStrings) << form;
      EXPECT_EQ(Holds(form, "DataPacket.Storage"), written == dsStorage) << form;
      EXPECT_TRUE(Holds(form, "DataPacket.Delimiter")) << form;

      TWexData read(nullptr);
      read.SetDataStorage(reading);
      ReadForm(form, read);
      EXPECT_EQ(Lines(*read.GetDataPacket()), lines);
      EXPECT_EQ(read.GetDataPacket()->GetDelimiter(), u';');
      EXPECT_EQ(read.GetDataPacket()->GetQuoteChar(), u'\'');
    }
  }
}

TEST_F(PacketFormFile, DataFormatStoresTheSettingsOfANamedFile) {
  String form = WriteForm(FData);
  EXPECT_FALSE(Holds(form, "DataFormat.DecimalSeparator")) << form;
  // The settings depend on this flag alone here: no file name is set, and the first form, written
  // without the flag, lacks them.
  FData.GetDataFormat()->SetFileNameStored(true);
  form = WriteForm(FData);
  EXPECT_TRUE(Holds(form, "DataFormat.DecimalSeparator")) << form;
  EXPECT_TRUE(Holds(form, "DataFormat.DateFormat")) << form;
}

}  // namespace
