#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "field_fixture.h"
#include "rtl/db/binary_fields.h"
#include "rtl/db/date_fields.h"
#include "rtl/db/db_error.h"
#include "rtl/db/fields.h"
#include "rtl/db/numeric_fields.h"
#include "rtl/db/object_fields.h"
#include "rtl/db/string_fields.h"
#include "testing/expect_throw.h"

namespace {

using namespace rtl;

class FieldText : public wextest::FieldTest {
 protected:
  // Decimal comma, dot-separated day-first dates, times with a dot.
  static TFormatSettings Continental() {
    TFormatSettings settings = TFormatSettings::Invariant();
    settings.DecimalSeparator = u',';
    settings.ThousandSeparator = u'.';
    settings.DateSeparator = u'.';
    settings.ShortDateFormat = "dd/mm/yyyy";
    settings.TimeSeparator = u'.';
    return settings;
  }
};

// One row of the table below: the column to make, the value stored in it, and the two texts
// expected under the Continental settings. Text is the edit form and ignores DisplayFormat.
struct TTextCase {
  const char* Name;
  TFieldType Type;
  Integer Size;
  Variant Stored;
  const char* DisplayFormat;  // empty: none
  const char* Text;
  const char* DisplayText;
};

TEST_F(FieldText, TextAndDisplayTextFollowTheFormattingSettings) {
  const TDateTime moment = ComposeDateTime(EncodeDate(2026, 12, 22), EncodeTime(16, 30, 0, 0));
  // 0.1 + 0.2 needs 17 significant digits to read back exactly, so the edit text keeps them, while
  // the display text rounds at 15 and gives 0,3. Currency::FromRaw counts ten-thousandths, so
  // 125000 is 12.5.
  const TTextCase cases[] = {
      {"float", ftFloat, 0, 1234.5, "", "1234,5", "1234,5"},
      {"float shown with at most 15 digits", ftFloat, 0, 0.1 + 0.2, "", "0,30000000000000004",
       "0,3"},
      {"float with a display format", ftFloat, 0, 1234.5, "#,##0.00", "1234,5", "1.234,50"},
      {"currency shows two decimals", ftCurrency, 0, 1234.5, "", "1234,5", "1.234,50"},
      {"integer with a display format", ftInteger, 0, 1234567, "#,##0", "1234567", "1.234.567"},
      {"largeint", ftLargeint, 0, Int64{-5}, "", "-5", "-5"},
      {"BCD", ftBCD, 2, Currency::FromRaw(125000), "", "12,5", "12,5"},
      {"BCD with a display format", ftBCD, 2, Currency::FromRaw(125000), "0.000", "12,5", "12,500"},
      {"FMTBcd", ftFMTBcd, 2, StrToBcd("-0.25"), "", "-0,25", "-0,25"},
      {"date", ftDate, 0, EncodeDate(2026, 12, 22), "", "22.12.2026", "22.12.2026"},
      {"date with a display format", ftDate, 0, EncodeDate(2026, 12, 22), "d mmmm yyyy",
       "22.12.2026", "22 December 2026"},
      {"time", ftTime, 0, EncodeTime(16, 30, 0, 0), "", "16.30.00", "16.30.00"},
      {"date and time", ftDateTime, 0, moment, "", "22.12.2026 16.30.00", "22.12.2026 16.30.00"},
      {"time stamp with a display format", ftTimeStamp, 0, DateTimeToSQLTimeStamp(moment),
       "yyyy-mm-dd", "22.12.2026 16.30.00", "2026-12-22"},
      {"string", ftString, 10, "Zürich", "", "Zürich", "Zürich"},
      {"memo", ftMemo, 0, "a\r\nb", "", "a\r\nb", "(MEMO)"},
      {"blob", ftBlob, 0, "xy", "", "xy", "(BLOB)"},
  };
  for (const TTextCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TField* field = Column(c.Type, c.Size, c.Stored);
    // Swapped after Column has built the dataset, so the setup runs under the invariant settings.
    // A failed EXPECT does not leave the loop, so the reset at the end still runs before the next
    // case.
    FormatSettings() = Continental();
    if (auto* numeric = dynamic_cast<TNumericField*>(field))
      numeric->SetDisplayFormat(c.DisplayFormat);
    if (auto* date = dynamic_cast<TDateTimeField*>(field)) date->SetDisplayFormat(c.DisplayFormat);
    if (auto* stamp = dynamic_cast<TSQLTimeStampField*>(field))
      stamp->SetDisplayFormat(c.DisplayFormat);
    EXPECT_EQ(field->GetText(), c.Text);
    EXPECT_EQ(field->GetDisplayText(), c.DisplayText);
    FormatSettings() = TFormatSettings::Invariant();
  }
}

// What a save writes (Text) a load reads back (SetText) as the same value, in any settings.
TEST_F(FieldText, EditTextReadsBackAsTheSameValue) {
  struct TRoundTrip {
    TFieldType Type;
    Integer Size;
    Variant Stored;
  };
  // Several values sit at the limits of their types, where a lost digit or sign would show. The
  // smallest Int64 is written as a subtraction because 9223372036854775808 alone does not fit a
  // signed 64-bit literal. The BCD raw value -12345678 is -1234.5678, which uses all four
  // decimals.
  const TRoundTrip cases[] = {
      {ftFloat, 0, 0.1 + 0.2},
      {ftFloat, 0, -1.5e-300},
      {ftSingle, 0, 3.4028234663852886e38},
      {ftExtended, 0, 1e300},
      {ftCurrency, 0, 1.2345},
      {ftLargeint, 0, Int64{-9223372036854775807 - 1}},
      {ftLongWord, 0, Variant(4294967295u)},
      {ftBCD, 4, Currency::FromRaw(-12345678)},
      {ftFMTBcd, 20, StrToBcd("12345678901234567890.12345678901234567890")},
      {ftBoolean, 0, true},
      {ftDate, 0, EncodeDate(1, 1, 1)},
      {ftTime, 0, EncodeTime(23, 59, 59, 0)},
      {ftDateTime, 0, ComposeDateTime(EncodeDate(9999, 12, 31), EncodeTime(23, 59, 0, 0))},
      {ftTimeStamp, 0, TSQLTimeStamp{2026, 2, 28, 1, 2, 3, 0}},
      {ftTimeStampOffset, 0, TSQLTimeStampOffset{2026, 2, 28, 1, 2, 3, 0, -5, -30}},
      {ftGuid, 38, "{3F2504E0-4F89-11D3-9A0C-0305E82C3301}"},
      {ftWideMemo, 0, u"€\r\n😀"},
  };
  for (const TFormatSettings& settings : {TFormatSettings::Invariant(), Continental()}) {
    for (const TRoundTrip& c : cases) {
      SCOPED_TRACE(FieldTypeNames[c.Type]);
      TField* field = Column(c.Type, c.Size, c.Stored);
      FormatSettings() = settings;
      // Taken from the field, not from c.Stored, so both sides of the comparison have passed
      // through the same read conversion.
      const Variant before = field->GetAsVariant();
      const String text = field->GetText();
      field->SetText(text);
      EXPECT_EQ(field->GetAsVariant(), before) << "through the text " << text;
      FormatSettings() = TFormatSettings::Invariant();
    }
  }
}

TEST_F(FieldText, BooleanTextsComeFromDisplayValues) {
  auto* field = static_cast<TBooleanField*>(Column(ftBoolean, 0, true));
  // The text before the semicolon stands for True, the one after it for False. They replace the
  // default words, so "True" is refused below.
  field->SetDisplayValues("Yes;No");
  EXPECT_EQ(field->GetText(), "Yes");
  // One lower-case letter is enough: "n" is matched against the start of "No", ignoring case.
  field->SetText("n");
  EXPECT_EQ(field->GetDisplayText(), "No");
  EXPECT_FALSE(field->GetAsBoolean());
  EXPECT_THROW_MSG(field->SetText("True"), EDatabaseError,
                   "'True' is not a valid value for field 'Value'");
  field->SetText("");
  EXPECT_TRUE(field->GetIsNull());
  // With an empty false text, the empty text is False.
  field->SetDisplayValues("Set");
  field->SetText("");
  EXPECT_FALSE(field->GetIsNull());
  EXPECT_FALSE(field->GetAsBoolean());
  // The width is that of the longer text: "Set" has 3 characters, the false text none.
  EXPECT_EQ(field->GetDisplayWidth(), 3);
}

// --- The events

TEST_F(FieldText, OnGetTextSuppliesBothTextsAndOnSetTextReplacesTheConversion) {
  TField* field = Column(ftInteger, 0, 7);
  std::vector<std::string> calls;
  // The handler serves both forms and learns from DisplayText which one is wanted. It can call
  // GetAsString because that does not come back through the handler: calls ends with just two
  // entries.
  field->SetOnGetText([&](TField* Sender, String& Text, bool DisplayText) {
    calls.push_back(DisplayText ? "display" : "edit");
    EXPECT_TRUE(Text.empty());
    Text = "#" + Sender->GetAsString();
  });
  // Removes the "#" that the other handler adds, so "#12" becomes "12" and is converted to the
  // integer 12.
  field->SetOnSetText(
      [](TField* Sender, const String& Text) { Sender->SetAsString(Text.substr(1)); });
  EXPECT_EQ(field->GetText(), "#7");
  EXPECT_EQ(field->GetDisplayText(), "#7");
  EXPECT_EQ(calls, (std::vector<std::string>{"edit", "display"}));
  field->SetText("#12");
  EXPECT_EQ(field->GetAsInteger(), 12);
  field->SetOnGetText(nullptr);
  EXPECT_EQ(field->GetText(), "12");
}

TEST_F(FieldText, OnValidateSeesTheNewValueAndCanRefuseIt) {
  TField* field = Column(ftString, 10, "old");
  std::vector<std::string> seen;
  // Inside the handler the field reads as the value about to be written, and an exception thrown
  // there stops the write. So "bad" appears in seen, yet the field keeps "new" and the post stores
  // that.
  field->SetOnValidate([&](TField* Sender) {
    seen.push_back(Sender->GetAsString());
    if (Sender->GetAsString() == "bad") DatabaseError("Not allowed", Sender);
  });
  field->SetAsString("new");
  EXPECT_THROW_MSG(field->SetAsString("bad"), EDatabaseError, "Not allowed");
  EXPECT_EQ(seen, (std::vector<std::string>{"new", "bad"}));
  EXPECT_EQ(field->GetAsString(), "new");
  EXPECT_EQ(Posted(), Variant("new"));
}

TEST_F(FieldText, OnValidateSeesNullForAClearedField) {
  TField* field = Column(ftDate, 0, EncodeDate(2000, 1, 1));
  bool wasNull = false;
  String text = "unset";
  field->SetOnValidate([&](TField* Sender) {
    wasNull = Sender->GetIsNull();
    text = Sender->GetText();
  });
  field->Clear();
  EXPECT_TRUE(wasNull);
  EXPECT_EQ(text, "");
}

TEST_F(FieldText, OnValidateReadsADateInEitherForm) {
  TField* field = Column(ftDate, 0, EncodeDate(2000, 1, 1));
  Variant seen;
  field->SetOnValidate([&](TField* Sender) {
    Integer native = 0;
    // The native form of a date is a day number. For 2 January 2000 it is 1999 years of 365 days,
    // 729635, plus 484 leap days, plus 2, which makes 730121.
    EXPECT_TRUE(Sender->GetData(&native, true));
    EXPECT_EQ(native, 730121);  // the new value; 1 January 0001 is day 1
    seen = Sender->GetAsVariant();
  });
  field->SetAsDateTime(EncodeDate(2000, 1, 2));
  EXPECT_EQ(seen, Variant(EncodeDate(2000, 1, 2)));
}

TEST_F(FieldText, OnChangeFiresAfterAValueChangedWhileEditing) {
  TField* field = Column(ftInteger, 0, 1);
  std::vector<Integer> changes;
  field->SetOnChange([&](TField* Sender) { changes.push_back(Sender->GetAsInteger()); });
  field->SetAsInteger(2);
  field->Clear();
  // Clear counts as a change too; the handler then reads the null field as 0, hence the second
  // entry.
  EXPECT_EQ(changes, (std::vector<Integer>{2, 0}));
}

// --- Presentation

TEST_F(FieldText, DisplayLabelFallsBackToTheFieldName) {
  TField* field = Column(ftString, 10);
  EXPECT_EQ(field->GetDisplayLabel(), "Value");
  EXPECT_FALSE(field->IsDisplayLabelStored());
  field->SetDisplayLabel("Amount");
  EXPECT_EQ(field->GetDisplayName(), "Amount");
  EXPECT_TRUE(field->IsDisplayLabelStored());
  field->SetDisplayLabel("Value");
  EXPECT_FALSE(field->IsDisplayLabelStored());
}

TEST_F(FieldText, DisplayWidthZeroMeansTheTypesDefault) {
  struct TWidthCase {
    TFieldType Type;
    Integer Size;
    Integer Width;
    TAlignment Alignment;
  };
  // The signed integer widths fit the longest value with its sign: 6 for -32768, 11 for
  // -2147483648, 20 for -9223372036854775808. Boolean fits "False", and a date with a time takes
  // 10 + 1 + 8 = 19.
  const TWidthCase cases[] = {
      {ftString, 40, 40, taLeftJustify},   {ftWideString, 7, 7, taLeftJustify},
      {ftSmallint, 0, 6, taRightJustify},  {ftInteger, 0, 11, taRightJustify},
      {ftWord, 0, 5, taRightJustify},      {ftByte, 0, 3, taRightJustify},
      {ftLargeint, 0, 20, taRightJustify}, {ftFloat, 0, 15, taRightJustify},
      {ftBCD, 2, 21, taRightJustify},      {ftBoolean, 0, 5, taLeftJustify},
      {ftDate, 0, 10, taLeftJustify},      {ftTime, 0, 8, taLeftJustify},
      {ftDateTime, 0, 19, taLeftJustify},  {ftMemo, 0, 10, taLeftJustify},
  };
  for (const TWidthCase& c : cases) {
    SCOPED_TRACE(FieldTypeNames[c.Type]);
    TField* field = Column(c.Type, c.Size);
    EXPECT_EQ(field->GetDisplayWidth(), c.Width);
    EXPECT_EQ(field->GetAlignment(), c.Alignment);
    field->SetDisplayWidth(3);
    EXPECT_EQ(field->GetDisplayWidth(), 3);
    // A negative width drops the explicit one, so the default returns.
    field->SetDisplayWidth(-1);
    EXPECT_EQ(field->GetDisplayWidth(), c.Width);
    EXPECT_FALSE(field->IsDisplayWidthStored());
  }
}

// Records the data events the dataset hears.
class TEventLogDataSet : public wextest::TMemoryDataSet {
 public:
  using TMemoryDataSet::TMemoryDataSet;
  void DataEvent(TDataEvent Event, TDataEventInfo Info) override {
    Events.push_back(Event);
    // The base call keeps the dataset's normal handling, so the log only observes.
    TMemoryDataSet::DataEvent(Event, Info);
  }
  std::vector<TDataEvent> Events;
};

TEST_F(FieldText, AShownPropertyChangeTellsTheOpenDataSet) {
  TEventLogDataSet dataSet(nullptr);
  dataSet.GetFieldDefs()->Add("N", ftInteger);
  dataSet.Open();
  auto* field = static_cast<TNumericField*>(dataSet.FieldByName("N"));
  dataSet.Events.clear();
  field->SetDisplayWidth(4);
  field->SetDisplayFormat("0.0");
  field->SetDisplayFormat("0.0");  // unchanged: nothing
  EXPECT_EQ(dataSet.Events, (std::vector<TDataEvent>{deLayoutChange, deDataSetChange}));
  dataSet.Close();
  dataSet.Events.clear();
  TIntegerField loose(nullptr);
  loose.SetFieldName("M");
  // A field can join only a closed dataset, hence the Close above. The log is cleared once more
  // afterwards, so that only the change of visibility could fill it.
  loose.SetDataSet(&dataSet);
  dataSet.Events.clear();
  loose.SetVisible(false);
  EXPECT_TRUE(dataSet.Events.empty());
  loose.SetDataSet(nullptr);
}

}  // namespace
