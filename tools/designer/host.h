// The designer host: the commands a person gives wexdesigner, one line each, and the state they
// work on (the loaded design packages, the designed root and its designer).
//
//   TDesignerHost host(std::cout);
//   host.Execute("load build/tests/packages/sample_package.so");
//   host.Execute("open Form1.wfm");
//   host.Execute("verb Gadget1 &Choose Source...");   // its dialog asks the UI driver
//   host.Execute("save");
//
// Every command writes what it has to say to the output stream; an error is written as
// "Error: <message>" and leaves the host as it was before the command. The commands are listed
// by "help" (kCommands in host.cpp).
#pragma once

#include <memory>
#include <ostream>
#include <vector>

#include "rtl/design/form_designer.h"
#include "rtl/design/package.h"
#include "rtl/design/property_editor.h"
#include "rtl/design/services.h"

namespace designer {

class TDesignerHost {
 public:
  // Installs the host's services (DesignerServices) and the application's error report
  // (Application()->OnException), which writes "Error: <message>" to Out, for as long as the
  // host lives.
  explicit TDesignerHost(std::ostream& Out);
  TDesignerHost(const TDesignerHost&) = delete;
  TDesignerHost& operator=(const TDesignerHost&) = delete;
  ~TDesignerHost();

  // Runs one command line; false once the person asked to quit.
  bool Execute(const rtl::String& Line);

  // The commands, also for the program's start-up (its arguments name packages and a form).
  void LoadPackage(const rtl::String& FileName);
  void OpenForm(const rtl::String& FileName);

 private:
  struct TCommand;
  static const TCommand kCommands[];

  // The commands' work. Args is the rest of the line after the command's name.
  void Help(const rtl::String& Args);
  void Load(const rtl::String& Args);
  void Unload(const rtl::String& Args);
  void Packages(const rtl::String& Args);
  void About(const rtl::String& Args);
  void Palette(const rtl::String& Args);
  void New(const rtl::String& Args);
  void Open(const rtl::String& Args);
  void Save(const rtl::String& Args);
  void Add(const rtl::String& Args);
  void Components(const rtl::String& Args);
  void Verbs(const rtl::String& Args);
  void Verb(const rtl::String& Args);
  void Edit(const rtl::String& Args);
  void Props(const rtl::String& Args);
  void Values(const rtl::String& Args);
  void Set(const rtl::String& Args);
  void EditProp(const rtl::String& Args);
  void Grid(const rtl::String& Args);

  // The designed root, or EInvalidOperation when none is open.
  rtl::TComponent& Root() const;
  // The root's component Name (the root itself by its own name), or EInvalidOperation.
  rtl::TComponent& Component(const rtl::String& Name) const;
  // The editor of Component's property Name, or EInvalidOperation.
  std::unique_ptr<rtl::TPropertyEditor> PropertyEditor(rtl::TComponent& Component,
                                                       const rtl::String& Name) const;
  // Makes Root the designed root (the host owns it), replacing the one before.
  void Design(std::unique_ptr<rtl::TComponent> NewRoot, const rtl::String& FileName);
  // Frees the designed root and its designer.
  void CloseRoot();

  std::ostream& FOut;
  rtl::TInterfacePtr<rtl::THostServices> FServices;
  std::vector<std::unique_ptr<rtl::TDesignPackage>> FPackages;
  std::unique_ptr<rtl::TComponent> FRoot;
  rtl::TInterfacePtr<rtl::TFormDesigner> FDesigner;
  rtl::String FFileName;
};

}  // namespace designer
