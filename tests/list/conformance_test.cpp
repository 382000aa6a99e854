// The object-backed datasets run the dataset conformance suite, their rows being objects of
// TConformanceRow in each class's own kind of container. The field definitions are the table's
// columns, given after the instance; the cells are the rows' properties of the same names.
// Bookmarks are row positions, as in every TWexCustomData. TWexObject, whose one row is its
// object and which inserts and deletes none, cannot hold the suite's tables of several rows; its
// own tests are in typed_data_set_test.cpp.
#include <memory>
#include <vector>

#include "conformance_row.h"
#include "object_dataset_makers.h"

namespace wextest {
namespace {

using namespace rtl;
using namespace wex;

// A TWexDataSet with a list provider of its own.
class TWexDataSetMaker : public TListMaker<TWexDataSet> {
 protected:
  void Attach(TWexDataSet& DataSet) override {
    DataSet.SetDataProvider(new TWexListProvider(&DataSet));
    TListMaker::Attach(DataSet);
  }
  void SetInstance(TWexDataSet& DataSet, TObjectList* List) override {
    DataSet.SetDataInstance(TDataInstance(List));
  }
  TObject* Instance(TWexDataSet& DataSet) override { return DataSet.GetDataInstance().GetObject(); }
};

class TWexCollectionMaker : public TObjectDataSetMaker<TWexCollection> {
 protected:
  void Attach(TWexCollection& DataSet) override {
    auto& collection =
        FCollections.emplace_back(std::make_unique<TCollectionOf<TConformanceRow>>());
    DataSet.SetDataInstance(collection.get());
  }
  void Add(TWexCollection& DataSet, std::unique_ptr<TConformanceRow> Row) override {
    Row.release()->SetCollection(DataSet.GetDataInstance());
  }
  std::vector<const TConformanceRow*> Objects(TWexCollection& DataSet) override {
    std::vector<const TConformanceRow*> objects;
    const TCollection* collection = DataSet.GetDataInstance();
    for (Integer i = 0; i < collection->GetCount(); ++i) {
      objects.push_back(static_cast<const TConformanceRow*>(collection->GetItem(i)));
    }
    return objects;
  }

 private:
  std::vector<std::unique_ptr<TCollectionOf<TConformanceRow>>> FCollections;
};

WEX_INSTANTIATE_DATASET_CONFORMANCE(TWexDataSet,
                                    [] { return std::make_unique<TWexDataSetMaker>(); });
WEX_INSTANTIATE_DATASET_CONFORMANCE(TWexList, [] { return std::make_unique<TTypedListMaker<>>(); });
WEX_INSTANTIATE_DATASET_CONFORMANCE(TWexTable, [] { return std::make_unique<TTableMaker<>>(); });
WEX_INSTANTIATE_DATASET_CONFORMANCE(TWexArray, [] { return std::make_unique<TArrayMaker<>>(); });
WEX_INSTANTIATE_DATASET_CONFORMANCE(TWexCollection,
                                    [] { return std::make_unique<TWexCollectionMaker>(); });

}  // namespace
}  // namespace wextest
