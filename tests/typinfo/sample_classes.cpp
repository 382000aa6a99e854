/*
 * Publishes the properties of TPart and TSample under the names by which the tests look them up.
 * Most entries point straight at a field for both reading and writing, and the rest go through
 * accessors, so both routes are exercised. Defaults and attributes are attached to the entry they
 * follow.
 */
#include "tests/typinfo/sample_classes.h"

namespace typinfo_test {

RTL_IMPLEMENT_CLASS(TSizeAttribute)
RTL_IMPLEMENT_CLASS(THiddenAttribute)
RTL_IMPLEMENT_CLASS(TPart)
RTL_IMPLEMENT_CLASS(TLink)
RTL_IMPLEMENT_CLASS(TSample)

void TPart::Assign(const TPersistent* Source) {
  // The cast gives null for a nil source as well as for another class, so both cases fall through
  // to the inherited Assign, which raises for nil.
  if (const auto* part = dynamic_cast<const TPart*>(Source)) {
    FLabel = part->FLabel;
    FWeight = part->FWeight;
    return;
  }
  Inherited::Assign(Source);
}

// The part must exist from the start, because SetPart assigns into it without a check.
TSample::TSample() : FPart(std::make_unique<TPart>()) {}
TSample::~TSample() = default;

RTL_PUBLISHED(TPart) {
  P.Property("Label", &TPart::FLabel, &TPart::FLabel);
  P.Property("Weight", &TPart::FWeight, &TPart::FWeight);
}

RTL_PUBLISHED(TSample) {
  P.Property("ShortIntValue", &TSample::FShortInt, &TSample::FShortInt);
  P.Property("SmallIntValue", &TSample::FSmallInt, &TSample::FSmallInt);
  P.Property("ByteValue", &TSample::FByte, &TSample::FByte);
  P.Property("WordValue", &TSample::FWord, &TSample::FWord);
  P.Property("CardinalValue", &TSample::FCardinal, &TSample::FCardinal);
  P.Property("IntegerValue", &TSample::GetInteger, &TSample::SetInteger);
  // The explicit type argument publishes the property as TPaint, while the field stays an Integer;
  // Notes and WideNotes do the same for strings.
  P.Property<TPaint>("Paint", &TSample::FPaint, &TSample::FPaint);
  P.Property("Letter", &TSample::FLetter, &TSample::FLetter);
  P.Property("WideLetter", &TSample::FWideLetter, &TSample::FWideLetter);
  P.Property("Flag", &TSample::FFlag, &TSample::FFlag).Default(false);
  // Matches the field's initial value, so a new sample has this property at its default.
  P.Property("Shade", &TSample::FShade, &TSample::FShade).Default(shMedium);
  // Declares {shLight} although the field is not initialised to it; a test that wants the default
  // must assign it.
  P.Property("Shades", &TSample::FShades, &TSample::FShades).Default({shLight});
  P.Property("Price", &TSample::FPrice, &TSample::FPrice);
  P.Property("Day", &TSample::FDay, &TSample::FDay);
  P.Property("Clock", &TSample::FClock, &TSample::FClock);
  P.Property("Stamp", &TSample::FStamp, &TSample::FStamp);
  P.Property("Ratio", &TSample::FRatio, &TSample::FRatio);
  P.Property("Precise", &TSample::FPrecise, &TSample::FPrecise);
  P.Property("Amount", &TSample::FAmount, &TSample::FAmount);
  P.Property("Title", &TSample::GetTitle, &TSample::SetTitle)
      .Attribute<TSizeAttribute>(20)
      .Attribute<THiddenAttribute>();
  P.Property<TNotes>("Notes", &TSample::FNotes, &TSample::FNotes);
  P.Property("WideTitle", &TSample::FWideTitle, &TSample::FWideTitle);
  P.Property<TWideNotes>("WideNotes", &TSample::FWideNotes, &TSample::FWideNotes);
  P.Property("Data", &TSample::FData, &TSample::FData);
  P.Property("Big", &TSample::FBig, &TSample::FBig);
  P.Property("Intf", &TSample::FIntf, &TSample::FIntf);
  P.Property("Dispatch", &TSample::FDispatch, &TSample::FDispatch);
  // Writing copies into the owned part and never replaces the object.
  P.Property("Part", &TSample::GetPart, &TSample::SetPart);
  P.Property("Link", &TSample::FLink, &TSample::FLink);
  // With no setter given, the property is read-only.
  P.Property("Length", &TSample::GetLength);
  P.Property("OnChange", &TSample::GetOnChange, &TSample::SetOnChange);
}

}  // namespace typinfo_test
