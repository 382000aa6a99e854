// Format: printf-like formatting in the platform's style, safe by construction.
//
//   Format("%s_%d", {Name, 3})              -> "_Values_3"
//   Format("%-8s|%5.2f", {"ab", 3.14159})   -> "ab      | 3.14"
//
// Directives: %[index:][-][width][.precision]type with type one of
//   d  signed decimal integer        u  unsigned decimal integer    x  hexadecimal (upper case)
//   f  fixed, precision decimals     e  scientific                  g  shortest general form
//   n  fixed with thousand separators                               s  text
//   %% a literal percent sign.
// Width and precision may be '*', taken from the next (integer) argument. Float directives use
// the decimal and thousand separators of the settings. %d, %u and %x take integer arguments
// only; %f, %e, %g and %n take integers or floats; %s takes text. A directive without an
// argument, an argument of the wrong kind and an unknown directive raise EConvertError with
// the format text in the message. An argument's text is never read as a format.
#pragma once

#include <cstddef>
#include <initializer_list>

#include "rtl/system/export.h"
#include "rtl/system/format_settings.h"
#include "rtl/system/types.h"

namespace rtl {

class Variant;

// One argument of Format: a tagged view of an integer, float, Boolean, text or variant. It refers
// to the caller's text and variant, so it lives only as long as the call's argument list.
class WEXRTL_API TVarRec {
 public:
  enum TKind : Byte { vtInt64, vtUInt64, vtFloat, vtBoolean, vtString, vtWideString, vtPointer, vtVariant };

  TVarRec(int V) : FKind(vtInt64), FInt(V) {}
  TVarRec(long V) : FKind(vtInt64), FInt(V) {}
  TVarRec(long long V) : FKind(vtInt64), FInt(V) {}
  TVarRec(unsigned V) : FKind(vtUInt64), FUInt(V) {}
  TVarRec(unsigned long V) : FKind(vtUInt64), FUInt(V) {}
  TVarRec(unsigned long long V) : FKind(vtUInt64), FUInt(V) {}
  TVarRec(short V) : FKind(vtInt64), FInt(V) {}
  TVarRec(unsigned short V) : FKind(vtUInt64), FUInt(V) {}
  TVarRec(signed char V) : FKind(vtInt64), FInt(V) {}
  TVarRec(unsigned char V) : FKind(vtUInt64), FUInt(V) {}
  TVarRec(double V) : FKind(vtFloat), FFloat(V) {}
  TVarRec(float V) : FKind(vtFloat), FFloat(V) {}
  TVarRec(bool V) : FKind(vtBoolean), FInt(V ? 1 : 0) {}
  TVarRec(const char* V) : FKind(vtString), FText(V ? V : "") {}
  TVarRec(std::string_view V) : FKind(vtString), FText(V) {}
  TVarRec(const String& V) : FKind(vtString), FText(V) {}
  TVarRec(std::u16string_view V) : FKind(vtWideString), FWide(V) {}
  TVarRec(const WideString& V) : FKind(vtWideString), FWide(V) {}
  TVarRec(const char16_t* V) : FKind(vtWideString), FWide(V ? V : u"") {}
  TVarRec(const void* V) : FKind(vtPointer), FPointer(V) {}
  TVarRec(const Variant& V) : FKind(vtVariant), FVariant(&V) {}

  TKind Kind() const { return FKind; }
  Int64 AsInt64() const { return FInt; }
  UInt64 AsUInt64() const { return FUInt; }
  double AsFloat() const { return FFloat; }
  bool AsBoolean() const { return FInt != 0; }
  std::string_view AsString() const { return FText; }
  std::u16string_view AsWideString() const { return FWide; }
  const void* AsPointer() const { return FPointer; }
  const Variant& AsVariant() const { return *FVariant; }

 private:
  TKind FKind;
  union {
    Int64 FInt;
    UInt64 FUInt;
    double FFloat;
    const void* FPointer;
    const Variant* FVariant;
    std::string_view FText;
    std::u16string_view FWide;
  };
};

using TFormatArgs = std::initializer_list<TVarRec>;

// Formats with the process-wide settings, or with the given ones.
WEXRTL_API String Format(std::string_view Fmt, TFormatArgs Args);
WEXRTL_API String Format(std::string_view Fmt, TFormatArgs Args, const TFormatSettings& Settings);

// The same over an argument array (for callers that build the list at run time).
WEXRTL_API String FormatArray(std::string_view Fmt, const TVarRec* Args, std::size_t Count,
                              const TFormatSettings& Settings);

}  // namespace rtl
