// The sample design package of the tests: one registration of every kind, so that the
// designer platform and the host program can be checked end to end.
//
// Palette "Samples": TSampleGadget (a class of this package), TWexData; palette "Extras":
// TDataSource. Component editors: TGadgetEditor for TSampleGadget, TSampleDataEditor for
// TWexCustomData. Property editors: TSourceNameProperty for TSampleGadget's SourceName, and for
// TWexCustomData's IndexFieldNames (a value list of field names) and MasterFields (the
// field-link designer, routed to DetailFields). Demand-load state dlUncheck, a splash-screen
// line and an about-box entry (withdrawn when the package unloads), images of TSampleGadget in
// three sizes.
#include <array>

#include "core/data/wex_data.h"
#include "rtl/db/data_source.h"
#include "rtl/design/dataset_editor.h"
#include "rtl/design/field_link.h"
#include "rtl/design/package.h"
#include "rtl/design/registry.h"
#include "rtl/design/services.h"
#include "rtl/system/format.h"
#include "rtl/typinfo/register.h"
#include "rtl/typinfo/typinfo.h"
#include "rtl/ui/application.h"
#include "rtl/ui/button.h"
#include "rtl/ui/form.h"
#include "rtl/ui/list_box.h"

namespace sample {

using namespace rtl;

// A component of the package's own: a caption, the name of a dataset it reads from, and a
// count of pings.
class TSampleGadget : public TComponent {
  RTL_DECLARE_CLASS(TSampleGadget, TComponent)

 public:
  using TComponent::TComponent;

  const String& GetCaption() const { return FCaption; }
  void SetCaption(const String& Value) { FCaption = Value; }
  const String& GetSourceName() const { return FSourceName; }
  void SetSourceName(const String& Value) { FSourceName = Value; }
  Integer GetPings() const { return FPings; }
  void SetPings(Integer Value) { FPings = Value; }

 private:
  String FCaption;
  String FSourceName;
  Integer FPings = 0;
};

RTL_IMPLEMENT_CLASS(TSampleGadget)
RTL_PUBLISHED(TSampleGadget) {
  P.Property("Caption", &TSampleGadget::GetCaption, &TSampleGadget::SetCaption);
  P.Property("SourceName", &TSampleGadget::GetSourceName, &TSampleGadget::SetSourceName);
  P.Property("Pings", &TSampleGadget::GetPings, &TSampleGadget::SetPings).Default(0);
}

// The dialog of "&Choose Source...": the datasets the designer offers, sorted; OK (default,
// enabled while one is chosen) takes the chosen one, Cancel nothing. OK refuses a source whose
// name begins with "Bad", keeping the dialog open, as a dialog whose action fails does.
class TChooseSourceForm : public TForm {
 public:
  TChooseSourceForm(IDesigner& Designer, TSampleGadget& Gadget) : TForm(nullptr), FGadget(Gadget) {
    SetName("ChooseSourceForm");
    SetCaption(Format("%s Source", {Gadget.GetName()}));
    SetBorderStyle(bsDialog);
    SetPosition(poScreenCenter);
    FSourceList = CreateControl<TListBox>(this, "SourceList", this);
    FSourceList->SetSorted(true);
    Designer.GetComponentNames(TDataSet::StaticClass(),
                               [this](const String& Name) { FSourceList->GetItems()->Add(Name); });
    FSourceList->SetOnClick([this](TObject*) { FOKButton->SetEnabled(true); });
    FSourceList->SetOnDblClick([this](TObject*) {
      if (FOKButton->GetEnabled()) FOKButton->Click();
    });
    FOKButton = CreateControl<TButton>(this, "OKButton", this);
    FOKButton->SetCaption("OK");
    FOKButton->SetDefault(true);
    FOKButton->SetModalResult(mrOk);
    FOKButton->SetEnabled(false);
    FOKButton->SetOnClick([this](TObject*) { OKButtonClick(); });
    auto* cancel = CreateControl<TButton>(this, "CancelButton", this);
    cancel->SetCaption("Cancel");
    cancel->SetCancel(true);
    cancel->SetModalResult(mrCancel);
    SetActiveControl(
        FSourceList->GetItems()->GetCount() > 0 ? static_cast<TWinControl*>(FSourceList) : cancel);
  }

 private:
  void OKButtonClick() {
    String chosen = FSourceList->GetItems()->Get(FSourceList->GetItemIndex());
    if (chosen.starts_with("Bad")) {
      SetModalResult(mrNone);
      throw EInvalidOperation(Format("%s cannot be a source", {chosen}));
    }
    FGadget.SetSourceName(chosen);
  }

  TSampleGadget& FGadget;
  TListBox* FSourceList;
  TButton* FOKButton;
};

// Verbs: "&Ping" (counts), "-", "&Choose Source..." (the dialog), "&Forget Source" (enabled
// only while there is one), "&About..." (a box owned by the application that frees itself when
// it closes). A double-click pings.
class TGadgetEditor : public TComponentEditor {
  RTL_DECLARE_CLASS(TGadgetEditor, TComponentEditor)

 public:
  using TComponentEditor::TComponentEditor;

  Integer GetVerbCount() override { return 5; }
  String GetVerb(Integer Index) override {
    static constexpr std::array<const char*, 5> verbs = {"&Ping", "-", "&Choose Source...",
                                                         "&Forget Source", "&About..."};
    return verbs.at(static_cast<std::size_t>(Index));
  }
  void ExecuteVerb(Integer Index) override {
    TSampleGadget& gadget = Gadget();
    if (Index == 0) gadget.SetPings(gadget.GetPings() + 1);
    if (Index == 2) {
      TChooseSourceForm form(*GetDesigner(), gadget);
      form.ShowModal();
    }
    if (Index == 3) gadget.SetSourceName(String());
    if (Index == 4) return ShowAbout();
    GetDesigner()->Modified();
  }
  void PrepareItem(Integer Index, IMenuItem* AItem) override {
    if (Index == 3) AItem->SetEnabled(!Gadget().GetSourceName().empty());
  }

 private:
  TSampleGadget& Gadget() const { return dynamic_cast<TSampleGadget&>(*GetComponent()); }

  // Its close handler is code of this package: the box must be gone before the package is.
  static void ShowAbout() {
    auto* box = new TForm(Application());
    box->SetCaption("About Sample Components");
    auto* ok = CreateControl<TButton>(box, "OKButton", box);
    ok->SetCaption("OK");
    ok->SetModalResult(mrOk);
    box->SetOnClose([](TObject*, TCloseAction& Action) { Action = caFree; });
    box->ShowModal();
  }
};

// The dataset editor: "Describe" (a message box with the field count), then the host's own
// verbs, mapped one to one.
class TSampleDataEditor : public TDataSetEditor {
  RTL_DECLARE_CLASS(TSampleDataEditor, TDataSetEditor)

 public:
  using TDataSetEditor::TDataSetEditor;

  Integer GetVerbCount() override { return Inherited::GetVerbCount() + 1; }
  String GetVerb(Integer Index) override {
    return Index == 0 ? String("&Describe") : Inherited::GetVerb(Index - 1);
  }
  void ExecuteVerb(Integer Index) override {
    if (Index > 0) return Inherited::ExecuteVerb(Index - 1);
    auto& dataSet = dynamic_cast<TDataSet&>(*GetComponent());
    ShowMessage(Format("%s has %d fields", {dataSet.GetName(), dataSet.GetFields()->GetCount()}));
  }
};

// The names of the datasets the designer offers.
class TSourceNameProperty : public TStringProperty {
  RTL_DECLARE_CLASS(TSourceNameProperty, TStringProperty)

 public:
  using TStringProperty::TStringProperty;
  TPropertyAttributes GetAttributes() override { return {paValueList, paSortList, paMultiSelect}; }
  void GetValues(const TGetStrProc& Proc) override {
    GetDesigner()->GetComponentNames(TDataSet::StaticClass(), Proc);
  }
};

// The field names of the dataset, one at a time.
class TFieldNamesProperty : public TStringProperty {
  RTL_DECLARE_CLASS(TFieldNamesProperty, TStringProperty)

 public:
  using TStringProperty::TStringProperty;
  TPropertyAttributes GetAttributes() override { return {paValueList, paSortList, paMultiSelect}; }
  void GetValues(const TGetStrProc& Proc) override {
    TStringList names;
    dynamic_cast<TDataSet&>(*GetComponent(0)).GetFieldNames(names);
    for (Integer i = 0; i < names.GetCount(); ++i) Proc(names.Get(i));
  }
};

// The field-link designer on the master-detail properties: detail fields are DetailFields.
class TDetailLinkProperty : public TFieldLinkProperty {
  RTL_DECLARE_CLASS(TDetailLinkProperty, TFieldLinkProperty)

 public:
  using TFieldLinkProperty::TFieldLinkProperty;
  String GetIndexFieldNames() override { return GetStrProp(GetDataSet(), "DetailFields"); }
  void SetIndexFieldNames(const String& Value) override {
    SetStrProp(GetDataSet(), "DetailFields", Value);
  }
  String GetMasterFields() override { return GetStrProp(GetDataSet(), "MasterFields"); }
  void SetMasterFields(const String& Value) override {
    SetStrProp(GetDataSet(), "MasterFields", Value);
  }
};

RTL_IMPLEMENT_CLASS(TGadgetEditor)
RTL_IMPLEMENT_CLASS(TSampleDataEditor)
RTL_IMPLEMENT_CLASS(TSourceNameProperty)
RTL_IMPLEMENT_CLASS(TFieldNamesProperty)
RTL_IMPLEMENT_CLASS(TDetailLinkProperty)

// The images of TSampleGadget: a plain square of its colour in each size.
template <Integer Size>
struct TSquare {
  std::array<TColor, Size * Size> Pixels;
  TSquare() { Pixels.fill(clTeal); }
};
const TSquare<24> kSquare24;
const TSquare<16> kSquare16;
const TSquare<32> kSquare32;
const TModuleImage kGadget24("TSAMPLEGADGET", 24, 24, 24, kSquare24.Pixels.data());
const TModuleImage kGadget16("TSAMPLEGADGET16", 16, 16, 24, kSquare16.Pixels.data());
const TModuleImage kGadget32("TSAMPLEGADGET32", 32, 32, 24, kSquare32.Pixels.data());

// The about-box entry, withdrawn when the package unloads.
struct TAboutEntry {
  Integer Index = -1;
  ~TAboutEntry() {
    TInterfacePtr<IAboutBoxServices> about;
    if (Index >= 0 && Supports(DesignerServices(), about)) about->RemovePluginInfo(Index);
  }
} gAboutEntry;

void RegisterProduct() {
  ForceDemandLoadState(dlUncheck);
  std::unique_ptr<TBitmap> image = LoadModuleBitmap(kGadget24.Module(), "TSAMPLEGADGET");
  TInterfacePtr<ISplashScreenServices> splash;
  if (Supports(DesignerServices(), splash))
    splash->AddPluginBitmap("Sample Components 1.0", image.get());
  TInterfacePtr<IAboutBoxServices> about;
  if (Supports(DesignerServices(), about)) {
    gAboutEntry.Index = about->AddPluginInfo("Sample Components 1.0",
                                             "Gadgets for the tests of the designer.", image.get());
  }
}

void RegisterGadgets() {
  RegisterComponents("Samples", {TSampleGadget::StaticClass(), wex::TWexData::StaticClass()});
  RegisterComponents("Extras", {TDataSource::StaticClass()});
  RegisterComponentEditor(TSampleGadget::StaticClass(), ComponentEditorClass<TGadgetEditor>());
  RegisterPropertyEditor(TypeInfo<String>(), TSampleGadget::StaticClass(), "SourceName",
                         PropertyEditorClass<TSourceNameProperty>());
}

void RegisterData() {
  TClass data = wex::TWexCustomData::StaticClass();
  RegisterComponentEditor(data, ComponentEditorClass<TSampleDataEditor>());
  RegisterPropertyEditor(TypeInfo<String>(), data, "IndexFieldNames",
                         PropertyEditorClass<TFieldNamesProperty>());
  RegisterPropertyEditor(TypeInfo<String>(), data, "MasterFields",
                         PropertyEditorClass<TDetailLinkProperty>());
}

}  // namespace sample

RTL_DESIGN_PACKAGE("sample", "Sample design package of the tests",
                   {"SampleProduct", &sample::RegisterProduct},
                   {"SampleGadgets", &sample::RegisterGadgets},
                   {"SampleData", &sample::RegisterData})
