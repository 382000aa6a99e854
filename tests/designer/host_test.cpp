// The designer host program end to end: it loads the sample package, shows its palette, runs
// verbs whose dialogs a script answers, edits properties through their editors, and writes a
// form file that reads back identically; it refuses packages it cannot take.
#include <gtest/gtest.h>

#include <string>

#include "host_fixture.h"

namespace {

using hosttest::HostTest;
using hosttest::PackagePath;

// True when Text holds Part; prints Text otherwise.
::testing::AssertionResult Shows(const std::string& Text, const std::string& Part) {
  // A plain substring search, so an expected piece can span several lines and include the prompts
  // around it.
  if (Text.find(Part) != std::string::npos) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "missing:\n" << Part << "\nin:\n" << Text;
}

// Choosing a source, saving, opening the saved file and saving again happen in one session, so the
// second file depends on what the reader made of the first.
TEST_F(HostTest, ShowsThePaletteRunsAScriptedVerbAndWritesAFormThatReadsBackIdentically) {
  const std::string saved = Folder.Path("saved.wfm");
  const std::string again = Folder.Path("again.wfm");
  // The input is not echoed, so the output holds just the prompts "> " and the answers. A command
  // that prints nothing leaves its prompt directly before the next one, and the expected texts
  // below rely on that.
  std::string out = Run(SampleArguments(),
                        "palette\n"
                        "verbs Gadget1\n"
                        "verb Gadget1 Choose Source...\n"
                        "verbs Gadget1\n"
                        "save " +
                            saved +
                            "\n"
                            "open " +
                            saved +
                            "\n"
                            "save " +
                            again +
                            "\n"
                            "quit\n",
                        "modal\n"
                        "  pick SourceList Data1\n"
                        "  press OKButton\n"
                        "end\n");
  EXPECT_EQ(ExitStatus, 0);
  EXPECT_TRUE(Shows(out, "Loaded package sample (" + PackagePath("sample_package") +
                             ")\n"
                             "  Sample Components 1.0\n"
                             "Designing Form1: TForm\n"));
  // The prompt stands before the first page only because it was printed when the command was read;
  // pages start at the margin and their classes are indented.
  EXPECT_TRUE(Shows(out,
                    "> Samples\n"
                    "  TSampleGadget  [16x16/24 24x24/24 32x32/24]\n"
                    "  TWexData\n"
                    "Extras\n"
                    "  TDataSource\n"));
  // The listing from before the verb ran: the gadget has no source yet, so there is nothing to
  // forget. The "&" belongs to the caption, and the verb command finds the verb without it.
  EXPECT_TRUE(Shows(out,
                    "> 0. &Ping\n1. -\n2. &Choose Source...\n3. &Forget Source (disabled)\n"
                    "4. &About...\n"));
  // The second listing lacks "(disabled)", so the state of a verb is asked for at each listing.
  // The text runs on into the answer to save, which pins it to the later listing.
  EXPECT_TRUE(Shows(out, "3. &Forget Source\n4. &About...\n> Saved " + saved));
  const std::string form = wextest::ReadFileBytes(saved);
  // The sample form has no SourceName; the line comes from the scripted pick.
  EXPECT_TRUE(Shows(form,
                    "  object Gadget1: TSampleGadget\r\n"
                    "    Caption = 'Orders gadget'\r\n"
                    "    SourceName = 'Data1'\r\n"
                    "  end\r\n"));
  EXPECT_EQ(wextest::ReadFileBytes(again), form);
}

TEST_F(HostTest, AHandlersErrorIsShownAndTheDialogStaysOpenForTheNextAnswer) {
  // The verb is given by its index here, and 2 is "&Choose Source...". A single command uses both
  // script blocks: the first OK fails in the handler and leaves the dialog open, then the second
  // block answers the same dialog with a double click, which accepts without OKButton.
  std::string out = Run(SampleArguments(),
                        "verb Gadget1 2\n"
                        "props Gadget1\n",
                        "modal\n"
                        "  pick SourceList BadData\n"
                        "  press OKButton\n"
                        "end\n"
                        "modal\n"
                        "  dblclick SourceList Data1\n"
                        "end\n");
  EXPECT_TRUE(Shows(out, "> Error: BadData cannot be a source\n"));
  // The source is the one from the second answer, so the refused pick did not end up in the
  // property.
  EXPECT_TRUE(Shows(out, "  SourceName = Data1\n"));
}

TEST_F(HostTest, TheFieldsDesignerAndThePropertyEditorsWorkThroughTheHost) {
  const std::string saved = Folder.Path("saved.wfm");
  // The script's answers are used in the order in which the commands ask: the modal block for the
  // fields editor, "choose 1" for editprop and "message OK" for verb 0 of Data1, which is
  // Describe. Moving a command means moving its answer too.
  std::string out = Run(SampleArguments(),
                        "verbs Data1\n"
                        "verb Data1 Fields Editor...\n"
                        "values Data1 IndexFieldNames\n"
                        "set Data1 IndexFieldNames Name\n"
                        "verb Gadget1 Forget Source\n"
                        "editprop Gadget1 SourceName\n"
                        "verb Data1 0\n"
                        "set Gadget1 Pings many\n"
                        "save " +
                            saved + "\n",
                        "modal\n"
                        "  press AddAllButton\n"
                        "  press CloseButton\n"
                        "end\n"
                        "choose 1\n"
                        "message OK\n");
  EXPECT_TRUE(Shows(out, "> 0. &Describe\n1. Fields &Editor...\n"));
  EXPECT_TRUE(Shows(out, ">   ID\n  Name\n"));
  EXPECT_TRUE(Shows(out, ">   IndexFieldNames = Name\n"));
  // Choices count from zero, so "choose 1" takes the second value.
  EXPECT_TRUE(Shows(out, ">   SourceName = Data1\n"));  // BadData, Data1: the second
  // "many" cannot become the number that Pings holds. The error ends this command and not the
  // session, since the save after it still writes the file checked below.
  EXPECT_TRUE(Shows(out, "> Error: Could not convert variant of type (String) into type"));
  EXPECT_TRUE(Shows(out, "> Error: Verb &Forget Source is disabled\n"));  // no source yet
  const std::string form = wextest::ReadFileBytes(saved);
  // The fields editor made a component from the field definition: its name joins Data1 and ID, its
  // class follows from ftInteger, and it is written nested inside the dataset.
  EXPECT_TRUE(Shows(form,
                    "    object Data1ID: TIntegerField\r\n"
                    "      FieldName = 'ID'\r\n"
                    "    end\r\n"));
  EXPECT_TRUE(Shows(form, "    IndexFieldNames = 'Name'\r\n"));
}

TEST_F(HostTest, AFormThatFreesItselfIsGoneBeforeItsPackageIs) {
  // The about box's close handler is the package's code: it must not outlive the package.
  std::string out = Run(SampleArguments(),
                        "verb Gadget1 About...\n"
                        "new TForm Empty\n"
                        "unload sample\n"
                        "quit\n",
                        "modal OK\n");
  // The unload can succeed because "new TForm Empty" has replaced the sample form, so no component
  // of the package's classes is left.
  EXPECT_TRUE(Shows(out, "> Unloaded package sample\n"));
  // The host must also get through its shutdown after the package's code is gone; a crash on the
  // way would not give status 0.
  EXPECT_EQ(ExitStatus, 0);
}

TEST_F(HostTest, APackageInUseStaysLoadedAndAFreeOneUnloads) {
  // The same unload is tried twice, and between the two the form with Gadget1 gives way to an
  // empty one. There is no quit: the host ends with its input.
  std::string out = Run(SampleArguments(),
                        "unload sample\n"
                        "new TForm Empty\n"
                        "unload sample\n"
                        "palette\n"
                        "packages\n");
  // The refusal names the component that holds the package, which tells the user what to delete
  // first.
  EXPECT_TRUE(
      Shows(out, "> Error: Package " + PackagePath("sample_package") +
                     " is still in use: component Gadget1 is of its class TSampleGadget\n"));
  // Three prompts in a row after the unload: palette and packages both print nothing, and the
  // third prompt meets the end of the input. So the package's pages and its entry in the list are
  // gone.
  EXPECT_TRUE(Shows(out, "> Designing Empty: TForm\n> Unloaded package sample\n> > > \n"));
}

TEST_F(HostTest, LoadsTheProductsDesignPackage) {
  // The form file may be left out; the package is loaded all the same.
  std::string out = Run(std::string("--package ") + WEXDESIGN, "packages\n");
  EXPECT_EQ(ExitStatus, 0);
  EXPECT_TRUE(Shows(out, "Loaded package wexdesign ("));
  // The prompt marks this as the answer to the packages command, apart from the line printed while
  // loading.
  EXPECT_TRUE(Shows(out, "> wexdesign ("));
}

TEST_F(HostTest, PackagesItCannotTakeEndItWithAClearError) {
  struct TCase {
    std::string Arguments;
    std::string Message;
  };
  // Four ways to fail: a missing file, a wrong interface version, a library without the entry
  // point and an unknown option. The first text stops after the colon, leaving the reason that
  // follows it open. In the second, version_package reports 99 and would return a null package, so
  // the version has to be checked first.
  const TCase cases[] = {
      {"--package " + Folder.Path("missing.so"),
       "wexdesigner: Cannot load package " + Folder.Path("missing.so") + ": "},
      {"--package " + PackagePath("version_package"),
       "wexdesigner: Package " + PackagePath("version_package") +
           " speaks design interface version 99; this host speaks version 1\n"},
      {"--package " + PackagePath("bare_package"),
       "wexdesigner: " + PackagePath("bare_package") +
           " is no design package: it has no entry point WexDesignInterfaceVersion\n"},
      {"--bogus", "wexdesigner: Usage: wexdesigner [--package FILE]... [--script FILE] [FORMFILE]"},
  };
  for (const TCase& c : cases) {
    // The commands are empty because the host must stop before it reads any.
    std::string out = Run(c.Arguments, "");
    // Streaming the arguments tells which case failed, as all of them share these lines.
    EXPECT_EQ(ExitStatus, 1) << c.Arguments;
    EXPECT_TRUE(Shows(out, c.Message)) << c.Arguments;
  }
}

}  // namespace
