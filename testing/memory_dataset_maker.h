// The conformance maker of TMemoryDataSet, and the smallest complete example of a maker: it builds
// memory datasets of the suite's tables, reads their rows back, and can refuse changes through
// TRefusingDataSet. A descendant of the memory dataset (a TRefusingDataSet<TMemoryDataSet>
// descendant, to keep the refusals) joins with a maker that overrides Make and Abilities.
//
//   WEX_INSTANTIATE_DATASET_CONFORMANCE(TMemoryDataSet, wextest::New<TMemoryDataSetMaker>);
#pragma once

#include <vector>

#include "testing/dataset_conformance.h"
#include "testing/memory_dataset.h"

namespace wextest {

class TMemoryDataSetMaker : public TDataSetMaker {
 public:
  TDataSetAbilities Abilities() const override;
  rtl::TDataSet* Make(rtl::TComponent* Owner, const TTable& Table) override;
  std::vector<TRow> StoredRows(rtl::TDataSet* DataSet) override;
  void RefuseNext(rtl::TDataSet* DataSet, TStorageChange Change,
                  const rtl::String& Message) override;

 protected:
  // Gives a new dataset of the maker's class Table's columns, rows and read-only switch.
  static void Fill(TMemoryDataSet& DataSet, const TTable& Table);
};

}  // namespace wextest
