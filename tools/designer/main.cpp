// wexdesigner: the designer host program. It loads design packages, opens a form file and runs
// the commands a person types (or a file piped in), one per line; dialogs that the editors open
// are answered on the terminal, or from a script.
//
//   wexdesigner [--package FILE]... [--script FILE] [FORMFILE]
//
// --script FILE answers the dialogs from FILE (the text scripts of rtl/ui/scripted_driver.h)
// instead of the terminal. A package that cannot be loaded, or a form file that cannot be read,
// is reported and ends the program with status 1.
#include <fstream>
#include <iostream>
#include <optional>

#include "rtl/classes/string_list.h"
#include "rtl/system/format.h"
#include "rtl/ui/scripted_driver.h"
#include "tools/designer/host.h"
#include "tools/designer/messages.h"

namespace {

struct TArguments {
  std::vector<rtl::String> Packages;
  rtl::String Script;
  rtl::String FormFile;
};

TArguments ParseArguments(int argc, char** argv) {
  TArguments args;
  for (int i = 1; i < argc; ++i) {
    rtl::String arg = argv[i];
    if ((arg == "--package" || arg == "--script") && i + 1 < argc) {
      (arg == "--package" ? args.Packages.emplace_back() : args.Script) = argv[++i];
    } else if (!arg.starts_with("--") && args.FormFile.empty()) {
      args.FormFile = arg;
    } else {
      throw rtl::EInvalidArgument(
          "Usage: wexdesigner [--package FILE]... [--script FILE] [FORMFILE]");
    }
  }
  return args;
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<designer::TDesignerHost> host;
  rtl::TScriptedUIDriver script;
  std::optional<rtl::TUIDriverGuard> scripted;
  try {
    TArguments args = ParseArguments(argc, argv);
    if (!args.Script.empty()) {
      rtl::TStringList lines;
      lines.LoadFromFile(args.Script);
      script.LoadScript(lines);
      scripted.emplace(script);
    }
    host.emplace(std::cout);
    for (const rtl::String& package : args.Packages) host->LoadPackage(package);
    if (!args.FormFile.empty()) host->OpenForm(args.FormFile);
  } catch (const std::exception& e) {
    std::cout << rtl::Format(designer::SHostStartFailed, {rtl::String(e.what())}) << std::endl;
    return 1;
  }
  rtl::String line;
  while (std::cout << "> " << std::flush && std::getline(std::cin, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!host->Execute(line)) break;
  }
  std::cout << std::endl;
  return 0;
}
