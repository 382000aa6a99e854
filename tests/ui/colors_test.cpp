#include "rtl/ui/colors.h"

#include <gtest/gtest.h>

#include <limits>

#include "rtl/system/exceptions.h"
#include "testing/expect_throw.h"

namespace {

using namespace rtl;

struct TColorText {
  TColor Color;
  const char* Text;
};

// Each colour and the text it is written as; each text reads back as the colour.
constexpr TColorText kWritten[] = {
    {clBlack, "clBlack"},
    {clRed, "clRed"},
    {clWhite, "clWhite"},
    {clBlue, "clBlue"},
    {clMoneyGreen, "clMoneyGreen"},
    {clMedGray, "clMedGray"},
    {clSilver, "clSilver"},
    {clBtnFace, "clBtnFace"},
    {clWindowText, "clWindowText"},
    {clScrollBar, "clScrollBar"},
    {clMenuBar, "clMenuBar"},
    {cl3DDkShadow, "cl3DDkShadow"},
    {clNone, "clNone"},
    {clDefault, "clDefault"},
    {RGB(0x12, 0x34, 0x56), "$00563412"},
    {TColor(0x00000001), "$00000001"},
    {TColor(clSystemColor | 25), "$FF000019"},  // element 25 of the scheme has no name
    {TColor(-1), "$FFFFFFFF"},
    {TColor(std::numeric_limits<Integer>::min()), "$80000000"},
    {TColor(std::numeric_limits<Integer>::max()), "$7FFFFFFF"},
};

TEST(ColorText, EachColorIsWrittenAsItsNameOrHexadecimalAndReadsBack) {
  for (const auto& c : kWritten) {
    EXPECT_EQ(ColorToString(c.Color), c.Text);
    EXPECT_EQ(StringToColor(c.Text), c.Color) << c.Text;
  }
}

TEST(ColorText, OtherNamesAndNumberFormsAreRead) {
  struct TCase {
    const char* Text;
    TColor Color;
  };
  constexpr TCase kRead[] = {
      {"CLRED", clRed},  // names ignore the case of A to Z
      {"clbtnface", clBtnFace},
      {"clLtGray", clSilver},  // other names of a colour
      {"clDkGray", clGray},
      {"$FF", clRed},  // fewer than eight digits
      {"0x00FF0000", clBlue},
      {"255", clRed},                          // decimal
      {"-16777201", clBtnFace},                // a system colour in decimal
      {" $00563412 ", RGB(0x12, 0x34, 0x56)},  // blanks around a number
      {"$FF00000F", clBtnFace},                // all 32 bits in hexadecimal
  };
  for (const auto& c : kRead) EXPECT_EQ(StringToColor(c.Text), c.Color) << c.Text;
  EXPECT_EQ(ColorToString(clLtGray), "clSilver");
}

TEST(ColorText, TextThatIsNoColorIsAConvertError) {
  for (const char* text : {"", "clNoSuchColor", "Red", "$", "$1FFFFFFFF", "12abc", " clRed"}) {
    EXPECT_THROW_MSG(StringToColor(text), EConvertError,
                     std::string("'") + text + "' is not a valid color value");
  }
}

TEST(ColorIdent, AnswersFalseAndLeavesTheResultForUnknownValues) {
  String ident = "kept";
  EXPECT_TRUE(ColorToIdent(clAqua, ident));
  EXPECT_EQ(ident, "clAqua");
  ident = "kept";
  EXPECT_FALSE(ColorToIdent(RGB(1, 2, 3), ident));
  EXPECT_EQ(ident, "kept");

  TColor color = clLime;
  EXPECT_TRUE(IdentToColor("clInfoBk", color));
  EXPECT_EQ(color, clInfoBk);
  color = clLime;
  EXPECT_FALSE(IdentToColor("$000000FF", color));  // numbers are no identifiers
  EXPECT_EQ(color, clLime);
}

TEST(ColorValues, OrdinaryColorsHoldRedInTheLowestByte) {
  EXPECT_EQ(RGB(0xFF, 0, 0), clRed);
  EXPECT_EQ(RGB(0, 0xFF, 0), clLime);
  EXPECT_EQ(RGB(0, 0, 0xFF), clBlue);
  EXPECT_EQ(clBtnFace, static_cast<TColor>(0xFF00000Fu));
}

}  // namespace
