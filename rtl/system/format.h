// Format: printf-like formatting in the platform's style, safe by construction.
//
//   Format("%s_%d", {Name, 3})              -> "_Values_3"
//   Format("%-8s|%5.2f", {"ab", 3.14159})   -> "ab      | 3.14"
//
// Directives: %[index:][-][width][.precision]type, the type in either letter case:
//   d  signed decimal integer        u  unsigned decimal integer    x  hexadecimal (upper case)
//   f  fixed, precision decimals     e  scientific                  g  shortest general form
//   n  fixed with thousand separators                               s  text
//   p  pointer, 16 hexadecimal digits                               %% a literal percent sign
//
// - index (0-based) picks the argument; the directives after it go on from the next one.
// - '-' justifies to the left; width pads with blanks to at least that many characters (code
//   points, so that UTF-8 text and separators line up).
// - precision: for d, u, x the least number of digits (zeros after the sign); for f and n the
//   decimals (default 2); for e and g the significant digits (default 15, at most 17, the most a
//   double has); for s the most characters taken from the text. A '.' without digits is 0.
// - width and precision may be '*', taken from the next argument, which must be an integer; a
//   negative width from '*' justifies to the left, a negative precision counts as none.
//   Widths and precisions above 1,000,000 are refused.
//
// Arguments and the directives that take them:
// - d, u, x: integers, and variants of an integer kind. u and x write a negative value as its
//   64-bit two's complement (%x of -1 is "FFFFFFFFFFFFFFFF").
// - f, n, e, g: integers, floats, and variants of a numeric kind (not Boolean). f and n write an
//   integer exactly and a float correctly rounded from its exact binary value, halves to even
//   (%.2f of 1.005 is "1.00", %.0f of 2.5 is "2"); a value that rounds to zero has no minus.
//   e is FloatToStrF's ffExponent with three exponent digits ("1.50000000000000E+000"), g its
//   ffGeneral ("1.5E20", "0.25"). NaN and infinities are "NAN", "INF", "-INF".
// - s: 8-bit and UTF-16 text (written as UTF-8), Booleans ("True", "False"), and variants of
//   any kind, through VarToStr (Null and empty give ""; a kind without text, such as an array,
//   raises VarToStr's error).
// - p: pointers.
// Float directives use the decimal and thousand separators of the settings.
//
// Errors are EConvertError naming the whole format: SFormatMissingArgument when a directive (or
// its '*') has no argument left, SFormatInvalid for an argument of the wrong kind, an unknown
// type, a '%' at the end and a width or precision out of range. Arguments beyond those the
// directives use are ignored. An argument's text is never read as a format.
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
  enum TKind : Byte {
    vtInt64,
    vtUInt64,
    vtFloat,
    vtBoolean,
    vtString,
    vtWideString,
    vtPointer,
    vtVariant
  };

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
