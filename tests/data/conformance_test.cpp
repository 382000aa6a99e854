// TWexData runs the dataset conformance suite, with its rows in the test storage behind its
// data events.
#include <map>
#include <memory>
#include <optional>

#include "core/data/wex_custom_data.h"
#include "data_storage.h"
#include "dataset_conformance.h"

namespace wextest {
namespace {

using namespace rtl;

// A TWexData whose next edit, post or delete can be refused, as a storage that locks a row
// would refuse it.
class TRefusingWexData : public wex::TWexData {
  RTL_DECLARE_CLASS(TRefusingWexData, wex::TWexData)

 public:
  using wex::TWexData::TWexData;
  ~TRefusingWexData() override {
    Destroying();
    Close();
  }

  void RefuseNext(TStorageChange Change, const String& Message) {
    FRefusal = Change;
    FMessage = Message;
  }

 protected:
  void InternalEdit() override {
    Check(scEdit);
    Inherited::InternalEdit();
  }
  void InternalPost() override {
    Check(scPost);
    Inherited::InternalPost();
  }
  void InternalDelete() override {
    Check(scDelete);
    Inherited::InternalDelete();
  }

 private:
  void Check(TStorageChange Change) {
    if (FRefusal != Change) return;
    FRefusal.reset();
    throw EDatabaseError(FMessage);
  }

  std::optional<TStorageChange> FRefusal;
  String FMessage;
};
RTL_IMPLEMENT_CLASS(TRefusingWexData)

// Bookmarks of a TWexData are row positions, so they are not stable across deletes.
class TWexDataMaker : public TDataSetMaker {
 public:
  TDataSetAbilities Abilities() const override {
    return {caEditing, caRefuseEdit, caRefusePost, caRefuseDelete};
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
