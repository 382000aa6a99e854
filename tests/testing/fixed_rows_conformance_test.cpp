// A dataset class that cannot grow or shrink, as one over an array cannot, joins the conformance
// suite without caInsert and caDelete. Its storage raises on a new row or a deletion, so any case
// that inserts or deletes without declaring the ability it needs fails here.
#include "rtl/db/db_error.h"
#include "testing/memory_dataset_maker.h"
#include "testing/refusing_dataset.h"

namespace {

using namespace rtl;
using wextest::TDataSetAbilities;

// A memory dataset whose rows take new values but whose number of rows is fixed.
class TFixedRowsDataSet : public wextest::TRefusingDataSet<wextest::TMemoryDataSet> {
 public:
  using TRefusingDataSet::TRefusingDataSet;

 protected:
  void InternalPost() override {
    if (GetState() == dsInsert) throw EDatabaseError("The rows are fixed: no new row");
    TRefusingDataSet::InternalPost();
  }
  void InternalDelete() override { throw EDatabaseError("The rows are fixed: no deletion"); }
};

class TFixedRowsMaker : public wextest::TMemoryDataSetMaker {
 public:
  TDataSetAbilities Abilities() const override {
    return TMemoryDataSetMaker::Abilities() -
           TDataSetAbilities{wextest::caInsert, wextest::caDelete};
  }
  TDataSet* Make(TComponent* Owner, const wextest::TTable& Table) override {
    auto* dataSet = new TFixedRowsDataSet(Owner);
    Fill(*dataSet, Table);
    return dataSet;
  }
};

}  // namespace

WEX_INSTANTIATE_DATASET_CONFORMANCE(TFixedRowsDataSet, wextest::New<TFixedRowsMaker>);
