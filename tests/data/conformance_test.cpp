// TWexData runs the dataset conformance suite, with its rows in the test storage behind its
// data events.
#include <map>
#include <memory>

#include "core/data/wex_custom_data.h"
#include "data_storage.h"
#include "testing/dataset_conformance.h"
#include "testing/refusing_dataset.h"

namespace wextest {
namespace {

using namespace rtl;

using TRefusingWexData = TRefusingDataSet<wex::TWexData>;

// Bookmarks of a TWexData are row positions, so they are not stable across deletes.
class TWexDataMaker : public TDataSetMaker {
 public:
  TDataSetAbilities Abilities() const override {
    return {caEdit,       caInsert,       caDelete,      caRefuseEdit,
            caRefusePost, caRefuseDelete, caManyColumns, caTypedValues};
  }

  TDataSet* Make(TComponent* Owner, const TTable& Table) override {
    auto* dataSet = new TRefusingWexData(Owner);
    auto storage = std::make_unique<TDataStorage>(Table);
    storage->Attach(*dataSet);
    FStorages[dataSet] = std::move(storage);
    return dataSet;
  }

  std::vector<TRow> StoredRows(TDataSet* DataSet) override { return FStorages.at(DataSet)->Rows(); }

  void RefuseNext(TDataSet* DataSet, TStorageChange Change, const String& Message) override {
    static_cast<TRefusingWexData*>(DataSet)->RefuseNext(Change, Message);
  }

 private:
  // The suite's owner frees the datasets before the maker goes.
  std::map<TDataSet*, std::unique_ptr<TDataStorage>> FStorages;
};

WEX_INSTANTIATE_DATASET_CONFORMANCE(TWexData, [] { return std::make_unique<TWexDataMaker>(); });

}  // namespace
}  // namespace wextest
