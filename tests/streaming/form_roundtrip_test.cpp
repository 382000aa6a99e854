/*
 * Writes component trees as form text, reads the text back and compares, either by writing the
 * copy again or by looking at single values. The value tests put one difficult value at a time
 * into a shape, such as odd texts, extreme floats or variants that come back as another type. The
 * InheritedForm tests write a descendant against its ancestor, where only differences may appear,
 * and rebuild it by reading the ancestor's text and then its own. The last tests go through files
 * on disk, including a save that fails and a file that is missing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "rtl/streaming/form_file.h"
#include "rtl/system/format_settings.h"
#include "rtl/system/unicode.h"
#include "rtl/typinfo/typinfo.h"
#include "temp_folder.h"
#include "testing/expect_throw.h"
#include "tests/streaming/form_fixture.h"

namespace {

using namespace formtest;

// Board1 with a shape that has a value in every kind of property, a panel holding a shape, a
// group owning one, and references between them.
void BuildTree(TBoard& Board) {
  Board.SetName("Board1");
  Board.SetTag(7);
  TShape* shape = New<TShape>(&Board, "Shape1");
  shape->SetWidth(120);
  // This is -(2^53 + 1), which a double cannot hold, so a detour through floating point would
  // change it.
  shape->FBig = -9007199254740993;
  shape->FAlpha = 128;
  shape->FLetter = '\n';
  shape->FWideLetter = u'\u20AC';
  shape->FFilled = true;
  shape->FVisible = false;
  shape->FKind = skTriangle;
  shape->FKinds = {skCircle, skSquare};
  shape->FRatio = 1.0 / 3;
  shape->FScale = 0.1f;
  shape->FPrice = Currency::FromRaw(123456789);
  // 0.625 of a day is 15:00, and five eighths is exact in binary.
  shape->FStamp = TDateTime(45123.625);
  shape->FDay = TDate(45123);
  // The caption combines a quote, a line break and a character outside ASCII.
  shape->SetCaption("It's\r\n\xE2\x82\xAC");
  shape->FWideCaption = u"\U0001F600";
  shape->FData = VarArrayOf({1, "two", 3.5, Null()});
  shape->GetPart()->FLabel = "part";
  shape->GetPart()->FWeight = 9;
  shape->GetPart()->GetPen()->FStyle = psDash;
  TItem* item = shape->GetItems()->Add();
  item->FName = "ID";
  item->FSize = 4;
  item->GetChildren()->Add()->FName = "Child";
  shape->GetItems()->Add()->FName = "Name";
  shape->GetLines()->Add("A=B");
  shape->GetLines()->Add("C=D");
  shape->GetOptions()->FAllowed = {skTriangle};
  shape->GetOptions()->FNote = "note";
  shape->FPoints = {3, -1, 4};
  // The length is given because the first byte is zero, which would otherwise end the string at
  // once.
  shape->FPixels = String("\x00\x01\xFE\xFF", 4);
  SetMethodProp(shape, "OnChange", &Board, "ShapeChanged");
  auto* panel = New<TTray>(&Board, "Panel1");
  TShape* inner = New<TShape>(&Board, "Inner");
  // Board owns the inner shape and the panel is only its parent, whereas Group1 owns the shape
  // made next.
  panel->Add(inner);
  TShape* owned = New<TShape>(New<TGroup>(&Board, "Group1"), "Owned");
  // The links come last because they need the other shapes to exist. They cover a component inside
  // a group, a sibling and the root itself.
  shape->SetLink(owned);
  inner->SetLink(shape);
  owned->SetLink(&Board);
}

TEST(FormRoundTrip, ATreeWithEveryKindOfPropertyWritesBackTheSame) {
  TBoard board(nullptr);
  BuildTree(board);
  const String text = FormText(&board);
  std::unique_ptr<TComponent> copy(ReadFormText(text));
  EXPECT_EQ(FormText(copy.get()), text);

  // Equal texts would not reveal a value left out of both writes, so some values are also checked
  // directly.
  auto* shape = static_cast<TShape*>(copy->FindComponent("Shape1"));
  EXPECT_EQ(shape->FScale, 0.1f);
  EXPECT_EQ(shape->FPixels, String("\x00\x01\xFE\xFF", 4));
  EXPECT_EQ(shape->GetItems()->GetItem(0)->GetChildren()->GetItem(0)->FName, "Child");
  EXPECT_EQ(shape->GetLink(), copy->FindComponent("Group1")->FindComponent("Owned"));
  EXPECT_EQ(static_cast<TTray*>(copy->FindComponent("Panel1"))->GetShapes(),
            std::vector<TShape*>{static_cast<TShape*>(copy->FindComponent("Inner"))});
  // Reading the copy has added its own journal lines, which must go before the event is fired.
  Journal().clear();
  shape->GetOnChange()(shape);
  EXPECT_EQ(Journal(), std::vector<String>{"ShapeChanged by Shape1"});
}

TEST(FormRoundTrip, TextsReadBackUnchanged) {
  // Besides quotes and line breaks there are zero bytes, with the length given so they are kept, a
  // text that looks like a character code (#13) and one of 5000 characters. The empty caption
  // differs from the default "Untitled" and so has to be stored, or the copy would come back as
  // "Untitled".
  const String texts[] = {"",
                          "'",
                          "''",
                          "a'b'",
                          "\r\n",
                          String("\0x\0", 3),
                          "tab\there",
                          "\x7F\xC2\x80\xC2\x9F\xC2\xA0",
                          "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80",
                          "#13",
                          "  blanks around  ",
                          String(5000, 'x')};
  for (const String& text : texts) {
    SCOPED_TRACE(text);
    TBoard board(nullptr);
    TShape* shape = New<TShape>(&board, "Shape1");
    shape->SetCaption(text);
    shape->FWideCaption = Utf8ToUtf16(text);
    // Added as a single line even when the text contains line breaks, so the whole of it is
    // expected at index 0.
    shape->GetLines()->Add(text);
    std::unique_ptr<TComponent> copy(ReadFormText(FormText(&board)));
    auto* read = static_cast<TShape*>(copy->FindComponent("Shape1"));
    EXPECT_EQ(read->GetCaption(), text);
    EXPECT_EQ(read->FWideCaption, Utf8ToUtf16(text));
    EXPECT_EQ(read->GetLines()->Get(0), text);
  }
}

TEST(FormRoundTrip, FloatsReadBackExactlyWhateverTheDecimalSeparator) {
  TFormatSettingsGuard keep;
  // The separator is a global setting, which is why the guard stands before this line.
  FormatSettings().DecimalSeparator = u',';
  const double values[] = {0.1,
                           1.0 / 3,
                           -2.5e-7,
                           123456789012345678.0,
                           1e300,
                           std::numeric_limits<double>::max(),
                           std::numeric_limits<double>::min(),
                           std::numeric_limits<double>::denorm_min(),
                           std::numeric_limits<double>::infinity(),
                           -std::numeric_limits<double>::infinity(),
                           std::numeric_limits<double>::quiet_NaN()};
  for (double value : values) {
    SCOPED_TRACE(value);
    TBoard board(nullptr);
    TShape* shape = New<TShape>(&board, "Shape1");
    shape->FRatio = value;
    shape->FData = Variant(value);
    const String text = FormText(&board);
    // Neither property writes any other comma, so one found here could only be the decimal
    // separator leaking into the file.
    EXPECT_EQ(text.find(','), String::npos);
    std::unique_ptr<TComponent> copy(ReadFormText(text));
    auto* read = static_cast<TShape*>(copy->FindComponent("Shape1"));
    // NaN is not equal to itself, so it needs a test of its own.
    if (std::isnan(value)) {
      EXPECT_TRUE(std::isnan(read->FRatio));
    } else {
      EXPECT_EQ(read->FRatio, value);
      // A whole number such as 123456789012345678.0 must not come back as an integer variant.
      EXPECT_EQ(read->FData.VarType(), varDouble);
      EXPECT_EQ(read->FData.AsDouble(), value);
    }
  }
}

TEST(FormRoundTrip, CurrencyReadsBackExactlyToItsLimits) {
  // Raw values count ten-thousandths, so 15000 is 1.5. The two limits need more digits than a
  // double keeps, and rounding would show there.
  for (Int64 raw : {std::numeric_limits<Int64>::min(), Int64(-1), Int64(15000),
                    std::numeric_limits<Int64>::max()}) {
    TBoard board(nullptr);
    New<TShape>(&board, "Shape1")->FPrice = Currency::FromRaw(raw);
    std::unique_ptr<TComponent> copy(ReadFormText(FormText(&board)));
    EXPECT_EQ(static_cast<TShape*>(copy->FindComponent("Shape1"))->FPrice.Raw(), raw);
  }
}

TEST(FormRoundTrip, VariantsKeepTheirValues) {
  Variant bytes = VarArrayCreate(0, 2, varByte);
  // The array runs from 0 to 2; its last element gets the largest value a byte can hold.
  VarArrayPut(bytes, 255, 2);
  const struct {
    Variant Value;
    // The type expected after reading, which may differ from the one written: the byte 200 comes
    // back as an integer, the currency 2.5 as a double and the wide string as an ordinary one.
    TVarType Type;
  } cases[] = {
      {Variant(7), varInteger},
      {Variant(Int64(1) << 40), varInt64},
      {Variant(Byte(200)), varInteger},
      {Variant(2.5), varDouble},
      {Variant(Currency::FromRaw(25000)), varDouble},
      {Variant("text"), varString},
      {Variant(u"wide"), varString},
      {Variant(false), varBoolean},
      {Null(), varNull},
      {bytes, varArray | varByte},
      {VarArrayOf({1, VarArrayOf({"a", Variant()})}), varArray | varVariant},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(VarTypeAsText(c.Value.VarType()));
    TBoard board(nullptr);
    New<TShape>(&board, "Shape1")->FData = c.Value;
    std::unique_ptr<TComponent> copy(ReadFormText(FormText(&board)));
    const Variant& read = static_cast<TShape*>(copy->FindComponent("Shape1"))->FData;
    EXPECT_EQ(read.VarType(), c.Type);
    // Equality is by value, so the byte 200 matches the integer 200 that was read.
    EXPECT_TRUE(read == c.Value);
  }
}

// An ancestor form and a descendant made from it by reading its form file, for the descendant
// to change.
class InheritedForm : public ::testing::Test {
 protected:
  InheritedForm() {
    Ancestor.SetName("Board1");
    TShape* shape = New<TShape>(&Ancestor, "Shape1");
    shape->SetWidth(10);
    shape->SetCaption("A");
    shape->FPoints = {1};
    shape->GetItems()->Add()->FName = "A";
    shape->SetLink(New<TShape>(&Ancestor, "Shape2"));
    SetMethodProp(shape, "OnChange", &Ancestor, "ShapeChanged");
    // Descendant has no name yet and takes Board1 from the text. It gets components of its own, so
    // changing them leaves the ancestor alone.
    ReadFormText(FormText(&Ancestor), &Descendant);
  }

  TShape* Shape(TBoard& Board, const char* Name) {
    return static_cast<TShape*>(Board.FindComponent(Name));
  }

  TBoard Ancestor{nullptr};
  TBoard Descendant{nullptr};
};

TEST_F(InheritedForm, WritesNothingButTheEntriesWhenNothingDiffers) {
  // Each form's Link and OnChange point into its own board, so the pointers differ; they count as
  // equal because they lead to the same place within each form. The entries themselves are written
  // even when empty.
  EXPECT_EQ(FormText(&Descendant, &Ancestor),
            "inherited Board1: TBoard\r\n"
            "  inherited Shape1: TShape\r\n"
            "  end\r\n"
            "  inherited Shape2: TShape\r\n"
            "  end\r\n"
            "end\r\n");
}

TEST_F(InheritedForm, WritesWhatDiffersAndValuesGoneBackToTheirDefaults) {
  TShape* shape = Shape(Descendant, "Shape1");
  // The zero must be written: were it left out, reading would leave the ancestor's 10 in place.
  // The same holds for the cleared items, link and event below.
  shape->SetWidth(0);
  shape->SetCaption("B");
  shape->SetLink(nullptr);
  shape->SetOnChange(nullptr);
  shape->GetItems()->Clear();
  shape->FPixels = "x";
  New<TShape>(&Descendant, "Shape3")->SetTag(1);
  const String text = FormText(&Descendant, &Ancestor);
  // FPoints was not touched and does not appear. The Pixels block is the length 1, low byte first,
  // and then 78, the code of "x". Shape3 is unknown to the ancestor and is therefore an "object"
  // entry.
  EXPECT_EQ(text,
            "inherited Board1: TBoard\r\n"
            "  inherited Shape1: TShape\r\n"
            "    Width = 0\r\n"
            "    Caption = 'B'\r\n"
            "    Items = <>\r\n"
            "    Link = nil\r\n"
            "    OnChange = nil\r\n"
            "    Pixels = {\r\n"
            "      0100000078}\r\n"
            "  end\r\n"
            "  inherited Shape2: TShape\r\n"
            "  end\r\n"
            "  object Shape3: TShape\r\n"
            "    Tag = 1\r\n"
            "  end\r\n"
            "end\r\n");

  // The ancestor's form file and then the descendant's make the descendant again.
  TBoard rebuilt(nullptr);
  ReadFormText(FormText(&Ancestor), &rebuilt);
  // The order matters: the "inherited" entries change components that the first read has made.
  ReadFormText(text, &rebuilt);
  EXPECT_EQ(FormText(&rebuilt), FormText(&Descendant));
}

TEST(FormFiles, SaveReplacesTheFileAndLoadReadsItBack) {
  wextest::TTempFolder folder;
  const String name = folder.Path("board.wfm");
  TBoard board(nullptr);
  BuildTree(board);
  SaveComponentToFile(name, &board);
  // The file holds the bytes of the text and nothing more.
  EXPECT_EQ(wextest::ReadFileBytes(name), FormText(&board));

  std::unique_ptr<TComponent> loaded(LoadComponentFromFile(name));
  EXPECT_EQ(FormText(loaded.get()), FormText(&board));
  TBoard into(nullptr);
  EXPECT_EQ(LoadComponentFromFile(name, &into), &into);
  EXPECT_EQ(FormText(&into), FormText(&board));

  // A save that fails leaves the old file as it was, and nothing beside it.
  static_cast<TShape*>(board.FindComponent("Shape1"))->SetCaption("\xFF");
  // The byte FF cannot occur in UTF-8, so the caption set above makes the write fail.
  EXPECT_THROW(SaveComponentToFile(name, &board), EWriteError);
  // The board has changed by now, so the old content is taken from the copy loaded before.
  EXPECT_EQ(wextest::ReadFileBytes(name), FormText(loaded.get()));
  // A temporary file left behind by the failed save would show up in this list.
  EXPECT_EQ(folder.Entries(), "board.wfm");
}

TEST(FormFiles, ReadAByteOrderMarkAndAnyLineEnd) {
  // One text mixes a lone CR, a lone LF and a CR LF pair, indents with a tab and stops without a
  // final line end. The three bytes in front are the UTF-8 byte order mark.
  std::unique_ptr<TComponent> root(
      ReadFormText("\xEF\xBB\xBF"
                   "object Board1: TBoard\r  object Shape1: TShape\n\tWidth = 3\r\n  end\nend"));
  EXPECT_EQ(static_cast<TShape*>(root->FindComponent("Shape1"))->GetWidth(), 3);
}

TEST(FormFiles, LoadingAMissingFileNamesIt) {
  wextest::TTempFolder folder;
  const String name = folder.Path("missing.wfm");
  // The message must give both the full path and the system's reason.
  EXPECT_THROW_MSG(LoadComponentFromFile(name), EFOpenError,
                   "Cannot open file \"" + name + "\". No such file or directory");
}

}  // namespace
