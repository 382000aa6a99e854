// TProviderData: a TWexData whose data events go to a provider, the smallest dataset a provider
// can serve, so that the provider's answers are tested as a dataset sees them. It counts the
// shape changes the provider reports and, like every object-backed dataset, closes and clears
// its definitions on each.
#pragma once

#include <memory>
#include <vector>

#include "core/data/wex_custom_data.h"
#include "core/list/wex_custom_data_provider.h"

namespace list_test {

using namespace rtl;
using namespace wex;

class TProviderData : public TWexData, public IWexProviderClient {
 public:
  explicit TProviderData(TWexCustomDataProvider* Provider);
  ~TProviderData() override;

  // Opens with the provider's field definitions.
  void OpenFromProvider();
  TWexCustomDataProvider* Provider() const { return FProvider; }

  void FieldDefsChanged() override;
  Integer ShapeChanges = 0;

 private:
  void ProviderAttached(TWexCustomDataProvider* Provider) override { FProvider = Provider; }

  TWexCustomDataProvider* FProvider = nullptr;
};

// A dataset over Instance through Provider, opened.
std::unique_ptr<TProviderData> OpenOver(TWexCustomDataProvider& Provider, TObject* Instance);
// The texts of the field Name on every row, from the first; leaves DataSet at its end.
std::vector<String> Column(TDataSet& DataSet, const char* Name);

}  // namespace list_test
