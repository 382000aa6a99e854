/*
 * Converts colours to text and back, by name where the table has one and as a number otherwise.
 * ColorToString falls back to "$" and eight hexadecimal digits; StringToColor tries a name, then
 * an Integer, then a 32-bit pattern, and raises EConvertError when all three fail. Both use the
 * same table, so a text that ColorToString writes reads back as the same colour.
 */
#include "rtl/ui/colors.h"

#include <string_view>

#include "rtl/system/conversions.h"
#include "rtl/system/exceptions.h"
#include "rtl/system/text.h"
#include "rtl/ui/ident_map_internal.h"
#include "rtl/ui/messages.h"

namespace rtl {

namespace {

// Names are found in this order: where two names share a value, the first is the one written.
constexpr ui_internal::TIdentMapEntry kColorNames[] = {
    {clBlack, "clBlack"},
    {clMaroon, "clMaroon"},
    {clGreen, "clGreen"},
    {clOlive, "clOlive"},
    {clNavy, "clNavy"},
    {clPurple, "clPurple"},
    {clTeal, "clTeal"},
    {clGray, "clGray"},
    {clSilver, "clSilver"},
    {clRed, "clRed"},
    {clLime, "clLime"},
    {clYellow, "clYellow"},
    {clBlue, "clBlue"},
    {clFuchsia, "clFuchsia"},
    {clAqua, "clAqua"},
    {clWhite, "clWhite"},
    {clMoneyGreen, "clMoneyGreen"},
    {clSkyBlue, "clSkyBlue"},
    {clCream, "clCream"},
    {clMedGray, "clMedGray"},
    {clLtGray, "clLtGray"},
    {clDkGray, "clDkGray"},
    {clActiveBorder, "clActiveBorder"},
    {clActiveCaption, "clActiveCaption"},
    {clAppWorkSpace, "clAppWorkSpace"},
    {clBackground, "clBackground"},
    {clBtnFace, "clBtnFace"},
    {clBtnHighlight, "clBtnHighlight"},
    {clBtnShadow, "clBtnShadow"},
    {clBtnText, "clBtnText"},
    {clCaptionText, "clCaptionText"},
    {clGradientActiveCaption, "clGradientActiveCaption"},
    {clGradientInactiveCaption, "clGradientInactiveCaption"},
    {clGrayText, "clGrayText"},
    {clHighlight, "clHighlight"},
    {clHighlightText, "clHighlightText"},
    {clHotLight, "clHotLight"},
    {clInactiveBorder, "clInactiveBorder"},
    {clInactiveCaption, "clInactiveCaption"},
    {clInactiveCaptionText, "clInactiveCaptionText"},
    {clInfoBk, "clInfoBk"},
    {clInfoText, "clInfoText"},
    {clMenu, "clMenu"},
    {clMenuBar, "clMenuBar"},
    {clMenuHighlight, "clMenuHighlight"},
    {clMenuText, "clMenuText"},
    {clScrollBar, "clScrollBar"},
    {cl3DDkShadow, "cl3DDkShadow"},
    {cl3DLight, "cl3DLight"},
    {clWindow, "clWindow"},
    {clWindowFrame, "clWindowFrame"},
    {clWindowText, "clWindowText"},
    {clNone, "clNone"},
    {clDefault, "clDefault"},
};

// "$" or "0x" (either case), after optional blanks: the digits are a 32-bit pattern.
bool IsHexText(std::string_view Text) {
  // The trimmed copy serves the prefix test alone; StringToColor hands its own untrimmed Text to
  // the number parser.
  String trimmed = Trim(Text);
  return trimmed.starts_with('$') || trimmed.starts_with("0x") || trimmed.starts_with("0X");
}

}  // namespace

bool ColorToIdent(TColor Color, String& Ident) {
  return ui_internal::IntToIdent(Color, Ident, kColorNames);
}

bool IdentToColor(std::string_view Ident, TColor& Color) {
  return ui_internal::IdentToValue(Ident, Color, kColorNames);
}

String ColorToString(TColor Color) {
  String name;
  if (ColorToIdent(Color, name)) return name;
  // Narrowing to 32 bits before widening keeps a negative colour at eight digits: -16777201 gives
  // "$FF00000F", where direct sign extension to 64 bits would give sixteen.
  return "$" + IntToHex(static_cast<UInt64>(static_cast<std::uint32_t>(Color)), 8);
}

TColor StringToColor(std::string_view Text) {
  // This starting value is never returned, since color is read only after a name was found.
  TColor color = clBlack;
  if (IdentToColor(Text, color)) return color;
  Integer value = 0;
  // Decimal texts end here, and so do hexadecimal ones within the positive Integer range, such as
  // "$00123456".
  if (TryStrToInt(Text, value)) return static_cast<TColor>(value);
  // System colours are written with all 32 bits in hexadecimal ("$FF00000F"), which is beyond
  // the positive Integer range StrToInt reads.
  UInt64 bits = 0;
  // The prefix is required so that a decimal beyond the Integer range, such as "4278190095", is
  // refused although its bits equal $FF00000F. The upper limit refuses patterns wider than 32
  // bits, such as "$100000000", which the next cast would cut to 0.
  if (IsHexText(Text) && TryStrToUInt64(Text, bits) && bits <= 0xFFFFFFFFu) {
    return static_cast<TColor>(static_cast<std::uint32_t>(bits));
  }
  throw EConvertError(SInvalidColor, {Text});
}

}  // namespace rtl
