// The test dataset runs the dataset conformance suite.
#include <optional>

#include "dataset_conformance.h"
#include "rtl/db/field_defs.h"
#include "tests/support/memory_dataset.h"

namespace wextest {
namespace {

using namespace rtl;

// A memory dataset whose storage can be told to refuse its next edit, post or
// delete.
class TRefusingMemoryDataSet : public TMemoryDataSet {
  RTL_DECLARE_CLASS(TRefusingMemoryDataSet, TMemoryDataSet)

public:
  using TMemoryDataSet::TMemoryDataSet;
  ~TRefusingMemoryDataSet() override {
    Destroying();
    Close();
  }

  void RefuseNext(TStorageChange Change, const String &Message) {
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
    if (FRefusal != Change)
      return;
    FRefusal.reset();
    throw EDatabaseError(FMessage);
  }

  std::optional<TStorageChange> FRefusal;
  String FMessage;
};
RTL_IMPLEMENT_CLASS(TRefusingMemoryDataSet)

class TMemoryDataSetMaker : public TDataSetMaker {
public:
  TDataSetAbilities Abilities() const override {
    return {caEditing, caStableBookmarks, caRefuseEdit, caRefusePost,
            caRefuseDelete};
  }

  TDataSet *Make(TComponent *Owner, const TTable &Table) override {
    auto *dataSet = new TRefusingMemoryDataSet(Owner);
    for (const TColumn &column : Table.Columns) {
      dataSet->GetFieldDefs()->Add(column.Name, column.DataType, column.Size,
                                   column.Required);
    }
    dataSet->SetRows(Table.Rows);
    dataSet->SetReadOnly(Table.ReadOnly);
    return dataSet;
  }

  std::vector<TRow> StoredRows(TDataSet *DataSet) override {
    return static_cast<TMemoryDataSet *>(DataSet)->GetRows();
  }

  void RefuseNext(TDataSet *DataSet, TStorageChange Change,
                  const String &Message) override {
    static_cast<TRefusingMemoryDataSet *>(DataSet)->RefuseNext(Change, Message);
  }
};

WEX_INSTANTIATE_DATASET_CONFORMANCE(TMemoryDataSet, [] {
  return std::make_unique<TMemoryDataSetMaker>();
});

} // namespace
} // namespace wextest
