// A person at a terminal, for the host's tests: the host runs under tmux in a server of the
// test's own, the test types with send-keys and reads the screen with capture-pane.
#pragma once

#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace hosttest {

// What a shell command writes on its standard output.
inline std::string Output(const std::string& Command) {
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

inline bool HaveTmux() { return std::system("tmux -V > /dev/null 2>&1") == 0; }

}  // namespace hosttest
