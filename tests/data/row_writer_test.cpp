// The lines a save writes for its rows: each column's text is the one its field gives (Text,
// with nothing for a False Boolean and a date or time of 0), quoted by the packet's line format,
// whatever way the writer makes it, under every data format, for awkward values and for values
// the application hands over in a kind that is not the field's own; and the rows' values are
// asked for once per field and row, in column order.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/data/wex_data_packet.h"
#include "data_storage.h"
#include "exchange_fixture.h"
#include "invariant_settings.h"
#include "rtl/classes/list.h"
#include "rtl/db/date_fields.h"
#include "rtl/db/field.h"
#include "rtl/db/numeric_fields.h"
#include "rtl/system/datetime.h"
#include "temp_folder.h"
#include "testing/event_recorder.h"

namespace {

using namespace rtl;
using namespace wex;

constexpr double Infinity = std::numeric_limits<double>::infinity();

TDateTime At(Word Year, Word Month, Word Day, Word Hour, Word Min, Word Sec, Word MSec) {
  return ComposeDateTime(EncodeDate(Year, Month, Day), EncodeTime(Hour, Min, Sec, MSec));
}

wextest::TTable AwkwardTable() {
  const TDateTime day = EncodeDate(2024, 2, 29);
  return {{{"ID", ftInteger},
           {"Big", ftLargeint},
           {"Price", ftFloat},
           {"Day", ftDate},
           {"Stamp", ftDateTime},
           {"Clock", ftTime},
           {"Name", ftString, 8},
           {"Note", ftWideString, 6},
           {"Ripe", ftBoolean}},
          {
              {1, Int64{9007199254740993}, 1.5, day, At(2024, 2, 29, 13, 5, 9, 7),
               EncodeTime(23, 59, 59, 999), "Apple", WideString(u"N\u00f6te"), true},
              // Quotes, delimiters, zeros and False.
              {-2147483647 - 1, Int64{-1}, -0.0, TDateTime(0.0), day, TDateTime(0.0), "\"Kiwi\"",
               WideString(u"a,b;c"), false},
              // Line breaks, extremes, a day before 1900 and a time of day alone.
              {0, std::numeric_limits<Int64>::min(), 1e300, EncodeDate(1899, 1, 1),
               At(1, 1, 1, 0, 0, 0, 1), TDateTime(0.75), "a\r\nb", WideString(u"x\ny"), Null()},
              // Nothing at all: a row of empty texts.
              {Null(), Null(), Null(), Null(), Null(), Null(), Null(), Null(), Null()},
              // Denormal and non-finite floats; texts cut to the field's size without splitting
              // a character; an unpaired surrogate.
              {7, Int64{0}, 5e-324, day, TDateTime(-1.25), TDateTime(0.5), "abcdefg\u00e9",
               WideString(u"abcde\U0001F600"), true},
              {8, Int64{1}, Infinity, day, day, TDateTime(0.25), "'quoted'", WideString(u"\xD800x"),
               false},
              {9, Int64{2}, -Infinity, day, day, TDateTime(0.25), "", WideString(), true},
              {10, Int64{3}, std::nan(""), day, day, TDateTime(0.25), " blank ", WideString(u" "),
               true},
              {11, Int64{4}, 123456789012345.6, day, day, TDateTime(0.25), "1e5", WideString(u"1"),
               true},
              {12, Int64{5}, 1e-5, day, day, TDateTime(0.25), "x", WideString(u"y"), true},
              {13, Int64{6}, 9.99999e-6, day, day, TDateTime(0.25), "x", WideString(u"y"), true},
              {14, Int64{7}, 1e15, day, day, TDateTime(0.25), "x", WideString(u"y"), true},
              // Values of another kind than the field's own: the field converts them.
              {"12", 99, 3, 45000.5, 45000, 0.5, 42, "narrow", 1},
              {Int64{13}, 13.0, "2", 45000, 45000.25, 1, 4.5, 7, "True"},
          }};
}

// A data format of the table of formats, and what it is called.
struct TFormatCase {
  const char* Name;
  WideChar Delimiter;
  WideChar QuoteChar;
  WideChar DecimalSeparator;
  WideChar DateSeparator;
  WideChar TimeSeparator;
  const char* DateFormat;
  const char* TimeFormat;
};

const TFormatCase FormatCases[] = {
    {"invariant", u',', u'"', 0, 0, 0, "", ""},
    {"continental", u';', u'\'', u',', u'.', u'-', "dd/mm/yyyy", "hh:nn:ss.zzz am/pm"},
    {"wide characters", u'\u2016', u'\u00ab', u'\u00b7', u'\u2044', u'\u2236', "yyyy/m/d ddd",
     "h:nn ampm"},
    {"names and literals", u'\t', u'"', u'.', u'-', u':', "dddd d mmmm yy", "'at' t:s"},
};

class RowWriterTest : public wextest::InvariantSettingsTest {
 protected:
  RowWriterTest() : FStorage(AwkwardTable()) {
    FStorage.Attach(FData);
    FData.Open();
  }

  void UseFormat(const TFormatCase& Case) {
    TWexDataFormat& format = *FData.GetDataFormat();
    format.SetDelimiter(Case.Delimiter);
    format.SetQuoteChar(Case.QuoteChar);
    format.SetDecimalSeparator(Case.DecimalSeparator);
    format.SetDateSeparator(Case.DateSeparator);
    format.SetTimeSeparator(Case.TimeSeparator);
    format.SetDateFormat(Case.DateFormat);
    format.SetTimeFormat(Case.TimeFormat);
  }

  // The file a save writes, made field by field: each column's own text under the packet's
  // settings, quoted by its line format.
  std::string FileOfFieldTexts() {
    TWexDataPacket packet;
    packet.InitDataFormat(FData.GetDataFormat());
    TWexDataFormatGuard exchange(packet);
    const TWexLineFormat& format = packet.GetLineFormat();
    TList columns;
    FData.GetSaveFieldList(&columns);
    std::string file;
    for (Integer i = 0; i < columns.GetCount(); ++i) {
      if (i > 0) file += format.Delimiter();
      file += format.QuoteText(static_cast<TField*>(columns.Get(i))->GetFieldName());
    }
    file += "\r\n";
    for (FData.First(); !FData.GetEof(); FData.Next()) {
      String line;
      for (Integer i = 0; i < columns.GetCount(); ++i) {
        if (i > 0) line += format.Delimiter();
        line += format.QuoteText(OwnText(*static_cast<TField*>(columns.Get(i))));
      }
      format.TrimTrailingDelimiters(line);
      file += line.empty() ? format.QuoteChar() + format.QuoteChar() : line;
      file += "\r\n";
    }
    return file;
  }

  std::string SavedFile() {
    const std::string name = FFolder.Path("rows.csv");
    FData.SaveToFile(name, false);
    return wextest::ReadFileBytes(name);
  }

  static String OwnText(const TField& Field) {
    if (dynamic_cast<const TBooleanField*>(&Field) != nullptr && !Field.GetAsBoolean()) {
      return String();
    }
    if (dynamic_cast<const TDateTimeField*>(&Field) != nullptr && Field.GetAsDateTime() == 0) {
      return String();
    }
    return Field.GetText();
  }

  wextest::TTempFolder FFolder;
  wextest::TDataStorage FStorage;
  wextest::TExchangeData FData{nullptr};
};

TEST_F(RowWriterTest, EachColumnIsWrittenAsItsFieldsOwnTextUnderEveryFormat) {
  for (const TFormatCase& format : FormatCases) {
    UseFormat(format);
    EXPECT_EQ(SavedFile(), FileOfFieldTexts()) << format.Name;
  }
}

TEST_F(RowWriterTest, TextHandlersAndDisplayFormatsAreHonoured) {
  FData.FieldByName("Name")->SetOnGetText(
      [](TField* Sender, String& Text, bool) { Text = "<" + Sender->GetAsString() + ">"; });
  FData.FieldByName("Ripe")->SetOnGetText(
      [](TField*, String& Text, bool) { Text = "handled, always"; });
  static_cast<TFloatField*>(FData.FieldByName("Price"))->SetDisplayFormat("0.00");
  static_cast<TDateField*>(FData.FieldByName("Day"))->SetDisplayFormat("yyyy");
  for (const TFormatCase& format : FormatCases) {
    UseFormat(format);
    const std::string saved = SavedFile();
    EXPECT_EQ(saved, FileOfFieldTexts()) << format.Name;
    EXPECT_NE(saved.find("<Apple>"), std::string::npos) << format.Name;
  }
}

TEST_F(RowWriterTest, EachValueIsAskedForOnceInColumnOrder) {
  wextest::TEventRecorder events;
  FStorage.SetRecorder(&events);
  SavedFile();
  TList columns;
  FData.GetSaveFieldList(&columns);
  std::vector<std::string> expected;
  for (std::size_t row = 0; row < FStorage.Rows().size(); ++row) {
    for (Integer i = 0; i < columns.GetCount(); ++i) {
      expected.push_back("OnGetFieldData(" + std::to_string(row) + ", " +
                         static_cast<TField*>(columns.Get(i))->GetFieldName() + ")");
    }
  }
  EXPECT_EQ(events.Entries(), expected);
}

// A dataset that writes its texts in brackets: the save calls its GetSaveFieldText.
class TBracketData : public wextest::TExchangeData {
 public:
  using TExchangeData::TExchangeData;

 protected:
  String GetSaveFieldText(const String& S) override { return "[" + S + "]"; }
};

TEST(RowWriter, ADatasetThatWritesItsOwnTextsHasThemInTheLines) {
  wextest::TDataStorage storage(
      {{{"ID", ftInteger}, {"Name", ftString, 20}}, {{1, "a,b"}, {Null(), Null()}}});
  TBracketData data(nullptr);
  storage.Attach(data);
  data.Open();
  data.SaveDataPacket(false);
  EXPECT_EQ(data.GetDataPacket()->GetText(), "[ID],[Name]\r\n[1],[a,b]\r\n[],[]\r\n");
}

}  // namespace
