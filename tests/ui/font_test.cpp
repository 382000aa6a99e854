/*
 * Checks a font by itself: its defaults, its change event, copying and refused values. The fixture
 * hooks the OnChange of one font and counts the calls, so a test can tell a real change from an
 * equal or refused value by that count. The count is never reset within a test, so each
 * expectation gives the total so far.
 */
#include "rtl/ui/font.h"

#include <gtest/gtest.h>

#include "rtl/system/exceptions.h"
#include "rtl/ui/graphics.h"
#include "testing/expect_throw.h"

namespace {

using namespace rtl;

// A font that counts its OnChange events.
class FontChanges : public ::testing::Test {
 protected:
  // The handler keeps a pointer to the fixture; the framework builds a new one for each test, so
  // the count starts at 0.
  FontChanges() {
    Font.SetOnChange([this](TObject* Sender) {
      EXPECT_EQ(Sender, &Font);
      ++Changes;
    });
  }

  TFont Font;
  int Changes = 0;
};

TEST(Font, StartsWithTheDefaults) {
  TFont font;
  EXPECT_EQ(font.GetName(), "Tahoma");
  EXPECT_EQ(font.GetSize(), 8);
  EXPECT_EQ(font.GetColor(), clWindowText);
  EXPECT_EQ(font.GetCharset(), DEFAULT_CHARSET);
  EXPECT_TRUE(font.GetStyle().Empty());
}

TEST_F(FontChanges, EachChangeOfAValueFiresOnceAndAnEqualValueNothing) {
  Font.SetName("Courier New");
  Font.SetSize(12);
  Font.SetColor(clRed);
  Font.SetCharset(RUSSIAN_CHARSET);
  Font.SetStyle({fsBold, fsItalic});
  EXPECT_EQ(Changes, 5);

  Font.SetName("Courier New");
  Font.SetSize(12);
  Font.SetColor(clRed);
  Font.SetCharset(RUSSIAN_CHARSET);
  // The same two styles in another order: a style is a set, so this is no change.
  Font.SetStyle({fsItalic, fsBold});
  EXPECT_EQ(Changes, 5);
}

TEST_F(FontChanges, AssignCopiesEveryPropertyAndFiresOnceOnlyWhenSomethingChanged) {
  TFont source;
  source.SetName("Arial");
  source.SetSize(10);
  source.SetColor(clNavy);
  source.SetCharset(GREEK_CHARSET);
  source.SetStyle({fsUnderline, fsStrikeOut});

  // Five properties change in this call but the event fires once, unlike the five separate
  // setters.
  Font.Assign(&source);
  EXPECT_EQ(Changes, 1);
  EXPECT_EQ(Font.GetName(), "Arial");
  EXPECT_EQ(Font.GetSize(), 10);
  EXPECT_EQ(Font.GetColor(), clNavy);
  EXPECT_EQ(Font.GetCharset(), GREEK_CHARSET);
  EXPECT_EQ(Font.GetStyle(), (TFontStyles{fsUnderline, fsStrikeOut}));
  EXPECT_FALSE(source.GetOnChange());  // the event is not copied

  Font.Assign(&source);
  EXPECT_EQ(Changes, 1);
}

TEST_F(FontChanges, BadValuesAreRefusedAndChangeNothing) {
  EXPECT_THROW_MSG(Font.SetName(""), EInvalidArgument, "A font name cannot be empty");
  EXPECT_THROW_MSG(Font.SetSize(0), EInvalidArgument, "Font size 0 is not positive");
  EXPECT_THROW_MSG(Font.SetSize(-8), EInvalidArgument, "Font size -8 is not positive");
  EXPECT_EQ(Font.GetName(), "Tahoma");
  EXPECT_EQ(Font.GetSize(), 8);
  EXPECT_EQ(Changes, 0);

  TBitmap bitmap;
  // The message names the class of the source, and a null source appears as "nil".
  EXPECT_THROW_MSG(Font.Assign(&bitmap), EConvertError, "Cannot assign a TBitmap to a TFont");
  EXPECT_THROW_MSG(Font.Assign(nullptr), EConvertError, "Cannot assign a nil to a TFont");
}

}  // namespace
