// A person at a terminal: the host runs under tmux, the test types commands and dialog actions
// with send-keys and reads the screen with capture-pane, as the person would see it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "host_fixture.h"

namespace {

using hosttest::HostTest;

// What a shell command writes on its standard output.
std::string Output(const std::string& Command) {
  std::string text;
  FILE* pipe = popen(Command.c_str(), "r");
  if (pipe == nullptr) return text;
  std::array<char, 4096> buffer;
  while (std::size_t n = fread(buffer.data(), 1, buffer.size(), pipe))
    text.append(buffer.data(), n);
  pclose(pipe);
  return text;
}

// A tmux server of the test's own, with one session running a command in a wide window.
class TTerminal {
 public:
  explicit TTerminal(const std::string& Command)
      : FTmux("tmux -L wexdesigner-test-" + std::to_string(getpid())) {
    std::system((FTmux + " new-session -d -s host -x 160 -y 50 '" + Command + "'").c_str());
  }
  ~TTerminal() { std::system((FTmux + " kill-server 2>/dev/null").c_str()); }

  // Types Keys and presses Enter.
  void Type(const std::string& Keys) {
    std::system((FTmux + " send-keys -t host -l '" + Keys + "'").c_str());
    std::system((FTmux + " send-keys -t host Enter").c_str());
  }
  // The screen and its history, once Text shows on it (or after a few seconds without).
  std::string WaitFor(const std::string& Text) {
    std::string screen;
    for (int i = 0; i < 100; ++i) {
      screen = Output(FTmux + " capture-pane -p -t host -S -200 2>/dev/null");
      if (screen.find(Text) != std::string::npos) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return screen;
  }

 private:
  std::string FTmux;
};

bool HaveTmux() { return std::system("tmux -V > /dev/null 2>&1") == 0; }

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
