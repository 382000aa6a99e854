// What the plug-in's tests share: a designed form Form1 with a pick list Data1 (the target the
// editors work on) and a pick list Colours, a data module DataModule2 with a pick list of the
// target's name and a closed TWexData Orders, the form's designer, a scripted driver for the
// dialogs, and the errors the application's exception handler received.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/data/wex_data.h"
#include "core/pick/wex_pick.h"
#include "rtl/design/form_designer.h"
#include "rtl/ui/application.h"
#include "rtl/ui/data_module.h"
#include "rtl/ui/form.h"
#include "rtl/ui/scripted_driver.h"
#include "string_lines.h"

namespace plugintest {

// A menu entry as the host makes it for a verb, for the editors' PrepareItem.
class TMenuItem : public rtl::TInterfacedObject, public rtl::IMenuItem {
 public:
  rtl::String GetCaption() override { return FCaption; }
  void SetCaption(const rtl::String& Value) override { FCaption = Value; }
  bool GetEnabled() override { return FEnabled; }
  void SetEnabled(bool Value) override { FEnabled = Value; }
  bool GetVisible() override { return FVisible; }
  void SetVisible(bool Value) override { FVisible = Value; }
  bool QueryInterface(const rtl::TGUID& InterfaceID, void*& Obj) override {
    return rtl::AnswerInterface<rtl::IMenuItem>(this, InterfaceID, Obj) ||
           rtl::TInterfacedObject::QueryInterface(InterfaceID, Obj);
  }

 private:
  rtl::String FCaption;
  bool FEnabled = true;
  bool FVisible = true;
};

class PluginTest : public ::testing::Test {
 protected:
  PluginTest() {
    Form->SetName("Form1");
    Target->SetName("Data1");
    Colours->SetName("Colours");
    Module->SetName("DataModule2");
    Namesake->SetName("Data1");
    Orders->SetName("Orders");
    wextest::SetLines(*Colours->GetListInstance(), {"Red", "Green", "Blue"});
    wextest::SetLines(*Namesake->GetListInstance(), {"One", "Two"});
    Target->Open();
    Colours->Open();
    Namesake->Open();
    rtl::Application()->SetOnException(
        [this](rtl::TObject*, const std::exception& E) { Errors.emplace_back(E.what()); });
  }
  ~PluginTest() override { rtl::Application()->SetOnException(nullptr); }

  std::unique_ptr<rtl::TForm> FormHolder = std::make_unique<rtl::TForm>(nullptr);
  rtl::TForm* Form = FormHolder.get();
  wex::TWexPickList* Target = new wex::TWexPickList(Form);
  wex::TWexPickList* Colours = new wex::TWexPickList(Form);
  std::unique_ptr<rtl::TDataModule> ModuleHolder = std::make_unique<rtl::TDataModule>(nullptr);
  rtl::TDataModule* Module = ModuleHolder.get();
  wex::TWexPickList* Namesake = new wex::TWexPickList(Module);
  wex::TWexData* Orders = new wex::TWexData(Module);
  rtl::TInterfacePtr<rtl::TFormDesigner> Designer{new rtl::TFormDesigner(Form)};
  rtl::TScriptedUIDriver Script;
  rtl::TUIDriverGuard UseScript{Script};
  std::vector<rtl::String> Errors;
};

}  // namespace plugintest
