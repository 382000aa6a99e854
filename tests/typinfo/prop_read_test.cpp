/*
 * Reads the published properties of one filled sample object, first as variants through
 * GetPropValue and then through the getters for single kinds. The variant's type follows from the
 * property's type, and PreferStrings decides whether enumerations and sets come as names or as
 * numbers. The getters for single kinds raise when the property is of another kind. The last tests
 * cover a wrong or missing instance, a missing property and an enumeration value outside its type.
 */
#include <gtest/gtest.h>

#include <functional>

#include "invariant_settings.h"
#include "rtl/typinfo/typinfo.h"
#include "testing/expect_throw.h"
#include "tests/system/interface_probe.h"
#include "tests/typinfo/sample_classes.h"

namespace typinfo_test {
namespace {

class PropRead : public wextest::InvariantSettingsTest {
 protected:
  PropRead() : FLink(nullptr), FDispatch(new wextest::TDispatchProbe) {
    // The values sit where a wrong width or sign would show: -5 and -300 need their sign kept,
    // while 200, 60000 and 4000000000 are too large for signed types of 8, 16 and 32 bits.
    FSample.FShortInt = -5;
    FSample.FSmallInt = -300;
    FSample.FByte = 200;
    FSample.FWord = 60000;
    FSample.FCardinal = 4000000000u;
    FSample.FInteger = -7;
    FSample.FPaint = 0x00FF00;
    FSample.FLetter = 'A';
    FSample.FWideLetter = u'\u0416';
    FSample.FFlag = true;
    FSample.FShade = shDark;
    FSample.FShades = {shLight, shDark};
    // The raw value counts ten-thousandths, so this is 12345678901234.5678. Its 18 digits are more
    // than a double can hold, so a detour through floating point would change it.
    FSample.FPrice = Currency::FromRaw(123456789012345678);
    FSample.FDay = EncodeDate(2026, 12, 22);
    FSample.FClock = EncodeTime(16, 30, 0, 0);
    FSample.FStamp = ComposeDateTime(FSample.FDay, FSample.FClock);
    // 0.5 and 2.25 are exact in binary, so they can be compared exactly after conversion to
    // double.
    FSample.FRatio = 0.5f;
    FSample.FPrecise = 2.25L;
    FSample.FAmount = 1.0 / 3;
    // Five characters, which is the 5 expected from the Length property.
    FSample.SetTitle("Hello");
    FSample.FNotes = "Line 1\r\nLine 2";
    FSample.FWideTitle = u"Wide";
    FSample.FWideNotes = u"Memo";
    FSample.FData = "seven";
    // 2 to the power 40 does not fit in 32 bits, so a read that cuts it short would give 0.
    FSample.FBig = Int64{1} << 40;
    // Both interface properties share one object, so a test can check that they lead to the same
    // place.
    FSample.FIntf = FDispatch;
    FSample.FDispatch = FDispatch;
    FSample.FLink = &FLink;
    FSample.GetPart()->FLabel = "wheel";
  }

  Variant Read(const char* Name, bool PreferStrings = true) const {
    return GetPropValue(&FSample, Name, PreferStrings);
  }

  TLink FLink;
  TInterfacePtr<IDispatch> FDispatch;
  TSample FSample;
};

TEST_F(PropRead, ReadsEveryKindAsAVariantWithTextPreferred) {
  struct TCase {
    const char* Name;
    TVarType VarType;
    Variant Value;
  };
  // Letters come as their character numbers, not as text: 'A' is a byte and the wide letter a
  // word. The three float widths all become varDouble, while currency and dates keep variant types
  // of their own.
  const TCase cases[] = {
      {"ShortIntValue", varShortInt, ShortInt{-5}},
      {"SmallIntValue", varSmallInt, SmallInt{-300}},
      {"ByteValue", varByte, Byte{200}},
      {"WordValue", varWord, Word{60000}},
      {"CardinalValue", varLongWord, Cardinal{4000000000u}},
      {"IntegerValue", varInteger, -7},
      {"Paint", varInteger, 0x00FF00},
      {"Letter", varByte, Byte{'A'}},
      {"WideLetter", varWord, Word{0x416}},
      {"Flag", varBoolean, true},
      {"Shade", varString, "shDark"},
      {"Shades", varString, "shLight,shDark"},
      {"Price", varCurrency, Currency::FromRaw(123456789012345678)},
      {"Day", varDate, TDateTime(EncodeDate(2026, 12, 22))},
      {"Clock", varDate, TDateTime(EncodeTime(16, 30, 0, 0))},
      {"Stamp", varDate, ComposeDateTime(EncodeDate(2026, 12, 22), EncodeTime(16, 30, 0, 0))},
      {"Ratio", varDouble, 0.5},
      {"Precise", varDouble, 2.25},
      {"Amount", varDouble, 1.0 / 3},
      {"Title", varString, "Hello"},
      {"Notes", varString, "Line 1\r\nLine 2"},
      {"WideTitle", varWideString, u"Wide"},
      {"WideNotes", varWideString, u"Memo"},
      {"Data", varString, "seven"},
      {"Big", varInt64, Int64{1} << 40},
      {"Length", varInteger, 5},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const Variant value = Read(c.Name);
    // The type is checked apart from the value, since equal values would not show which variant
    // type was chosen.
    EXPECT_EQ(value.VarType(), c.VarType);
    EXPECT_TRUE(VarSameValue(value, c.Value)) << VarToStr(value);
  }
}

TEST_F(PropRead, ReadsEnumerationsAndSetsAsOrdinalsWithoutTextPreferred) {
  // Without text preferred the enumeration gives its ordinal, shDark, in place of the name
  // "shDark".
  EXPECT_EQ(Read("Shade", false).VarType(), varInteger);
  EXPECT_EQ(Read("Shade", false).AsInteger(), shDark);
  // The set comes as its bits in an unsigned type: shLight gives 1 and shDark gives 4, together 5.
  EXPECT_EQ(Read("Shades", false).VarType(), varLongWord);
  EXPECT_EQ(Read("Shades", false).AsInteger(), 5);
  // A Boolean is not turned into a name or a number; its variant type is the same under both
  // settings.
  EXPECT_EQ(Read("Flag", false).VarType(), varBoolean);
}

TEST_F(PropRead, ReadsObjectsAsObjectReferences) {
  EXPECT_EQ(Read("Link").VarType(), varObject);
  EXPECT_EQ(Read("Link").AsObject(), &FLink);
  EXPECT_EQ(Read("Part").AsObject(), FSample.GetPart());
  // An object reference does not convert to a number, so an address cannot slip into arithmetic.
  EXPECT_THROW(Read("Link").AsInt64(), EVariantTypeCastError);
  FSample.FLink = nullptr;
  // A nil object still gives a varObject holding null, so the variant type does not depend on the
  // current value.
  EXPECT_EQ(Read("Link").VarType(), varObject);
  EXPECT_EQ(Read("Link").AsObject(), nullptr);
}

TEST_F(PropRead, ReadsInterfacesAsInterfaceVariants) {
  const Variant intf = Read("Intf");
  const Variant dispatch = Read("Dispatch");
  // The variant type follows the declared type of the property, even though both hold the same
  // object.
  EXPECT_EQ(intf.VarType(), varUnknown);
  EXPECT_EQ(dispatch.VarType(), varDispatch);
  EXPECT_EQ(intf.AsInterface(), dispatch.AsInterface());
  EXPECT_EQ(GetInterfaceProp(&FSample, "Dispatch"), TInterfacePtr<IInterface>(FDispatch));
}

TEST_F(PropRead, ReadsEachKindItsOwnWay) {
  EXPECT_EQ(GetOrdProp(&FSample, "Shade"), shDark);
  EXPECT_EQ(GetOrdProp(&FSample, "Shades"), 5);
  EXPECT_EQ(GetOrdProp(&FSample, "Flag"), 1);
  EXPECT_EQ(GetOrdProp(&FSample, "Letter"), 'A');
  // The result is an Int64, so the unsigned value arrives whole instead of turning negative.
  EXPECT_EQ(GetOrdProp(&FSample, "CardinalValue"), 4000000000LL);
  EXPECT_EQ(GetOrdProp(&FSample, "Big"), Int64{1} << 40);
  const TClass sample = TSample::StaticClass();
  // A double is only near to this amount, hence the comparison with a tolerance; the variant read
  // above keeps it exact.
  EXPECT_DOUBLE_EQ(GetFloatProp(&FSample, GetPropInfo(sample, "Price")), 12345678901234.5678);
  EXPECT_DOUBLE_EQ(GetFloatProp(&FSample, GetPropInfo(sample, "Day")), EncodeDate(2026, 12, 22));
  EXPECT_EQ(GetStrProp(&FSample, "Title"), "Hello");
  // Each string getter converts to its own width, so wide text can be read as String and, in the
  // next check, the reverse.
  EXPECT_EQ(GetStrProp(&FSample, "WideTitle"), "Wide");
  EXPECT_EQ(GetWideStrProp(&FSample, GetPropInfo(sample, "Title")), u"Hello");
  EXPECT_EQ(VarToStr(GetVariantProp(&FSample, GetPropInfo(sample, "Data"))), "seven");
}

TEST_F(PropRead, ReadsAnObjectOnlyWhenItIsOfTheClassAskedFor) {
  EXPECT_EQ(GetObjectProp(&FSample, "Part"), FSample.GetPart());
  EXPECT_EQ(GetObjectProp(&FSample, "Part", TPersistent::StaticClass()), FSample.GetPart());
  // TPart descends from TPersistent but not from TComponent. A class that does not match gives
  // null, not an exception, so a null here can mean either no object or one of another class.
  EXPECT_EQ(GetObjectProp(&FSample, "Part", TComponent::StaticClass()), nullptr);
  EXPECT_EQ(GetObjectProp(&FSample, "Link", TComponent::StaticClass()), &FLink);
}

TEST_F(PropRead, RefusesToReadAPropertyAsAKindItIsNot) {
  struct TCase {
    std::function<void()> Read;
    const char* Message;
  };
  // The lambdas copy this pointer and run later, in the loop; the const type also shows that
  // reading needs no right to change the object.
  const TSample* sample = &FSample;
  // The getters do not convert between kinds: an Int64 is refused as a string although it could be
  // printed. The messages give the declared type, so Notes is reported as TNotes and not as
  // String.
  const TCase cases[] = {
      {[=] { GetOrdProp(sample, "Title"); },
       "Property 'Title' of class TSample is of type String, not an ordinal"},
      {[=] { GetFloatProp(sample, FindPropInfo(sample, "Shade")); },
       "Property 'Shade' of class TSample is of type TShade, not a float"},
      {[=] { GetStrProp(sample, "Big"); },
       "Property 'Big' of class TSample is of type Int64, not a string"},
      {[=] { GetVariantProp(sample, FindPropInfo(sample, "Title")); },
       "Property 'Title' of class TSample is of type String, not a variant"},
      {[=] { GetObjectProp(sample, "Notes"); },
       "Property 'Notes' of class TSample is of type TNotes, not an object"},
      {[=] { GetInterfaceProp(sample, "Part"); },
       "Property 'Part' of class TSample is of type TPart, not an interface"},
      {[=] { GetMethodProp(sample, FindPropInfo(sample, "Flag")); },
       "Property 'Flag' of class TSample is of type Boolean, not an event"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Message);
    EXPECT_THROW_MSG(c.Read(), EPropertyConvertError, c.Message);
  }
}

TEST_F(PropRead, RefusesAnEventAsAVariant) {
  // An event is a published property too, but GetPropValue has no variant type to put it in and
  // refuses it even with text preferred.
  EXPECT_THROW_MSG(Read("OnChange"), EPropertyConvertError,
                   "Property 'OnChange' of class TSample is of type procedure(TObject) of object, "
                   "which has no variant form");
}

TEST_F(PropRead, ChecksThePropertyAgainstTheInstance) {
  PPropInfo integer = GetPropInfo(TSample::StaticClass(), "IntegerValue");
  EXPECT_THROW_MSG(GetOrdProp(nullptr, integer), EPropertyError,
                   "Property 'IntegerValue' cannot be used on a nil object");
  // Property information taken from one class must not be used on an unrelated object, since its
  // accessor would then read memory that is not a TSample.
  EXPECT_THROW_MSG(GetOrdProp(FSample.GetPart(), integer), EPropertyError,
                   "Property 'IntegerValue' of class TSample cannot be used on an object of class "
                   "TPart");
  // The cast picks the overload that takes property information; a bare null could also be read as
  // a name.
  EXPECT_THROW_MSG(GetOrdProp(&FSample, static_cast<PPropInfo>(nullptr)), EPropertyError,
                   "No property given");
  EXPECT_THROW_MSG(Read("Nope"), EPropertyError, "Property 'Nope' does not exist in class TSample");
  EXPECT_THROW_MSG(GetPropValue(static_cast<const TObject*>(nullptr), "Title"), EPropertyError,
                   "Property 'Title' cannot be used on a nil object");
}

TEST_F(PropRead, RefusesAnEnumerationValueOutsideItsType) {
  // The cast forces an ordinal above shDark into the field. Reading it as text fails because 7 has
  // no name, but reading it as a number checks no range and gives 7 back.
  FSample.FShade = static_cast<TShade>(7);
  EXPECT_THROW_MSG(Read("Shade"), EPropertyConvertError, "7 is not a value of type TShade");
  EXPECT_EQ(Read("Shade", false).AsInteger(), 7);
}

}  // namespace
}  // namespace typinfo_test
