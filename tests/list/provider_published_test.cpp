// What each provider over lines, fields and the user interface publishes, in form-file order.
#include <gtest/gtest.h>

#include <vector>

#include "core/list/wex_component_providers.h"
#include "core/list/wex_field_providers.h"
#include "core/list/wex_string_list_provider.h"
#include "core/list/wex_wide_string_list_provider.h"
#include "rtl/typinfo/typinfo.h"

namespace list_test {
namespace {

using namespace rtl;
using namespace wex;

// Collects the names in the order of GetPropList, inherited ones included: Name and Tag are in the
// result too.
std::vector<String> Published(TClass AClass) {
  std::vector<String> names;
  for (PPropInfo prop : GetPropList(AClass)) names.push_back(prop->Name());
  return names;
}

// Names is taken by value, so the caller's list stays unchanged and can be the start of several
// longer ones, as base and lines are below.
std::vector<String> Joined(std::vector<String> Names, const std::vector<String>& More) {
  Names.insert(Names.end(), More.begin(), More.end());
  return Names;
}

TEST(ProviderPublished, EachProviderPublishesItsOptionsInOrder) {
  const std::vector<String> base{"Name", "Tag", "MinDataClass", "MinItemClass", "ExactMatch"};
  const std::vector<String> lines =
      Joined(base, {"OwnsObjects", "AddClassField", "AddIndexField", "AddRecNoField",
                    "ClassFieldName", "ClassFieldSize", "IndexFieldName", "RecNoFieldName",
                    "StringFieldSize", "ItemFieldName", "ItemFieldSize"});
  const std::vector<String> values = Joined(lines, {"ValueFieldName", "ValueFieldSize"});
  // Providers over field lists add the pivot options after all the line options, while the lists
  // in objects have them mixed in with the others. The order matters to the comparison, so the two
  // cannot share a list.
  const std::vector<String> pivotLines =
      Joined(lines, {"PivotTable", "NamesFieldName", "NamesFieldSize", "ValuesFieldName"});
  // OwnsObjects is left out on purpose: a provider that published it would fail the comparison.
  const std::vector<String> objects =
      Joined(base, {"PivotTable", "AddClassField", "AddIndexField", "AddRecNoField",
                    "ClassFieldName", "ClassFieldSize", "IndexFieldName", "NamesFieldName",
                    "NamesFieldSize", "RecNoFieldName", "StringFieldSize", "ValuesFieldName"});
  // Names is a reference to one of the vectors above, which live until the test ends, so nothing
  // is copied.
  const struct {
    TClass Provider;
    const std::vector<String>& Names;
  } cases[] = {
      {TWexStringListProvider::StaticClass(), lines},
      {TWexWideStringListProvider::StaticClass(), lines},
      {TWexValuesListProvider::StaticClass(), values},
      {TWexWideValuesListProvider::StaticClass(), values},
      {TWexFieldListProvider::StaticClass(), pivotLines},
      {TWexFieldDefListProvider::StaticClass(), pivotLines},
      {TWexFieldsProvider::StaticClass(), objects},
      {TWexFieldDefsProvider::StaticClass(), objects},
      {TWexComponentsProvider::StaticClass(), objects},
      {TWexControlsProvider::StaticClass(), objects},
      {TWexScreenFormsProvider::StaticClass(), objects},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Provider->ClassName());
    // Whole vectors are compared, so a missing, an additional or a moved property fails.
    EXPECT_EQ(Published(c.Provider), c.Names);
  }
}

}  // namespace
}  // namespace list_test
