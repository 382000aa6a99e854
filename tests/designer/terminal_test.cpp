// A person at a terminal: the host runs under tmux, the test types commands and dialog actions
// with send-keys and reads the screen with capture-pane, as the person would see it.
#include <gtest/gtest.h>

#include <string>

#include "host_fixture.h"
#include "terminal.h"

namespace {

using hosttest::HaveTmux;
using hosttest::HostTest;
using hosttest::TTerminal;

TEST_F(HostTest, APersonDesignsAFormAtTheTerminal) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed (scripts/test.sh installs it)";
  const std::string saved = Folder.Path("saved.wfm");
  TTerminal terminal(std::string(WEXDESIGNER) + " " + SampleArguments());
  EXPECT_NE(terminal.WaitFor("Designing Form1: TForm").find("Sample Components 1.0"),
            std::string::npos);

  terminal.Type("palette");
  std::string screen = terminal.WaitFor("TDataSource");
  EXPECT_NE(screen.find("  TSampleGadget  [16x16/24 24x24/24 32x32/24]"), std::string::npos);

  // The verb's dialog asks on the terminal.
  terminal.Type("verb Gadget1 Choose Source...");
  screen = terminal.WaitFor("Action:");  // the screen keeps no blanks at line ends
  EXPECT_NE(screen.find("== Gadget1 Source =="), std::string::npos) << screen;
  EXPECT_NE(screen.find("  SourceList: list box, focused\n      BadData\n      Data1\n"),
            std::string::npos)
      << screen;
  EXPECT_NE(screen.find("  OKButton: button \"OK\", default, disabled"), std::string::npos);

  terminal.Type("pick SourceList BadData");
  terminal.Type("press OKButton");
  screen = terminal.WaitFor("Error: BadData cannot be a source");
  EXPECT_NE(screen.find("Error: BadData cannot be a source\n== Gadget1 Source =="),
            std::string::npos)
      << screen;  // the dialog is shown again, still open

  terminal.Type("dblclick SourceList Data1");
  terminal.Type("props Gadget1");
  screen = terminal.WaitFor("SourceName = Data1");
  EXPECT_NE(screen.find("  SourceName = Data1"), std::string::npos) << screen;

  terminal.Type("save " + saved);
  terminal.WaitFor("Saved " + saved);
  terminal.Type("quit");
  EXPECT_NE(wextest::ReadFileBytes(saved).find("    SourceName = 'Data1'\r\n"), std::string::npos);
}

}  // namespace
