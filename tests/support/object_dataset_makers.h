// The makers of the object-backed datasets' conformance runs, over rows of TConformanceRow in
// each class's own kind of container: a list (TTypedListMaker), the table's own list
// (TTableMaker), an application's vector (TArrayMaker). Each is a template over the dataset
// class, so that a descendant (a typed demonstration dataset) runs the suite the same way. The
// field definitions are the table's columns, given after the instance; the cells are the rows'
// properties of the same names.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "conformance_row.h"
#include "core/list/wex_typed_data_set.h"
#include "rtl/db/field_defs.h"
#include "testing/dataset_conformance.h"
#include "testing/refusing_dataset.h"

namespace wextest {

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

  rtl::TDataSet* Make(rtl::TComponent* Owner, const TTable& Table) override {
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

  std::vector<TRow> StoredRows(rtl::TDataSet* DataSet) override {
    std::vector<TRow> rows;
    for (const TConformanceRow* row : Objects(*static_cast<TRefusing*>(DataSet))) {
      rows.push_back(row->Values(FColumns.at(DataSet)));
    }
    return rows;
  }

  void RefuseNext(rtl::TDataSet* DataSet, TStorageChange Change,
                  const rtl::String& Message) override {
    static_cast<TRefusing*>(DataSet)->RefuseNext(Change, Message);
  }

 protected:
  // Gives the new dataset its provider options and its (empty) container.
  virtual void Attach(D& DataSet) = 0;
  virtual void Add(D& DataSet, std::unique_ptr<TConformanceRow> Row) = 0;
  virtual std::vector<const TConformanceRow*> Objects(D& DataSet) = 0;

 private:
  std::map<rtl::TDataSet*, std::vector<TColumn>> FColumns;
};

inline std::vector<const TConformanceRow*> ListObjects(const rtl::TList& List) {
  std::vector<const TConformanceRow*> objects;
  for (rtl::Integer i = 0; i < List.GetCount(); ++i) {
    objects.push_back(static_cast<const TConformanceRow*>(static_cast<rtl::TObject*>(List.Get(i))));
  }
  return objects;
}

// A list maker keeps one list per dataset, which owns its rows; the suite's owner frees the
// datasets before the maker goes.
template <class D>
class TListMaker : public TObjectDataSetMaker<D> {
 protected:
  void Attach(D& DataSet) override {
    auto& list = FLists.emplace_back(std::make_unique<rtl::TObjectList>(true));
    DataSet.GetDataProvider()->SetItemClass(TConformanceRow::StaticClass());
    SetInstance(DataSet, list.get());
  }
  void Add(D& DataSet, std::unique_ptr<TConformanceRow> Row) override {
    static_cast<rtl::TObjectList*>(Instance(DataSet))->Add(Row.release());
  }
  std::vector<const TConformanceRow*> Objects(D& DataSet) override {
    return ListObjects(*static_cast<rtl::TList*>(Instance(DataSet)));
  }

  virtual void SetInstance(D& DataSet, rtl::TObjectList* List) = 0;
  virtual rtl::TObject* Instance(D& DataSet) = 0;

 private:
  std::vector<std::unique_ptr<rtl::TObjectList>> FLists;
};

// A TWexList or a descendant.
template <class D = wex::TWexList>
class TTypedListMaker : public TListMaker<D> {
 protected:
  void SetInstance(D& DataSet, rtl::TObjectList* List) override { DataSet.SetDataInstance(List); }
  rtl::TObject* Instance(D& DataSet) override { return DataSet.GetDataInstance(); }
};

// A TWexTable or a descendant.
template <class D = wex::TWexTable>
class TTableMaker : public TObjectDataSetMaker<D> {
 protected:
  void Attach(D& DataSet) override {
    DataSet.GetDataProvider()->SetItemClass(TConformanceRow::StaticClass());
  }
  void Add(D& DataSet, std::unique_ptr<TConformanceRow> Row) override {
    DataSet.GetDataInstance()->Add(Row.release());
  }
  std::vector<const TConformanceRow*> Objects(D& DataSet) override {
    return ListObjects(*DataSet.GetDataInstance());
  }
};

// A TWexArray or a descendant over a vector of the maker's, whose provider owns the rows; the
// rows still in a vector when the maker goes are freed with it.
template <class D = wex::TWexArray>
class TArrayMaker : public TObjectDataSetMaker<D> {
 public:
  ~TArrayMaker() override {
    for (const auto& rows : FArrays) {
      for (TConformanceRow* row : *rows) delete row;
    }
  }

 protected:
  void Attach(D& DataSet) override {
    auto& rows = FArrays.emplace_back(std::make_unique<std::vector<TConformanceRow*>>());
    DataSet.GetDataProvider()->SetItemClass(TConformanceRow::StaticClass());
    DataSet.GetDataProvider()->SetOwnsObjects(true);
    DataSet.SetDataInstance(rows.get());
  }
  void Add(D& DataSet, std::unique_ptr<TConformanceRow> Row) override {
    wex::TObjectArray* array = DataSet.GetDataInstance();
    array->Insert(array->GetCount(), Row.get());
    Row.release();
  }
  std::vector<const TConformanceRow*> Objects(D& DataSet) override {
    std::vector<const TConformanceRow*> objects;
    const wex::TObjectArray* array = DataSet.GetDataInstance();
    for (rtl::Integer i = 0; i < array->GetCount(); ++i) {
      objects.push_back(static_cast<const TConformanceRow*>(array->GetItem(i)));
    }
    return objects;
  }

 private:
  std::vector<std::unique_ptr<std::vector<TConformanceRow*>>> FArrays;
};

}  // namespace wextest
