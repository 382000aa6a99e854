// The typed demonstration datasets' own containers: the narrowed OnInitInstance, one handler
// seen through two types, so that setting either sets both, a binding by name survives both
// views and form files, and the containers pass between the narrowed and the base type in both
// directions; and CreateFor over the family's containers.
#include <gtest/gtest.h>

#include <vector>

#include "core/demo/wex_demo_country.h"
#include "form_text.h"
#include "rtl/db/field.h"
#include "rtl/typinfo/register.h"
#include "rtl/ui/data_module.h"

namespace demo_test {

using namespace rtl;
using namespace wex;

// A module whose published method a form file binds a TWexCountryList's narrowed
// OnInitInstance to by name.
class TCountryModule : public TDataModule {
  RTL_DECLARE_CLASS(TCountryModule, TDataModule)

 public:
  using TDataModule::TDataModule;
  void CountriesNeeded(TDataSet*, TCountryList*& Instance, TClass&) { Instance = Countries; }
  TCountryList* Countries = nullptr;
};

RTL_IMPLEMENT_CLASS(TCountryModule)
RTL_PUBLISHED(TCountryModule) { P.Method("CountriesNeeded", &TCountryModule::CountriesNeeded); }

namespace {

class DemoInitInstance : public ::testing::Test {
 protected:
  DemoInitInstance() {
    auto* france = new TCountry;
    france->FName = u"France";
    france->FCapital = u"Paris";
    Countries.Add(france);
    Vector.push_back(france);
  }

  TComponent Root{nullptr};
  TCountryList Countries;
  TCountryArray Vector;  // the same country, not owned
};

TEST_F(DemoInitInstance, TheNarrowedHandlerIsTheBasesWithItsBinding) {
  TWexCountryList list(nullptr);
  TObject binder;
  list.SetOnInitInstance(TInitCountryListInstanceEvent(
      [&](TDataSet*, TCountryList*& Instance, TClass&) { Instance = &Countries; }, &binder,
      "CountriesNeeded"));

  const TInitListInstanceEvent& base = static_cast<TWexList&>(list).GetOnInitInstance();
  ASSERT_TRUE(base);
  EXPECT_EQ(base.GetData(), &binder);
  EXPECT_EQ(base.GetMethodName(), "CountriesNeeded");
  TList* instance = nullptr;
  TClass itemClass = nullptr;
  base(&list, instance, itemClass);
  EXPECT_EQ(instance, &Countries);

  EXPECT_EQ(list.GetOnInitInstance().GetMethodName(), "CountriesNeeded");
  static_cast<TWexList&>(list).SetOnInitInstance(nullptr);
  EXPECT_FALSE(list.GetOnInitInstance());
}

TEST_F(DemoInitInstance, AHandlerGivenToTheBaseIsSeenNarrowed) {
  TWexCountryArray array(nullptr);
  static_cast<TWexArray&>(array).SetOnInitInstance(
      [&](TDataSet*, PObjectArray& Instance, TClass&) { Instance = ObjectArrayOf(Vector); });
  PCountryArray instance = nullptr;
  TClass itemClass = nullptr;
  array.GetOnInitInstance()(&array, instance, itemClass);
  EXPECT_EQ(instance, &Vector);
}

// A container of another type reaches the narrowed handler as nil and is kept unless the
// handler gives another.
TEST_F(DemoInitInstance, AContainerOfAnotherTypeReachesTheNarrowedHandlerAsNil) {
  TWexCountryList list(nullptr);
  TCountryList* seen = &Countries;
  list.SetOnInitInstance([&](TDataSet*, TCountryList*& Instance, TClass&) { seen = Instance; });
  TObjectList other;
  TList* instance = &other;
  TClass itemClass = nullptr;
  static_cast<TWexList&>(list).GetOnInitInstance()(&list, instance, itemClass);
  EXPECT_EQ(seen, nullptr);
  EXPECT_EQ(instance, &other);
}

TEST_F(DemoInitInstance, ANarrowedHandlerGivesTheContainerWhenLoadingEnds) {
  auto* list = new TWexCountryList(&Root);
  list->SetName("ListCountries");
  list->SetOnInitInstance(
      [&](TDataSet*, TCountryList*& Instance, TClass&) { Instance = &Countries; });
  auto* array = new TWexCountryArray(&Root);
  array->SetName("ArrayCountries");
  array->SetOnInitInstance(
      [&](TDataSet*, PCountryArray& Instance, TClass&) { Instance = &Vector; });
  wextest::ReadForm(
      "object Root: TComponent\n"
      "  object ListCountries: TWexCountryList\n  end\n"
      "  object ArrayCountries: TWexCountryArray\n  end\n"
      "end\n",
      Root);
  for (TDataSet* dataSet : {static_cast<TDataSet*>(list), static_cast<TDataSet*>(array)}) {
    SCOPED_TRACE(dataSet->GetName());
    dataSet->Open();
    EXPECT_EQ(dataSet->GetRecordCount(), 1);
    EXPECT_EQ(dataSet->FieldByName("Capital")->GetAsString(), "Paris");
  }
}

// CreateFor makes a dataset of the family's own class over the family's container.
TEST_F(DemoInitInstance, CreateForTakesTheFamilysContainer) {
  TWexCountryList* list = TWexCountryList::CreateFor(&Root, &Countries);
  TWexCountryArray* array = TWexCountryArray::CreateFor(&Root, &Vector);
  EXPECT_EQ(list->GetOwner(), &Root);
  EXPECT_EQ(list->GetDataInstance(), &Countries);
  for (TDataSet* dataSet : {static_cast<TDataSet*>(list), static_cast<TDataSet*>(array)}) {
    SCOPED_TRACE(dataSet->ClassName());
    dataSet->Open();
    EXPECT_EQ(dataSet->FieldByName("Name")->GetAsString(), "France");
  }
  TWexCountryTable* table = TWexCountryTable::CreateFor(&Root);
  table->Open();
  EXPECT_EQ(table->FieldByName("Capital")->GetDataType(), ftWideString);
}

// The dataset and its built-in provider's options go to a form file and come back; the
// narrowed handler is bound by name and written once, in the writer's line ends.
TEST_F(DemoInitInstance, AFormFileKeepsTheProviderOptionsAndTheHandlerBoundByName) {
  const String form =
      "object Module: TCountryModule\r\n"
      "  object Countries: TWexCountryList\r\n"
      "    DataProvider.AddIndexField = True\r\n"
      "    OnInitInstance = CountriesNeeded\r\n"
      "  end\r\n"
      "end\r\n";
  TCountryModule module(nullptr);
  module.Countries = &Countries;
  wextest::ReadForm(form, module);
  auto* list = dynamic_cast<TWexCountryList*>(module.FindComponent("Countries"));
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(list->GetDataProvider()->GetAddIndexField());
  EXPECT_EQ(list->GetOnInitInstance().GetMethodName(), "CountriesNeeded");
  EXPECT_EQ(list->GetDataInstance(), &Countries);
  EXPECT_EQ(wextest::WriteForm(module), form);
}

}  // namespace
}  // namespace demo_test
