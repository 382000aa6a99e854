// The host's designer of one root: the components it offers, by name and across roots.
#include "rtl/design/form_designer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "design_fixture.h"
#include "rtl/ui/data_module.h"

namespace {

using namespace rtl;
using namespace designtest;

using FormDesigner = DesignedFormTest;

// Gathers the names in the order in which the designer reports them, which the tests compare as
// well.
std::vector<String> Offered(IDesigner& Designer, TClass AClass) {
  std::vector<String> names;
  Designer.GetComponentNames(AClass, [&](const String& S) { names.push_back(S); });
  return names;
}

TEST_F(FormDesigner, OffersTheRootsComponentsAndTheOtherRootsQualified) {
  TDataModule data(nullptr);
  data.SetName("Data");
  // Owned by the data module, which frees it at the end of the test.
  auto* remote = new TFancyWidget(&data);
  remote->SetName("Widget1");  // the same name on another root
  new TWidget(Form);           // no name: not offered
  // A root without a name cannot qualify its components, so the widget on it must not be offered.
  TDataModule unnamed(nullptr);
  new TWidget(&unnamed);

  // The designer's own root comes first with bare names; the other root's follow as
  // "Data.Widget1", which keeps the two Widget1 apart.
  EXPECT_EQ(Offered(*Designer, TWidget::StaticClass()),
            (std::vector<String>{"Widget1", "Widget2", "Data.Widget1"}));
  // Form's Widget1 is a plain TWidget and drops out, while the two fancy widgets stay.
  EXPECT_EQ(Offered(*Designer, TFancyWidget::StaticClass()),
            (std::vector<String>{"Widget2", "Data.Widget1"}));
  EXPECT_EQ(Designer->GetComponent("Data.Widget1"), remote);
  // Names are found without regard to case.
  EXPECT_EQ(Designer->GetComponent("widget2"), Widget2);
  EXPECT_EQ(Designer->GetComponent("Form1"), nullptr);  // the root is not offered
  EXPECT_EQ(Designer->GetComponent("Nobody"), nullptr);
  EXPECT_EQ(Designer->GetComponentName(remote), "Data.Widget1");
  EXPECT_EQ(Designer->GetComponentName(Widget1), "Widget1");
  EXPECT_EQ(Designer->GetComponentName(Form), "");
}

TEST_F(FormDesigner, MarksItsRootDesignedAndCountsChanges) {
  // The fixture creates the widgets before the designer, so the designer must also mark the
  // components that are already there.
  EXPECT_TRUE(Form->GetComponentState().Contains(csDesigning));
  EXPECT_TRUE(Widget1->GetComponentState().Contains(csDesigning));
  int heard = 0;
  Designer->SetOnModified([&] { ++heard; });
  EXPECT_FALSE(Designer->GetModified());
  Designer->Modified();
  EXPECT_TRUE(Designer->GetModified());
  EXPECT_EQ(heard, 1);
  TInterfacePtr<IDesigner> asInterface;
  // The designer interface can be reached from a bare IInterface, as Supports asks the object for
  // it.
  EXPECT_TRUE(Supports(static_cast<IInterface*>(Designer.Get()), asInterface));
}

}  // namespace
