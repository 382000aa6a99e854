/*
 * Feeds small form texts to the reader and checks the component tree, the property values, the
 * load journal and the errors that come out. Most tests go through ReadFormText, which makes the
 * root or fills the one it is given; the error handler test drives TReader itself, because the
 * handler must be set before the read starts. The journal is shared between tests, so a test that
 * compares it clears it first. The last tests cover references into other roots, which wait until
 * a registered finder can supply the named root, and the paths that name components.
 */
#include "rtl/streaming/reader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "rtl/classes/memory_stream.h"
#include "rtl/streaming/component_names.h"
#include "testing/expect_throw.h"
#include "tests/streaming/form_fixture.h"

namespace {

using namespace formtest;

// The cast is unchecked, so Name must belong to a TShape or a descendant of it. An unknown name
// gives null, which has to be tested before use where the entry may be missing.
TShape* ShapeOf(TComponent* Root, const char* Name) {
  return static_cast<TShape*>(Root->FindComponent(Name));
}

// Either mark counts as loading, so a false result proves that both have been taken off.
bool IsLoading(const TComponent* Component) {
  const TComponentState state = Component->GetComponentState();
  return state.Contains(csLoading) || state.Contains(csReading);
}

TEST(FormReader, MakesTheRootOfTheNamedClassAndItsChildrenWithTheirOwnersAndParents) {
  std::unique_ptr<TComponent> root(ReadFormText(R"(object Board1: TBoard
  object Shape1: TShape
  end
  object Panel1: TTray
    object Inner: TShape
    end
  end
  object Group1: TGroup
    object Owned: TShape
    end
  end
  object TShape
  end
end
)"));
  ASSERT_EQ(root->ClassType(), TBoard::StaticClass());
  EXPECT_EQ(root->GetName(), "Board1");
  EXPECT_EQ(root->GetOwner(), nullptr);
  // Shape1, Panel1, Inner, Group1 and the unnamed shape make five. The tray is only Inner's
  // parent, so Inner is owned by the root, while Owned belongs to Group1 and is not counted here.
  EXPECT_EQ(root->GetComponentCount(), 5);
  // An entry without a name still makes a component; it was the last one made, hence index 4.
  EXPECT_EQ(root->GetComponent(4)->GetName(), "");
  TShape* inner = ShapeOf(root.get(), "Inner");
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(inner->GetParent(), root->FindComponent("Panel1"));
  TComponent* group = root->FindComponent("Group1");
  EXPECT_EQ(group->GetComponentCount(), 1);
  EXPECT_EQ(group->FindComponent("Owned")->ClassType(), TShape::StaticClass());
}

TEST(FormReader, ReadsIntoAGivenRootFillingTheComponentsItHas) {
  TBoard board(nullptr);
  board.SetName("Mine");
  TShape* shape = New<TShape>(&board, "Shape1");
  // The width is in the text and must be replaced; FFilled is not, and must survive the read.
  shape->SetWidth(1);
  shape->FFilled = true;
  // Shape1 has two entries, one "object" and one "inherited", and both fill the shape that is
  // already there: the first brings the width, the second the kind. Only Shape2 is made, so the
  // board ends with two components.
  EXPECT_EQ(ReadFormText("object Board1: TBoard\n"
                         "  object Shape1: TShape\n    Width = 5\n  end\n"
                         "  inherited Shape1: TShape\n    Kind = skSquare\n  end\n"
                         "  object Shape2: TShape\n  end\n"
                         "end\n",
                         &board),
            &board);
  // A root that has a name keeps it; the unnamed board further down takes the name from the text.
  EXPECT_EQ(board.GetName(), "Mine");
  EXPECT_EQ(board.GetComponentCount(), 2);
  EXPECT_EQ(board.FindComponent("Shape1"), shape);
  EXPECT_EQ(shape->GetWidth(), 5);
  EXPECT_EQ(shape->FKind, skSquare);
  EXPECT_TRUE(shape->FFilled);
  EXPECT_NE(board.FindComponent("Shape2"), nullptr);

  TBoard unnamed(nullptr);
  ReadFormText("object Board1: TBoard\nend\n", &unnamed);
  EXPECT_EQ(unnamed.GetName(), "Board1");
}

TEST(FormReader, MarksComponentsWhileReadingAndTellsThemLoadedOnceReferencesAreSet) {
  Journal().clear();
  std::unique_ptr<TComponent> root(ReadFormText(R"(object Board1: TBoard
  object Shape1: TShape
    Caption = 'c'
    Link = Shape2
    Options.Note = 'n'
  end
  object Shape2: TShape
  end
end
)"));
  // Link names Shape2 before Shape2's entry has been read, yet Shape1's Loaded already sees it:
  // every reference is set before the first Loaded call. The caption's setter, in contrast, runs
  // while its shape is still being read. The options, a sub-component, are told as well, right
  // after their shape.
  EXPECT_EQ(Journal(),
            (std::vector<String>{"Shape1 Caption (reading)", "Shape1 Loaded (Link Shape2)",
                                 "Options Loaded", "Shape2 Loaded"}));
  EXPECT_FALSE(IsLoading(root.get()));
  EXPECT_FALSE(IsLoading(ShapeOf(root.get(), "Shape1")));
  EXPECT_FALSE(IsLoading(ShapeOf(root.get(), "Shape1")->GetOptions()));
}

// One piece of text and the check of the shape it was read into. A check that needs the board
// reaches it through the shape's owner.
struct TReadCase {
  // Pasted into Shape1's entry as it stands, so it may span lines, as the Pixels case does.
  const char* Lines;
  std::function<void(const TShape& Shape)> Check;
};

TEST(FormReader, TakesEachKindOfValue) {
  // Identifiers match in any case (SKSQUARE, nan). A character may be given by its code, so 9 is a
  // tab and 55296 is 0xD800, half of a surrogate pair. Currency counts ten-thousandths: 3 gives
  // raw 30000 and -0.0001 gives -1. The Pixels block starts with its length, low byte first:
  // 02000000 means the two bytes 0A 0B follow.
  const TReadCase cases[] = {
      {"Width = 120", [](const TShape& S) { EXPECT_EQ(S.GetWidth(), 120); }},
      {"Big = -9223372036854775808",
       [](const TShape& S) { EXPECT_EQ(S.FBig, std::numeric_limits<Int64>::min()); }},
      {"Letter = 'x'", [](const TShape& S) { EXPECT_EQ(S.FLetter, 'x'); }},
      {"Letter = 9", [](const TShape& S) { EXPECT_EQ(S.FLetter, '\t'); }},
      {"WideLetter = '\xE2\x82\xAC'", [](const TShape& S) { EXPECT_EQ(S.FWideLetter, u'\u20AC'); }},
      {"WideLetter = 55296", [](const TShape& S) { EXPECT_EQ(S.FWideLetter, 0xD800); }},
      {"Filled = true", [](const TShape& S) { EXPECT_TRUE(S.FFilled); }},
      {"Kind = SKSQUARE", [](const TShape& S) { EXPECT_EQ(S.FKind, skSquare); }},
      {"Kinds = [ skTriangle,skCircle ]",
       [](const TShape& S) {
         // The text lists the triangle first; a set has no order, so the two compare equal.
         EXPECT_EQ(S.FKinds, (TShapeKinds{skCircle, skTriangle}));
       }},
      {"Kinds = []", [](const TShape& S) { EXPECT_TRUE(S.FKinds.Empty()); }},
      {"Ratio = 5", [](const TShape& S) { EXPECT_EQ(S.FRatio, 5.0); }},
      {"Ratio = +1.5e-3", [](const TShape& S) { EXPECT_EQ(S.FRatio, 0.0015); }},
      {"Ratio = - INF", [](const TShape& S) { EXPECT_EQ(S.FRatio, -HUGE_VAL); }},
      {"Ratio = nan", [](const TShape& S) { EXPECT_TRUE(std::isnan(S.FRatio)); }},
      {"Price = 3", [](const TShape& S) { EXPECT_EQ(S.FPrice.Raw(), 30000); }},
      {"Price = -0.0001", [](const TShape& S) { EXPECT_EQ(S.FPrice.Raw(), -1); }},
      {"Day = 45123", [](const TShape& S) { EXPECT_EQ(S.FDay.Value(), 45123.0); }},
      {"Caption = 'a'#13#10'b'", [](const TShape& S) { EXPECT_EQ(S.GetCaption(), "a\r\nb"); }},
      {"Caption = #128512", [](const TShape& S) { EXPECT_EQ(S.GetCaption(), "\xF0\x9F\x98\x80"); }},
      {"Caption = ''", [](const TShape& S) { EXPECT_EQ(S.GetCaption(), ""); }},
      {"Data = 2147483648",
       [](const TShape& S) {
         // 2147483648 is one more than a 32-bit integer can hold, so the variant turns to 64 bits.
         EXPECT_EQ(S.FData.VarType(), varInt64);
         EXPECT_EQ(S.FData.AsInt64(), 2147483648);
       }},
      {"Data = ( 1 'a' ( ) Null Unassigned )",
       [](const TShape& S) {
         // Blanks alone separate the elements. The inner pair of parentheses is an empty array,
         // and Null and Unassigned stay two different values.
         EXPECT_TRUE(S.FData == VarArrayOf({1, "a", VarArrayOf({}), Null(), Variant()}));
       }},
      {"Data = {00 FF}",
       [](const TShape& S) {
         // Braces give an array of bytes instead of variants. Index 1 is the second byte, FF, read
         // as 255 and not as -1.
         EXPECT_EQ(S.FData.VarType(), varArray | varByte);
         EXPECT_EQ(VarArrayGet(S.FData, 1).AsInteger(), 255);
       }},
      {"Part.Pen.Style = psDot",
       [](const TShape& S) { EXPECT_EQ(S.GetPart()->GetPen()->FStyle, psDot); }},
      {"Options.Allowed = [skTriangle]",
       [](const TShape& S) { EXPECT_EQ(S.GetOptions()->FAllowed, TShapeKinds{skTriangle}); }},
      {"Lines.Strings = ( 'x' 'y' )",
       [](const TShape& S) { EXPECT_EQ(S.GetLines()->GetText(), "x\r\ny\r\n"); }},
      {"Points = ( 3 4 )",
       [](const TShape& S) {
         EXPECT_EQ(S.FPoints, (std::vector<Integer>{3, 4}));
       }},
      {"Pixels = { 02000000\n      0A0B }",
       [](const TShape& S) { EXPECT_EQ(S.FPixels, "\x0A\x0B"); }},
      {"Items = < item Name = 'A' Children = < item Name = 'B' end > end item end >",
       [](const TShape& S) {
         // The second item has nothing between "item" and "end" and still counts. The assertion
         // stops the check before item 0 is touched if the list came out wrong.
         ASSERT_EQ(S.GetItems()->GetCount(), 2);
         EXPECT_EQ(S.GetItems()->GetItem(0)->GetChildren()->GetItem(0)->FName, "B");
       }},
      {"Link = Board1", [](const TShape& S) { EXPECT_EQ(S.GetLink(), S.GetOwner()); }},
      {"Link = Group1.Owned",
       [](const TShape& S) {
         // Group1's entry follows Shape1's, so this path can be resolved only after the shape has
         // been read.
         EXPECT_EQ(S.GetLink(), S.GetOwner()->FindComponent("Group1")->FindComponent("Owned"));
       }},
      {"OnChange = shapechanged",
       [](const TShape& S) {
         // The handler is looked up in the root regardless of case, and the event then reports the
         // name as it was declared, not as it was typed.
         EXPECT_EQ(S.GetOnChange().GetData(), S.GetOwner());
         EXPECT_EQ(S.GetOnChange().GetMethodName(), "ShapeChanged");
       }},
  };
  for (const TReadCase& c : cases) {
    SCOPED_TRACE(c.Lines);
    // Each case gets the same surroundings: Board1 as the root and Group1.Owned as a target for
    // the reference cases.
    const String text = "object Board1: TBoard\n  object Shape1: TShape\n    " + String(c.Lines) +
                        "\n  end\n  object Group1: TGroup\n    object Owned: TShape\n    end\n"
                        "  end\nend\n";
    std::unique_ptr<TComponent> root(ReadFormText(text));
    c.Check(*ShapeOf(root.get(), "Shape1"));
  }
}

TEST(FormReader, RefillsCollectionsAndStringLists) {
  TBoard board(nullptr);
  TShape* shape = New<TShape>(&board, "Shape1");
  // With two old items and one old line in place, a reader that appended would leave three items
  // and a text starting with "old".
  shape->GetItems()->Add()->FName = "old";
  shape->GetItems()->Add();
  shape->GetLines()->Add("old");
  ReadFormText(
      "object Board1: TBoard\n  object Shape1: TShape\n"
      "    Items = < item Name = 'new' end >\n    Lines.Strings = ( 'new' )\n"
      "  end\nend\n",
      &board);
  ASSERT_EQ(shape->GetItems()->GetCount(), 1);
  EXPECT_EQ(shape->GetItems()->GetItem(0)->FName, "new");
  EXPECT_EQ(shape->GetLines()->GetText(), "new\r\n");
}

// The property errors of a file whose values Shape1 cannot all take.
const char* const RefusedValues = R"(object Board1: TBoard
  object Shape1: TTolerantShape
    Width = -3
    Colr = < item Name = ( 1 [ 2 ] ) end >
    Kind = skHexagon
    Items = < item Size = 'big' Name = 'kept' end >
    Link = Nowhere
    Caption = 'kept'
  end
end
)";

TEST(FormReader, AComponentMayKeepLoadingWhenAValueIsRefused) {
  Journal().clear();
  std::unique_ptr<TComponent> root(ReadFormText(RefusedValues));
  EXPECT_EQ(Journal(), (std::vector<String>{
                           "Shape1 skipped Width: Width -3 is negative",
                           "Shape1 skipped Colr: Line 4: property 'Colr' not found in "
                           "TTolerantShape",
                           "Shape1 skipped Kind: 'skHexagon' is not a value of type TShapeKind",
                           "Shape1 skipped Items[0].Size: Line 6: expected an integer",
                           "Shape1 Caption (reading)",
                           "Shape1 skipped Link: Line 7: component 'Nowhere' not found",
                           "Shape1 Loaded",
                       }));
  TShape* shape = ShapeOf(root.get(), "Shape1");
  EXPECT_EQ(shape->GetCaption(), "kept");
  // Name follows the refused Size in the same item, so one bad value does not cost the item its
  // other properties.
  EXPECT_EQ(shape->GetItems()->GetItem(0)->FName, "kept");
}

TEST(FormReader, TheReadersErrorHandlerMayKeepItLoading) {
  String text = RefusedValues;
  // A plain TShape does not override ReadError, so its errors go to the reader's handler. 14 is
  // the length of "TTolerantShape".
  text.replace(text.find("TTolerantShape"), 14, "TShape");
  std::vector<String> heard;
  bool handle = true;
  TMemoryStream stream;
  stream.WriteBuffer(text.data(), static_cast<Integer>(text.size()));
  // Each call rewinds the stream and uses a new reader, so both runs see the whole text. The
  // handler captures "handle" by reference, which lets the second run refuse what the first
  // accepted.
  const auto read = [&] {
    stream.SetPosition(0);
    TReader reader(stream);
    reader.SetOnError([&](TReader* Reader, TComponent* Component, const String& PropName,
                          const Exception& Error, bool& Handled) {
      EXPECT_EQ(Reader, &reader);
      heard.push_back(Component->GetName() + "." + PropName + ": " + Error.Message());
      Handled = handle;
    });
    std::unique_ptr<TComponent> root(reader.ReadRootComponent(nullptr));
  };
  read();
  EXPECT_EQ(heard, (std::vector<String>{
                       "Shape1.Width: Width -3 is negative",
                       "Shape1.Colr: Line 4: property 'Colr' not found in TShape",
                       "Shape1.Kind: 'skHexagon' is not a value of type TShapeKind",
                       "Shape1.Items[0].Size: Line 6: expected an integer",
                       "Shape1.Link: Line 7: component 'Nowhere' not found",
                   }));
  heard.clear();
  handle = false;
  EXPECT_THROW_MSG(read(), EFormReadError, "Line 3: Width -3 is negative");
  EXPECT_EQ(heard.size(), 1u);
}

TEST(FormReader, AFailedReadDestroysWhatItMadeAndUnmarksWhatItFilled) {
  const String broken =
      "object Board1: TBoard\n  object Shape1: TShape\n    Width = 2\n  end\n"
      "  object Shape2: TShape\n  end\n  object Shape3: TShape\n    Width = -1\n  end\nend\n";
  // The count is compared with its value before the read, not with zero, so shapes alive elsewhere
  // do not matter.
  const Integer shapes = TShape::LiveCount();
  EXPECT_THROW(ReadFormText(broken), EFormReadError);
  EXPECT_EQ(TShape::LiveCount(), shapes);

  TBoard board(nullptr);
  TShape* shape = New<TShape>(&board, "Shape1");
  EXPECT_THROW(ReadFormText(broken, &board), EFormReadError);
  // Shape2, made before the failure at Shape3, is gone again. Shape1 was there before and stays,
  // along with the width of 2 it had already been given: values are not rolled back.
  EXPECT_EQ(board.GetComponentCount(), 1);
  EXPECT_EQ(shape->GetWidth(), 2);
  EXPECT_FALSE(IsLoading(shape));
  EXPECT_FALSE(IsLoading(&board));
}

// A list box that a later entry moves into a form made by the same read is freed with that form:
// undoing the failed read must not delete it a second time.
TEST(FormReader, AFailedReadDeletesAControlItsNewParentFreedOnlyOnce) {
  // The unknown class comes last, so the read fails after both List1 entries have been handled.
  const String broken =
      "object F: TForm\n  object List1: TListBox\n  end\n"
      "  object Inner: TForm\n    object List1: TListBox\n    end\n  end\n"
      "  object X: TNoSuchClass\n  end\nend\n";
  EXPECT_THROW(ReadFormText(broken), EFormReadError);
}

// A component whose defined property "Stop" is read by a procedure that aborts silently.
class TAborter : public TComponent {
  RTL_DECLARE_CLASS(TAborter, TComponent)

 public:
  using TComponent::TComponent;

 protected:
  void DefineProperties(TFiler* Filer) override {
    // EAbort is thrown from inside the read procedure, in the middle of the component's entry.
    Filer->DefineProperty(
        "Stop", [](TValueReader&) { Abort(); }, nullptr, false);
  }
};
RTL_IMPLEMENT_CLASS(TAborter)
RTL_REGISTER_CLASS(TAborter);

TEST(FormReader, ASilentAbortPassesThroughUntouched) {
  // Unlike the refused width above, the exception keeps its own class and gets no line number.
  EXPECT_THROW_MSG(ReadFormText("object A: TAborter\n  Stop = 1\nend\n"), EAbort,
                   "Operation aborted");
}

// The boards the test's finder knows by name.
class GlobalReferences : public ::testing::Test {
 protected:
  GlobalReferences() { RegisterFindGlobalComponentProc(&Find); }
  ~GlobalReferences() override {
    // The finder is registered beyond this object, so it has to be taken back. The list holds bare
    // pointers to boards local to a test and must not carry them into the next one.
    UnRegisterFindGlobalComponentProc(&Find);
    Known().clear();
  }

  // Static because Find is registered as a plain function and has no test object to look in.
  static std::vector<TComponent*>& Known() {
    static std::vector<TComponent*> known;
    return known;
  }
  // Null means the root is not there yet, and the reference goes on waiting.
  static TComponent* Find(std::string_view Name) {
    for (TComponent* root : Known()) {
      if (root->GetName() == Name) return root;
    }
    return nullptr;
  }

  static constexpr char Waiting[] =
      "object Board1: TBoard\n  object Shape1: TShape\n    Link = Board2.Far\n  end\nend\n";
  static constexpr char Awaited[] = "object Board2: TBoard\n  object Far: TShape\n  end\nend\n";
};

TEST_F(GlobalReferences, WaitForTheRootTheyNameUntilItHasBeenRead) {
  std::unique_ptr<TComponent> first(ReadFormText(Waiting));
  TShape* shape = ShapeOf(first.get(), "Shape1");
  EXPECT_EQ(shape->GetLink(), nullptr);
  EXPECT_TRUE(first->GetComponentState().Contains(csFixups));

  TBoard second(nullptr);
  Known().push_back(&second);
  // The board is unnamed when it joins the list and takes the name Board2 from the text, so the
  // finder can match it by the time the read settles waiting references.
  ReadFormText(Awaited, &second);
  EXPECT_EQ(shape->GetLink(), second.FindComponent("Far"));
  EXPECT_FALSE(first->GetComponentState().Contains(csFixups));
}

TEST_F(GlobalReferences, AreResolvedOnRequestAndForgottenWithTheirComponent) {
  std::unique_ptr<TComponent> first(ReadFormText(Waiting));
  TBoard second(nullptr);
  second.SetName("Board2");
  Known().push_back(&second);
  TShape* far = New<TShape>(&second, "Far");
  // Board2 was built by hand, so no read has settled the reference; this call does.
  GlobalFixupReferences();
  EXPECT_EQ(ShapeOf(first.get(), "Shape1")->GetLink(), far);

  std::unique_ptr<TComponent> again(ReadFormText(Waiting));
  delete ShapeOf(again.get(), "Shape1");
  EXPECT_FALSE(again->GetComponentState().Contains(csFixups));
  // Deleting the target clears the link, and the pass that follows must not try to set it again.
  delete far;
  GlobalFixupReferences();
  EXPECT_EQ(ShapeOf(first.get(), "Shape1")->GetLink(), nullptr);
}

TEST(ComponentReferences, NameComponentsByPathAndFindThemAgain) {
  TBoard board(nullptr);
  board.SetName("Board1");
  TComponent* group = New<TGroup>(&board, "Group1");
  TComponent* owned = New<TShape>(group, "Owned");
  EXPECT_EQ(FindComponentReference("Group1", &board), group);
  EXPECT_EQ(FindComponentReference("group1.OWNED", &board), owned);
  EXPECT_EQ(FindComponentReference("Board1", &board), &board);
  EXPECT_EQ(FindComponentReference("Board1.Group1.Owned", &board), owned);
  // A path starts among the root's own components or with the root's name; Owned sits one level
  // down, so its bare name finds nothing.
  EXPECT_EQ(FindComponentReference("Owned", &board), nullptr);
  EXPECT_EQ(FindComponentReference("Group1.Nothing", &board), nullptr);
  EXPECT_EQ(GetComponentReference(owned, &board), "Group1.Owned");
  EXPECT_EQ(GetComponentReference(owned, group), "Owned");
  // The group does not lie below the given root, so its path starts at the top, with Board1.
  EXPECT_EQ(GetComponentReference(group, owned), "Board1.Group1");
  // A component without a name cannot be referred to, which gives an empty path. The board owns
  // the new shape and frees it.
  EXPECT_EQ(GetComponentReference(new TShape(&board), &board), "");
}

}  // namespace
