// Variant: the platform's tagged value. Every field value travels as one: a record buffer holds
// one per field, sorting and locate compare them, a blob stream works on one's storage in place.
//
//   Variant v = 42;                      // varInteger
//   v.AsString();                        // "42"
//   v = Variant("3.5") + Variant(1);     // varDouble 4.5: the text is read as a number
//   VarIsNull(Null());                   // true
//   Variant keys = VarArrayOf({"K1", 7});
//   keys[1].AsInteger();                 // 7
//
// Kinds (TVarType) and what they hold:
//   varEmpty          no value (unassigned)          varNull            the database Null
//   varShortInt       int8_t                         varByte            uint8_t
//   varSmallInt       int16_t                        varWord            uint16_t
//   varInteger        int32_t                        varLongWord        uint32_t
//   varInt64          int64_t                        varUInt64          uint64_t
//   varBoolean        bool                           varDouble          double
//   varCurrency       Currency                       varDate            TDateTime
//   varString         UTF-8 text (String)            varWideString      UTF-16 text (WideString)
//   varBcd            TBcd                           varSQLTimeStamp    TSQLTimeStamp
//   varSQLTimeStampOffset  TSQLTimeStampOffset
//   varUnknown        an IInterface reference        varDispatch        an IDispatch reference
//   varObject         a reference to an object (TObject*), not owned
//   varArray|varByte  a one-dimensional array of bytes (packed)
//   varArray|varVariant  a one-dimensional array of variants
//
// Storage: a variant is 16 bytes, a kind and a payload. Scalars live in the payload, and copying
// them allocates nothing. Texts, BCD numbers, SQL time stamps and arrays live in a shared,
// reference-counted block: a copy shares it, and every operation that changes a text or array
// in place first makes the block the variant's own (copy-on-write). Interfaces are held with
// AddRef/Release. The counts are atomic, so copies of a value may live in several threads; one
// Variant object is used by one thread at a time.
//
// Conversions (the As… members, VarAsType, VarToStr):
//  - Numbers convert to each other by value. Floats (and dates) to integers round to nearest,
//    halves to even; Boolean is 1 or 0, and a number is True when it is not zero. An integer
//    that does not fit its target raises EVariantOverflowError.
//  - Numbers and dates become text through the formatting settings (IntToStr, FloatToStr,
//    CurrToStr, BcdToStr, DateTimeToStr, SQLTimeStampToStr; "True"/"False"); text is read
//    with StrToInt64, StrToFloat, StrToCurr, StrToBcd, StrToDateTime, StrToBool, and a text to
//    an integer that is not an integer is read as a float and rounded.
//  - Empty converts to zero, "", False, a nil interface. Null does the same while
//    NullStrictConvert is false and raises EVariantTypeCastError while it is true (the default).
//  - SQL time stamps convert to and from dates, doubles, texts and each other; a byte array to
//    and from text (its bytes are the UTF-8 text) and to and from a variant array.
//  - An object reference converts to no other kind, and no other kind to it: AsObject answers
//    the object of a varObject (and nil for empty, and for Null by the rule above), so an
//    integer never becomes a pointer.
//  - Everything else raises EVariantTypeCastError naming both kinds: "Could not convert variant
//    of type (String) into type (Double)".
//
// Comparisons (==, <, …, VarCompareValue) form one total order where they are defined:
//  - Null and empty are equal to each other and below every other value.
//  - Numbers (integers, Boolean, double, currency, BCD, date) compare by value: exactly when
//    both are integers, currency or BCD, else as doubles (NaN equals NaN, below all numbers).
//  - Two texts are equal when their code points are; they are ordered by AnsiCompareStr. A text
//    against a number, date or stamp is first converted to that kind (EVariantTypeCastError
//    when it is not one). Stamps compare as instants, and against numbers by date value.
//  - Arrays are equal when their bounds and elements are; interfaces, and object references,
//    when they are the same object. None of them can be ordered, and comparing one with another
//    kind (Null and empty aside) raises EVariantInvalidOpError.
#pragma once

#include <atomic>
#include <concepts>
#include <cstddef>
#include <initializer_list>
#include <utility>

#include "rtl/system/bcd.h"
#include "rtl/system/currency.h"
#include "rtl/system/datetime.h"
#include "rtl/system/export.h"
#include "rtl/system/interface.h"
#include "rtl/system/sqltimestamp.h"
#include "rtl/system/types.h"

namespace rtl {

class TObject;

using TVarType = Word;

enum : TVarType {
  varEmpty = 0,
  varNull = 1,
  varShortInt = 2,
  varSmallInt = 3,
  varInteger = 4,
  varInt64 = 5,
  varByte = 6,
  varWord = 7,
  varLongWord = 8,
  varUInt64 = 9,
  varBoolean = 10,
  varDouble = 11,
  varCurrency = 12,
  varDate = 13,
  varString = 14,
  varWideString = 15,
  varBcd = 16,
  varSQLTimeStamp = 17,
  varSQLTimeStampOffset = 18,
  varUnknown = 19,
  varDispatch = 20,
  varVariant = 21,  // only as the element type of a variant array
  varObject = 22,
  varTypeMask = 0x0FFF,
  varArray = 0x2000,
};

enum TVariantRelationship : Byte { vrEqual, vrLessThan, vrGreaterThan };

class Variant;
WEXRTL_API TVariantRelationship VarCompareValue(const Variant& A, const Variant& B);

namespace detail {
// The shared block behind texts, BCD numbers, stamps and arrays (see variant_internal.h).
// Locks counts the outstanding VarArrayLock/VarStrLock calls; a locked block is never shared.
struct WEXRTL_API TVarBlock {
  std::atomic<Integer> Refs{1};
  Integer Locks = 0;

  TVarBlock() = default;
  TVarBlock(const TVarBlock&) = delete;
  TVarBlock& operator=(const TVarBlock&) = delete;
  virtual ~TVarBlock();
  virtual TVarBlock* Clone() const = 0;
};
}  // namespace detail

class WEXRTL_API Variant {
 public:
  // --- Construction: the C++ type picks the kind.
  Variant() noexcept : FType(varEmpty), FStorage(stScalar), FData{.Int = 0} {}
  Variant(ShortInt V) noexcept : FType(varShortInt), FStorage(stScalar), FData{.Int = V} {}
  Variant(SmallInt V) noexcept : FType(varSmallInt), FStorage(stScalar), FData{.Int = V} {}
  Variant(Integer V) noexcept : FType(varInteger), FStorage(stScalar), FData{.Int = V} {}
  Variant(long V) noexcept : FType(varInt64), FStorage(stScalar), FData{.Int = V} {}
  Variant(long long V) noexcept : FType(varInt64), FStorage(stScalar), FData{.Int = V} {}
  Variant(Byte V) noexcept : FType(varByte), FStorage(stScalar), FData{.UInt = V} {}
  Variant(Word V) noexcept : FType(varWord), FStorage(stScalar), FData{.UInt = V} {}
  Variant(LongWord V) noexcept : FType(varLongWord), FStorage(stScalar), FData{.UInt = V} {}
  Variant(unsigned long V) noexcept : FType(varUInt64), FStorage(stScalar), FData{.UInt = V} {}
  Variant(unsigned long long V) noexcept : FType(varUInt64), FStorage(stScalar), FData{.UInt = V} {}
  // Only a real bool makes a Boolean (a pointer does not silently become one).
  template <std::same_as<bool> B>
  Variant(B V) noexcept : FType(varBoolean), FStorage(stScalar), FData{.Int = V ? 1 : 0} {}
  Variant(double V) noexcept : FType(varDouble), FStorage(stScalar), FData{.Dbl = V} {}
  Variant(float V) noexcept : FType(varDouble), FStorage(stScalar), FData{.Dbl = V} {}
  Variant(Currency V) noexcept : FType(varCurrency), FStorage(stScalar), FData{.Int = V.Raw()} {}
  // TDate and TTime are dates as well.
  Variant(TDateTime V) noexcept : FType(varDate), FStorage(stScalar), FData{.Dbl = V.Value()} {}
  Variant(const char* V);  // nullptr: the empty text
  Variant(std::string_view V);
  Variant(const String& V);
  Variant(String&& V);
  Variant(const char16_t* V);  // nullptr: the empty text
  Variant(std::u16string_view V);
  Variant(const WideString& V);
  Variant(WideString&& V);
  Variant(const TBcd& V);
  Variant(const TSQLTimeStamp& V);
  Variant(const TSQLTimeStampOffset& V);
  // Interfaces are counted while the variant holds them; nil is a varUnknown (or varDispatch)
  // without an interface.
  Variant(IInterface* V) noexcept : FType(varUnknown), FStorage(stUnknown), FData{.Unknown = V} {
    if (V) V->AddRef();
  }
  Variant(IDispatch* V) noexcept : FType(varDispatch), FStorage(stDispatch), FData{.Dispatch = V} {
    if (V) V->AddRef();
  }
  template <class T>
  Variant(const TInterfacePtr<T>& V) noexcept : Variant(V.Get()) {}
  // An object reference (a varObject, nil included). Explicit, so that no pointer becomes a
  // variant unnoticed; the variant neither owns the object nor watches it.
  explicit Variant(TObject* V) noexcept
      : FType(varObject), FStorage(stScalar), FData{.Object = V} {}
  // A char is not a number; say Variant(String(1, c)) or Variant(Integer(c)).
  Variant(char) = delete;

  Variant(const Variant& Other) : FType(Other.FType), FStorage(Other.FStorage), FData(Other.FData) {
    if (FStorage != stScalar) ShareStorage();
  }
  Variant(Variant&& Other) noexcept
      : FType(Other.FType), FStorage(Other.FStorage), FData(Other.FData) {
    Other.FType = varEmpty;
    Other.FStorage = stScalar;
  }
  ~Variant() {
    if (FStorage != stScalar) DropStorage();
  }

  Variant& operator=(const Variant& Other) {
    if (FStorage == stScalar && Other.FStorage == stScalar) {
      FType = Other.FType;
      FData = Other.FData;
    } else {
      Variant copy(Other);
      Swap(copy);
    }
    return *this;
  }
  Variant& operator=(Variant&& Other) noexcept {
    Variant taken(std::move(Other));
    Swap(taken);
    return *this;
  }

  void Swap(Variant& Other) noexcept {
    std::swap(FType, Other.FType);
    std::swap(FStorage, Other.FStorage);
    std::swap(FData, Other.FData);
  }

  // --- The kind.
  TVarType VarType() const noexcept { return FType; }

  // --- Conversions (see the header comment); each raises EVariantTypeCastError or
  // EVariantOverflowError when the value has no such form.
  // (A value already of the asked kind is read inline: a record buffer does this on every read.)
  Integer AsInteger() const {
    return FType == varInteger ? static_cast<Integer>(FData.Int) : ConvertToInteger();
  }
  Int64 AsInt64() const {
    return FType == varInt64 || FType == varInteger ? FData.Int : ConvertToInt64();
  }
  UInt64 AsUInt64() const;
  double AsDouble() const { return FType == varDouble ? FData.Dbl : ConvertToDouble(); }
  Currency AsCurrency() const;
  bool AsBoolean() const;
  TDateTime AsDateTime() const;
  String AsString() const;
  WideString AsWideString() const;
  TSQLTimeStamp AsSQLTimeStamp() const;
  TSQLTimeStampOffset AsSQLTimeStampOffset() const;
  TBcd AsBcd() const;
  // An interface kind answers its reference (nil when it holds none). A varUnknown answers
  // AsDispatch only when its object offers IDispatch.
  TInterfacePtr<IInterface> AsInterface() const;
  TInterfacePtr<IDispatch> AsDispatch() const;
  // The object of a varObject; nil for empty (and for Null while NullStrictConvert is false).
  // Every other kind raises EVariantTypeCastError: numbers are never taken for addresses.
  TObject* AsObject() const;

  // --- Array element, read (VarArrayGet). EVariantInvalidArgError when not an array.
  Variant operator[](Integer Index) const;

  // --- Comparison, by the rules of the header comment. Ordering is VarCompareValue's.
  friend bool operator==(const Variant& A, const Variant& B) { return Equal(A, B); }
  friend bool operator<(const Variant& A, const Variant& B) {
    return VarCompareValue(A, B) == vrLessThan;
  }
  friend bool operator>(const Variant& A, const Variant& B) {
    return VarCompareValue(A, B) == vrGreaterThan;
  }
  friend bool operator<=(const Variant& A, const Variant& B) { return !(A > B); }
  friend bool operator>=(const Variant& A, const Variant& B) { return !(A < B); }

  // --- Addition: Null with anything is Null; empty is neutral; texts concatenate (UTF-16 when
  // either is wide); numbers add in the widest kind needed (32-bit integers widen to 64-bit,
  // 64-bit overflow raises EVariantOverflowError; a double makes a double, currency stays
  // currency, BCD adds exactly, a date plus a number is a date); a text and a number add as
  // numbers. Arrays, interfaces and stamps raise EVariantInvalidOpError.
  friend Variant operator+(const Variant& A, const Variant& B) { return Add(A, B); }
  Variant& operator+=(const Variant& Other) { return *this = Add(*this, Other); }

 private:
  friend struct VariantAccess;  // the implementation's view of the storage (variant_internal.h)

  // How the payload is held: inline, in a shared block, or as a counted interface.
  enum TStorage : Byte { stScalar, stBlock, stUnknown, stDispatch };

  union TPayload {
    Int64 Int;  // signed integers, Boolean (0/1), Currency (raw)
    UInt64 UInt;
    double Dbl;  // double, date
    detail::TVarBlock* Block;
    IInterface* Unknown;
    IDispatch* Dispatch;
    TObject* Object;
  };

  Variant(TVarType Type, TStorage Storage, TPayload Data) noexcept
      : FType(Type), FStorage(Storage), FData(Data) {}

  Integer ConvertToInteger() const;
  Int64 ConvertToInt64() const;
  double ConvertToDouble() const;
  static bool Equal(const Variant& A, const Variant& B);
  static Variant Add(const Variant& A, const Variant& B);

  void ShareStorage() {
    if (FStorage != stBlock) {
      if (IInterface* intf = HeldInterface()) intf->AddRef();
    } else if (FData.Block->Locks != 0) {
      CopyLockedBlock();
    } else {
      FData.Block->Refs.fetch_add(1, std::memory_order_relaxed);
    }
  }
  void DropStorage() noexcept {
    if (FStorage != stBlock) {
      if (IInterface* intf = HeldInterface()) intf->Release();
    } else if (FData.Block->Refs.fetch_sub(1, std::memory_order_acq_rel) == 1) {
      delete FData.Block;
    }
  }
  IInterface* HeldInterface() const noexcept {
    return FStorage == stUnknown ? FData.Unknown : FData.Dispatch;
  }
  // A locked block is not shared: the copy gets a block of its own.
  void CopyLockedBlock();

  TVarType FType;
  TStorage FStorage;
  TPayload FData;
};
static_assert(sizeof(Variant) == 16);

// --- The two special values.
inline Variant Unassigned() noexcept { return Variant(); }
WEXRTL_API Variant Null() noexcept;

// --- Kind tests.
inline TVarType VarType(const Variant& V) noexcept { return V.VarType(); }
inline bool VarIsEmpty(const Variant& V) noexcept { return V.VarType() == varEmpty; }
inline bool VarIsNull(const Variant& V) noexcept { return V.VarType() == varNull; }
inline bool VarIsStr(const Variant& V) noexcept {
  return V.VarType() == varString || V.VarType() == varWideString;
}
inline bool VarIsArray(const Variant& V) noexcept { return (V.VarType() & varArray) != 0; }
// Empty, or an interface kind or object reference that holds nil.
WEXRTL_API bool VarIsClear(const Variant& V) noexcept;
// The eight integer kinds and Boolean.
WEXRTL_API bool VarIsOrdinal(const Variant& V) noexcept;
// The ordinal kinds, double, currency and BCD (dates are not numbers here).
WEXRTL_API bool VarIsNumeric(const Variant& V) noexcept;
// "Integer", "String", "Array Byte", …; a value that is no kind gives its number, "$0777".
WEXRTL_API String VarTypeAsText(TVarType Type);

// --- The Null switch. While true (the default) converting Null raises EVariantTypeCastError;
// while false Null converts as empty does. The process-wide value is shared by every thread, like
// the process-wide formatting settings; a TNullStrictConvertGuard overrides it for its own thread.
WEXRTL_API extern bool NullStrictConvert;

// The switch in effect on the calling thread: its innermost guard's value, else NullStrictConvert.
WEXRTL_API bool NullStrictConvertInEffect() noexcept;

// Sets the switch for the calling thread alone for the guard's lifetime, also when an exception
// leaves the scope. Guards nest; each is a scoped object of the thread that made it.
class WEXRTL_API TNullStrictConvertGuard {
 public:
  explicit TNullStrictConvertGuard(bool Value);
  ~TNullStrictConvertGuard();
  TNullStrictConvertGuard(const TNullStrictConvertGuard&) = delete;
  TNullStrictConvertGuard& operator=(const TNullStrictConvertGuard&) = delete;

 private:
  bool FValue;
  const bool* FOuter;
};

// --- Conversions to a kind and to text.
// VarAsType answers V converted to Type (any kind listed above; varEmpty and varNull only from
// empty or Null). VarToStr and VarToWideStr give "" for Null and empty, whatever the switch.
WEXRTL_API Variant VarAsType(const Variant& V, TVarType Type);
WEXRTL_API String VarToStr(const Variant& V);
WEXRTL_API WideString VarToWideStr(const Variant& V);

// --- Comparison. VarCompareValue orders A and B (EVariantInvalidOpError for arrays and
// interfaces). VarSameValue: a Null or empty value equals only a value of the same kind (Null
// only Null, empty only empty); otherwise A == B.
// (declared above the class) VarCompareValue(A, B)
WEXRTL_API bool VarSameValue(const Variant& A, const Variant& B);

// --- Arrays: one dimension, Low to High (High = Low - 1 is an empty array).
// VarArrayCreate takes varByte or varVariant as ElementType (EVariantArrayCreateError for any
// other type and for High < Low - 1). Byte elements start at 0, variant elements empty.
WEXRTL_API Variant VarArrayCreate(Integer Low, Integer High, TVarType ElementType);
// A variant array with bounds 0 to Values.size() - 1.
WEXRTL_API Variant VarArrayOf(std::initializer_list<Variant> Values);
// For an array, Dim must be 1 (EVariantBadIndexError otherwise); the value must be an array
// (EVariantInvalidArgError). VarArrayDimCount answers 1 for an array, 0 for anything else.
WEXRTL_API Integer VarArrayLowBound(const Variant& A, Integer Dim);
WEXRTL_API Integer VarArrayHighBound(const Variant& A, Integer Dim);
WEXRTL_API Integer VarArrayDimCount(const Variant& A) noexcept;
// Element access; an index outside the bounds raises EVariantBadIndexError. A byte array reads
// varByte elements and stores the value converted to a byte (EVariantOverflowError when it does
// not fit).
WEXRTL_API Variant VarArrayGet(const Variant& A, Integer Index);
WEXRTL_API void VarArrayPut(Variant& A, const Variant& Value, Integer Index);
// Changes the high bound, keeping the elements up to the new size; new bytes are 0, new
// variants empty. EVariantArrayLockedError while locked; EVariantArrayCreateError when
// HighBound < Low - 1.
WEXRTL_API void VarArrayRedim(Variant& A, Integer HighBound);
// The address of the elements (packed bytes, or Variant objects), valid while A holds the
// block. The block is made A's own first; while locked it is never shared (a copy of A is a
// deep copy) and cannot be re-dimensioned. Locks nest; each Lock needs an Unlock
// (EVariantInvalidOpError for an Unlock too many).
WEXRTL_API void* VarArrayLock(Variant& A);
WEXRTL_API void VarArrayUnlock(Variant& A);

// --- Texts in place: the same for varString (bytes) and varWideString (UTF-16 units).
// VarStrSetLength sets the length in the text's own units, new units 0 (EVariantArrayLockedError
// while locked). VarStrLock answers the address of the units, followed by a terminating 0.
// Non-text values raise EVariantInvalidArgError.
WEXRTL_API void VarStrSetLength(Variant& V, Integer Length);
WEXRTL_API void* VarStrLock(Variant& V);
WEXRTL_API void VarStrUnlock(Variant& V);

// --- Texts read in place, without a copy: for comparisons on hot paths (sorting, searching).
// VarStrView answers the bytes of a varString, VarWideStrView the units of a varWideString.
// The view is valid while V is neither assigned, changed in place nor destroyed; copies of V
// may change freely (copy-on-write leaves V's text alone). The view never converts: any other
// kind, the other text kind and Null or empty included, raises EVariantInvalidArgError
// (SVarNotTextOfType). Callers test VarType first and take VarToStr or VarToWideStr otherwise.
//   if (V.VarType() == varString) Compare(VarStrView(V), key);
WEXRTL_API std::string_view VarStrView(const Variant& V);
WEXRTL_API std::u16string_view VarWideStrView(const Variant& V);

}  // namespace rtl
