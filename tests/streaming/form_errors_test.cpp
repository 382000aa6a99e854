/*
 * Feeds malformed form texts to ReadFormText and checks that each fails with an EFormReadError
 * naming the line and the fault, and that no TShape survives the failed read. The texts sit in one
 * table, and a single loop runs them all. ShapeFile and Repeated build the texts that would be
 * long to spell out, and TLazyDefiner supplies a property whose reader takes nothing. A second
 * test covers reading into a root that the caller provides.
 */
#include <gtest/gtest.h>

#include "rtl/classes/filer.h"
#include "rtl/streaming/reader.h"
#include "testing/expect_throw.h"
#include "tests/streaming/form_fixture.h"

namespace {

using namespace formtest;

// A component whose defined property "Lazy" is read by a procedure that reads nothing.
class TLazyDefiner : public TComponent {
  RTL_DECLARE_CLASS(TLazyDefiner, TComponent)

 public:
  using TComponent::TComponent;

 protected:
  void DefineProperties(TFiler* Filer) override {
    // The reader procedure returns without taking a value, so for "Lazy = ( 1 )" the whole list is
    // still unread afterwards, which the reader has to notice. There is no writer procedure, and
    // false says that there is nothing to write.
    Filer->DefineProperty(
        "Lazy", [](TValueReader&) {}, nullptr, false);
  }
};
RTL_IMPLEMENT_CLASS(TLazyDefiner)
RTL_REGISTER_CLASS(TLazyDefiner);

// A board whose shape Shape1 has the line Line, the third of the file.
String ShapeFile(const String& Line) {
  return "object Board1: TBoard\n  object Shape1: TShape\n" + Line + "\n  end\nend\n";
}

String Repeated(const String& Text, int Count) {
  String repeated;
  for (int i = 0; i < Count; ++i) repeated += Text;
  return repeated;
}

// One row of the table: Name says which case failed, Text is the whole form file, and Message is
// the expected error with its line number in front.
struct TMalformed {
  const char* Name;
  String Text;
  const char* Message;
};

TEST(FormErrors, NameTheLineAndWhatIsWrongAndLeaveNothingBehind) {
  const TMalformed cases[] = {
      // Structure
      {"empty file", "", "Line 1: expected 'object'"},
      {"truncated after the head", "object Board1: TBoard\n", "Line 2: expected 'end'"},
      {"head without class", "object Board1:\nend\n", "Line 2: unknown class end"},
      {"head without a name", "object\n", "Line 2: expected a class name"},
      {"an end missing", "object Board1: TBoard\n  object Shape1: TShape\nend\n",
       "Line 4: expected 'end'"},
      {"an end too many", "object Board1: TBoard\nend\nend\n",
       "Line 3: expected the end of the file"},
      {"a property after the children",
       "object Board1: TBoard\n  object Shape1: TShape\n  end\n  Tag = 1\nend\n",
       "Line 4: expected 'end'"},
      {"no equals sign", ShapeFile("    Width 5"), "Line 3: expected '='"},
      {"no value", ShapeFile("    Width =\n    Tag = 1"), "Line 4: expected an integer"},
      {"an item without its keyword", ShapeFile("    Items = < Name = 'x' >"),
       "Line 3: expected 'item'"},
      {"an item without its end", ShapeFile("    Items = < item Name = 'x' >"),
       "Line 3: expected 'end'"},
      {"a list left open", "object Board1: TBoard\n  object Shape1: TShape\n    Points = ( 1 2\n",
       "Line 4: expected an integer"},
      {"nesting too deep", Repeated("object TBoard\n", 201) + Repeated("end\n", 201),
       "Line 201: nesting deeper than 200 levels"},
      {"lists nested too deep", ShapeFile("    Data = " + Repeated("(", 199) + Repeated(")", 199)),
       "Line 3: nesting deeper than 200 levels"},
      // Classes and components
      {"unknown class", "object Board1: TBoard\n  object Shape1: TFoo\n  end\nend\n",
       "Line 2: unknown class TFoo"},
      {"a class that is no component", "object Item1: TItem\nend\n",
       "Line 1: TItem is not a component class"},
      {"a component of another class",
       "object Board1: TBoard\n  object Shape1: TShape\n  end\n  object Shape1: TTray\n"
       "  end\nend\n",
       "Line 4: component Shape1 is a TShape, not a TTray"},
      {"an inherited component that is not there",
       "object Board1: TBoard\n  inherited Shape1: TShape\n  end\nend\n",
       "Line 2: inherited component Shape1 not found"},
      // Properties
      {"unknown property", ShapeFile("    Colr = 5"),
       "Line 3: property 'Colr' not found in TShape"},
      {"a property named like a keyword", ShapeFile("    End = 5"),
       "Line 3: property 'End' not found in TShape"},
      {"unknown property of a sub-object", ShapeFile("    Part.Pen.Colr = 5"),
       "Line 3: property 'Colr' not found in TPen"},
      {"a sub-property of a scalar", ShapeFile("    Width.Size = 1"),
       "Line 3: property 'Width' of TShape holds no object to set"},
      {"a sub-property through a reference", ShapeFile("    Link.Width = 1"),
       "Line 3: property 'Link' of TShape holds no object to set"},
      {"a read-only property", ShapeFile("    Area = 4"),
       "Line 3: Property 'Area' of class TShape is read-only"},
      {"a text for an integer", ShapeFile("    Width = 'wide'"), "Line 3: expected an integer"},
      {"an integer out of its type's range", ShapeFile("    Alpha = 256"),
       "Line 3: 256 is out of the range of type Byte (0 to 255)"},
      {"two characters for one", ShapeFile("    Letter = 'ab'"), "Line 3: expected one character"},
      {"unknown enumeration value", ShapeFile("    Kind = skHexagon"),
       "Line 3: 'skHexagon' is not a value of type TShapeKind"},
      {"unknown set element", ShapeFile("    Kinds = [skCircle, skHexagon]"),
       "Line 3: 'skHexagon' is not a value of type TShapeKind"},
      {"a set without its bracket", ShapeFile("    Kinds = [skCircle"), "Line 4: expected ']'"},
      {"a Boolean that is none", ShapeFile("    Filled = Yes"), "Line 3: expected True or False"},
      {"a setter that refuses the value", ShapeFile("    Width = -3"),
       "Line 3: Width -3 is negative"},
      {"unknown method", ShapeFile("    OnChange = Nothing"),
       "Line 3: Class TBoard has no published method 'Nothing'"},
      {"missing component", ShapeFile("    Link = Shape9"), "Line 3: component 'Shape9' not found"},
      {"missing component of the root", ShapeFile("    Link = Board1.Shape9"),
       "Line 3: component 'Board1.Shape9' not found"},
      {"a collection for an object", ShapeFile("    Part = < >"),
       "Line 3: property 'Part' of TShape is not a collection"},
      {"a reference for an object", ShapeFile("    Part = Shape1"),
       "Line 3: property 'Part' of TShape holds no component reference"},
      // Defined properties
      {"a block for a list", ShapeFile("    Points = {00}"), "Line 3: expected '('"},
      {"a list for a block", ShapeFile("    Pixels = ( 1 )"), "Line 3: expected a binary block"},
      {"a wrong item in a list", ShapeFile("    Points = ( 1 'x' )"),
       "Line 3: expected an integer"},
      {"a block length larger than the block", ShapeFile("    Pixels = {FFFFFF7F}"),
       "Line 3: Stream read error"},
      {"a block shorter than its length field", ShapeFile("    Pixels = {0100}"),
       "Line 3: Stream read error"},
      {"a defined property read only in part",
       "object Board1: TBoard\n  object Lazy1: TLazyDefiner\n    Lazy = ( 1 )\n  end\nend\n",
       "Line 3: property 'Lazy' was not read to the end of its value"},
      // Binary blocks
      {"bad hexadecimal digit", ShapeFile("    Pixels = {0G}"),
       "Line 3: invalid hexadecimal digit 'G'"},
      {"odd number of hexadecimal digits", ShapeFile("    Pixels = {ABC}"),
       "Line 3: odd number of hexadecimal digits"},
      {"binary block left open",
       "object Board1: TBoard\n  object Shape1: TShape\n"
       "    Pixels = {AB\n  end\nend\n",
       "Line 4: invalid hexadecimal digit 'n'"},
      {"binary block cut off",
       "object Board1: TBoard\n  object Shape1: TShape\n"
       "    Pixels = {AB\n",
       "Line 3: binary block not closed with '}'"},
      // Texts
      {"text left open", ShapeFile("    Caption = 'abc"), "Line 3: text not closed with a quote"},
      {"a surrogate as character code", ShapeFile("    Caption = #55296"),
       "Line 3: invalid character code #55296"},
      {"a code beyond Unicode", ShapeFile("    Caption = #1114112"),
       "Line 3: invalid character code #1114112"},
      {"a code without digits", ShapeFile("    Caption = 'a'#"),
       "Line 3: invalid character code #"},
      {"text that is not UTF-8", ShapeFile("    Caption = 'a\xFFz'"),
       "Line 3: text is not valid UTF-8"},
      // Characters and numbers
      {"unexpected symbol", ShapeFile("    Width = 5;"), "Line 3: unexpected character ';'"},
      {"unexpected letter beyond ASCII", ShapeFile("    Width = 5 \xC3\xA9"),
       "Line 3: unexpected character '\xC3\xA9'"},
      {"unexpected control character", ShapeFile("    Width = \x01"),
       "Line 3: unexpected character #1"},
      {"a number run into a name", ShapeFile("    Width = 12ab"), "Line 3: invalid number '12ab'"},
      {"a point without decimals", ShapeFile("    Ratio = 1."), "Line 3: invalid number '1.'"},
      {"an exponent without digits", ShapeFile("    Ratio = 1e"), "Line 3: invalid number '1e'"},
      {"an integer beyond 64 bits", ShapeFile("    Big = 9223372036854775808"),
       "Line 3: number 9223372036854775808 is out of range"},
      {"a float beyond the double range", ShapeFile("    Ratio = 1E999"),
       "Line 3: invalid number '1E999'"},
      {"a dotted name ending in a dot", ShapeFile("    Part. = 1"),
       "Line 3: expected a name after '.'"},
  };
  for (const TMalformed& c : cases) {
    // All cases fail at the same source lines below, so the trace is what tells them apart.
    SCOPED_TRACE(c.Name);
    // Counted anew for each case. With ShapeFile the error comes after the head of Shape1 has been
    // read, so an equal count afterwards shows that the half-read shape was freed.
    const Integer shapes = TShape::LiveCount();
    EXPECT_THROW_MSG(ReadFormText(c.Text), EFormReadError, c.Message);
    EXPECT_EQ(TShape::LiveCount(), shapes);
  }
}

TEST(FormErrors, AGivenRootMustBeOfTheClassTheFileNames) {
  TBoard board(nullptr);
  EXPECT_THROW_MSG(ReadFormText("object Board1: TOtherBoard\nend\n", &board), EFormReadError,
                   "Line 1: the file holds a TOtherBoard, not a TBoard");
  TOtherBoard other(nullptr);
  // The other way round is accepted: a TOtherBoard may be filled from a file that names TBoard.
  // The returned pointer is the given root, which shows that no second one was made.
  EXPECT_EQ(ReadFormText("object Board1: TBoard\nend\n", &other), &other);
}

}  // namespace
