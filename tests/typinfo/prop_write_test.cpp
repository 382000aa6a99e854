/*
 * Tests writing published properties by name, through SetPropValue with a Variant and through the
 * typed setters for ordinals, floats, strings, variants, objects and interfaces. A test writes
 * into the fixture's FSample, then looks at the result through GetPropValue or straight in the
 * sample's fields and getters. Refusals are matched on exception class and message, and several
 * tests then check that the old value survived. The test framework builds a new fixture for each
 * test, but inside one test the writes add up on the same sample.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "invariant_settings.h"
#include "rtl/typinfo/typinfo.h"
#include "testing/expect_throw.h"
#include "tests/system/interface_probe.h"
#include "tests/typinfo/sample_classes.h"

namespace typinfo_test {
namespace {

class PropWrite : public wextest::InvariantSettingsTest {
 protected:
  PropWrite() : FLink(nullptr) {}

  Variant Read(const char* Name) const { return GetPropValue(&FSample, Name); }

  // Declared before FSample and so destroyed after it: the sample's FLink may still point here
  // when a test ends.
  TLink FLink;
  TSample FSample;
};

TEST_F(PropWrite, WritesEveryKindFromAVariant) {
  // The Intf and Dispatch rows both write this one object, once as a plain IInterface and once as
  // an IDispatch.
  TInterfacePtr<IDispatch> dispatch(new wextest::TDispatchProbe);
  struct TCase {
    const char* Name;
    Variant Written;
    Variant Read;
  };
  // Each row gives the value written and the value read back, often of another kind. Set text may
  // have brackets, blanks, any case and any order, but reads back bare and in declaration order:
  // "shdark,shlight" becomes "shLight,shDark". Currency counts ten-thousandths, so "12.3456" is
  // raw 123456. Narrow text is UTF-8: the bytes C3 BC arrive in WideTitle as U+00FC. The lowest
  // Integer is spelled as a subtraction because 2147483648 does not fit an int literal.
  const TCase cases[] = {
      {"ShortIntValue", "-100", ShortInt{-100}},
      {"SmallIntValue", 1234, SmallInt{1234}},
      {"ByteValue", 255.0, Byte{255}},
      {"WordValue", 65535, Word{65535}},
      {"CardinalValue", Int64{4294967295}, Cardinal{4294967295}},
      {"IntegerValue", -2147483647 - 1, -2147483647 - 1},
      {"Paint", 0xFF, 0xFF},
      {"Letter", 66, Byte{66}},
      {"WideLetter", 0x416, Word{0x416}},
      {"Flag", "true", true},
      {"Shade", "SHLIGHT", "shLight"},
      {"Shades", "[ shMedium , shDark ]", "shMedium,shDark"},
      {"Shades", "shdark,shlight", "shLight,shDark"},
      {"Shades", "", ""},
      {"Price", "12.3456", Currency::FromRaw(123456)},
      {"Day", TDateTime(EncodeDate(2024, 2, 29)), TDateTime(EncodeDate(2024, 2, 29))},
      {"Clock", 0.5, TDateTime(EncodeTime(12, 0, 0, 0))},
      {"Stamp", "2024-02-29 12:00:00",
       ComposeDateTime(EncodeDate(2024, 2, 29), EncodeTime(12, 0, 0, 0))},
      {"Ratio", 0.25, 0.25},
      {"Precise", 1.5, 1.5},
      {"Amount", "2.5", 2.5},
      {"Title", 42, "42"},
      {"Notes", "x\r\ny", "x\r\ny"},
      {"WideTitle", "\xC3\xBC", u"\u00FC"},
      {"WideNotes", u"memo", u"memo"},
      {"Data", VarArrayOf({1, "a"}), VarArrayOf({1, "a"})},
      {"Big", "1099511627776", Int64{1099511627776}},
      {"Intf", Variant(static_cast<IInterface*>(dispatch.Get())), Variant(dispatch)},
      {"Dispatch", Variant(dispatch), Variant(dispatch)},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // The three Shades rows build on each other: the set goes from medium and dark to light and
    // dark, so the empty text has something to clear.
    SetPropValue(&FSample, c.Name, c.Written);
    EXPECT_TRUE(VarSameValue(Read(c.Name), c.Read)) << VarToStr(Read(c.Name));
  }
}

TEST_F(PropWrite, TakesOrdinalValuesForEnumerationsSetsAndBooleans) {
  SetPropValue(&FSample, "Shade", 0);
  EXPECT_EQ(FSample.FShade, shLight);
  // Bit n of the number stands for the value with ordinal n: 6 is binary 110, so bits 1 and 2 give
  // shMedium and shDark.
  SetPropValue(&FSample, "Shades", 6);
  EXPECT_EQ(FSample.FShades, (TShades{shMedium, shDark}));
  SetPropValue(&FSample, "Flag", 1);
  EXPECT_TRUE(FSample.FFlag);
  SetPropValue(&FSample, "Flag", false);
  EXPECT_FALSE(FSample.FFlag);
}

TEST_F(PropWrite, RefusesValuesOutsideTheTypeAndKeepsTheOldOne) {
  struct TCase {
    const char* Name;
    Variant Written;
    const char* Message;
  };
  // The numbers lie just outside the range or well past it. A set of three values has masks 0 to
  // 7, so 8 would need a fourth value. Text is taken only as a name, so "1" fails for Shade
  // although the number 1 is in range. An unknown name in a list is reported against TShade, while
  // a malformed list (open bracket, empty item, trailing comma) is reported against the set type
  // with the whole text.
  const TCase cases[] = {
      {"ByteValue", 256, "256 is out of the range of type Byte (0 to 255)"},
      {"CardinalValue", -1, "-1 is out of the range of type Cardinal (0 to 4294967295)"},
      {"Letter", 300, "300 is out of the range of type AnsiChar (0 to 255)"},
      {"Shade", 3, "3 is out of the range of type TShade (0 to 2)"},
      {"Shade", "shPurple", "'shPurple' is not a value of type TShade"},
      {"Shade", "1", "'1' is not a value of type TShade"},
      {"Shades", 8, "8 is out of the range of type set of TShade (0 to 7)"},
      {"Shades", "shLight,shPurple", "'shPurple' is not a value of type TShade"},
      {"Shades", "[shLight", "'[shLight' is not a valid value of type set of TShade"},
      {"Shades", "shLight,,shDark", "'shLight,,shDark' is not a valid value of type set of TShade"},
      {"Shades", "shLight,", "'shLight,' is not a valid value of type set of TShade"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Message);
    // Read again for every row, so the comparison shows that this very write changed nothing.
    const Variant before = Read(c.Name);
    EXPECT_THROW_MSG(SetPropValue(&FSample, c.Name, c.Written), EPropertyConvertError, c.Message);
    EXPECT_TRUE(VarSameValue(Read(c.Name), before));
  }
  // 1e300 is far above the largest Single, about 3.4e38. The error comes from the Variant
  // conversion, hence a different exception class and wording from the ordinal rows.
  EXPECT_THROW_MSG(SetPropValue(&FSample, "Ratio", 1e300), EVariantOverflowError,
                   "Overflow while converting variant of type (Double) into type (Single)");
  // The typed setter checks the range too, rather than cutting 40000 down to 16 bits.
  EXPECT_THROW_MSG(SetOrdProp(&FSample, "SmallIntValue", 40000), EPropertyConvertError,
                   "40000 is out of the range of type SmallInt (-32768 to 32767)");
}

TEST_F(PropWrite, NullWritesTheEmptyValueWhateverTheCallersSetting) {
  // Writing Null has to work under both settings, and the setting the caller chose must still be
  // in effect after each write.
  for (const bool strict : {true, false}) {
    SCOPED_TRACE(strict);
    TNullStrictConvertGuard callers(strict);
    // Every property first gets a value that is not empty; otherwise a write that did nothing
    // would pass the checks below.
    FSample.FInteger = 5;
    FSample.FFlag = true;
    FSample.FShade = shDark;
    FSample.FShades = {shDark};
    FSample.FPrice = Currency::FromInt(3);
    FSample.SetTitle("x");
    FSample.FWideTitle = WideString(1, u'x');
    FSample.FLink = &FLink;
    FSample.FIntf = new wextest::TProbe;
    FSample.SetOnChange([](TObject*) {});
    for (const char* name : {"IntegerValue", "Flag", "Shade", "Shades", "Price", "Title",
                             "WideTitle", "Link", "Intf", "OnChange"}) {
      SetPropValue(&FSample, name, Null());
      EXPECT_EQ(NullStrictConvertInEffect(), strict);
    }
    EXPECT_EQ(FSample.FInteger, 0);
    EXPECT_FALSE(FSample.FFlag);
    // Null writes ordinal 0, which is shLight, and not shMedium, the value a new sample starts
    // with.
    EXPECT_EQ(FSample.FShade, shLight);
    EXPECT_TRUE(FSample.FShades.Empty());
    EXPECT_EQ(FSample.FPrice, Currency());
    EXPECT_EQ(FSample.GetTitle(), "");
    EXPECT_EQ(FSample.FWideTitle, u"");
    EXPECT_EQ(FSample.FLink, nullptr);
    EXPECT_FALSE(FSample.FIntf);
    EXPECT_FALSE(FSample.GetOnChange());
    // A Variant property keeps the Null itself.
    SetPropValue(&FSample, "Data", Null());
    EXPECT_TRUE(VarIsNull(FSample.FData));
  }
}

TEST_F(PropWrite, RestoresNullStrictConvertWhenAWriteFails) {
  TNullStrictConvertGuard callers(true);
  // This write leaves by an exception, so the caller's setting has to be restored during unwinding
  // and not only on the normal way out.
  EXPECT_THROW(SetPropValue(&FSample, "Shade", "shPurple"), EPropertyConvertError);
  EXPECT_TRUE(NullStrictConvertInEffect());
  // The part's setter assigns, and a persistent refuses to be assigned nil.
  EXPECT_THROW_MSG(SetPropValue(&FSample, "Part", Null()), EConvertError,
                   "Cannot assign a nil to a TPart");
  EXPECT_TRUE(NullStrictConvertInEffect());
}

TEST_F(PropWrite, RefusesToWriteAReadOnlyProperty) {
  const char* message = "Property 'Length' of class TSample is read-only";
  EXPECT_THROW_MSG(SetPropValue(&FSample, "Length", 3), EPropertyError, message);
  EXPECT_THROW_MSG(SetOrdProp(&FSample, "Length", 3), EPropertyError, message);
}

TEST_F(PropWrite, WritesObjectsOnlyAsObjects) {
  const char* fromNumber =
      "Property 'Link' of class TSample holds an object, which is written only from an object "
      "reference";
  SetPropValue(&FSample, "Link", Variant(&FLink));
  EXPECT_EQ(FSample.FLink, &FLink);
  // The number is the true address of a live TLink, and it is still refused: an integer is not
  // turned into an object reference. FLink is cleared first so that the check after both refusals
  // can tell whether either one got through.
  const Int64 address = static_cast<Int64>(reinterpret_cast<std::intptr_t>(&FLink));
  FSample.FLink = nullptr;
  EXPECT_THROW_MSG(SetPropValue(&FSample, "Link", address), EPropertyConvertError, fromNumber);
  EXPECT_THROW_MSG(SetPropValue(&FSample, "Link", "FLink"), EPropertyConvertError, fromNumber);
  EXPECT_EQ(FSample.FLink, nullptr);
  // TPart descends from TPersistent and not from TLink, so a real object of the wrong class is
  // refused with a message naming both classes.
  EXPECT_THROW_MSG(SetPropValue(&FSample, "Link", Variant(FSample.GetPart())),
                   EPropertyConvertError,
                   "Property 'Link' of class TSample holds a TLink and cannot take a TPart");
  // Zero, Null and a null object pointer all mean nil here. The link is set again in each round so
  // that there is something to clear.
  for (const Variant& nil : {Variant(0), Null(), Variant(static_cast<TObject*>(nullptr))}) {
    FSample.FLink = &FLink;
    SetPropValue(&FSample, "Link", nil);
    EXPECT_EQ(FSample.FLink, nullptr);
  }

  SetObjectProp(&FSample, "Link", &FLink);
  EXPECT_EQ(FSample.FLink, &FLink);
  EXPECT_THROW_MSG(SetObjectProp(&FSample, "Link", FSample.GetPart()), EPropertyConvertError,
                   "Property 'Link' of class TSample holds a TLink and cannot take a TPart");
  EXPECT_EQ(FSample.FLink, &FLink);
  SetObjectProp(&FSample, "Link", nullptr);
  EXPECT_EQ(FSample.FLink, nullptr);

  // The setter of Part copies into the part the sample already owns, so a local object will do and
  // ownership does not move.
  TPart wheel;
  wheel.FLabel = "wheel";
  SetObjectProp(&FSample, "Part", &wheel);
  EXPECT_EQ(FSample.GetPart()->FLabel, "wheel");
}

TEST_F(PropWrite, WritesInterfacesThatSupportTheDeclaredOne) {
  // Both objects are held as plain IInterface: what decides a write to Dispatch is what the object
  // supports, not the static type of the pointer.
  TInterfacePtr<IInterface> dispatchable(static_cast<IDispatch*>(new wextest::TDispatchProbe));
  TInterfacePtr<IInterface> plain(new wextest::TProbe);
  SetInterfaceProp(&FSample, "Dispatch", dispatchable.Get());
  EXPECT_EQ(TInterfacePtr<IInterface>(FSample.FDispatch), dispatchable);
  const char* message =
      "Property 'Dispatch' of class TSample needs an interface that supports IDispatch";
  EXPECT_THROW_MSG(SetInterfaceProp(&FSample, "Dispatch", plain.Get()), EPropertyConvertError,
                   message);
  EXPECT_THROW_MSG(SetPropValue(&FSample, "Dispatch", Variant(plain.Get())), EPropertyConvertError,
                   message);
  EXPECT_EQ(TInterfacePtr<IInterface>(FSample.FDispatch), dispatchable);
  SetInterfaceProp(&FSample, "Intf", plain.Get());
  EXPECT_EQ(FSample.FIntf, plain);
  // A null interface needs no support check; it clears the property.
  SetInterfaceProp(&FSample, "Dispatch", nullptr);
  EXPECT_FALSE(FSample.FDispatch);
}

TEST_F(PropWrite, WritesEachKindItsOwnWay) {
  const TClass sample = TSample::StaticClass();
  SetOrdProp(&FSample, "Shade", shDark);
  EXPECT_EQ(FSample.FShade, shDark);
  // Minus 2 to the power 50 does not fit 32 bits, so a narrowing step on the way would change it.
  SetOrdProp(&FSample, "Big", -(Int64{1} << 50));
  EXPECT_EQ(FSample.FBig, -(Int64{1} << 50));
  // 1.25 times 10000 gives the raw currency value 12500.
  SetFloatProp(&FSample, GetPropInfo(sample, "Price"), 1.25);
  EXPECT_EQ(FSample.FPrice, Currency::FromRaw(12500));
  SetFloatProp(&FSample, GetPropInfo(sample, "Day"), 2.0);
  EXPECT_EQ(FSample.FDay.Value(), 2.0);
  // Strings are converted between the two widths in both directions: the UTF-8 bytes C3 A9 and the
  // wide character U+00E9 are the same letter.
  SetStrProp(&FSample, "WideTitle", "\xC3\xA9");
  EXPECT_EQ(FSample.FWideTitle, u"\u00E9");
  SetWideStrProp(&FSample, GetPropInfo(sample, "Title"), u"\u00E9");
  EXPECT_EQ(FSample.GetTitle(), "\xC3\xA9");
  SetVariantProp(&FSample, GetPropInfo(sample, "Data"), 5);
  EXPECT_EQ(FSample.FData.AsInteger(), 5);

  // These typed setters do not convert between kinds. SetPropValue accepts a name as text for
  // Shade, but SetStrProp refuses it because the property itself is no string.
  EXPECT_THROW_MSG(SetOrdProp(&FSample, "Title", 1), EPropertyConvertError,
                   "Property 'Title' of class TSample is of type String, not an ordinal");
  EXPECT_THROW_MSG(SetStrProp(&FSample, "Shade", "shDark"), EPropertyConvertError,
                   "Property 'Shade' of class TSample is of type TShade, not a string");
}

}  // namespace
}  // namespace typinfo_test
