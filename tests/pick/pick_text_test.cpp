// TWexPickText: lines parted at the list's first delimiter into the item and the text field, and
// how writing one part keeps the other.
#include <gtest/gtest.h>

#include <vector>

#include "core/pick/messages.h"
#include "core/pick/wex_pick_text.h"
#include "rtl/db/field.h"
#include "rtl/db/field_defs.h"
#include "rtl/db/fields.h"
#include "string_lines.h"
#include "testing/expect_throw.h"

namespace {

using namespace rtl;
using namespace wex;
using wextest::Lines;
using wextest::SetLines;
using TLines = std::vector<String>;

constexpr char Esc[] = "\x1b";

class TWexPickTextTest : public ::testing::Test {
 protected:
  TWexPickTextTest() { FPick.SetName("Codes"); }

  // Opens over the internal list holding Lines.
  void OpenWith(const TLines& Lines) {
    SetLines(*FPick.GetListInstance(), Lines);
    FPick.Open();
  }
  String Get(const char* Field) { return FPick.FieldByName(Field)->GetAsString(); }
  // Edits row RecNo, sets Field to Value (Null for Clear) and posts.
  void Put(Integer RecNo, const char* Field, const Variant& Value) {
    FPick.SetRecNo(RecNo);
    FPick.Edit();
    FPick.FieldByName(Field)->SetAsVariant(Value);
    FPick.Post();
  }
  TLines List() { return Lines(*FPick.GetListInstance()); }

  TWexPickText FPick{nullptr};
};

TEST_F(TWexPickTextTest, ALineIsTheItemBeforeTheFirstDelimiterAndTheTextAfterIt) {
  const struct {
    String Line;
    const char* Item;
    String Text;
  } cases[] = {
      {String("a") + Esc + "b", "a", "b"},
      {"whole line", "whole line", ""},
      {String(Esc) + "b", "", "b"},
      {String("a") + Esc, "a", ""},
      {String("a") + Esc + "b" + Esc + "c", "a", String("b") + Esc + "c"},
      {"", "", ""},
      {"a,b", "a,b", ""},  // the internal list parts at ESC only
  };
  TLines lines;
  for (const auto& c : cases) lines.push_back(c.Line);
  OpenWith(lines);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Line);
    EXPECT_EQ(Get("Item"), c.Item);
    EXPECT_EQ(Get("Text"), c.Text);
    FPick.Next();
  }
  EXPECT_TRUE(FPick.GetEof());
}

TEST_F(TWexPickTextTest, WritingOnePartKeepsTheOther) {
  OpenWith({String("a") + Esc + "b", "whole", "whole"});
  Put(1, "Item", "x");
  Put(2, "Text", "c");
  Put(3, "Text", "d");
  Put(3, "Item", "e");
  EXPECT_EQ(List(), (TLines{String("x") + Esc + "b", String("whole") + Esc + "c",
                            String("e") + Esc + "d"}));
}

TEST_F(TWexPickTextTest, NullIsAnEmptyPartAndKeepsTheOther) {
  OpenWith({String("a") + Esc + "b", String("a") + Esc + "b"});
  Put(1, "Text", Null());
  Put(2, "Item", Null());
  EXPECT_EQ(List(), (TLines{String("a") + Esc, String(Esc) + "b"}));
  FPick.First();
  EXPECT_EQ(Get("Item"), "a");
}

TEST_F(TWexPickTextTest, ANewRowWithOnePartSetHasTheDelimiterBesideIt) {
  OpenWith({});
  FPick.Append();
  FPick.FieldByName("Item")->SetAsString("item");
  FPick.Post();
  FPick.Append();
  FPick.FieldByName("Text")->SetAsString("text");
  FPick.Post();
  FPick.Append();
  FPick.FieldByName("Text")->SetAsString("t");
  FPick.FieldByName("Item")->SetAsString("i");
  FPick.Post();
  EXPECT_EQ(List(), (TLines{String("item") + Esc, String(Esc) + "text", String("i") + Esc + "t"}));
}

TEST_F(TWexPickTextTest, TheApplicationsListPartsAtItsOwnDelimiter) {
  TStringList codes;  // Delimiter ',' as every new list has it
  SetLines(codes, {"DE,Germany", "CH,Switzerland, Confederation", "XX"});
  FPick.SetListInstance(&codes);
  FPick.Open();
  EXPECT_EQ(Get("Item"), "DE");
  EXPECT_EQ(Get("Text"), "Germany");
  FPick.Next();
  EXPECT_EQ(Get("Item"), "CH");
  EXPECT_EQ(Get("Text"), "Switzerland, Confederation");
  Put(3, "Text", "Unknown, for now");
  EXPECT_EQ(Lines(codes).back(), "XX,Unknown, for now");

  FPick.Close();
  codes.SetDelimiter(u'→');  // any character of the Basic Multilingual Plane
  SetLines(codes, {"a→b,c"});
  FPick.Open();
  EXPECT_EQ(Get("Item"), "a");
  EXPECT_EQ(Get("Text"), "b,c");
}

// An item holding the delimiter would part there when read back: the post fails, and the new
// row it made is taken away again.
TEST_F(TWexPickTextTest, AnItemHoldingTheDelimiterIsRefused) {
  TStringList codes;
  SetLines(codes, {"DE,Germany"});
  FPick.SetListInstance(&codes);
  FPick.Open();
  FPick.Edit();
  FPick.FieldByName("Item")->SetAsString("D,E");
  EXPECT_THROW_MSG(FPick.Post(), EDatabaseError,
                   "Codes: Field 'Item' cannot hold the delimiter of its list");
  FPick.Cancel();
  FPick.Append();
  FPick.FieldByName("Item")->SetAsString("F,R");
  EXPECT_THROW_MSG(FPick.Post(), EDatabaseError,
                   "Codes: Field 'Item' cannot hold the delimiter of its list");
  FPick.Cancel();
  EXPECT_EQ(Lines(codes), TLines{"DE,Germany"});
}

// Definitions given by hand are kept. The names are compared exactly: a field of any other
// name, one differing in letter case among them, reads and writes the whole line.
TEST_F(TWexPickTextTest, AFieldOfAnotherNameIsTheWholeLine) {
  FPick.GetFieldDefs()->Add("Line", ftString, 40);
  FPick.GetFieldDefs()->Add("Item", ftString, 20);
  FPick.GetFieldDefs()->Add("TEXT", ftString, 20);
  OpenWith({String("a") + Esc + "b"});
  ASSERT_EQ(FPick.GetFields()->GetCount(), 3);
  EXPECT_EQ(Get("Line"), String("a") + Esc + "b");
  EXPECT_EQ(Get("Item"), "a");
  EXPECT_EQ(Get("TEXT"), String("a") + Esc + "b");
  Put(1, "Line", "whole");
  EXPECT_EQ(List(), TLines{"whole"});
}

}  // namespace
