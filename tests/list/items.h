// The item classes the provider tests show as rows: TItem publishes a property of every type
// the property model maps, TAddress is a nested persistent object, TLine a collection item.
#pragma once

#include <memory>

#include "core/list/wex_field_attributes.h"
#include "rtl/classes/collection.h"
#include "rtl/classes/component.h"
#include "rtl/classes/persistent.h"
#include "rtl/system/small_set.h"
#include "rtl/ui/charsets.h"
#include "rtl/ui/colors.h"
#include "rtl/ui/graphics.h"

namespace list_test {

using namespace rtl;
using namespace wex;

enum TKind : Byte { kdPlain, kdSpecial };  // longest name 9 characters
RTL_ENUMERATION(TKind, kdPlain, kdSpecial)
enum TLevel : Byte { lvLow, lvVeryHighXY };  // longest name 12 characters
RTL_ENUMERATION(TLevel, lvLow, lvVeryHighXY)
enum TTone : Byte { Warm, Bright, Light };  // names of 4, 6 and 5 characters
RTL_ENUMERATION(TTone, Warm, Bright, Light)
using TTones = TSmallSet<TTone>;

class TAddress : public TPersistent {
  RTL_DECLARE_CLASS(TAddress, TPersistent)

 public:
  String FCity;
  Integer FZip = 0;
};

class TLine : public TCollectionItem {
  RTL_DECLARE_CLASS(TLine, TCollectionItem)

 public:
  TLine() = default;
  String FText;
};

// A component held by an item: it gives no field.
class TKeeper : public TComponent {
  RTL_DECLARE_CLASS(TKeeper, TComponent)

 public:
  using TComponent::TComponent;
};

class TItem : public TPersistent {
  RTL_DECLARE_CLASS(TItem, TPersistent)

 public:
  TItem();
  ~TItem() override;

  Integer GetSerial() const { return FSerial; }
  TAddress* GetAddress() const { return FAddress.get(); }
  TBitmap* GetPicture() const { return FPicture.get(); }
  TCollection* GetLines() const { return FLines.get(); }

  String FName;
  String FNotes;
  WideString FWideNotes;
  WideString FTitle;
  Integer FCount = 0;
  SmallInt FSmall = 0;
  ShortInt FTiny = 0;
  Byte FOctet = 0;
  Word FWide = 0;
  Cardinal FBig = 0;
  Int64 FLarge = 0;
  char FLetter = 'a';
  WideChar FWideLetter = u'b';
  bool FFlag = false;
  TKind FKind = kdPlain;
  TLevel FLevel = lvLow;
  TTones FTones;
  Currency FPrice;
  TDate FDay;
  TTime FClock;
  TDateTime FStamp;
  Single FRatio = 0;
  Extended FPrecise = 0;
  double FAmount = 0;
  Variant FData;
  TColor FPaint = clBlack;
  TFontCharset FCharset = ANSI_CHARSET;
  Integer FSerial = 0;
  String FSecret;
  TKeeper* FKeeper = nullptr;
  TInterfacePtr<IInterface> FIntf;
  TInterfacePtr<IDispatch> FDisp;

 private:
  std::unique_ptr<TAddress> FAddress;
  std::unique_ptr<TBitmap> FPicture;
  std::unique_ptr<TCollection> FLines;
};

// A descendant with one property more.
class TSpecialItem : public TItem {
  RTL_DECLARE_CLASS(TSpecialItem, TItem)

 public:
  Integer FBonus = 0;
};

// An item class without a default constructor: rows of it cannot be made.
class TFixedItem : public TPersistent {
  RTL_DECLARE_CLASS(TFixedItem, TPersistent)

 public:
  explicit TFixedItem(Integer Id) : FId(Id) {}
  Integer FId;
};

// A persistent class that holds an object of its own class.
class TNode : public TPersistent {
  RTL_DECLARE_CLASS(TNode, TPersistent)

 public:
  TNode* GetNext() const { return FNext; }
  String FLabel;
  TNode* FNext = nullptr;
};

// A component item class.
class TGadget : public TComponent {
  RTL_DECLARE_CLASS(TGadget, TComponent)

 public:
  using TComponent::TComponent;
  Integer FSize = 0;
};

}  // namespace list_test
