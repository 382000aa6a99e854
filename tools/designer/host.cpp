#include "tools/designer/host.h"

#include <algorithm>

#include "rtl/classes/exception_handler.h"
#include "rtl/classes/string_list.h"
#include "rtl/db/data_source.h"
#include "rtl/design/registry.h"
#include "rtl/streaming/form_file.h"
#include "rtl/system/conversions.h"
#include "rtl/system/format.h"
#include "rtl/system/text.h"
#include "rtl/typinfo/typinfo.h"
#include "rtl/ui/application.h"
#include "rtl/ui/control.h"
#include "rtl/ui/text_grid.h"
#include "tools/designer/messages.h"

namespace designer {

using namespace rtl;

struct TDesignerHost::TCommand {
  const char* Name;
  const char* Usage;
  void (TDesignerHost::*Run)(const String& Args);
};

const TDesignerHost::TCommand TDesignerHost::kCommands[] = {
    {"help", "help                          these lines", &TDesignerHost::Help},
    {"load", "load FILE                     loads a design package", &TDesignerHost::Load},
    {"unload", "unload NAME                   unloads a package", &TDesignerHost::Unload},
    {"packages", "packages                      the loaded packages", &TDesignerHost::Packages},
    {"about", "about                         the about box's entries", &TDesignerHost::About},
    {"palette", "palette                       the palette's pages and classes",
     &TDesignerHost::Palette},
    {"new", "new CLASS NAME                a new root to design (TForm, TDataModule)",
     &TDesignerHost::New},
    {"open", "open FILE                     reads a form file to design", &TDesignerHost::Open},
    {"save", "save [FILE]                   writes the form file", &TDesignerHost::Save},
    {"add", "add CLASS [NAME]              adds a component from the palette", &TDesignerHost::Add},
    {"components", "components                    the designed components",
     &TDesignerHost::Components},
    {"verbs", "verbs NAME                    a component's verbs", &TDesignerHost::Verbs},
    {"verb", "verb NAME INDEX|CAPTION       runs a verb", &TDesignerHost::Verb},
    {"edit", "edit NAME                     double-clicks a component", &TDesignerHost::Edit},
    {"props", "props NAME                    a component's properties", &TDesignerHost::Props},
    {"values", "values NAME PROPERTY          the values a property offers",
     &TDesignerHost::Values},
    {"set", "set NAME PROPERTY VALUE       sets a property through its editor",
     &TDesignerHost::Set},
    {"editprop", "editprop NAME PROPERTY        runs a property's editor",
     &TDesignerHost::EditProp},
    {"grid", "grid NAME [ROWS]              shows a dataset's rows", &TDesignerHost::Grid},
};

namespace {

// Splits the first word (up to a blank) off Text; Text keeps the rest, trimmed.
String TakeWord(String& Text) {
  Text = Trim(Text);
  std::size_t blank = Text.find(' ');
  String word = Text.substr(0, blank);
  Text = blank == String::npos ? String() : Trim(Text.substr(blank + 1));
  return word;
}

// A verb caption as a person reads it: without the accelerator marks.
String PlainCaption(const String& Caption) {
  String plain;
  for (char c : Caption) {
    if (c != '&') plain += c;
  }
  return plain;
}

// The menu entry a component editor prepares.
class TMenuItem : public TInterfacedObject, public IMenuItem {
 public:
  explicit TMenuItem(String ACaption) : FCaption(std::move(ACaption)) {}
  String GetCaption() override { return FCaption; }
  void SetCaption(const String& Value) override { FCaption = Value; }
  bool GetEnabled() override { return FEnabled; }
  void SetEnabled(bool Value) override { FEnabled = Value; }
  bool GetVisible() override { return FVisible; }
  void SetVisible(bool Value) override { FVisible = Value; }
  bool QueryInterface(const TGUID& InterfaceID, void*& Obj) override {
    return AnswerInterface<IMenuItem>(this, InterfaceID, Obj) ||
           TInterfacedObject::QueryInterface(InterfaceID, Obj);
  }

 private:
  String FCaption;
  bool FEnabled = true;
  bool FVisible = true;
};

// The verb Index of Editor as the host's menu shows it, prepared by the editor.
TInterfacePtr<TMenuItem> PreparedVerb(TComponentEditor& Editor, Integer Index) {
  TInterfacePtr<TMenuItem> item(new TMenuItem(Editor.GetVerb(Index)));
  Editor.PrepareItem(Index, item.Get());
  return item;
}

// The first name "<Class without T><n>" that Root has no component of.
String UniqueName(const TComponent& Root, TClass AClass) {
  String base = AClass->ClassName();
  if (base.size() > 1 && base[0] == 'T') base.erase(0, 1);
  for (Integer n = 1;; ++n) {
    String name = base + IntToStr(n);
    if (Root.FindComponent(name) == nullptr && !SameText(Root.GetName(), name)) return name;
  }
}

}  // namespace

TDesignerHost::TDesignerHost(std::ostream& Out) : FOut(Out), FServices(new THostServices) {
  SetDesignerServices(static_cast<IAboutBoxServices*>(FServices.Get()));
  Application()->SetOnException([this](TObject*, const std::exception& E) {
    FOut << Format(SHostError, {String(E.what())}) << '\n';
  });
}

TDesignerHost::~TDesignerHost() {
  CloseRoot();
  // The packages go last first, each withdrawing its registrations before it is closed.
  while (!FPackages.empty()) FPackages.pop_back();
  Application()->SetOnException(nullptr);
  SetDesignerServices(nullptr);
}

bool TDesignerHost::Execute(const String& Line) {
  String args = Line;
  String name = TakeWord(args);
  if (name.empty() || name.starts_with('#')) return true;
  if (SameText(name, "quit") || SameText(name, "exit")) return false;
  const TCommand* command = std::find_if(std::begin(kCommands), std::end(kCommands),
                                         [&](const TCommand& C) { return SameText(C.Name, name); });
  try {
    if (command == std::end(kCommands)) throw EInvalidOperation(SHostUnknownCommand, {name});
    (this->*command->Run)(args);
  } catch (...) {
    ApplicationHandleException(nullptr);
  }
  // The host is idle between commands: forms that released themselves (an about box that
  // frees itself on closing) go now.
  Application()->ProcessMessages();
  return true;
}

// --- Packages

void TDesignerHost::LoadPackage(const String& FileName) {
  std::size_t splash = FServices->GetSplashLines().size();
  FPackages.push_back(TDesignPackage::Load(FileName));
  const TDesignPackage& package = *FPackages.back();
  FOut << Format(SHostPackageLoaded, {package.GetName(), package.GetFileName()}) << '\n';
  for (std::size_t i = splash; i < FServices->GetSplashLines().size(); ++i) {
    FOut << "  " << FServices->GetSplashLines()[i].Title << '\n';
  }
}

void TDesignerHost::Help(const String&) {
  for (const TCommand& command : kCommands) FOut << "  " << command.Usage << '\n';
  FOut << "  quit                          ends the host\n";
}

void TDesignerHost::Load(const String& Args) {
  if (Args.empty()) throw EInvalidOperation(SHostUsage, {"load FILE"});
  LoadPackage(Args);
}

void TDesignerHost::Unload(const String& Args) {
  auto found = std::find_if(FPackages.begin(), FPackages.end(), [&](const auto& Package) {
    return SameText(Package->GetName(), Args) || Package->GetFileName() == Args;
  });
  if (found == FPackages.end()) throw EInvalidOperation(SHostNoSuchPackage, {Args});
  (*found)->Unload();
  FOut << Format(SHostPackageUnloaded, {(*found)->GetName()}) << '\n';
  FPackages.erase(found);
}

void TDesignerHost::Packages(const String&) {
  for (const auto& package : FPackages) {
    String units;
    for (const String& unit : package->GetUnitNames()) units += (units.empty() ? "" : ", ") + unit;
    FOut << package->GetName() << " (" << package->GetFileName() << "): " << units << '\n';
  }
}

void TDesignerHost::About(const String&) {
  for (const TPluginInfo& entry : FServices->GetAboutEntries()) {
    FOut << entry.Title << '\n';
    if (!entry.Description.empty()) FOut << "  " << entry.Description << '\n';
  }
}

void TDesignerHost::Palette(const String&) {
  for (const String& page : GetPalettePages()) {
    FOut << page << '\n';
    for (const TPaletteEntry& entry : GetPaletteEntries(page)) {
      FOut << "  " << entry.Class->ClassName();
      // The sizes of the class's own images in the module that registered it.
      String images;
      for (const char* suffix : {"16", "", "32"}) {
        String name = UpperCase(entry.Class->ClassName()) + suffix;
        if (const TModuleImage* image = FindModuleImage(entry.Module, name)) {
          images += Format("%s%dx%d/%d", {images.empty() ? "" : " ", image->Width(),
                                          image->Height(), image->BitsPerPixel()});
        }
      }
      if (!images.empty()) FOut << "  [" << images << "]";
      FOut << '\n';
    }
  }
}

// --- The designed root

void TDesignerHost::Design(std::unique_ptr<TComponent> NewRoot, const String& FileName) {
  CloseRoot();
  FRoot = std::move(NewRoot);
  FDesigner = TInterfacePtr<TFormDesigner>(new TFormDesigner(FRoot.get()));
  FFileName = FileName;
}

void TDesignerHost::CloseRoot() {
  FDesigner = nullptr;
  FRoot.reset();
  FFileName.clear();
}

TComponent& TDesignerHost::Root() const {
  if (!FRoot) throw EInvalidOperation(SHostNoRoot);
  return *FRoot;
}

TComponent& TDesignerHost::Component(const String& Name) const {
  TComponent& root = Root();
  if (SameText(root.GetName(), Name)) return root;
  TComponent* component = root.FindComponent(Name);
  if (component == nullptr) throw EInvalidOperation(SHostNoSuchComponent, {Name});
  return *component;
}

void TDesignerHost::New(const String& Args) {
  String rest = Args;
  String className = TakeWord(rest);
  TClass rootClass = FindClass(className);
  std::unique_ptr<TComponent> root(rootClass->Create(static_cast<TComponent*>(nullptr)));
  root->SetName(rest);
  Design(std::move(root), String());
  FOut << Format(SHostDesigning, {FRoot->GetName(), FRoot->ClassName()}) << '\n';
}

void TDesignerHost::OpenForm(const String& FileName) {
  std::unique_ptr<TComponent> root(LoadComponentFromFile(FileName));
  Design(std::move(root), FileName);
  FOut << Format(SHostDesigning, {FRoot->GetName(), FRoot->ClassName()}) << '\n';
}

void TDesignerHost::Open(const String& Args) {
  if (Args.empty()) throw EInvalidOperation(SHostUsage, {"open FILE"});
  OpenForm(Args);
}

void TDesignerHost::Save(const String& Args) {
  String fileName = Args.empty() ? FFileName : Args;
  if (fileName.empty()) throw EInvalidOperation(SHostUsage, {"save FILE"});
  SaveComponentToFile(fileName, &Root());
  FFileName = fileName;
  FDesigner->SetModified(false);
  FOut << Format(SHostSaved, {fileName}) << '\n';
}

void TDesignerHost::Add(const String& Args) {
  String rest = Args;
  String className = TakeWord(rest);
  const TPaletteEntry* entry = FindPaletteEntry(className);
  if (entry == nullptr) throw EInvalidOperation(SHostNotOnPalette, {className});
  TComponent& root = Root();
  std::unique_ptr<TComponent> component(entry->Class->Create(&root));
  component->SetName(rest.empty() ? UniqueName(root, entry->Class) : rest);
  auto* control = dynamic_cast<TControl*>(component.get());
  auto* parent = dynamic_cast<TWinControl*>(&root);
  if (control != nullptr && parent != nullptr) control->SetParent(parent);
  FOut << Format(SHostAdded, {component->GetName(), component->ClassName()}) << '\n';
  component.release();
  FDesigner->Modified();
}

void TDesignerHost::Components(const String&) {
  TComponent& root = Root();
  FOut << root.GetName() << ": " << root.ClassName() << '\n';
  for (Integer i = 0; i < root.GetComponentCount(); ++i) {
    const TComponent* component = root.GetComponent(i);
    FOut << "  " << component->GetName() << ": " << component->ClassName() << '\n';
  }
}

// --- Component editors

void TDesignerHost::Verbs(const String& Args) {
  auto editor = GetComponentEditor(&Component(Args), FDesigner.Get());
  for (Integer i = 0; i < editor->GetVerbCount(); ++i) {
    TInterfacePtr<TMenuItem> item = PreparedVerb(*editor, i);
    if (!item->GetVisible()) continue;
    FOut << Format("%d. %s", {i, item->GetCaption()});
    if (!item->GetEnabled()) FOut << SHostDisabledMark;
    FOut << '\n';
  }
}

void TDesignerHost::Verb(const String& Args) {
  String which = Args;
  String name = TakeWord(which);
  auto editor = GetComponentEditor(&Component(name), FDesigner.Get());
  Integer index = -1;
  if (!TryStrToInt(which, index)) {
    for (Integer i = 0; i < editor->GetVerbCount() && index < 0; ++i) {
      if (SameText(PlainCaption(editor->GetVerb(i)), PlainCaption(which))) index = i;
    }
  }
  if (index < 0 || index >= editor->GetVerbCount()) {
    throw EInvalidOperation(SHostNoSuchVerb, {name, which});
  }
  TInterfacePtr<TMenuItem> item = PreparedVerb(*editor, index);
  if (item->GetCaption() == "-") throw EInvalidOperation(SHostSeparator, {index});
  if (!item->GetEnabled() || !item->GetVisible()) {
    throw EInvalidOperation(SHostVerbDisabled, {item->GetCaption()});
  }
  editor->ExecuteVerb(index);
}

void TDesignerHost::Edit(const String& Args) {
  GetComponentEditor(&Component(Args), FDesigner.Get())->Edit();
}

// --- Property editors

std::unique_ptr<TPropertyEditor> TDesignerHost::PropertyEditor(TComponent& Component,
                                                               const String& Name) const {
  PPropInfo prop = GetPropInfo(&Component, Name);
  if (prop == nullptr) throw EInvalidOperation(SHostNoSuchProperty, {Component.GetName(), Name});
  return GetPropertyEditor(FDesigner.Get(), {&Component}, prop);
}

void TDesignerHost::Props(const String& Args) {
  TComponent& component = Component(Args);
  for (PPropInfo prop : GetPropList(&component)) {
    auto editor = GetPropertyEditor(FDesigner.Get(), {&component}, prop);
    String value;
    try {
      value = editor->GetValue();
    } catch (const Exception& e) {
      value = "(" + e.Message() + ")";
    }
    FOut << "  " << prop->Name() << " = " << value << '\n';
  }
}

void TDesignerHost::Values(const String& Args) {
  String rest = Args;
  String name = TakeWord(rest);
  auto editor = PropertyEditor(Component(name), rest);
  TStringList values;
  editor->GetValues([&values](const String& S) { values.Add(S); });
  if (editor->GetAttributes().Contains(paSortList)) values.Sort();
  for (Integer i = 0; i < values.GetCount(); ++i) FOut << "  " << values.Get(i) << '\n';
}

void TDesignerHost::Set(const String& Args) {
  String rest = Args;
  String name = TakeWord(rest);
  String prop = TakeWord(rest);
  auto editor = PropertyEditor(Component(name), prop);
  editor->SetValue(rest);
  FOut << "  " << editor->GetName() << " = " << editor->GetValue() << '\n';
}

void TDesignerHost::EditProp(const String& Args) {
  String rest = Args;
  String name = TakeWord(rest);
  auto editor = PropertyEditor(Component(name), rest);
  editor->Edit();
  FOut << "  " << editor->GetName() << " = " << editor->GetValue() << '\n';
}

void TDesignerHost::Grid(const String& Args) {
  String rest = Args;
  String name = TakeWord(rest);
  auto* dataSet = dynamic_cast<TDataSet*>(&Component(name));
  if (dataSet == nullptr) throw EInvalidOperation(SHostNotADataSet, {name});
  Integer rows = TTextGrid::DefaultRowCount;
  if (!rest.empty()) rows = StrToInt(rest);
  if (!dataSet->GetActive()) throw EInvalidOperation(SHostDataSetClosed, {name});
  TDataSource source(nullptr);
  source.SetDataSet(dataSet);
  TTextGrid grid(nullptr);
  grid.SetRowCount(rows);
  grid.SetDataSource(&source);
  grid.Print(FOut);
}

}  // namespace designer
