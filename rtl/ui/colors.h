// Colours: TColor and the names and texts that form files, the designer and the property model
// write colours as.
//
//   ColorToString(clRed);              // "clRed"
//   ColorToString(0x00123456);         // "$00123456"
//   StringToColor("clBtnFace");        // clBtnFace
//   StringToColor("$0000FF");          // clRed
//
// A TColor is a 32-bit value. An ordinary colour holds red in its lowest byte, then green, then
// blue (0x00BBGGRR) and zero in the top byte: clRed is 0x000000FF and clBlue 0x00FF0000. A value
// with the top byte 0xFF (negative as an Integer) is a system colour, clSystemColor plus the
// number of an element of the desktop's colour scheme (clBtnFace is element 15). clNone and
// clDefault are markers for "no colour" and "the default colour".
//
// The text of a colour is its name when it has one ("clRed"), else "$" and its value as eight
// hexadecimal digits ("$00563412", or "$FF000040" for an unnamed system colour).
//
// For the reflection facility TColor is the named type "TColor", an integer: a property whose
// accessors use TColor is published with that identity.
#pragma once

#include "rtl/system/export.h"
#include "rtl/system/types.h"
#include "rtl/typinfo/type_registry.h"

namespace rtl {

// Any 32-bit value is a colour; the enumerators name the usual ones. TColor is a type of its own
// so that a published colour property is known as a colour ("TColor") wherever it is declared.
enum TColor : Integer {
  clBlack = 0x000000,
  clMaroon = 0x000080,
  clGreen = 0x008000,
  clOlive = 0x008080,
  clNavy = 0x800000,
  clPurple = 0x800080,
  clTeal = 0x808000,
  clGray = 0x808080,
  clSilver = 0xC0C0C0,
  clRed = 0x0000FF,
  clLime = 0x00FF00,
  clYellow = 0x00FFFF,
  clBlue = 0xFF0000,
  clFuchsia = 0xFF00FF,
  clAqua = 0xFFFF00,
  clWhite = 0xFFFFFF,
  clMoneyGreen = 0xC0DCC0,
  clSkyBlue = 0xF0CAA6,
  clCream = 0xF0FBFF,
  clMedGray = 0xA4A0A0,
  // Other names of clSilver and clGray: read as colour names, written as those.
  clLtGray = clSilver,
  clDkGray = clGray,

  // The elements of the desktop's colour scheme.
  clSystemColor = static_cast<Integer>(0xFF000000u),
  clScrollBar = clSystemColor | 0,
  clBackground = clSystemColor | 1,
  clActiveCaption = clSystemColor | 2,
  clInactiveCaption = clSystemColor | 3,
  clMenu = clSystemColor | 4,
  clWindow = clSystemColor | 5,
  clWindowFrame = clSystemColor | 6,
  clMenuText = clSystemColor | 7,
  clWindowText = clSystemColor | 8,
  clCaptionText = clSystemColor | 9,
  clActiveBorder = clSystemColor | 10,
  clInactiveBorder = clSystemColor | 11,
  clAppWorkSpace = clSystemColor | 12,
  clHighlight = clSystemColor | 13,
  clHighlightText = clSystemColor | 14,
  clBtnFace = clSystemColor | 15,
  clBtnShadow = clSystemColor | 16,
  clGrayText = clSystemColor | 17,
  clBtnText = clSystemColor | 18,
  clInactiveCaptionText = clSystemColor | 19,
  clBtnHighlight = clSystemColor | 20,
  cl3DDkShadow = clSystemColor | 21,
  cl3DLight = clSystemColor | 22,
  clInfoText = clSystemColor | 23,
  clInfoBk = clSystemColor | 24,
  clHotLight = clSystemColor | 26,
  clGradientActiveCaption = clSystemColor | 27,
  clGradientInactiveCaption = clSystemColor | 28,
  clMenuHighlight = clSystemColor | 29,
  clMenuBar = clSystemColor | 30,

  clNone = 0x1FFFFFFF,
  clDefault = 0x20000000,
};
RTL_NAMED_TYPE(TColor, Integer)

// Builds a colour from its red, green and blue parts (0x00BBGGRR).
constexpr TColor RGB(Byte Red, Byte Green, Byte Blue) {
  return static_cast<TColor>(Red | (Green << 8) | (Blue << 16));
}

// The name of a named colour ("clRed"); false, with Ident untouched, for any other value.
WEXRTL_API bool ColorToIdent(TColor Color, String& Ident);
// The colour of a name, ignoring the case of A to Z; false, with Color untouched, for a text
// that names no colour.
WEXRTL_API bool IdentToColor(std::string_view Ident, TColor& Color);

// The colour's name, or "$" and eight hexadecimal digits of its value.
WEXRTL_API String ColorToString(TColor Color);
// Reads a colour name, or a number: decimal ("255", "-16777201"), or hexadecimal written "$FF"
// or "0xFF" whose at most eight digits are the colour's 32 bits ("$FF00000F" is clBtnFace).
// Blanks around a number are ignored. Any other text raises EConvertError SInvalidColor.
// StringToColor(ColorToString(c)) is c for every colour.
WEXRTL_API TColor StringToColor(std::string_view Text);

}  // namespace rtl
