// The object-backed datasets run the dataset conformance suite, their rows being objects of
// TConformanceRow in each class's own kind of container. The field definitions are the table's
// columns, given after the instance; the cells are the rows' properties of the same names.
// Bookmarks are row positions, as in every TWexCustomData. TWexObject, whose one row is its
// object and which inserts and deletes none, cannot hold the suite's tables of several rows; its
// own tests are in typed_data_set_test.cpp.
#include <map>
#include <memory>
#include <vector>

#include "conformance_row.h"
#include "core/list/wex_typed_data_set.h"
#include "rtl/db/field_defs.h"
#include "testing/dataset_conformance.h"
#include "testing/refusing_dataset.h"

namespace wextest {
namespace {

using namespace rtl;
using namespace wex;

// What the makers share: the definitions from the columns, the rows put into the container,
// the stored rows read back from the container's objects, and the refusals.
template <class D>
class TObjectDataSetMaker : public TDataSetMaker {
 public:
  using TRefusing = TRefusingDataSet<D>;

  TDataSetAbilities Abilities() const override {
    return {caEdit,       caInsert,       caDelete,      caRefuseEdit,
            caRefusePost, caRefuseDelete, caManyColumns, caTypedValues};
  }

  TDataSet* Make(TComponent* Owner, const TTable& Table) override {
    auto* dataSet = new TRefusing(Owner);
    Attach(*dataSet);
    for (const TRow& values : Table.Rows) {
      auto row = std::make_unique<TConformanceRow>();
      row->SetValues(Table.Columns, values);
      Add(*dataSet, std::move(row));
    }
    // After the instance, whose assignment clears the definitions.
    for (const TColumn& column : Table.Columns) {
      dataSet->GetFieldDefs()->Add(column.Name, column.DataType, column.Size, column.Required);
    }
    dataSet->SetReadOnly(Table.ReadOnly);
    FColumns[dataSet] = Table.Columns;
    return dataSet;
  }

  std::vector<TRow> StoredRows(TDataSet* DataSet) override {
    std::vector<TRow> rows;
    for (const TConformanceRow* row : Objects(*static_cast<TRefusing*>(DataSet))) {
      rows.push_back(row->Values(FColumns.at(DataSet)));
    }
    return rows;
  }

  void RefuseNext(TDataSet* DataSet, TStorageChange Change, const String& Message) override {
    static_cast<TRefusing*>(DataSet)->RefuseNext(Change, Message);
  }

 protected:
  // Gives the new dataset its provider options and its (empty) container.
  virtual void Attach(D& DataSet) = 0;
  virtual void Add(D& DataSet, std::unique_ptr<TConformanceRow> Row) = 0;
  virtual std::vector<const TConformanceRow*> Objects(D& DataSet) = 0;

 private:
  std::map<TDataSet*, std::vector<TColumn>> FColumns;
};

std::vector<const TConformanceRow*> ListObjects(const TList& List) {
  std::vector<const TConformanceRow*> objects;
  for (Integer i = 0; i < List.GetCount(); ++i) {
    objects.push_back(static_cast<const TConformanceRow*>(static_cast<TObject*>(List.Get(i))));
  }
  return objects;
}

// A list maker keeps one list per dataset, which owns its rows; the suite's owner frees the
// datasets before the maker goes.
template <class D>
class TListMaker : public TObjectDataSetMaker<D> {
 protected:
  void Attach(D& DataSet) override {
    auto& list = FLists.emplace_back(std::make_unique<TObjectList>(true));
    DataSet.GetDataProvider()->SetItemClass(TConformanceRow::StaticClass());
    SetInstance(DataSet, list.get());
  }
  void Add(D& DataSet, std::unique_ptr<TConformanceRow> Row) override {
    static_cast<TObjectList*>(Instance(DataSet))->Add(Row.release());
  }
  std::vector<const TConformanceRow*> Objects(D& DataSet) override {
    return ListObjects(*static_cast<TList*>(Instance(DataSet)));
  }

  virtual void SetInstance(D& DataSet, TObjectList* List) = 0;
  virtual TObject* Instance(D& DataSet) = 0;

 private:
  std::vector<std::unique_ptr<TObjectList>> FLists;
};

class TWexListMaker : public TListMaker<TWexList> {
 protected:
  void SetInstance(TWexList& DataSet, TObjectList* List) override { DataSet.SetDataInstance(List); }
  TObject* Instance(TWexList& DataSet) override { return DataSet.GetDataInstance(); }
};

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

class TWexTableMaker : public TObjectDataSetMaker<TWexTable> {
 protected:
  void Attach(TWexTable& DataSet) override {
    DataSet.GetDataProvider()->SetItemClass(TConformanceRow::StaticClass());
  }
  void Add(TWexTable& DataSet, std::unique_ptr<TConformanceRow> Row) override {
    DataSet.GetDataInstance()->Add(Row.release());
  }
  std::vector<const TConformanceRow*> Objects(TWexTable& DataSet) override {
    return ListObjects(*DataSet.GetDataInstance());
  }
};

// An array dataset over a vector of the maker's, whose provider owns the rows; the rows still
// in a vector when the maker goes are freed with it.
class TWexArrayMaker : public TObjectDataSetMaker<TWexArray> {
 public:
  ~TWexArrayMaker() override {
    for (const auto& rows : FArrays) {
      for (TConformanceRow* row : *rows) delete row;
    }
  }

 protected:
  void Attach(TWexArray& DataSet) override {
    auto& rows = FArrays.emplace_back(std::make_unique<std::vector<TConformanceRow*>>());
    DataSet.GetDataProvider()->SetItemClass(TConformanceRow::StaticClass());
    DataSet.GetDataProvider()->SetOwnsObjects(true);
    DataSet.SetDataInstance(rows.get());
  }
  void Add(TWexArray& DataSet, std::unique_ptr<TConformanceRow> Row) override {
    TObjectArray* array = DataSet.GetDataInstance();
    array->Insert(array->GetCount(), Row.get());
    Row.release();
  }
  std::vector<const TConformanceRow*> Objects(TWexArray& DataSet) override {
    std::vector<const TConformanceRow*> objects;
    const TObjectArray* array = DataSet.GetDataInstance();
    for (Integer i = 0; i < array->GetCount(); ++i) {
      objects.push_back(static_cast<const TConformanceRow*>(array->GetItem(i)));
    }
    return objects;
  }

 private:
  std::vector<std::unique_ptr<std::vector<TConformanceRow*>>> FArrays;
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
WEX_INSTANTIATE_DATASET_CONFORMANCE(TWexList, [] { return std::make_unique<TWexListMaker>(); });
WEX_INSTANTIATE_DATASET_CONFORMANCE(TWexTable, [] { return std::make_unique<TWexTableMaker>(); });
WEX_INSTANTIATE_DATASET_CONFORMANCE(TWexArray, [] { return std::make_unique<TWexArrayMaker>(); });
WEX_INSTANTIATE_DATASET_CONFORMANCE(TWexCollection,
                                    [] { return std::make_unique<TWexCollectionMaker>(); });

}  // namespace
}  // namespace wextest
