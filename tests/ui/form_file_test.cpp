// Forms and data modules through their form files: controls keep the parents their entries
// nest them in, and a reference to another root's component resolves through the screen.
#include <gtest/gtest.h>

#include <memory>
#include <string_view>

#include "rtl/classes/filer.h"
#include "rtl/classes/memory_stream.h"
#include "rtl/db/data_source.h"
#include "rtl/streaming/component_names.h"
#include "rtl/streaming/form_file.h"
#include "rtl/typinfo/register.h"
#include "rtl/ui/containers.h"
#include "rtl/ui/data_module.h"
#include "rtl/ui/form.h"
#include "rtl/ui/label.h"
#include "rtl/ui/screen.h"
#include "rtl/ui/text_grid.h"
#include "testing/expect_throw.h"

namespace {

using namespace rtl;

// The classes an application's form files name, registered as the application registers them.
class TCustomerForm : public TForm {
  RTL_DECLARE_CLASS(TCustomerForm, TForm)

 public:
  using TForm::TForm;
};

class TCustomerData : public TDataModule {
  RTL_DECLARE_CLASS(TCustomerData, TDataModule)

 public:
  using TDataModule::TDataModule;
};

RTL_IMPLEMENT_CLASS(TCustomerForm)
RTL_IMPLEMENT_CLASS(TCustomerData)
RTL_REGISTER_CLASS(TCustomerForm);
RTL_REGISTER_CLASS(TCustomerData);
RTL_REGISTER_CLASS(TDataSource);

// Writes Root to memory and returns the bytes as text. The length comes from the stream's size, so
// nothing depends on a terminating zero.
String FormText(TComponent* Root) {
  TMemoryStream stream;
  WriteComponent(stream, Root);
  return String(static_cast<const char*>(stream.GetMemory()),
                static_cast<std::size_t>(stream.GetSize()));
}

// A new root read from Text; the caller owns it.
std::unique_ptr<TComponent> ReadFormText(std::string_view Text) {
  TMemoryStream stream;
  stream.WriteBuffer(Text.data(), static_cast<Integer>(Text.size()));
  // Writing leaves the position behind the last byte; without this the read would start at the end
  // and find no text.
  stream.SetPosition(0);
  return std::unique_ptr<TComponent>(ReadComponent(stream));
}

TEST(FormFileControls, KeepTheParentsTheirEntriesNestThemIn) {
  TCustomerForm form(nullptr);
  form.SetName("CustomerForm");
  TPanel* panel = CreateControl<TPanel>(&form, "Address", &form);
  CreateControl<TLabel>(&form, "Street", panel);
  CreateControl<TLabel>(&form, "City", panel);
  CreateControl<TLabel>(&form, "Status", &form);

  const std::unique_ptr<TComponent> read = ReadFormText(FormText(&form));
  auto* copy = dynamic_cast<TCustomerForm*>(read.get());
  ASSERT_NE(copy, nullptr);
  ASSERT_EQ(copy->GetControlCount(), 2);
  auto* address = dynamic_cast<TPanel*>(copy->GetControl(0));
  ASSERT_NE(address, nullptr);
  EXPECT_EQ(address->GetName(), "Address");
  EXPECT_EQ(copy->GetControl(1)->GetName(), "Status");
  ASSERT_EQ(address->GetControlCount(), 2);
  EXPECT_EQ(address->GetControl(0)->GetName(), "Street");
  EXPECT_EQ(address->GetControl(1)->GetName(), "City");
  // The form owns them all, whichever control shows them.
  EXPECT_EQ(address->GetControl(0)->GetOwner(), copy);
  EXPECT_EQ(copy->GetComponentCount(), 4);
}

TEST(FormFileControls, AControlInAnEntryThatHoldsNoControlsIsRefused) {
  EXPECT_THROW_MSG(ReadFormText("object CustomerData: TCustomerData\r\n"
                                "  object Street: TLabel\r\n"
                                "  end\r\n"
                                "end\r\n"),
                   EFormReadError,
                   "Line 2: Control Street cannot be placed on CustomerData, which is not a "
                   "windowed control");
  // The read made nothing that outlives it.
  EXPECT_EQ(Screen()->GetDataModuleCount(), 0);
}

// A grid on a form showing a data source of a data module: the reference "Data.Customers".
constexpr std::string_view GridFormText =
    "object CustomerForm: TCustomerForm\r\n"
    "  object Grid: TTextGrid\r\n"
    "    DataSource = Data.Customers\r\n"
    "  end\r\n"
    "end\r\n";
// The other half of the pair: the root is called Data and its component Customers, which is what
// the grid's reference spells out.
constexpr std::string_view DataModuleText =
    "object Data: TCustomerData\r\n"
    "  object Customers: TDataSource\r\n"
    "  end\r\n"
    "end\r\n";

TEST(FormFileReferences, FindAComponentOfAnotherRootReadBeforeOrAfter) {
  // Both reading orders must end in the same link. With the module first the reference can be
  // resolved during the form's own read; with the form first it stays open until the module
  // arrives.
  for (const bool moduleFirst : {true, false}) {
    SCOPED_TRACE(moduleFirst ? "data module first" : "form first");
    // Declared before the form, so it is destroyed after it, and the grid is gone before the data
    // source it refers to.
    std::unique_ptr<TComponent> data;
    if (moduleFirst) data = ReadFormText(DataModuleText);
    const std::unique_ptr<TComponent> form = ReadFormText(GridFormText);
    auto* grid = dynamic_cast<TTextGrid*>(form->FindComponent("Grid"));
    ASSERT_NE(grid, nullptr);
    if (!moduleFirst) {
      // The reference waits for the data module.
      EXPECT_EQ(grid->GetDataSource(), nullptr);
      // The csFixups state marks a root that still has an open reference; it has to disappear once
      // the module has been read.
      EXPECT_TRUE(form->GetComponentState().Contains(csFixups));
      data = ReadFormText(DataModuleText);
    }
    EXPECT_EQ(grid->GetDataSource(), data->FindComponent("Customers"));
    // The comparison above would also hold if both sides were null, so the link itself is checked
    // too.
    EXPECT_NE(grid->GetDataSource(), nullptr);
    EXPECT_FALSE(form->GetComponentState().Contains(csFixups));
  }
}

// Both the module "Data" and the form "DATA" match "data" when case is ignored. The form wins
// although the module was created first, so the search order is by kind and not by age.
TEST(FormFileReferences, NameTheOtherRootIgnoringCaseAndFormsBeforeDataModules) {
  TCustomerData module(nullptr);
  module.SetName("Data");
  TCustomerForm form(nullptr);
  form.SetName("DATA");
  TForm unnamed(nullptr);
  EXPECT_EQ(FindGlobalComponent("data"), &form);
  EXPECT_EQ(FindGlobalComponent(""), nullptr);
  EXPECT_EQ(FindGlobalComponent("Other"), nullptr);
}

}  // namespace
