// The dataset editor's fields designer and the field-link designer, run through scripted
// dialogs as a person runs them.
#include "rtl/design/dataset_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "design_fixture.h"
#include "rtl/db/data_source.h"
#include "rtl/db/field.h"
#include "rtl/db/fields.h"
#include "rtl/design/field_link.h"
#include "rtl/typinfo/register.h"
#include "rtl/typinfo/typinfo.h"
#include "rtl/ui/list_box.h"
#include "rtl/ui/scripted_driver.h"
#include "testing/memory_dataset.h"

namespace {

using namespace rtl;
using namespace designtest;

// A memory dataset with the properties a master-detail dataset publishes.
class TLinkedDataSet : public wextest::TMemoryDataSet {
  // The tests look up and read the link properties by their published names, so these must match
  // the strings in RTL_PUBLISHED.
  RTL_DECLARE_CLASS(TLinkedDataSet, wextest::TMemoryDataSet)

 public:
  using wextest::TMemoryDataSet::TMemoryDataSet;
  TDataSource* GetMasterSource() const { return FMasterSource; }
  void SetMasterSource(TDataSource* Value) { FMasterSource = Value; }

  // A plain reference that is not deleted here; in the fixture the form is the owner of the
  // source.
  TDataSource* FMasterSource = nullptr;
  String FIndexFieldNames;
  String FMasterFields;
  String FDetailFields;
};

RTL_IMPLEMENT_CLASS(TLinkedDataSet)
RTL_PUBLISHED(TLinkedDataSet) {
  P.Property("MasterSource", &TLinkedDataSet::GetMasterSource, &TLinkedDataSet::SetMasterSource);
  // The same member pointer is given for reading and for writing, so no accessor stands between
  // the property and the field.
  P.Property("IndexFieldNames", &TLinkedDataSet::FIndexFieldNames,
             &TLinkedDataSet::FIndexFieldNames);
  P.Property("MasterFields", &TLinkedDataSet::FMasterFields, &TLinkedDataSet::FMasterFields);
  P.Property("DetailFields", &TLinkedDataSet::FDetailFields, &TLinkedDataSet::FDetailFields);
}

// A fields designer that notes its steps, as a dataset with a cache of its own overrides them.
class TNotingDesigner : public TDSDesigner {
  RTL_DECLARE_CLASS(TNotingDesigner, TDSDesigner)

 public:
  using TDSDesigner::TDSDesigner;
  void BeginCreateFields() override { Steps().push_back("begin"); }
  // The name is noted before the base creates the field, so a step is recorded even if the
  // creation then throws.
  TField* DoCreateField(const TFieldDef& Def) override {
    Steps().push_back(Def.GetName());
    return Inherited::DoCreateField(Def);
  }
  void EndCreateFields() override { Steps().push_back("end"); }
  // The editor makes the designer itself and the test never holds the instance, so the steps are
  // kept in a static list. It outlives each designer, which is why a test clears it before it
  // starts.
  static std::vector<std::string>& Steps() {
    static std::vector<std::string> steps;
    return steps;
  }
};

class TNotingEditor : public TDataSetEditor {
  RTL_DECLARE_CLASS(TNotingEditor, TDataSetEditor)

 public:
  using TDataSetEditor::TDataSetEditor;
  // This override is what makes the inherited verb open the noting designer instead of the
  // standard one.
  TDSDesignerClass GetDSDesignerClass() override { return DSDesignerClass<TNotingDesigner>(); }
};

RTL_IMPLEMENT_CLASS(TNotingDesigner)
RTL_IMPLEMENT_CLASS(TNotingEditor)

class DataSetDesign : public DesignedFormTest {
 protected:
  // The member initialisers below have run by now, and the base fixture before them, so Form and
  // the three components exist. The result is a chain from Orders through CustomerSource to
  // Customers.
  DataSetDesign() {
    Customers->SetName("Customers");
    Customers->GetFieldDefs()->Add("CustID", ftInteger);
    Customers->GetFieldDefs()->Add("Name", ftString, 20);
    Orders->SetName("Orders");
    Orders->GetFieldDefs()->Add("OrderID", ftInteger);
    Orders->GetFieldDefs()->Add("CustNo", ftInteger);
    Source->SetName("CustomerSource");
    Source->SetDataSet(Customers);
    Orders->SetMasterSource(Source);
  }

  // Created with Form as owner, so the form frees these components and the fixture must not.
  TLinkedDataSet* Customers = new TLinkedDataSet(Form);
  TLinkedDataSet* Orders = new TLinkedDataSet(Form);
  TDataSource* Source = new TDataSource(Form);
  TScriptedUIDriver Script;
  // Declared after Script because it refers to it: members are destroyed in reverse order, so the
  // guard goes while the driver still exists.
  TUIDriverGuard Use{Script};
};

TEST_F(DataSetDesign, TheFieldsEditorVerbMakesPersistentFieldsOwnedByTheRoot) {
  TNotingEditor editor(Orders, Designer.Get());
  ASSERT_EQ(editor.GetVerbCount(), 1);
  EXPECT_EQ(editor.GetVerb(0), "Fields &Editor...");
  // The list is shared by the whole program run, so leftovers would spoil the comparison below.
  TNotingDesigner::Steps().clear();
  Script.AnswerShowModal([](TCustomForm& Shown) {
    EXPECT_EQ(Shown.GetCaption(), "Form1.Orders Fields");
    return mrNone;  // looked at only; the next answer acts
  });
  // Adding all makes OrderID and CustNo; deleting the picked CustNo leaves one field for the
  // checks below.
  Script.AnswerShowModal(
      {"press AddAllButton", "pick FieldList CustNo", "press DeleteButton", "press CloseButton"});
  editor.Edit();
  // Zero shows that both scripted answers were used, so the dialog really was shown for each.
  EXPECT_EQ(Script.GetPendingCount(), 0);
  // One begin and one end enclose the whole batch, not each field, and the later deletion adds no
  // step.
  EXPECT_EQ(TNotingDesigner::Steps(),
            (std::vector<std::string>{"begin", "OrderID", "CustNo", "end"}));
  ASSERT_EQ(Orders->GetFields()->GetCount(), 1);
  TField* field = Orders->GetFields()->GetField(0);
  // The component name is the dataset's name followed by the field's: "Orders" and "OrderID" give
  // "OrdersOrderID".
  EXPECT_EQ(field->GetName(), "OrdersOrderID");
  EXPECT_EQ(field->GetOwner(), Form);
  EXPECT_TRUE(Designer->GetModified());
}

TEST_F(DataSetDesign, TheFieldLinkDesignerJoinsDetailAndMasterFields) {
  // The property editor is built directly, so this test needs no registration.
  TFieldLinkProperty link(Designer.Get(), {Orders}, FindPropInfo(Orders, "MasterFields"));
  EXPECT_EQ(link.GetAttributes(), (TPropertyAttributes{paDialog, paRevertable}));
  // Found by way of MasterSource: Orders points to CustomerSource, whose dataset is Customers.
  EXPECT_EQ(link.GetMasterDataSet(), Customers);
  Script.AnswerShowModal([](TCustomForm& Shown) {
    EXPECT_EQ(Shown.GetCaption(), "Field Link Designer");
    return mrNone;
  });
  // Each round picks one field on either side and joins them, so the order of the rounds decides
  // the order within both texts.
  Script.AnswerShowModal({"pick DetailList CustNo", "pick MasterList CustID", "press AddButton",
                          "pick DetailList OrderID", "pick MasterList Name", "press AddButton",
                          "press OKButton"});
  link.Edit();
  // The two texts are matched by position: CustNo goes with CustID, and OrderID with Name.
  EXPECT_EQ(Orders->FIndexFieldNames, "CustNo;OrderID");
  EXPECT_EQ(Orders->FMasterFields, "CustID;Name");
  EXPECT_TRUE(Designer->GetModified());

  // It opens with the joins there are; Clear and Cancel change nothing.
  Designer->SetModified(false);
  // The joins from the first run are read back from the two properties and shown as pairs, which
  // proves that the texts can be taken apart again.
  Script.AnswerShowModal([](TCustomForm& Shown) {
    auto& joined = dynamic_cast<TListBox&>(*Shown.FindComponent("JoinedList"));
    EXPECT_EQ(joined.GetItems()->GetCommaText(), "\"CustNo -> CustID\",\"OrderID -> Name\"");
    return mrNone;
  });
  // Clear empties the dialog's list, but the dataset is written on OK, so Cancel leaves both
  // properties as they were.
  Script.AnswerShowModal({"press ClearButton", "press CancelButton"});
  link.Edit();
  EXPECT_EQ(Orders->FMasterFields, "CustID;Name");
  EXPECT_FALSE(Designer->GetModified());
}

TEST_F(DataSetDesign, TheFieldLinkDesignerRefusesWhatIsNoDataSet) {
  // Construction succeeds with a component of the wrong kind; the cast fails when the dataset is
  // first asked for.
  TFieldLinkProperty link(Designer.Get(), {Widget1}, FindPropInfo(Widget1, "Caption"));
  EXPECT_THROW(link.GetDataSet(), EInvalidCast);
}

}  // namespace
