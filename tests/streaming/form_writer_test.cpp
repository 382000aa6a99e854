/*
 * Component trees built in memory are written as form-file text, and that text is compared with
 * exact strings, CR LF line ends included. The fixture tests change Shape1 on Board1 and mostly
 * look at ShapeLines(), which cuts that shape's entry out of the whole text. The value and error
 * tables build a new board for each case, so a value set by one case cannot show up in the next.
 * Tests of refusals call WriteComponent or TWriter themselves, because they check the exception
 * and, in one table, the stream. TDefiner and TGrid supply two situations: a defined property with
 * arbitrary output, and a default combined with a stored function.
 */
#include "rtl/streaming/writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "rtl/classes/memory_stream.h"
#include "rtl/streaming/form_file.h"
#include "rtl/system/bcd.h"
#include "rtl/typinfo/register.h"
#include "rtl/typinfo/typinfo.h"
#include "testing/expect_throw.h"
#include "tests/streaming/form_fixture.h"

namespace {

using namespace formtest;

// A component whose defined property "Bad" writes what the test says.
class TDefiner : public TComponent {
  RTL_DECLARE_CLASS(TDefiner, TComponent)

 public:
  using TComponent::TComponent;
  // Must be set before the component is written: calling an empty std::function throws
  // std::bad_function_call.
  std::function<void(TValueWriter& Writer)> WriteBad;

 protected:
  void DefineProperties(TFiler* Filer) override {
    // There is no read procedure, as these tests only write. The write procedure runs even when it
    // will produce nothing, which the "none" case below depends on.
    Filer->DefineProperty(
        "Bad", nullptr, [this](TValueWriter& Writer) { WriteBad(Writer); }, true);
  }
};
RTL_IMPLEMENT_CLASS(TDefiner)

// A component whose Columns has both a declared default and a stored function.
class TGrid : public TComponent {
  RTL_DECLARE_CLASS(TGrid, TComponent)

 public:
  using TComponent::TComponent;
  // Answers from a flag of its own, so a test can vary the stored answer and the value
  // independently.
  bool IsColumnsStored() const { return FKeepColumns; }

  // Has to equal the default declared below, or a new grid would already differ from its default.
  Integer FColumns = 1;
  bool FKeepColumns = true;
};
RTL_IMPLEMENT_CLASS(TGrid)
RTL_PUBLISHED(TGrid) {
  // Two conditions must both hold for a line to appear: the value differs from 1, and
  // IsColumnsStored returns true.
  P.Property("Columns", &TGrid::FColumns, &TGrid::FColumns)
      .Default(1)
      .Stored(&TGrid::IsColumnsStored);
}

// Board1 with Shape1, for each test to configure.
class FormWriter : public ::testing::Test {
 protected:
  // Board has to be declared before Shape and named here, since the expected texts contain
  // "Board1" and "Shape1".
  FormWriter() {
    Board.SetName("Board1");
    Shape = New<TShape>(&Board, "Shape1");
  }

  // The lines of Shape1's entry between its head and its end, each ending in CR LF.
  String ShapeLines() {
    // The search for the end starts two characters early, so that the CR LF of the head can also
    // open the end marker. For an empty entry the marker is found at start - 2, and the length is
    // start - 2 + 2 - start = 0. Otherwise the + 2 keeps the CR LF of the last property line. The
    // ends of nested items are indented deeper than two blanks and do not match. Shape1 must sit
    // directly below the root.
    const String text = FormText(&Board);
    const String head = "  object Shape1: TShape\r\n";
    const std::size_t start = text.find(head) + head.size();
    return text.substr(start, text.find("\r\n  end\r\n", start - 2) + 2 - start);
  }

  TBoard Board{nullptr};
  TShape* Shape;
};

// Inner is created with Board but appears inside Panel1, because Add placed it there. Shape3
// appears inside Group1, because it was created with Group1 as its owner.
TEST_F(FormWriter, WritesEntriesNestedTwoBlanksALevelWithCrLfLineEnds) {
  auto* panel = New<TTray>(&Board, "Panel1");
  panel->Add(New<TShape>(&Board, "Inner"));
  New<TShape>(New<TGroup>(&Board, "Group1"), "Shape3");
  EXPECT_EQ(FormText(&Board),
            "object Board1: TBoard\r\n"
            "  object Shape1: TShape\r\n"
            "  end\r\n"
            "  object Panel1: TTray\r\n"
            "    object Inner: TShape\r\n"
            "    end\r\n"
            "  end\r\n"
            "  object Group1: TGroup\r\n"
            "    object Shape3: TShape\r\n"
            "    end\r\n"
            "  end\r\n"
            "end\r\n");
}

TEST_F(FormWriter, WritesAComponentWithoutNameByItsClassAlone) {
  // The fixture's own Shape1 cannot satisfy the search, since its head has a name and a colon
  // before the class.
  new TShape(&Board);
  EXPECT_NE(FormText(&Board).find("  object TShape\r\n  end\r\n"), String::npos);
}

TEST_F(FormWriter, LeavesDefaultsOut) {
  EXPECT_EQ(ShapeLines(), "");
  // Each property is moved away from its default and back again, so the final empty text shows
  // that the current value decides, not whether the property was ever assigned.
  Shape->SetWidth(10);
  Shape->FVisible = false;
  Shape->GetPart()->GetPen()->FWidth = 7;
  Shape->SetWidth(0);
  Shape->FVisible = true;
  Shape->GetPart()->GetPen()->FWidth = 1;
  EXPECT_EQ(ShapeLines(), "");
}

// One property value and the text expected for it.
struct TValueCase {
  const char* Name;
  // Gets the board as well, because a reference needs a second component on it and an event needs
  // the root as its target.
  std::function<void(TShape& Shape, TBoard& Board)> Set;
  // Leaves out the four blanks before the first line and the final CR LF, which the check adds.
  // Further lines carry their full indentation.
  const char* Lines;
};

TEST_F(FormWriter, WritesEveryKindOfValue) {
  // Several values sit where a shortcut would show. -9007199254740993 is -(2^53 + 1), which a
  // double cannot hold exactly. Currency has four decimals, so raw -922337203685477580 is
  // -92233720368547.7580, written without the last zero. Whole floats keep ".0", which tells them
  // from integers. Half a surrogate pair has no UTF-8 form, so 0xD800 is written as the number
  // 55296. Control characters interrupt the quotes: U+0085 becomes #133 between 'a' and 'z'.
  const TValueCase cases[] = {
      {"integer", [](TShape& S, TBoard&) { S.SetWidth(120); }, "Width = 120"},
      {"64-bit integer", [](TShape& S, TBoard&) { S.FBig = -9007199254740993; },
       "Big = -9007199254740993"},
      {"ordinal at zero, its default elsewhere", [](TShape& S, TBoard&) { S.FAlpha = 0; },
       "Alpha = 0"},
      {"character", [](TShape& S, TBoard&) { S.FLetter = 'x'; }, "Letter = 'x'"},
      {"control character", [](TShape& S, TBoard&) { S.FLetter = '\t'; }, "Letter = #9"},
      {"quote", [](TShape& S, TBoard&) { S.FLetter = '\''; }, "Letter = ''''"},
      {"wide character", [](TShape& S, TBoard&) { S.FWideLetter = u'\u00E9'; },
       "WideLetter = '\xC3\xA9'"},
      {"half a surrogate pair", [](TShape& S, TBoard&) { S.FWideLetter = 0xD800; },
       "WideLetter = 55296"},
      {"Boolean", [](TShape& S, TBoard&) { S.FVisible = false; }, "Visible = False"},
      {"enumeration", [](TShape& S, TBoard&) { S.FKind = skTriangle; }, "Kind = skTriangle"},
      {"set",
       [](TShape& S, TBoard&) {
         S.FKinds = {skCircle, skTriangle};
       },
       "Kinds = [skCircle, skTriangle]"},
      {"float", [](TShape& S, TBoard&) { S.FRatio = 0.1; }, "Ratio = 0.1"},
      {"whole float", [](TShape& S, TBoard&) { S.FRatio = 5; }, "Ratio = 5.0"},
      {"large float", [](TShape& S, TBoard&) { S.FRatio = 1e300; }, "Ratio = 1E300"},
      {"small float", [](TShape& S, TBoard&) { S.FRatio = -2.5e-7; }, "Ratio = -2.5E-7"},
      {"not a number",
       [](TShape& S, TBoard&) { S.FRatio = std::numeric_limits<double>::quiet_NaN(); },
       "Ratio = NAN"},
      {"infinity", [](TShape& S, TBoard&) { S.FRatio = -std::numeric_limits<double>::infinity(); },
       "Ratio = -INF"},
      {"single", [](TShape& S, TBoard&) { S.FScale = 0.5f; }, "Scale = 0.5"},
      {"currency", [](TShape& S, TBoard&) { S.FPrice = Currency::FromRaw(-922337203685477580); },
       "Price = -92233720368547.758"},
      {"date and time", [](TShape& S, TBoard&) { S.FStamp = TDateTime(45123.75); },
       "Stamp = 45123.75"},
      {"date", [](TShape& S, TBoard&) { S.FDay = TDate(45123); }, "Day = 45123.0"},
      {"text", [](TShape& S, TBoard&) { S.SetCaption("It's"); }, "Caption = 'It''s'"},
      {"text with line breaks", [](TShape& S, TBoard&) { S.SetCaption("ab\r\ncd"); },
       "Caption = 'ab'#13#10'cd'"},
      {"control characters only", [](TShape& S, TBoard&) { S.SetCaption(String("\0\x7F", 2)); },
       "Caption = #0#127"},
      {"C1 control character", [](TShape& S, TBoard&) { S.SetCaption("a\xC2\x85z"); },
       "Caption = 'a'#133'z'"},
      {"text beyond ASCII",
       [](TShape& S, TBoard&) { S.SetCaption("\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"); },
       "Caption = '\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80'"},
      {"empty text that its stored function keeps", [](TShape& S, TBoard&) { S.SetCaption(""); },
       "Caption = ''"},
      {"wide text", [](TShape& S, TBoard&) { S.FWideCaption = u"\u00E9\U0001F600"; },
       "WideCaption = '\xC3\xA9\xF0\x9F\x98\x80'"},
      {"variant integer", [](TShape& S, TBoard&) { S.FData = Variant(7); }, "Data = 7"},
      {"variant double", [](TShape& S, TBoard&) { S.FData = Variant(3.0); }, "Data = 3.0"},
      {"variant currency", [](TShape& S, TBoard&) { S.FData = Variant(Currency::FromInt(2)); },
       "Data = 2.0"},
      {"variant text", [](TShape& S, TBoard&) { S.FData = Variant(u"w"); }, "Data = 'w'"},
      {"variant Boolean", [](TShape& S, TBoard&) { S.FData = Variant(true); }, "Data = True"},
      {"variant Null", [](TShape& S, TBoard&) { S.FData = Null(); }, "Data = Null"},
      {"variant array",
       [](TShape& S, TBoard&) {
         // Mixes element kinds and nests an array: the empty Variant is written as Unassigned, and
         // an array without elements stays on one line as ().
         S.FData = VarArrayOf({1, "a", Variant(), VarArrayOf({})});
       },
       "Data = (\r\n      1\r\n      'a'\r\n      Unassigned\r\n      ())"},
      {"variant bytes",
       [](TShape& S, TBoard&) {
         // Two bytes with indexes 0 and 1. Only index 1 is set, to 171 = AB hex, so the block
         // reads 00AB.
         S.FData = VarArrayCreate(0, 1, varByte);
         VarArrayPut(S.FData, 171, 1);
       },
       "Data = {\r\n      00AB}"},
      {"sub-object", [](TShape& S, TBoard&) { S.GetPart()->FLabel = "L"; }, "Part.Label = 'L'"},
      {"sub-object of a sub-object",
       [](TShape& S, TBoard&) { S.GetPart()->GetPen()->FStyle = psDot; }, "Part.Pen.Style = psDot"},
      {"sub-component", [](TShape& S, TBoard&) { S.GetOptions()->FAllowed = {skSquare}; },
       "Options.Allowed = [skSquare]"},
      {"string list",
       [](TShape& S, TBoard&) {
         // The second, empty string must still appear as '', or the list would lose an entry when
         // written.
         S.GetLines()->Add("A=B");
         S.GetLines()->Add("");
       },
       "Lines.Strings = (\r\n      'A=B'\r\n      '')"},
      {"defined list",
       [](TShape& S, TBoard&) {
         S.FPoints = {1, -2};
       },
       "Points = (\r\n      1\r\n      -2)"},
      {"defined block", [](TShape& S, TBoard&) { S.FPixels = "\x01\xFF"; },
       "Pixels = {\r\n      0200000001FF}"},
      {"reference", [](TShape& S, TBoard& B) { S.SetLink(New<TShape>(&B, "Other")); },
       "Link = Other"},
      {"event", [](TShape& S, TBoard& B) { SetMethodProp(&S, "OnChange", &B, "ShapeChanged"); },
       "OnChange = ShapeChanged"},
  };
  for (const TValueCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TBoard board(nullptr);
    c.Set(*New<TShape>(&board, "Shape1"), board);
    const String text = FormText(&board);
    // The searched text runs from the shape's head to its end, so any additional property line
    // makes the case fail. It is a search rather than a comparison of the whole, because the
    // reference case adds a second shape to the board.
    EXPECT_NE(text.find("object Shape1: TShape\r\n    " + String(c.Lines) + "\r\n  end"),
              String::npos)
        << text;
  }
}

TEST_F(FormWriter, WritesPropertiesInPublishedOrderThenDefinedOnes) {
  // The assignments are deliberately in another order than the expected lines: Points is set first
  // and written last, and Caption is set before Width but follows it.
  Shape->FPoints = {1};
  Shape->SetCaption("c");
  Shape->SetWidth(2);
  Shape->GetPart()->FWeight = 3;
  EXPECT_EQ(ShapeLines(),
            "    Width = 2\r\n"
            "    Caption = 'c'\r\n"
            "    Part.Weight = 3\r\n"
            "    Points = (\r\n"
            "      1)\r\n");
}

TEST_F(FormWriter, BreaksBinaryBlocksAfter32Bytes) {
  // The length 30 is 1E hex and is stored low byte first, giving 1E000000. Each byte takes two
  // digits, so 28 pixels of 11 hex make the 56 ones of the first line, and 34 - 32 = 2 bytes
  // remain.
  Shape->FPixels = String(30, '\x11');
  // The length (4 bytes) and 28 bytes of pixels fill the first line, 2 bytes the next.
  EXPECT_EQ(ShapeLines(),
            "    Pixels = {\r\n      1E000000" + String(56, '1') + "\r\n      1111}\r\n");
}

TEST_F(FormWriter, WritesCollectionsWithTheirChildItems) {
  TItem* first = Shape->GetItems()->Add();
  first->FName = "ID";
  first->FKind = skSquare;
  // The child's Kind is left at its default and so has no line, unlike the Kind of its parent
  // item.
  first->GetChildren()->Add()->FName = "Part";
  // An item with nothing to store still gets its item and end lines, so the number of items is
  // kept. The closing > follows the end of the last item on the same line.
  Shape->GetItems()->Add();
  EXPECT_EQ(ShapeLines(),
            "    Items = <\r\n"
            "      item\r\n"
            "        Name = 'ID'\r\n"
            "        Kind = skSquare\r\n"
            "        Children = <\r\n"
            "          item\r\n"
            "            Name = 'Part'\r\n"
            "          end>\r\n"
            "      end\r\n"
            "      item\r\n"
            "      end>\r\n");
}

TEST_F(FormWriter, LeavesOutReadOnlyScalarsAndPropertiesStoredFunctionsRefuse) {
  Shape->SetWidth(3);                     // Area, read-only, is 9 now
  Shape->SetCaption("Untitled");          // the caption's stored function refuses its default
  Shape->GetItems()->Add()->FName = "A";  // an item without children stores none
  EXPECT_EQ(ShapeLines(),
            "    Width = 3\r\n"
            "    Items = <\r\n"
            "      item\r\n"
            "        Name = 'A'\r\n"
            "      end>\r\n");
}

// The cases take the two conditions apart: a value at its default is left out although the stored
// function agrees, and 3 is left out when that function refuses.
TEST(FormWriterStored, ADeclaredDefaultStillCountsWhenTheStoredFunctionSaysYes) {
  const struct {
    Integer Columns;
    bool Stored;
    const char* Text;
  } cases[] = {
      {1, true, "object Grid1: TGrid\r\nend\r\n"},
      {3, true, "object Grid1: TGrid\r\n  Columns = 3\r\nend\r\n"},
      {3, false, "object Grid1: TGrid\r\nend\r\n"},
  };
  TGrid grid(nullptr);
  grid.SetName("Grid1");
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "Columns " << c.Columns << ", stored " << c.Stored);
    // The grid is shared by the cases, so both fields are set every time.
    grid.FColumns = c.Columns;
    grid.FKeepColumns = c.Stored;
    EXPECT_EQ(FormText(&grid), c.Text);
  }
}

TEST_F(FormWriter, WritesOnlyHandlersBoundToAMethodOfTheRoot) {
  // A lambda has no method name that could be written.
  Shape->SetOnChange([](TObject*) {});
  EXPECT_EQ(ShapeLines(), "");
  TBoard other(nullptr);
  // The other board is of the same class and the method name is valid, so what counts is that the
  // handler's object is the root itself.
  SetMethodProp(Shape, "OnChange", &other, "ShapeChanged");
  EXPECT_EQ(ShapeLines(), "");
  // Also replaces the binding to the other board, which is destroyed at the end of this test
  // before the fixture's Shape.
  SetMethodProp(Shape, "OnChange", &Board, "ShapeMoved");
  EXPECT_EQ(ShapeLines(), "    OnChange = ShapeMoved\r\n");
}

TEST_F(FormWriter, NamesReferencesByTheirPathFromTheRoot) {
  TBoard other(nullptr);
  // The targets outside Board need names too, because a reference to a component without one is
  // refused.
  other.SetName("Board2");
  TShape loose(nullptr);
  loose.SetName("Loose");
  // For a target below the root the path leaves the root out: Group1.Shape3, not
  // Board1.Group1.Shape3. The root is written by its own name, and a component of another root
  // gets that root's name in front, as in Board2.Far.
  const struct {
    TComponent* Target;
    const char* Line;
  } cases[] = {
      {New<TShape>(New<TGroup>(&Board, "Group1"), "Shape3"), "Link = Group1.Shape3"},
      {&Board, "Link = Board1"},
      {New<TShape>(&other, "Far"), "Link = Board2.Far"},
      {&loose, "Link = Loose"},
  };
  for (const auto& c : cases) {
    Shape->SetLink(c.Target);
    EXPECT_EQ(ShapeLines(), "    " + String(c.Line) + "\r\n");
  }
}

TEST(FormWriterErrors, NameThePropertyAndLeaveTheStreamUntouched) {
  // The byte FF never occurs in UTF-8, C3 needs a byte after it, and DC00 is the second half of a
  // pair without its first. Text with half a pair is refused, while a single wide character of
  // that kind is written as a number, as shown above.
  const struct {
    const char* Name;
    std::function<void(TShape& Shape)> Set;
    const char* Message;
  } cases[] = {
      {"invalid UTF-8", [](TShape& S) { S.SetCaption("a\xFFz"); },
       "Cannot store Shape1.Caption: its text is not valid Unicode"},
      {"unpaired surrogate", [](TShape& S) { S.FWideCaption = std::u16string(1, u'\xDC00'); },
       "Cannot store Shape1.WideCaption: its text is not valid Unicode"},
      {"invalid UTF-8 in a string list", [](TShape& S) { S.GetLines()->Add("\xC3"); },
       "Cannot store Shape1.Lines.Strings: its text is not valid Unicode"},
      {"reference to a component without name",
       [](TShape& S) { S.SetLink(new TShape(S.GetOwner())); },
       "Cannot store Shape1.Link: it refers to a component that has no name"},
      {"variant without form-file value", [](TShape& S) { S.FData = Variant(StrToBcd("1.5")); },
       "Cannot store Shape1.Data: a variant of type (Bcd) has no form-file value"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TBoard board(nullptr);
    c.Set(*New<TShape>(&board, "Shape1"));
    TMemoryStream stream;
    EXPECT_THROW_MSG(WriteComponent(stream, &board), EWriteError, c.Message);
    // The root's head comes before the refused property in the text, so a size of 0 means that not
    // even the valid beginning reached the stream.
    EXPECT_EQ(stream.GetSize(), 0);
  }
}

TEST(FormWriterErrors, DefinedPropertiesWriteExactlyOneValue) {
  // Values are counted at the outermost level, so a list is one value however many it holds. Begin
  // and end must also match: a list left open and an end without a begin give the same message.
  const struct {
    const char* Name;
    std::function<void(TValueWriter& Writer)> Write;
    const char* Message;
  } cases[] = {
      {"two values",
       [](TValueWriter& W) {
         W.WriteInteger(1);
         W.WriteInteger(2);
       },
       "Cannot store Definer1.Bad: a defined property writes one value (a list for several), "
       "not 2"},
      {"none", [](TValueWriter&) {},
       "Cannot store Definer1.Bad: a defined property writes one value (a list for several), "
       "not 0"},
      {"a list left open", [](TValueWriter& W) { W.WriteListBegin(); },
       "Cannot store Definer1.Bad: its lists do not close in order"},
      {"a list closed twice",
       [](TValueWriter& W) {
         // The first end closes the list correctly; the second has no open list left to close.
         W.WriteListBegin();
         W.WriteListEnd();
         W.WriteListEnd();
       },
       "Cannot store Definer1.Bad: its lists do not close in order"},
      {"a name that is none", [](TValueWriter& W) { W.WriteIdent("1x"); },
       "Cannot store Definer1.Bad: '1x' is not a name"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TBoard board(nullptr);
    New<TDefiner>(&board, "Definer1")->WriteBad = c.Write;
    TMemoryStream stream;
    EXPECT_THROW_MSG(WriteComponent(stream, &board), EWriteError, c.Message);
  }
}

TEST(FormWriterErrors, ValuesOutsideADefinedPropertyAndANilRootAreRefused) {
  TMemoryStream stream;
  TWriter writer(stream);
  // No component is being written at this point, so the value would belong to no property.
  EXPECT_THROW_MSG(writer.WriteInteger(1), EWriteError,
                   "A form-file value is written only by the write procedure of a defined "
                   "property");
  // A nil root is reported as EInvalidArgument, a wrong argument, and not as the EWriteError that
  // refused values raise.
  EXPECT_THROW_MSG(writer.WriteRootComponent(nullptr), EInvalidArgument,
                   "A form file is written from a root component, not from nil");
}

TEST(FormWriterState, MarksTheComponentBeingWrittenAndClearsTheMarkAfterwards) {
  TBoard board(nullptr);
  auto* definer = new TDefiner(&board);
  bool writing = false;
  // The mark can be seen only while writing is in progress, so the write procedure itself looks at
  // it. The captured variables outlive the FormText call below.
  definer->WriteBad = [&](TValueWriter& Writer) {
    writing = definer->GetComponentState().Contains(csWriting);
    // Needed because a defined property must write exactly one value; without it FormText would
    // throw.
    Writer.WriteBoolean(true);
  };
  FormText(&board);
  // The flag starts as false, so this also proves that the write procedure was called.
  EXPECT_TRUE(writing);
  EXPECT_FALSE(definer->GetComponentState().Contains(csWriting));
}

}  // namespace
