// Running the designer host program as its users do: with packages and a form file on the
// command line, commands on standard input, and the dialogs' answers in a script file.
#pragma once

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cstdlib>
#include <string>

#include "temp_folder.h"

namespace hosttest {

inline std::string PackagePath(const char* Name) {
  return std::string(WEX_TEST_PACKAGE_DIR) + "/" + Name + ".so";
}

// A form with a gadget and two datasets, one of which refuses to be a source.
inline constexpr char kSampleForm[] =
    "object Form1: TForm\r\n"
    "  Caption = 'Orders'\r\n"
    "  object Gadget1: TSampleGadget\r\n"
    "    Caption = 'Orders gadget'\r\n"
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
    "  end\r\n"
    "  object BadData: TWexData\r\n"
    "  end\r\n"
    "end\r\n";

class HostTest : public ::testing::Test {
 protected:
  // Runs the host with Arguments (after the program's name), Commands on its standard input
  // and, when Script is not empty, --script with it; answers what it wrote, both streams.
  std::string Run(const std::string& Arguments, const std::string& Commands,
                  const std::string& Script = std::string()) {
    wextest::WriteFileBytes(Folder.Path("commands.txt"), Commands);
    std::string command = std::string(WEXDESIGNER) + " " + Arguments;
    if (!Script.empty()) {
      wextest::WriteFileBytes(Folder.Path("script.txt"), Script);
      command += " --script " + Folder.Path("script.txt");
    }
    command += " < " + Folder.Path("commands.txt") + " > " + Folder.Path("output.txt") + " 2>&1";
    int status = std::system(command.c_str());
    ExitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return wextest::ReadFileBytes(Folder.Path("output.txt"));
  }

  // The sample form in the folder, and the arguments that open it with the sample package.
  std::string SampleArguments() {
    wextest::WriteFileBytes(Folder.Path("form.wfm"), kSampleForm);
    return "--package " + PackagePath("sample_package") + " " + Folder.Path("form.wfm");
  }

  wextest::TTempFolder Folder;
  int ExitStatus = -1;
};

}  // namespace hosttest
