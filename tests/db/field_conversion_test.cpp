/*
 * Tests what typed fields do with a value on its way into and out of a record. Column supplies a
 * field on a dataset ready for editing; the getters read it in other forms, the setters write it,
 * and Posted gives what the record holds afterwards. Attempt and Describe turn results and errors
 * alike into text, so one table column can expect either. The later tests cover cutting to Size,
 * field and buffer sizes, interface fields, and the errors of a field without a dataset or outside
 * an edit.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "field_fixture.h"
#include "rtl/db/bcd_fields.h"
#include "rtl/db/binary_fields.h"
#include "rtl/db/date_fields.h"
#include "rtl/db/db_error.h"
#include "rtl/db/fields.h"
#include "rtl/db/numeric_fields.h"
#include "rtl/db/string_fields.h"
#include "rtl/db/variant_fields.h"
#include "rtl/system/conversions.h"
#include "rtl/system/interface.h"
#include "rtl/system/sqltimestamp.h"
#include "testing/expect_throw.h"

namespace {

using namespace rtl;

// The text of what a conversion gave, or "! <message>" for the error it raised.
std::string Attempt(const std::function<std::string()>& Read) {
  // An error becomes a result like any other, so a table can expect a failure where it would
  // otherwise expect a value. What does not derive from std::exception passes through and fails
  // the test.
  try {
    return Read();
  } catch (const std::exception& e) {
    return std::string("! ") + e.what();
  }
}

// A variant as its kind and text ("Integer 42"), so that a case shows what was stored.
std::string Describe(const Variant& Value) {
  // Null and Empty return early and show just their names. For other values the kind goes in
  // front, so that Integer 3 and Currency 3 do not look the same, and VarToStr runs inside
  // Attempt, so a value that has no text still shows its kind.
  if (VarIsNull(Value)) return "Null";
  if (VarIsEmpty(Value)) return "Empty";
  return VarTypeAsText(Value.VarType()) + " " + Attempt([&] { return VarToStr(Value); });
}

class FieldConversion : public wextest::FieldTest {};

// --- Reading: each type's value as every form.

struct TReadCase {
  // Stored is the value the record starts with, and the five strings are its expected readings,
  // where "! " marks an expected error. AsVariant is written as Describe gives it and so fixes the
  // kind too.
  const char* Name;
  TFieldType Type;
  Integer Size;
  Variant Stored;
  const char* AsString;
  const char* AsInteger;
  const char* AsFloat;
  const char* AsBoolean;
  const char* AsVariant;
};

TEST_F(FieldConversion, ReadsEveryTypeAsEveryForm) {
  // Integer readings round to the nearest whole number, a tie going to the even one: 2.5 gives 2,
  // 1234.5 gives 1234, and 16:30, which is 0.6875 of a day, gives 1. A value outside the Integer
  // range, such as 2^40, raises an error instead of wrapping. A Single prints 0.1 in its shortest
  // form, but widened to a double it is 0.100000001490116. The BCD column has two decimals and
  // still reads the stored 12.3456 in full.
  const TSQLTimeStamp stamp{2026, 12, 22, 16, 30, 5, 0};
  const TReadCase cases[] = {
      {"text of a number", ftString, 20, "12", "12", "12", "12", "True", "String 12"},
      {"text of a word", ftString, 20, "abc", "abc",
       "! Could not convert variant of type (String) into type (Integer)",
       "! Could not convert variant of type (String) into type (Double)",
       "! Could not convert variant of type (String) into type (Boolean)", "String abc"},
      {"wide text", ftWideString, 20, u"Zürich", "Zürich",
       "! Could not convert variant of type (WideString) into type (Integer)",
       "! Could not convert variant of type (WideString) into type (Double)",
       "! Could not convert variant of type (WideString) into type (Boolean)", "WideString Zürich"},
      {"smallint", ftSmallint, 0, -7, "-7", "-7", "-7", "True", "SmallInt -7"},
      {"integer", ftInteger, 0, 42, "42", "42", "42", "True", "Integer 42"},
      {"word", ftWord, 0, 65535, "65535", "65535", "65535", "True", "Word 65535"},
      {"shortint", ftShortint, 0, -128, "-128", "-128", "-128", "True", "ShortInt -128"},
      {"byte", ftByte, 0, 0, "0", "0", "0", "False", "Byte 0"},
      {"autoinc", ftAutoInc, 0, 1, "1", "1", "1", "True", "Integer 1"},
      {"longword above the Integer range", ftLongWord, 0, Variant(4294967295u), "4294967295",
       "! Overflow while converting variant of type (LongWord) into type (Integer)", "4294967295",
       "True", "LongWord 4294967295"},
      {"largeint", ftLargeint, 0, Int64{1} << 40, "1099511627776",
       "! Overflow while converting variant of type (Int64) into type (Integer)", "1099511627776",
       "True", "Int64 1099511627776"},
      {"boolean", ftBoolean, 0, true, "True", "1", "1", "True", "Boolean True"},
      {"float, halves to even", ftFloat, 0, 2.5, "2.5", "2", "2.5", "True", "Double 2.5"},
      {"currency", ftCurrency, 0, 1234.5, "1234.5", "1234", "1234.5", "True", "Double 1234.5"},
      {"single, shortest text", ftSingle, 0, 0.1, "0.1", "0", "0.100000001490116", "True",
       "Double 0.10000000149011612"},
      {"extended", ftExtended, 0, 1e300, "1E300",
       "! Overflow while converting variant of type (Double) into type (Integer)", "1E300", "True",
       "Double 1E300"},
      {"BCD", ftBCD, 2, Currency::FromRaw(123456), "12.3456", "12", "12.3456", "True",
       "Currency 12.3456"},
      {"FMTBcd beyond 64 bits", ftFMTBcd, 8, StrToBcd("123456789012345678901234.5"),
       "123456789012345678901234.5",
       "! 123456789012345678901234.5 is out of the 64-bit integer range", "1.23456789012346E23",
       "True", "Bcd 123456789012345678901234.5"},
      {"date", ftDate, 0, EncodeDate(2026, 12, 22), "2026-12-22", "46378", "46378", "True",
       "Date 2026-12-22"},
      {"time", ftTime, 0, EncodeTime(16, 30, 0, 0), "16:30:00", "1", "0.6875", "True",
       "Date 1899-12-30 16:30:00"},
      {"date and time", ftDateTime, 0,
       ComposeDateTime(EncodeDate(2026, 12, 22), EncodeTime(16, 30, 0, 0)), "2026-12-22 16:30:00",
       "46379", "46378.6875", "True", "Date 2026-12-22 16:30:00"},
      {"time stamp", ftTimeStamp, 0, stamp, "2026-12-22 16:30:05",
       "! Could not convert variant of type (SQLTimeStamp) into type (Integer)", "46378.6875578704",
       "! Could not convert variant of type (SQLTimeStamp) into type (Boolean)",
       "SQLTimeStamp 2026-12-22 16:30:05"},
      {"GUID", ftGuid, 38, "{3F2504E0-4F89-11D3-9A0C-0305E82C3301}",
       "{3F2504E0-4F89-11D3-9A0C-0305E82C3301}",
       "! Could not convert variant of type (String) into type (Integer)",
       "! Could not convert variant of type (String) into type (Double)",
       "! Could not convert variant of type (String) into type (Boolean)",
       "String {3F2504E0-4F89-11D3-9A0C-0305E82C3301}"},
      {"memo", ftMemo, 0, "two\r\nlines", "two\r\nlines",
       "! Could not convert variant of type (String) into type (Integer)",
       "! Could not convert variant of type (String) into type (Double)",
       "! Could not convert variant of type (String) into type (Boolean)", "String two\r\nlines"},
      {"wide memo", ftWideMemo, 0, u"€5", "€5",
       "! Could not convert variant of type (WideString) into type (Integer)",
       "! Could not convert variant of type (WideString) into type (Double)",
       "! Could not convert variant of type (WideString) into type (Boolean)", "WideString €5"},
      {"variant holding a number", ftVariant, 0, 7, "7", "7", "7", "True", "Integer 7"},
  };
  for (const TReadCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TField* field = Column(c.Type, c.Size, c.Stored);
    EXPECT_FALSE(field->GetIsNull());
    EXPECT_EQ(Attempt([&] { return field->GetAsString(); }), c.AsString);
    EXPECT_EQ(Attempt([&] { return std::to_string(field->GetAsInteger()); }), c.AsInteger);
    // 15 digits are enough to tell the 0.1 of a Single from that of a double, which would print as
    // plain 0.1.
    EXPECT_EQ(Attempt([&] { return FloatToStrF(field->GetAsFloat(), ffGeneral, 15, 0); }),
              c.AsFloat);
    EXPECT_EQ(Attempt([&] { return std::string(field->GetAsBoolean() ? "True" : "False"); }),
              c.AsBoolean);
    EXPECT_EQ(Describe(field->GetAsVariant()), c.AsVariant);
  }
}

TEST_F(FieldConversion, NullReadsAsTheEmptyValueOfEachForm) {
  const TFieldType types[] = {ftString,    ftWideString, ftSmallint, ftInteger,  ftWord,
                              ftShortint,  ftByte,       ftLongWord, ftLargeint, ftAutoInc,
                              ftBoolean,   ftFloat,      ftCurrency, ftSingle,   ftExtended,
                              ftBCD,       ftFMTBcd,     ftDate,     ftTime,     ftDateTime,
                              ftTimeStamp, ftGuid,       ftBytes,    ftVarBytes, ftBlob,
                              ftMemo,      ftWideMemo,   ftGraphic,  ftVariant,  ftInterface};
  for (const TFieldType type : types) {
    SCOPED_TRACE(FieldTypeNames[type]);
    TField* field = Column(type);
    EXPECT_TRUE(field->GetIsNull());
    EXPECT_TRUE(VarIsNull(field->GetAsVariant()));
    // A Null integer reads as 0 just as a stored 0 does, so GetIsNull or GetAsVariant is needed to
    // tell them apart; the other getters do not raise an error on Null.
    EXPECT_EQ(field->GetAsString(), "");
    EXPECT_EQ(field->GetText(), "");
    EXPECT_EQ(field->GetAsInteger(), 0);
    EXPECT_EQ(field->GetAsFloat(), 0.0);
    EXPECT_FALSE(field->GetAsBoolean());
    EXPECT_TRUE(field->GetAsBytes().empty());
  }
}

// --- Writing: what each type stores for a value given in some form, and what it refuses.

struct TWriteCase {
  const char* Name;
  TFieldType Type;
  Integer Size;
  // A function and not a value, because the setter is part of the case: 2.5 goes in through
  // SetAsFloat and " 12 " through SetAsString.
  std::function<void(TField&)> Write;
  const char* Stored;  // Describe() of the posted value, or "! message" for the error
};

TEST_F(FieldConversion, WritesEveryTypeFromOtherForms) {
  // A tie rounds to the even neighbour: 2.5 gives 2, 3.5 gives 4, -2.5 gives -2, and 1234.565 at
  // two decimals gives 1234.56. A number out of range is refused, not clipped. Empty text means
  // Null for integer, Boolean and blob fields, but string and memo fields keep it as a text
  // distinct from Null. For a Boolean "t" is enough for True and "FALSE" may be in capitals, but
  // "no" is refused.
  const TWriteCase cases[] = {
      {"integer from text", ftInteger, 0, [](TField& f) { f.SetAsString(" 12 "); }, "Integer 12"},
      {"integer from hexadecimal text", ftInteger, 0, [](TField& f) { f.SetAsString("$FF"); },
       "Integer 255"},
      {"integer from a word", ftInteger, 0, [](TField& f) { f.SetAsString("twelve"); },
       "! 'twelve' is not a valid value for field 'Value'"},
      {"integer from a float, halves to even", ftInteger, 0, [](TField& f) { f.SetAsFloat(2.5); },
       "Integer 2"},
      {"integer from a float, halves to even upward", ftInteger, 0,
       [](TField& f) { f.SetAsFloat(3.5); }, "Integer 4"},
      {"integer from currency", ftInteger, 0,
       [](TField& f) { f.SetAsCurrency(Currency::FromRaw(-25000)); }, "Integer -2"},
      {"integer from a Boolean", ftInteger, 0, [](TField& f) { f.SetAsBoolean(true); },
       "Integer 1"},
      {"integer from an empty text", ftInteger, 0, [](TField& f) { f.SetAsString(""); }, "Null"},
      {"smallint beyond its range", ftSmallint, 0, [](TField& f) { f.SetAsInteger(70000); },
       "! 70000 is not a valid value for field 'Value'. The allowed range is -32768 to 32767"},
      {"word below zero", ftWord, 0, [](TField& f) { f.SetAsInteger(-1); },
       "! -1 is not a valid value for field 'Value'. The allowed range is 0 to 65535"},
      {"byte from text beyond its range", ftByte, 0, [](TField& f) { f.SetAsString("256"); },
       "! 256 is not a valid value for field 'Value'. The allowed range is 0 to 255"},
      {"shortint at its lower bound", ftShortint, 0, [](TField& f) { f.SetAsInteger(-128); },
       "ShortInt -128"},
      {"longword at its upper bound", ftLongWord, 0, [](TField& f) { f.SetAsLargeInt(4294967295); },
       "LongWord 4294967295"},
      {"largeint from a float beyond 64 bits", ftLargeint, 0, [](TField& f) { f.SetAsFloat(1e19); },
       "! 1E19 is not a valid value for field 'Value'. The allowed range is "
       "-9223372036854775808 to 9223372036854775807"},
      {"integer from NaN", ftInteger, 0, [](TField& f) { f.SetAsFloat(StrToFloat("NAN")); },
       "! NAN is not a valid value for field 'Value'. The allowed range is "
       "-2147483648 to 2147483647"},
      {"float from text with an exponent", ftFloat, 0, [](TField& f) { f.SetAsString("1.5E3"); },
       "Double 1500"},
      {"float from a word", ftFloat, 0, [](TField& f) { f.SetAsString("abc"); },
       "! 'abc' is not a valid value for field 'Value'"},
      {"single beyond its range", ftSingle, 0, [](TField& f) { f.SetAsFloat(1e39); },
       "! 1E39 is not a valid value for field 'Value'. The allowed range is "
       "-3.4028234663852886E38 to 3.4028234663852886E38"},
      {"extended keeps a double exactly", ftExtended, 0, [](TField& f) { f.SetAsFloat(0.1); },
       "Double 0.1"},
      {"boolean from the start of its true text", ftBoolean, 0,
       [](TField& f) { f.SetAsString("t"); }, "Boolean True"},
      {"boolean from its false text in capitals", ftBoolean, 0,
       [](TField& f) { f.SetAsString("FALSE"); }, "Boolean False"},
      {"boolean from another text", ftBoolean, 0, [](TField& f) { f.SetAsString("no"); },
       "! 'no' is not a valid value for field 'Value'"},
      {"boolean from an empty text", ftBoolean, 0, [](TField& f) { f.SetAsString(""); }, "Null"},
      {"BCD rounds to its decimals", ftBCD, 2, [](TField& f) { f.SetAsString("1234.565"); },
       "Currency 1234.56"},
      {"BCD from a float", ftBCD, 4, [](TField& f) { f.SetAsFloat(0.1); }, "Currency 0.1"},
      {"FMTBcd rounds to its decimals", ftFMTBcd, 2, [](TField& f) { f.SetAsString("-0.125"); },
       "Bcd -0.12"},
      {"FMTBcd from a float that has no decimal form", ftFMTBcd, 2,
       [](TField& f) { f.SetAsFloat(1e100); },
       "! 1E100 is not a valid value for field 'Value'. The allowed range is "
       "-9999999999999999999999999999999999999999999999999999999999999999 to "
       "9999999999999999999999999999999999999999999999999999999999999999"},
      {"date keeps the date", ftDate, 0,
       [](TField& f) {
         // The moment is 46378.6875; a date field keeps the whole days and drops the fraction.
         f.SetAsDateTime(ComposeDateTime(EncodeDate(2026, 12, 22), EncodeTime(16, 30, 0, 0)));
       },
       "Date 2026-12-22"},
      {"time keeps the time", ftTime, 0,
       [](TField& f) {
         // Here the fraction 0.6875 is kept and the day becomes 0, which prints as 1899-12-30.
         f.SetAsDateTime(ComposeDateTime(EncodeDate(2026, 12, 22), EncodeTime(16, 30, 0, 0)));
       },
       "Date 1899-12-30 16:30:00"},
      {"date from text", ftDate, 0, [](TField& f) { f.SetAsString("2026-02-28"); },
       "Date 2026-02-28"},
      {"date from a text that is no date", ftDate, 0,
       [](TField& f) { f.SetAsString("2026-13-01"); },
       "! '2026-13-01' is not a valid value for field 'Value'"},
      {"time stamp from a date", ftTimeStamp, 0,
       [](TField& f) { f.SetAsDateTime(EncodeDate(2026, 1, 2)); },
       "SQLTimeStamp 2026-01-02 00:00:00"},
      {"time stamp from a text that is no date", ftTimeStamp, 0,
       [](TField& f) { f.SetAsString("soon"); }, "! 'soon' is not a valid value for field 'Value'"},
      {"GUID from lower case", ftGuid, 38,
       [](TField& f) { f.SetAsString("{3f2504e0-4f89-11d3-9a0c-0305e82c3301}"); },
       "String {3F2504E0-4F89-11D3-9A0C-0305E82C3301}"},
      {"GUID from a text that is no GUID", ftGuid, 38, [](TField& f) { f.SetAsString("{1}"); },
       "! '{1}' is not a valid value for field 'Value'"},
      {"string keeps the empty text", ftString, 10, [](TField& f) { f.SetAsString(""); },
       "String "},
      {"string from a number", ftString, 10, [](TField& f) { f.SetAsFloat(2.5); }, "String 2.5"},
      {"bytes longer than the field", ftBytes, 4,
       [](TField& f) {
         // A bytes field refuses a value longer than Size, where a text field cuts it.
         f.SetAsBytes({1, 2, 3, 4, 5});
       },
       "! A value of 5 bytes is too long for field 'Value' of 4 bytes"},
      {"var bytes from text", ftVarBytes, 8, [](TField& f) { f.SetAsString("ab"); },
       "Array Byte ab"},
      {"blob from an empty text", ftBlob, 0, [](TField& f) { f.SetAsString(""); }, "Null"},
      {"memo keeps the empty text", ftMemo, 0, [](TField& f) { f.SetAsString(""); }, "String "},
      {"memo from bytes", ftMemo, 0,
       [](TField& f) {
         f.SetAsBytes({'h', 'i'});
       },
       "String hi"},
      {"wide memo from little-endian bytes", ftWideMemo, 0,
       [](TField& f) {
         // Read in pairs, low byte first: AC 20 is U+20AC, the euro sign, and 35 00 is the 5. The
         // odd byte at the end makes no pair and is dropped.
         f.SetAsBytes({0xAC, 0x20, '5', 0, 'x'});
       },
       "WideString €5"},
      {"variant keeps the kind", ftVariant, 0,
       [](TField& f) { f.SetAsVariant(Currency::FromInt(3)); }, "Currency 3"},
  };
  for (const TWriteCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // The record starts with 1, so a case that expects Null shows that the write replaced a value
    // and not that nothing happened.
    TField* field = Column(c.Type, c.Size, 1);
    // The setter and the posting share one Attempt, so an error in either becomes the result of
    // the case, and Describe sees the value as the record holds it.
    const std::string stored = Attempt([&] {
      c.Write(*field);
      return Describe(Posted());
    });
    EXPECT_EQ(stored, c.Stored);
  }
}

TEST_F(FieldConversion, RefusedValuesLeaveTheFieldAsItWas) {
  // The first write fails on its range and the second on a text that is no number. Neither gets as
  // far as changing the value, so the 5 survives.
  TField* field = Column(ftSmallint, 0, 5);
  EXPECT_THROW_MSG(
      field->SetAsInteger(40000), EDatabaseError,
      "40000 is not a valid value for field 'Value'. The allowed range is -32768 to 32767");
  EXPECT_THROW_MSG(field->SetAsString("x"), EDatabaseError,
                   "'x' is not a valid value for field 'Value'");
  EXPECT_EQ(field->GetAsInteger(), 5);
}

TEST_F(FieldConversion, BCDPrecisionLimitsTheIntegerDigits) {
  // Uses a dataset of its own, because the precision is set on the field definition before Open;
  // on an open dataset the field's SetPrecision is refused. The Null row gives Edit a record to
  // work on.
  wextest::TMemoryDataSet dataSet(nullptr);
  dataSet.SetName("Data");
  dataSet.GetFieldDefs()->Add("Value", ftBCD, 2);
  dataSet.GetFieldDefs()->GetFieldDef(0)->SetPrecision(6);
  dataSet.SetRows({{Null()}});
  dataSet.Open();
  dataSet.Edit();
  TField* field = dataSet.FieldByName("Value");
  // Six digits with two decimals leave four before the point, so the limit is 9999.99. It is
  // applied after rounding: 9999.994 rounds down and fits, while 9999.995 is a tie that goes to
  // the even 10000.00 and is refused. The message shows the number as it was written.
  field->SetAsString("9999.994");
  EXPECT_EQ(Describe(field->GetAsVariant()), "Currency 9999.99");
  EXPECT_THROW_MSG(field->SetAsString("9999.995"), EDatabaseError,
                   "9999.995 is not a valid value for field 'Value'. The allowed range is "
                   "-9999.99 to 9999.99");
  EXPECT_THROW_MSG(static_cast<TBCDField*>(field)->SetPrecision(20), EDatabaseError,
                   "Data: Cannot perform this operation on an open dataset");
}

// --- Sizes: texts are cut to Size, never inside a character.

TEST_F(FieldConversion, TextsAreCutToSizeWithoutSplittingACharacter) {
  struct TCutCase {
    const char* Name;
    TFieldType Type;
    Integer Size;
    Variant Written;
    Variant Expected;
  };
  // Size counts bytes for ftString and UTF-16 units for ftWideString. "abcdé" is six bytes, so at
  // 5 the é would lose its second byte and is dropped whole. The emoji takes four bytes in UTF-8
  // but two units in UTF-16, so "ab" with the emoji fits in 4 units and not in 3.
  const TCutCase cases[] = {
      {"ASCII text of 8 into 5", ftString, 5, "abcdefgh", "abcde"},
      {"a two-byte character that would be split", ftString, 5, "abcdé", "abcd"},
      {"a two-byte character that fits", ftString, 6, "abcdé", "abcdé"},
      {"a four-byte character", ftString, 4, "a😀", "a"},
      {"UTF-16 text cut in units", ftWideString, 3, u"abcdef", u"abc"},
      {"a surrogate pair that would be split", ftWideString, 3, u"ab😀", u"ab"},
      {"a surrogate pair that fits", ftWideString, 4, u"ab😀", u"ab😀"},
      {"a fixed-width text", ftFixedChar, 2, "xyz", "xy"},
  };
  for (const TCutCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TField* field = Column(c.Type, c.Size);
    field->SetAsVariant(c.Written);
    // Read before posting and again from the record, so the cut text is what gets stored and not
    // just what is shown.
    EXPECT_EQ(field->GetAsVariant(), c.Expected);
    EXPECT_EQ(Posted(), c.Expected);
  }
}

// A text field's buffer ends at the first NUL, so a text holding one is refused, never cut; a
// memo keeps it.
TEST_F(FieldConversion, ATextWithANulIsRefusedByTextFieldsAndKeptByMemos) {
  using namespace std::string_literals;
  // The s suffix builds a string of three characters; made from a plain literal, it would end at
  // the NUL and be "a".
  const String text = "a\0b"s;
  for (const TFieldType type : {ftString, ftFixedChar, ftWideString}) {
    SCOPED_TRACE(FieldTypeNames[type]);
    TField* field = Column(type, 10, "kept");
    EXPECT_THROW_MSG(field->SetAsString(text), EDatabaseError,
                     "Field 'Value' cannot hold a text with a NUL character; a memo field can");
    EXPECT_EQ(field->GetAsString(), "kept");
  }
  // A stored value that holds one is refused when read, not shown cut.
  EXPECT_THROW_MSG(Column(ftString, 10, text)->GetAsString(), EDatabaseError,
                   "Field 'Value' cannot hold a text with a NUL character; a memo field can");
  // The buffer of a memo is a Variant and does not depend on a terminator, so the three characters
  // arrive in full.
  TField* memo = Column(ftMemo, 0, "kept");
  memo->SetAsString(text);
  EXPECT_EQ(Posted(), text);
}

TEST_F(FieldConversion, AStoredTextLongerThanSizeReadsCut) {
  // The text is in the record from the start and has not gone through a setter, so the cut is made
  // on reading: seven bytes at Size 5 leave the Z, the two bytes of ü, the r and the i.
  TField* field = Column(ftString, 5, "Zürich");
  EXPECT_EQ(field->GetAsString(), "Züri");
}

TEST_F(FieldConversion, FieldSizesAreChecked) {
  struct TSizeCase {
    const char* Name;
    TClass FieldClass;
    Integer Size;
    const char* Error;  // nullptr: accepted
  };
  // A string needs at least 1 and at most 65535, and an Integer field refuses the size 4. A BCD
  // field reads as a Currency, which has four decimals, so five are too many, whereas FMTBcd takes
  // 63.
  const TSizeCase cases[] = {
      {"string of 1", TStringField::StaticClass(), 1, nullptr},
      {"string of 0", TStringField::StaticClass(), 0, "Invalid size 0 for field 'F'"},
      {"string beyond the largest size", TStringField::StaticClass(), TStringField::MaxSize + 1,
       "Invalid size 65536 for field 'F'"},
      {"wide string of -1", TWideStringField::StaticClass(), -1, "Invalid size -1 for field 'F'"},
      {"integer with a size", TIntegerField::StaticClass(), 4, "Invalid size 4 for field 'F'"},
      {"BCD with five decimals", TBCDField::StaticClass(), 5, "Invalid size 5 for field 'F'"},
      {"FMTBcd with 63 decimals", TFMTBCDField::StaticClass(), 63, nullptr},
      {"GUID of another size", TGuidField::StaticClass(), 36, "Invalid size 36 for field 'F'"},
      {"bytes of 0", TBytesField::StaticClass(), 0, "Invalid size 0 for field 'F'"},
      {"blob with a size hint", TBlobField::StaticClass(), 1000, nullptr},
  };
  for (const TSizeCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // The class is a value in the table, so the field is created through it and cast to TField. It
    // is created without an owner, and the unique_ptr frees it.
    std::unique_ptr<TField> field(static_cast<TField*>(c.FieldClass->Create(nullptr)));
    field->SetFieldName("F");
    if (c.Error == nullptr) {
      field->SetSize(c.Size);
      EXPECT_EQ(field->GetSize(), c.Size);
    } else {
      EXPECT_THROW_MSG(field->SetSize(c.Size), EDatabaseError, c.Error);
    }
  }
}

TEST_F(FieldConversion, DataSizeIsTheNativeBufferOfEachType) {
  struct TDataSizeCase {
    TFieldType Type;
    Integer Size;
    Integer DataSize;
  };
  // Texts add room for the terminator, 10 + 1 bytes or (10 + 1) * 2 for UTF-16, and VarBytes adds
  // its two-byte count, 2 + 6. Blob, wide memo and variant columns hold a 16-byte Variant whatever
  // their content, and an interface column a pointer, whose 8 bytes assume a 64-bit build.
  const TDataSizeCase cases[] = {
      {ftString, 10, 11}, {ftWideString, 10, 22}, {ftGuid, 38, 39},   {ftSmallint, 0, 2},
      {ftInteger, 0, 4},  {ftWord, 0, 2},         {ftShortint, 0, 1}, {ftByte, 0, 1},
      {ftLongWord, 0, 4}, {ftLargeint, 0, 8},     {ftBoolean, 0, 2},  {ftFloat, 0, 8},
      {ftSingle, 0, 4},   {ftExtended, 0, 10},    {ftDate, 0, 4},     {ftTime, 0, 4},
      {ftDateTime, 0, 8}, {ftTimeStamp, 0, 16},   {ftBCD, 2, 34},     {ftFMTBcd, 4, 34},
      {ftBytes, 6, 6},    {ftVarBytes, 6, 8},     {ftBlob, 0, 16},    {ftWideMemo, 0, 16},
      {ftVariant, 0, 16}, {ftInterface, 0, 8},
  };
  for (const TDataSizeCase& c : cases) {
    SCOPED_TRACE(FieldTypeNames[c.Type]);
    EXPECT_EQ(Column(c.Type, c.Size)->GetDataSize(), c.DataSize);
  }
}

// --- Interfaces

class TProbe : public TInterfacedObject, public IDispatch {
 public:
  bool QueryInterface(const TGUID& InterfaceID, void*& Obj) override {
    // IDispatch is answered here, and a query for another interface falls through to the base
    // class.
    return AnswerInterface<IDispatch>(this, InterfaceID, Obj) ||
           TInterfacedObject::QueryInterface(InterfaceID, Obj);
  }
};

TEST_F(FieldConversion, InterfaceFieldsHoldCountedReferences) {
  TInterfacePtr<IDispatch> probe(new TProbe);
  auto* field = static_cast<TIDispatchField*>(Column(ftIDispatch));
  field->SetAsVariant(Variant(probe.Get()));
  EXPECT_EQ(field->GetAsDispatch(), probe);
  EXPECT_EQ(field->GetAsVariant().VarType(), varDispatch);
  // GetText is empty even while a reference is held. The display text tells the two states apart
  // by case: capitals for a held reference, mixed case for Null.
  EXPECT_EQ(field->GetText(), "");
  EXPECT_EQ(field->GetDisplayText(), "(IDISPATCH)");
  field->Clear();
  EXPECT_TRUE(field->GetIsNull());
  EXPECT_EQ(field->GetDisplayText(), "(IDispatch)");
}

TEST_F(FieldConversion, AFieldWithoutDataSetNamesItself) {
  TIntegerField field(nullptr);
  field.SetFieldName("Qty");
  // Reading fails as well as writing, since the field cannot reach a record. With no dataset to
  // name, the message names the field.
  EXPECT_THROW_MSG(field.GetAsInteger(), EDatabaseError, "Field 'Qty' has no dataset");
  EXPECT_THROW_MSG(field.SetAsInteger(1), EDatabaseError, "Field 'Qty' has no dataset");
}

TEST_F(FieldConversion, WritingOutsideAnEditingStateIsTheDataSetsDecision) {
  TField* field = Column(ftInteger, 0, 1);
  // Column leaves the dataset editing, so Post is needed to get out of that state. The refused
  // write then raises the dataset's error, with its name in front, and the 1 stays.
  FDataSet->Post();
  EXPECT_THROW_MSG(field->SetAsInteger(2), EDatabaseError,
                   "Data: Dataset not in edit or insert mode");
  EXPECT_EQ(field->GetAsInteger(), 1);
}

TEST_F(FieldConversion, AssignCopiesAnotherFieldsValue) {
  TField* field = Column(ftString, 10, "before");
  wextest::TMemoryDataSet other(nullptr);
  other.GetFieldDefs()->Add("N", ftFloat);
  other.SetRows({{1.5}, {Null()}});
  other.Open();
  // The value is converted on the way, so a float reaches the string field as "1.5". Next moves
  // other to its Null row, which its field then reads, so the second Assign must replace the text
  // with Null.
  field->Assign(other.FieldByName("N"));
  EXPECT_EQ(field->GetAsString(), "1.5");
  other.Next();
  field->Assign(other.FieldByName("N"));
  EXPECT_TRUE(field->GetIsNull());
}

}  // namespace
