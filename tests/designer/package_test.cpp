// The product's design package in the host program, as its users run it: the palette, the
// dataset editor's verbs with their dialogs answered by a script, the value lists of
// IndexFieldNames and ListPropName, and a form file that is written and read back; then a
// person doing the same at a terminal.
#include <gtest/gtest.h>

#include <string>

#include "host_fixture.h"
#include "terminal.h"

namespace {

using hosttest::HostTest;

// A form with a dataset over events, two pick lists, a list dataset, and a data list over a
// memo's lines.
constexpr char kProductForm[] =
    "object Form1: TForm\r\n"
    "  object Notes: TMemo\r\n"
    "    Lines.Strings = (\r\n"
    "      'first')\r\n"
    "  end\r\n"
    "  object Data1: TWexData\r\n"
    "    FieldDefs = <\r\n"
    "      item\r\n"
    "        Name = 'ID'\r\n"
    "        DataType = ftInteger\r\n"
    "      end\r\n"
    "      item\r\n"
    "        Name = 'Name'\r\n"
    "        DataType = ftString\r\n"
    "        Size = 20\r\n"
    "      end>\r\n"
    "    StoreDefs = True\r\n"
    "  end\r\n"
    "  object Colours: TWexPickList\r\n"
    "    Active = True\r\n"
    "  end\r\n"
    "  object Shades: TWexPickList\r\n"
    "    Active = True\r\n"
    "  end\r\n"
    "  object People: TWexList\r\n"
    "  end\r\n"
    "  object NotesProvider: TWexStringListProvider\r\n"
    "  end\r\n"
    "  object NotesList: TWexDataList\r\n"
    "    DataProvider = NotesProvider\r\n"
    "    ListComponent = Notes\r\n"
    "  end\r\n"
    "end\r\n";

// What the grid command must print once colours.txt is loaded: the file's first line, Item,
// becomes the column title instead of a row, and the marker stands at the first row.
constexpr char kColoursGrid[] =
    "  | Item                 |\n"
    "> | Red                  |\n"
    "  | Green                |\n"
    "  | Blue                 |\n";

::testing::AssertionResult Shows(const std::string& Text, const std::string& Part) {
  // On failure the whole output is printed, because the lines around a missing piece usually tell
  // which command went wrong.
  if (Text.find(Part) != std::string::npos) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "missing:\n" << Part << "\nin:\n" << Text;
}

// Adds the product's form to HostTest, whose folder, Run and exit status it uses as they are.
class PackageHostTest : public HostTest {
 protected:
  // The product's form in the folder, and the arguments that open it with the package.
  std::string ProductArguments() {
    // Both files are written anew on each call, so a test has to build its arguments here before
    // the host starts or a dialog asks for colours.txt.
    wextest::WriteFileBytes(Folder.Path("form.wfm"), kProductForm);
    wextest::WriteFileBytes(Folder.Path("colours.txt"), "Item\r\nRed\r\nGreen\r\nBlue\r\n");
    // WEXDESIGN is used as a complete path, unlike the test packages, whose names go through
    // PackagePath.
    return std::string("--package ") + WEXDESIGN + " " + Folder.Path("form.wfm");
  }
};

TEST_F(PackageHostTest, ShowsBothPalettePagesWithTheirClassesInOrder) {
  std::string out = Run(ProductArguments(), "palette\nabout\n");
  // The product's line is printed while the package loads, before the form is opened.
  EXPECT_TRUE(Shows(out, "  Wexbase Components 3.1\nDesigning Form1: TForm\n"));
  // The palette is compared as one text, so a missing, extra or reordered class fails the test.
  // The last two lines already answer the about command, which also fixes where the palette ends.
  EXPECT_TRUE(Shows(out,
                    "> Wexbase\n"
                    "  TWexData  [16x16/24 24x24/24 32x32/24]\n"
                    "  TWexDataSet  [16x16/24 24x24/24 32x32/24]\n"
                    "  TWexDataList\n  TWexList\n  TWexArray\n  TWexTable\n  TWexObject\n"
                    "  TWexCollection\n  TWexListProvider\n  TWexArrayProvider\n"
                    "  TWexObjectProvider\n  TWexCollectionProvider\n"
                    "  TWexStringListProvider\n  TWexValuesListProvider\n"
                    "  TWexWideStringListProvider\n  TWexWideValuesListProvider\n"
                    "  TWexFieldsProvider\n  TWexFieldListProvider\n  TWexFieldDefsProvider\n"
                    "  TWexFieldDefListProvider\n  TWexControlsProvider\n"
                    "  TWexComponentsProvider\n  TWexScreenFormsProvider\n"
                    "Wexsample\n"
                    "  TWexPickList\n  TWexPickText\n"
                    "  TWexChildList\n  TWexChildArray\n  TWexChildTable\n"
                    "  TWexChildListProvider\n  TWexChildArrayProvider\n"
                    "  TWexEmployeeList\n  TWexEmployeeArray\n  TWexEmployeeTable\n"
                    "  TWexEmployeeListProvider\n  TWexEmployeeArrayProvider\n"
                    "> Wexbase Components 3.1\n"
                    "  Wexbase Components contains a set of data access components"));
}

// Runs the verbs and value lists in one session and then checks them twice: in what the host
// printed and in the file it saved.
TEST_F(PackageHostTest, TheVerbsAndValueListsChangeTheFormWhichReadsBackIdentically) {
  const std::string saved = Folder.Path("saved.wfm");
  const std::string again = Folder.Path("again.wfm");
  // Five commands need an answer, and the script gives them in the same order: the file for Load
  // from File, a modal block for Assign DataSet, another for Assign DataPacket, and a choice for
  // each editprop. Verbs are named here with the "&" of their captions.
  std::string out = Run(ProductArguments(),
                        "verbs Colours\n"
                        "verb Colours &Load from File...\n"
                        "grid Colours\n"
                        "verb Shades &Assign DataSet...\n"
                        "grid Shades\n"
                        "verb Shades Assign Data&Packet...\n"
                        "values Data1 IndexFieldNames\n"
                        "editprop Data1 IndexFieldNames\n"
                        "values NotesList ListPropName\n"
                        "editprop NotesList ListPropName\n"
                        "save " +
                            saved +
                            "\n"
                            "open " +
                            saved +
                            "\n"
                            "grid Shades\n"
                            "save " +
                            again + "\n",
                        "open " + Folder.Path("colours.txt") +
                            "\n"
                            "modal\n"
                            "  pick DataList Colours\n"
                            "  press OKButton\n"
                            "end\n"
                            "modal\n"
                            "  dblclick DataList Colours\n"
                            "end\n"
                            "choose 1\n"
                            "choose 0\n");
  EXPECT_EQ(ExitStatus, 0);
  // Clearing is disabled because Colours has no data packet before the file is loaded.
  EXPECT_TRUE(Shows(out,
                    "> 0. Wexbase Components\n1. -\n2. Clear &DataPacket (disabled)\n"
                    "3. Assign Data&Packet...\n4. &Assign DataSet...\n5. &Load from File...\n"
                    "6. &Save to File...\n7. Fields &Editor...\n"));
  // Loading and assigning print nothing, hence the two prompts before each grid. That both grids
  // are equal shows that Shades received the rows of Colours.
  EXPECT_TRUE(Shows(out, std::string("> > ") + kColoursGrid + "> > " + kColoursGrid));
  // The first prompt is that of the silent Assign DataPacket. Choices count from zero, so "choose
  // 1" takes Name from ID and Name.
  EXPECT_TRUE(Shows(out, "> >   ID\n  Name\n>   IndexFieldNames = Name\n"));
  // ListComponent refers to the memo Notes, and its Lines is the one value offered; "choose 0"
  // takes it.
  EXPECT_TRUE(Shows(out, ">   Lines\n>   ListPropName = Lines\n"));
  // After the reopening no verb has run on Shades, so its rows can only come from the saved file.
  EXPECT_TRUE(Shows(out, "> Designing Form1: TForm\n> " + std::string(kColoursGrid)));
  const std::string form = wextest::ReadFileBytes(saved);
  EXPECT_TRUE(Shows(form,
                    "  object Shades: TWexPickList\r\n"
                    "    Active = True\r\n"));
  // The text runs on to the next object to show whose packet this is: Shades is the component
  // written just before People.
  EXPECT_TRUE(Shows(form,
                    "    DataPacket.Strings = (\r\n"
                    "      'Item'\r\n"
                    "      'Red'\r\n"
                    "      'Green'\r\n"
                    "      'Blue')\r\n"
                    "  end\r\n"
                    "  object People: TWexList\r\n"));
  EXPECT_TRUE(Shows(form, "    IndexFieldNames = 'Name'\r\n"));
  EXPECT_TRUE(Shows(form, "    ListComponent = Notes\r\n    ListPropName = 'Lines'\r\n"));
  // Compares the files byte for byte; the second was written from the form read out of the first.
  EXPECT_EQ(wextest::ReadFileBytes(again), form);
}

TEST_F(PackageHostTest, UnloadingThePackageWithdrawsItsAboutEntry) {
  // No form is opened, so no component keeps the package in use and the unload goes through at
  // once.
  std::string out = Run(std::string("--package ") + WEXDESIGN, "about\nunload wexdesign\nabout\n");
  EXPECT_TRUE(Shows(out, "> Wexbase Components 3.1\n"));
  // Two prompts in a row: the second about command prints nothing, and the next prompt meets the
  // end of the input.
  EXPECT_TRUE(Shows(out, "> Unloaded package wexdesign\n> > "));
}

TEST_F(PackageHostTest, APersonAssignsRowsAtTheTerminal) {
  // Without tmux there is no terminal to drive, so the test counts as skipped and not as failed.
  if (!hosttest::HaveTmux()) GTEST_SKIP() << "tmux is not installed (scripts/test.sh installs it)";
  // Started without --script, so the dialogs ask at the terminal. Building the arguments also
  // writes the form and colours.txt.
  hosttest::TTerminal terminal(std::string(WEXDESIGNER) + " " + ProductArguments());
  terminal.WaitFor("Designing Form1: TForm");
  terminal.Type("verb Colours Load from File...");
  // WaitFor returns the screen on which the text appeared. Waiting for the prompt before typing
  // ties the file name to this dialog.
  std::string screen = terminal.WaitFor("File name:");
  terminal.Type(Folder.Path("colours.txt"));
  terminal.Type("verb Shades Assign DataSet...");
  screen = terminal.WaitFor("Action:");
  EXPECT_TRUE(Shows(screen, "== Form1.Shades Assign =="));
  // The list has the focus and Colours is marked from the start, which is why the Enter key
  // further down needs no pick before it.
  EXPECT_TRUE(Shows(screen, "    DataList: list box, focused\n      * Colours\n"));
  terminal.Type("press HelpButton");
  screen = terminal.WaitFor("Select an open DataSet to assign data from.");
  // Answers the help message; the assign dialog beneath it is still open and takes the next key.
  terminal.Type("OK");
  // Enter in the list accepts the marked dataset, so OKButton is not pressed.
  terminal.Type("key DataList enter");
  terminal.Type("grid Shades");
  // Blue is the last row, so waiting for it lets the rest of the grid arrive before Green is
  // looked for. No grid was shown earlier in this session, so the rows must be those of Shades.
  screen = terminal.WaitFor("| Blue");
  EXPECT_TRUE(Shows(screen, "| Green"));
  terminal.Type("quit");
}

}  // namespace
