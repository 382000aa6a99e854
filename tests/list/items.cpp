/*
 * Registers the item classes with the runtime type information and publishes their properties,
 * which is how a provider finds the columns of a row. Most properties are bound straight to a
 * member, given once for reading and once for writing; those with a single getter cannot be
 * assigned. A property name is the text by which tests and datasets refer to it, so renaming one
 * here changes the field name.
 */
#include "items.h"

#include "rtl/typinfo/register.h"

namespace list_test {

RTL_IMPLEMENT_CLASS(TAddress)
RTL_PUBLISHED(TAddress) {
  P.Property("City", &TAddress::FCity, &TAddress::FCity);
  P.Property("Zip", &TAddress::FZip, &TAddress::FZip);
}

RTL_IMPLEMENT_CLASS(TLine)
RTL_PUBLISHED(TLine) { P.Property("Text", &TLine::FText, &TLine::FText); }

RTL_IMPLEMENT_CLASS(TKeeper)

RTL_IMPLEMENT_CLASS(TItem)
RTL_PUBLISHED(TItem) {
  // The attribute gives the field size 20, since a String member has no length limit of its own to
  // take it from.
  P.Property("Name", &TItem::FName, &TItem::FName).Attribute<FieldSizeAttribute>(20);
  // The member is an ordinary String; the Memo tag alone marks the property as long text.
  P.Property<Memo>("Notes", &TItem::FNotes, &TItem::FNotes);
  P.Property<WideMemo>("WideNotes", &TItem::FWideNotes, &TItem::FWideNotes);
  P.Property("Title", &TItem::FTitle, &TItem::FTitle);
  P.Property("Count", &TItem::FCount, &TItem::FCount);
  P.Property("Small", &TItem::FSmall, &TItem::FSmall);
  P.Property("Tiny", &TItem::FTiny, &TItem::FTiny);
  P.Property("Octet", &TItem::FOctet, &TItem::FOctet);
  P.Property("Wide", &TItem::FWide, &TItem::FWide);
  P.Property("Big", &TItem::FBig, &TItem::FBig);
  P.Property("Large", &TItem::FLarge, &TItem::FLarge);
  P.Property("Letter", &TItem::FLetter, &TItem::FLetter);
  P.Property("WideLetter", &TItem::FWideLetter, &TItem::FWideLetter);
  P.Property("Flag", &TItem::FFlag, &TItem::FFlag);
  P.Property("Kind", &TItem::FKind, &TItem::FKind);
  P.Property("Level", &TItem::FLevel, &TItem::FLevel);
  P.Property("Tones", &TItem::FTones, &TItem::FTones);
  P.Property("Price", &TItem::FPrice, &TItem::FPrice);
  P.Property("Day", &TItem::FDay, &TItem::FDay);
  P.Property("Clock", &TItem::FClock, &TItem::FClock);
  P.Property("Stamp", &TItem::FStamp, &TItem::FStamp);
  P.Property("Ratio", &TItem::FRatio, &TItem::FRatio);
  P.Property("Precise", &TItem::FPrecise, &TItem::FPrecise);
  P.Property("Amount", &TItem::FAmount, &TItem::FAmount);
  P.Property("Data", &TItem::FData, &TItem::FData);
  P.Property("Paint", &TItem::FPaint, &TItem::FPaint);
  P.Property("Charset", &TItem::FCharset, &TItem::FCharset);
  // With no setter given, the value can be read through the property but not written.
  P.Property("Serial", &TItem::GetSerial);
  P.Property("Secret", &TItem::FSecret, &TItem::FSecret).Attribute<FieldInvisibleAttribute>();
  P.Property("Keeper", &TItem::FKeeper, &TItem::FKeeper);
  P.Property("Intf", &TItem::FIntf, &TItem::FIntf);
  P.Property("Disp", &TItem::FDisp, &TItem::FDisp);
  // The item owns these three objects and gives out only pointers to them. Their contents can be
  // edited, but the objects cannot be replaced through the property.
  P.Property("Address", &TItem::GetAddress);
  P.Property("Picture", &TItem::GetPicture);
  P.Property("Lines", &TItem::GetLines);
}

// The nested objects exist from construction on, so their getters do not return null. The
// collection is told its item class, so the items it adds are TLine.
TItem::TItem()
    : FAddress(std::make_unique<TAddress>()),
      FPicture(std::make_unique<TBitmap>()),
      FLines(std::make_unique<TCollection>(TLine::StaticClass())) {}

TItem::~TItem() = default;

RTL_IMPLEMENT_CLASS(TSpecialItem)
RTL_PUBLISHED(TSpecialItem) { P.Property("Bonus", &TSpecialItem::FBonus, &TSpecialItem::FBonus); }

RTL_IMPLEMENT_CLASS(TFixedItem)
RTL_PUBLISHED(TFixedItem) { P.Property("Id", &TFixedItem::FId, &TFixedItem::FId); }

RTL_IMPLEMENT_CLASS(TNode)
RTL_PUBLISHED(TNode) {
  P.Property("Label", &TNode::FLabel, &TNode::FLabel);
  // The property has the type of its own class, so following its nested properties without a limit
  // would never end.
  P.Property("Next", &TNode::FNext, &TNode::FNext);
}

RTL_IMPLEMENT_CLASS(TGadget)
RTL_PUBLISHED(TGadget) { P.Property("Size", &TGadget::FSize, &TGadget::FSize); }

}  // namespace list_test
