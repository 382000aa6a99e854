// What the tests of the designer platform share: a designed form with a few components, its
// designer, and a registration scope of a module of their own, so that each test's entries are
// withdrawn when it ends.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "rtl/design/form_designer.h"
#include "rtl/design/registry.h"
#include "rtl/ui/form.h"

namespace designtest {

// A component with one property of each kind the standard editors know.
class TWidget : public rtl::TComponent {
  RTL_DECLARE_CLASS(TWidget, rtl::TComponent)

 public:
  using rtl::TComponent::TComponent;

  const rtl::String& GetCaption() const { return FCaption; }
  void SetCaption(const rtl::String& Value) { FCaption = Value; }
  rtl::Integer GetSize() const { return FSize; }
  void SetSize(rtl::Integer Value) { FSize = Value; }
  rtl::TBorderIcons GetIcons() const { return FIcons; }
  void SetIcons(rtl::TBorderIcons Value) { FIcons = Value; }
  rtl::TFormBorderStyle GetStyle() const { return FStyle; }
  void SetStyle(rtl::TFormBorderStyle Value) { FStyle = Value; }
  rtl::TComponent* GetPartner() const { return FPartner; }
  void SetPartner(rtl::TComponent* Value) { FPartner = Value; }
  rtl::TFont* GetFont() const { return FFont.get(); }
  void SetFont(const rtl::TFont* Value) { FFont->Assign(Value); }
  const rtl::TNotifyEvent& GetOnPing() const { return FOnPing; }
  void SetOnPing(rtl::TNotifyEvent Value) { FOnPing = std::move(Value); }

 private:
  rtl::String FCaption;
  rtl::Integer FSize = 0;
  rtl::TBorderIcons FIcons;
  rtl::TFormBorderStyle FStyle = rtl::bsNone;
  rtl::TComponent* FPartner = nullptr;
  std::unique_ptr<rtl::TFont> FFont = std::make_unique<rtl::TFont>();
  rtl::TNotifyEvent FOnPing;
};

// A widget of a more derived class, for the lookup rules.
class TFancyWidget : public TWidget {
  RTL_DECLARE_CLASS(TFancyWidget, TWidget)

 public:
  using TWidget::TWidget;
};

// A designed form that publishes a handler, as an application's form does.
class TDesignedForm : public rtl::TForm {
  RTL_DECLARE_CLASS(TDesignedForm, rtl::TForm)

 public:
  using rtl::TForm::TForm;
  void WidgetPinged(rtl::TObject*) {}
};

// Each test registers inside a scope of its own module, withdrawn at its end.
class DesignTest : public ::testing::Test {
 protected:
  DesignTest() : FScope(Module()) {}
  ~DesignTest() override { rtl::UnRegisterModule(Module()); }

  static rtl::TModuleHandle Module() {
    static const char module = 0;
    return &module;
  }

 private:
  rtl::TRegistrationScope FScope;
};

// A form Form1 holding Widget1 and Widget2, with its designer.
class DesignedFormTest : public DesignTest {
 protected:
  DesignedFormTest() {
    Form->SetName("Form1");
    Widget1->SetName("Widget1");
    Widget2->SetName("Widget2");
  }

  std::unique_ptr<TDesignedForm> FormHolder = std::make_unique<TDesignedForm>(nullptr);
  TDesignedForm* Form = FormHolder.get();
  TWidget* Widget1 = new TWidget(Form);
  TFancyWidget* Widget2 = new TFancyWidget(Form);
  rtl::TInterfacePtr<rtl::TFormDesigner> Designer{new rtl::TFormDesigner(Form)};
};

}  // namespace designtest
