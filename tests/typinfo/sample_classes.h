// The classes the reflection tests publish: TSample has a property of every kind an
// object-backed dataset maps to a field (and an event), TPart is the persistent object nested
// in it, TLink a component it refers to. The interface objects are those of the variant tests
// (tests/system/interface_probe.h).
#pragma once

#include "rtl/classes/component.h"
#include "rtl/classes/notify_event.h"
#include "rtl/classes/persistent.h"
#include "rtl/system/currency.h"
#include "rtl/system/datetime.h"
#include "rtl/system/interface.h"
#include "rtl/system/small_set.h"
#include "rtl/system/variant.h"
#include "rtl/typinfo/attributes.h"
#include "rtl/typinfo/register.h"

namespace typinfo_test {

using namespace rtl;

enum TShade : Byte { shLight, shMedium, shDark };
RTL_ENUMERATION(TShade, shLight, shMedium, shDark)
using TShades = TSmallSet<TShade>;

// A colour-like named integer, a memo-like named string and its wide form.
struct TPaint final {};
RTL_NAMED_TYPE(TPaint, Integer)
struct TNotes final {};
RTL_NAMED_TYPE(TNotes, String)
struct TWideNotes final {};
RTL_NAMED_TYPE(TWideNotes, WideString)

class TSizeAttribute : public TCustomAttribute {
  RTL_DECLARE_CLASS(TSizeAttribute, TCustomAttribute)

 public:
  explicit TSizeAttribute(Integer Value) : FValue(Value) {}
  Integer GetValue() const { return FValue; }

 private:
  Integer FValue;
};

class THiddenAttribute : public TCustomAttribute {
  RTL_DECLARE_CLASS(THiddenAttribute, TCustomAttribute)
};

class TPart : public TPersistent {
  RTL_DECLARE_CLASS(TPart, TPersistent)

 public:
  void Assign(const TPersistent* Source) override;

  String FLabel;
  Integer FWeight = 0;
};

class TLink : public TComponent {
  RTL_DECLARE_CLASS(TLink, TComponent)

 public:
  using TComponent::TComponent;
};

// Fields hold most values, as an application's item class does; a few go through accessors.
class TSample : public TPersistent {
  RTL_DECLARE_CLASS(TSample, TPersistent)

 public:
  TSample();
  ~TSample() override;

  Integer GetInteger() const { return FInteger; }
  void SetInteger(Integer Value) { FInteger = Value; }
  const String& GetTitle() const { return FTitle; }
  void SetTitle(const String& Value) { FTitle = Value; }
  TPart* GetPart() const { return FPart.get(); }
  void SetPart(TPart* Value) { FPart->Assign(Value); }
  // Read-only: the number of characters of the title.
  Integer GetLength() const { return static_cast<Integer>(FTitle.size()); }
  const TNotifyEvent& GetOnChange() const { return FOnChange; }
  void SetOnChange(TNotifyEvent Value) { FOnChange = std::move(Value); }

  ShortInt FShortInt = 0;
  SmallInt FSmallInt = 0;
  Byte FByte = 0;
  Word FWord = 0;
  Cardinal FCardinal = 0;
  Integer FInteger = 0;
  Integer FPaint = 0;
  char FLetter = '\0';
  WideChar FWideLetter = u'\0';
  bool FFlag = false;
  TShade FShade = shMedium;
  TShades FShades;
  Currency FPrice;
  TDate FDay;
  TTime FClock;
  TDateTime FStamp;
  Single FRatio = 0;
  Extended FPrecise = 0;
  Double FAmount = 0;
  String FTitle;
  String FNotes;
  WideString FWideTitle;
  WideString FWideNotes;
  Variant FData;
  Int64 FBig = 0;
  TInterfacePtr<IInterface> FIntf;
  TInterfacePtr<IDispatch> FDispatch;
  TLink* FLink = nullptr;
  TNotifyEvent FOnChange;

 private:
  std::unique_ptr<TPart> FPart;
};

}  // namespace typinfo_test
