// The narrowed OnInitInstance of the typed demonstration datasets: one handler seen through
// two types, so that setting either sets both, a binding by name survives both views, and the
// containers pass between the narrowed and the base type in both directions.
#include <gtest/gtest.h>

#include <vector>

#include "core/demo/wex_demo_country.h"
#include "form_text.h"
#include "rtl/db/field.h"

namespace demo_test {
namespace {

using namespace rtl;
using namespace wex;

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

}  // namespace
}  // namespace demo_test
