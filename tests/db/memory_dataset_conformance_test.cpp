// The test dataset runs the dataset conformance suite.
#include <gtest/gtest.h>

#include "dataset_conformance.h"
#include "refusing_dataset.h"
#include "rtl/db/field_defs.h"
#include "tests/support/memory_dataset.h"

namespace wextest {
namespace {

using namespace rtl;

using TRefusingMemoryDataSet = TRefusingDataSet<TMemoryDataSet>;

// Adapts the memory dataset to the suite, which builds, inspects and disturbs datasets through
// these overrides.
class TMemoryDataSetMaker : public TDataSetMaker {
 public:
  TDataSetAbilities Abilities() const override {
    return {caEditing,      caStableBookmarks, caRefuseEdit, caRefusePost,
            caRefuseDelete, caManyColumns,     caTypedValues};
  }

  // Returns the dataset unopened, with one definition per column in table order, and passes Owner
  // to it as its owner.
  TDataSet* Make(TComponent* Owner, const TTable& Table) override {
    auto* dataSet = new TRefusingMemoryDataSet(Owner);
    for (const TColumn& column : Table.Columns) {
      dataSet->GetFieldDefs()->Add(column.Name, column.DataType, column.Size, column.Required);
    }
    dataSet->SetRows(Table.Rows);
    dataSet->SetReadOnly(Table.ReadOnly);
    return dataSet;
  }

  std::vector<TRow> StoredRows(TDataSet* DataSet) override {
    // The cast is unchecked, so DataSet must be one that Make created; the same holds for
    // RefuseNext.
    return static_cast<TMemoryDataSet*>(DataSet)->GetRows();
  }

  void RefuseNext(TDataSet* DataSet, TStorageChange Change, const String& Message) override {
    static_cast<TRefusingMemoryDataSet*>(DataSet)->RefuseNext(Change, Message);
  }
};

// The refusing dataset is a class of its own, named by its template and its argument, and its
// metaclass makes one.
TEST(RefusingDataSet, ItsMetaClassNamesTheTemplateAndItsArgument) {
  // The argument appears without its namespace.
  EXPECT_EQ(TRefusingMemoryDataSet::StaticClass()->ClassName(), "TRefusingDataSet<TMemoryDataSet>");
  EXPECT_EQ(TRefusingMemoryDataSet::StaticClass()->ClassParent(), TMemoryDataSet::StaticClass());
  TComponent owner(nullptr);
  // Creation goes through the metaclass with only an owner, which also frees the component at the
  // end of the test.
  TComponent* made = TRefusingMemoryDataSet::StaticClass()->Create(&owner);
  EXPECT_EQ(made->ClassName(), "TRefusingDataSet<TMemoryDataSet>");
  // The class name alone would not prove the C++ type, so the cast checks it.
  EXPECT_NE(dynamic_cast<TRefusingMemoryDataSet*>(made), nullptr);
}

// The suite receives a factory, and each call of it yields a new maker that the caller owns.
WEX_INSTANTIATE_DATASET_CONFORMANCE(TMemoryDataSet,
                                    [] { return std::make_unique<TMemoryDataSetMaker>(); });

}  // namespace
}  // namespace wextest
