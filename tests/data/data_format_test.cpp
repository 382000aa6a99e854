// The data format and the packet's settings: properties and their defaults, what a form file
// stores, and the exchange that makes a packet's settings the process-wide ones for one
// conversion and puts the user's back afterwards, also when the conversion fails.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/data/wex_data_packet.h"
#include "invariant_settings.h"
#include "rtl/classes/messages.h"
#include "rtl/classes/string_list.h"
#include "rtl/system/conversions.h"
#include "rtl/typinfo/typinfo.h"
#include "testing/expect_throw.h"

namespace {

using namespace rtl;
using wex::TWexDataFormat;
using wex::TWexDataFormatGuard;
using wex::TWexDataPacket;

// Keeps the order in which GetPropList gives the properties, so the tests that compare the whole
// vector check the order as well as the names.
std::vector<String> PropertyNames(const TObject& Object) {
  std::vector<String> names;
  for (PPropInfo p : GetPropList(&Object)) names.push_back(p->Name());
  return names;
}

// Whether a form file writes the property: stored, and not at its default.
bool Written(const TObject& Object, std::string_view Name) {
  // The lookup result is passed on unchecked, so Name has to be a published property of Object.
  PPropInfo p = FindPropInfo(&Object, Name);
  // Both conditions count: a property whose stored rule says yes is still left out while it holds
  // its default. A format's Delimiter of ',' is not written, one of ';' is.
  return IsStoredProp(&Object, p) && !IsDefaultPropValue(&Object, p);
}

// Process-wide settings unlike the invariant ones, so that every exchange shows.
void UseOtherSettings() {
  // Bound by reference, since a copy would leave the process-wide settings as they were. The old
  // values are not kept here.
  TFormatSettings& s = FormatSettings();
  s.DecimalSeparator = u',';
  s.DateSeparator = u'.';
  s.TimeSeparator = u'-';
  s.ShortDateFormat = "dd/mm/yyyy";
  s.LongTimeFormat = "hh:nn:ss";
}

// The tests rely on the invariant settings at their start: an unset format then reads '.' as its
// decimal separator and "yyyy/mm/dd" as its date format.
class DataFormat : public wextest::InvariantSettingsTest {};

// The format is made before the settings change, so one that copied them in its constructor would
// fail the second half of this test.
TEST_F(DataFormat, StartsWithCommaQuoteHeaderAndEverythingUnset) {
  TWexDataFormat format;
  EXPECT_EQ(format.GetDelimiter(), u',');
  EXPECT_EQ(format.GetQuoteChar(), u'"');
  EXPECT_TRUE(format.GetHeaderRow());
  EXPECT_FALSE(format.GetFileNameStored());
  // Unset: each reads as the process-wide setting of the moment.
  UseOtherSettings();
  EXPECT_EQ(format.GetDecimalSeparator(), u',');
  EXPECT_EQ(format.GetDateSeparator(), u'.');
  EXPECT_EQ(format.GetTimeSeparator(), u'-');
  EXPECT_EQ(format.GetDateFormat(), "dd/mm/yyyy");
  EXPECT_EQ(format.GetTimeFormat(), "hh:nn:ss");
  // Reading through the type information gives the effective value too, not the #0 that stands for
  // unset.
  EXPECT_EQ(GetOrdProp(&format, FindPropInfo(&format, "DecimalSeparator")), u',');
}

TEST_F(DataFormat, SetValuesHoldUntilUnsetAgain) {
  TWexDataFormat format;
  format.SetDecimalSeparator(u'·');
  format.SetDateSeparator(u'/');
  format.SetTimeSeparator(u'h');
  // Equal to the invariant date format on purpose: a value that matches the process-wide one at
  // the time still counts as set, and stays when that one changes.
  format.SetDateFormat("yyyy/mm/dd");
  format.SetTimeFormat("hh:nn");
  UseOtherSettings();
  EXPECT_EQ(format.GetDecimalSeparator(), u'·');
  EXPECT_EQ(format.GetDateSeparator(), u'/');
  EXPECT_EQ(format.GetTimeSeparator(), u'h');
  EXPECT_EQ(format.GetDateFormat(), "yyyy/mm/dd");
  EXPECT_EQ(format.GetTimeFormat(), "hh:nn");

  // Writing #0 takes the set value away, so the getter goes from '·' back to the process-wide ','.
  // The setting is not held as a #0 character.
  format.SetDecimalSeparator(0);
  format.SetDateFormat("");
  EXPECT_EQ(format.GetDecimalSeparator(), u',');
  EXPECT_EQ(format.GetDateFormat(), "dd/mm/yyyy");
}

TEST_F(DataFormat, NulDelimiterAndQuoteBecomeTheDefaults) {
  TWexDataFormat format;
  // Neither character is ASCII, so a property that held a single byte would not return them
  // unchanged.
  format.SetDelimiter(u'‖');
  format.SetQuoteChar(u'«');
  EXPECT_EQ(format.GetDelimiter(), u'‖');
  EXPECT_EQ(format.GetQuoteChar(), u'«');
  // Delimiter and quote have no process-wide counterpart to follow. #0 therefore turns into the
  // fixed defaults ',' and '"' instead of an unset state.
  format.SetDelimiter(0);
  format.SetQuoteChar(0);
  EXPECT_EQ(format.GetDelimiter(), u',');
  EXPECT_EQ(format.GetQuoteChar(), u'"');
  // A write through the type information has to end in the same fallback as a call of the setter.
  SetOrdProp(&format, FindPropInfo(&format, "Delimiter"), 0);
  EXPECT_EQ(format.GetDelimiter(), u',');
}

TEST_F(DataFormat, PublishesItsPropertiesInFormFileOrder) {
  TWexDataFormat format;
  // FileNameStored is not in the list: it can be set in code but is not published, so it steers
  // what a form file stores without being stored itself.
  EXPECT_EQ(PropertyNames(format),
            (std::vector<String>{"DateFormat", "DateSeparator", "DecimalSeparator", "Delimiter",
                                 "HeaderRow", "QuoteChar", "TimeFormat", "TimeSeparator"}));
}

// Separators and formats are written while set, or always while the dataset names a file (the
// effective values then); the others when they differ from their defaults.
TEST_F(DataFormat, FormFileStoresWhatIsSetOrWhatAFileWasWrittenWith) {
  // The five properties that share one stored rule; the loops below expect them to change together
  // when the file name flag does.
  const char* settings[] = {"DateFormat", "DateSeparator", "DecimalSeparator", "TimeFormat",
                            "TimeSeparator"};
  TWexDataFormat format;
  for (const char* name : settings) EXPECT_FALSE(Written(format, name)) << name;
  EXPECT_FALSE(Written(format, "Delimiter"));
  EXPECT_FALSE(Written(format, "QuoteChar"));
  EXPECT_FALSE(Written(format, "HeaderRow"));

  // The flag alone makes the five written, with none of them set. What goes out is what they read
  // as: '.' and "yyyy/mm/dd" from the process-wide settings.
  format.SetFileNameStored(true);
  for (const char* name : settings) EXPECT_TRUE(Written(format, name)) << name;
  EXPECT_EQ(GetStrProp(&format, FindPropInfo(&format, "DateFormat")), "yyyy/mm/dd");
  EXPECT_EQ(GetOrdProp(&format, FindPropInfo(&format, "DecimalSeparator")), u'.');
  // The flag has no effect on the delimiter, which is still judged against its default ','.
  EXPECT_FALSE(Written(format, "Delimiter"));

  // The flag goes off first, as otherwise all five would be written whether set or not and the
  // last checks could not tell the difference.
  format.SetFileNameStored(false);
  format.SetDecimalSeparator(u',');
  format.SetTimeFormat("hh:nn");
  format.SetDelimiter(u';');
  format.SetQuoteChar(u'\'');
  format.SetHeaderRow(false);
  for (const char* name :
       {"DecimalSeparator", "TimeFormat", "Delimiter", "QuoteChar", "HeaderRow"}) {
    EXPECT_TRUE(Written(format, name)) << name;
  }
  // Each setting is judged by itself: setting DecimalSeparator and TimeFormat does not make the
  // date properties written.
  EXPECT_FALSE(Written(format, "DateSeparator"));
  EXPECT_FALSE(Written(format, "DateFormat"));
}

TEST_F(DataFormat, AssignCopiesTheSettingsAsHeldAndKeepsFileNameStored) {
  TWexDataFormat source;
  source.SetDelimiter(u';');
  source.SetQuoteChar(u'\'');
  source.SetHeaderRow(false);
  source.SetDecimalSeparator(u',');
  source.SetTimeFormat("hh:nn");
  // Differs from the target's false, so the check after Assign shows that the flag stays behind.
  source.SetFileNameStored(true);
  TWexDataFormat target;
  // The target gets values that the source leaves unset. Assign has to clear them, or '/' and
  // "d/m/y" would outlast the copy.
  target.SetDateSeparator(u'/');
  target.SetDateFormat("d/m/y");
  target.Assign(&source);

  EXPECT_EQ(target.GetDelimiter(), u';');
  EXPECT_EQ(target.GetQuoteChar(), u'\'');
  EXPECT_FALSE(target.GetHeaderRow());
  EXPECT_EQ(target.GetDecimalSeparator(), u',');
  EXPECT_EQ(target.GetTimeFormat(), "hh:nn");
  EXPECT_FALSE(target.GetFileNameStored());
  // The source's unset settings arrive unset, not as the values they read as.
  UseOtherSettings();
  EXPECT_EQ(target.GetDateSeparator(), u'.');
  EXPECT_EQ(target.GetDateFormat(), "dd/mm/yyyy");
  EXPECT_FALSE(Written(target, "DateSeparator"));
}

TEST_F(DataFormat, AssignRefusesAnythingButADataFormat) {
  TWexDataFormat target;
  // Not the default, so the last check would notice a refused Assign that had reset the delimiter
  // to ',' before raising.
  target.SetDelimiter(u';');
  // The list is accepted by the compiler and refused at run time; the message names the actual
  // class of the source, or nil.
  TStringList lines;
  EXPECT_THROW_MSG(target.Assign(nullptr), EConvertError,
                   "Cannot assign a nil to a TWexDataFormat");
  EXPECT_THROW_MSG(target.Assign(&lines), EConvertError,
                   "Cannot assign a TStringList to a TWexDataFormat");
  EXPECT_EQ(target.GetDelimiter(), u';');
}

class DataPacketSettings : public wextest::InvariantSettingsTest {};

TEST_F(DataPacketSettings, StartWithTheProcessWideSettings) {
  // Changed before the packet is made, the reverse of the data format's test: here the values a
  // new packet starts with are checked, not ones that follow later changes.
  UseOtherSettings();
  TWexDataPacket packet;
  EXPECT_EQ(packet.GetCount(), 0);
  EXPECT_EQ(packet.GetDelimiter(), u',');
  EXPECT_EQ(packet.GetQuoteChar(), u'"');
  EXPECT_TRUE(packet.GetHeaderRow());
  EXPECT_EQ(packet.GetDecimalSeparator(), u',');
  EXPECT_EQ(packet.GetDateSeparator(), u'.');
  EXPECT_EQ(packet.GetTimeSeparator(), u'-');
  EXPECT_EQ(packet.GetDateFormat(), "dd/mm/yyyy");
  EXPECT_EQ(packet.GetTimeFormat(), "hh:nn:ss");
  EXPECT_EQ(packet.GetDataStorage(), wex::dsStrings);
}

TEST_F(DataPacketSettings, PublishedInOrderWithTheSeparatorsAlwaysWritten) {
  TWexDataPacket packet;
  // The order differs from that of TWexDataFormat, which begins with DateFormat, so the two lists
  // cannot share one expectation.
  EXPECT_EQ(PropertyNames(packet),
            (std::vector<String>{"Delimiter", "QuoteChar", "HeaderRow", "DecimalSeparator",
                                 "DateSeparator", "TimeSeparator", "DateFormat", "TimeFormat"}));
  EXPECT_FALSE(Written(packet, "Delimiter"));
  EXPECT_FALSE(Written(packet, "QuoteChar"));
  EXPECT_FALSE(Written(packet, "HeaderRow"));
  for (const char* name :
       {"DecimalSeparator", "DateSeparator", "TimeSeparator", "DateFormat", "TimeFormat"}) {
    EXPECT_TRUE(Written(packet, name)) << name;
  }
  // No fallback and no check: a packet holds #0 when it is given #0.
  packet.SetDelimiter(0);
  // The same write to a TWexDataFormat would read back as ','. Here #0 is held, and as it differs
  // from the default, the property is written.
  EXPECT_EQ(packet.GetDelimiter(), 0);
  EXPECT_TRUE(Written(packet, "Delimiter"));
}

TEST_F(DataPacketSettings, InitDataFormatTakesTheFormatAsItReads) {
  TWexDataFormat format;
  format.SetDelimiter(u';');
  format.SetQuoteChar(u'\'');
  format.SetHeaderRow(false);
  // The only one of the five separator and format settings that is set; the other four have to
  // come from the process-wide settings.
  format.SetTimeSeparator(u'h');
  TWexDataPacket packet;
  // Follows the packet's construction, so the ',' expected as decimal separator can only come from
  // reading the format during InitDataFormat; the packet itself was made while it was '.'.
  UseOtherSettings();
  packet.InitDataFormat(&format);
  EXPECT_EQ(packet.GetDelimiter(), u';');
  EXPECT_EQ(packet.GetQuoteChar(), u'\'');
  EXPECT_FALSE(packet.GetHeaderRow());
  EXPECT_EQ(packet.GetTimeSeparator(), u'h');
  EXPECT_EQ(packet.GetDecimalSeparator(), u',');
  EXPECT_EQ(packet.GetDateSeparator(), u'.');
  EXPECT_EQ(packet.GetDateFormat(), "dd/mm/yyyy");
  EXPECT_EQ(packet.GetTimeFormat(), "hh:nn:ss");

  // A null format is accepted and changes nothing: the delimiter stays ';' and does not return to
  // ','.
  packet.InitDataFormat(nullptr);
  EXPECT_EQ(packet.GetDelimiter(), u';');
}

// A packet written under one machine's settings, exchanged on a machine with others.
TWexDataPacket& PacketWithCommaDecimals(TWexDataPacket& Packet) {
  Packet.SetDecimalSeparator(u',');
  Packet.SetDateSeparator(u'.');
  Packet.SetTimeSeparator(u'h');
  Packet.SetDateFormat("dd/mm/yyyy");
  Packet.SetTimeFormat("hh:nn");
  return Packet;
}

TEST_F(DataPacketSettings, ExchangeInstallsThePacketsSettingsAndRestoresTheUsers) {
  // A copy by value; a reference would compare the settings with themselves at the end.
  const TFormatSettings before = FormatSettings();
  TWexDataPacket packet;
  PacketWithCommaDecimals(packet);
  // The order matters: SaveDataFormat keeps the user's settings before LoadDataFormat overwrites
  // them, and RestDataFormat puts back what was kept.
  packet.SaveDataFormat();
  packet.LoadDataFormat();
  EXPECT_EQ(FormatSettings().DecimalSeparator, u',');
  EXPECT_EQ(FormatSettings().DateSeparator, u'.');
  EXPECT_EQ(FormatSettings().TimeSeparator, u'h');
  EXPECT_EQ(FormatSettings().ShortDateFormat, "dd/mm/yyyy");
  EXPECT_EQ(FormatSettings().LongTimeFormat, "hh:nn");
  // FloatToStr takes no settings here, so "1,5" shows that conversions pick up the exchanged ones.
  EXPECT_EQ(FloatToStr(1.5), "1,5");
  packet.RestDataFormat();
  EXPECT_EQ(FormatSettings(), before);
}

TEST_F(DataPacketSettings, GuardRestoresTheUsersSettingsWhenTheConversionFails) {
  const TFormatSettings before = FormatSettings();
  TWexDataPacket packet;
  PacketWithCommaDecimals(packet);
  // The guard lives in the inner block, so unwinding destroys it before the exception is caught,
  // and the check after this sees the restored settings. With ',' installed, "2,25" converts to
  // 2.25 while "2.25" raises EConvertError.
  EXPECT_THROW(
      {
        TWexDataFormatGuard exchange(packet);
        EXPECT_EQ(StrToFloat("2,25"), 2.25);
        StrToFloat("2.25");
      },
      EConvertError);
  EXPECT_EQ(FormatSettings(), before);
}

TEST_F(DataPacketSettings, NulSeparatorLeavesTheProcessWideOne) {
  UseOtherSettings();
  TWexDataPacket packet;
  packet.SetDecimalSeparator(0);
  packet.SetDateSeparator(u'/');
  packet.SetTimeSeparator(0);
  // The guard stays alive to the end of the test, so the checks read the settings during the
  // exchange: '/' replaces '.', while ',' and '-' remain because the packet holds #0 for them.
  TWexDataFormatGuard exchange(packet);
  EXPECT_EQ(FormatSettings().DecimalSeparator, u',');
  EXPECT_EQ(FormatSettings().DateSeparator, u'/');
  EXPECT_EQ(FormatSettings().TimeSeparator, u'-');
}

// A descendant's save format is the one used, although the packet's constructor cannot call
// the descendant's factory.
class TCountingPacket : public TWexDataPacket {
 public:
  int Made = 0;

 protected:
  std::unique_ptr<TWexDataFormat> CreateSaveFormat() override {
    ++Made;
    // The base class still makes the format; the override only counts the calls.
    return TWexDataPacket::CreateSaveFormat();
  }
};

TEST_F(DataPacketSettings, SaveFormatComesFromTheDescendantsFactoryOnce) {
  TCountingPacket packet;
  // Construction makes no save format through this factory; the first SaveDataFormat does.
  EXPECT_EQ(packet.Made, 0);
  packet.SaveDataFormat();
  packet.RestDataFormat();
  // The second exchange uses the format made for the first, so the count stays at 1.
  packet.SaveDataFormat();
  EXPECT_EQ(packet.Made, 1);
}

}  // namespace
