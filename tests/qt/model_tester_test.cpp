// Qt's own model tester, in its fatal mode, watching TDataSetModel while a script edits,
// inserts, deletes, sorts and filters its dataset and moves the dataset's master: over a
// TWexData and over a TWexList of published objects. Every notification the model sends is
// checked against what it then shows.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <functional>

#include "core/list/wex_typed_data_set.h"
#include "qt/data_set_model.h"
#include "qt_fixture.h"
#include "rtl/classes/list.h"
#include "rtl/db/fields.h"
#include "rtl/typinfo/register.h"

namespace qttest {

using namespace rtl;

class TCity : public TPersistent {
  RTL_DECLARE_CLASS(TCity, TPersistent)

 public:
  TCity() = default;
  TCity(const String& Name, Integer People) : FName(Name), FPeople(People) {}

  String FName;
  Integer FPeople = 0;
};

RTL_IMPLEMENT_CLASS(TCity)
RTL_PUBLISHED(TCity) {
  P.Property("Name", &TCity::FName, &TCity::FName);
  P.Property("People", &TCity::FPeople, &TCity::FPeople);
}

namespace {

using wexqt::TDataSetModel;

// The steps every dataset goes through; Name and Number are its text and integer fields.
void RunWorkload(TDataSet& DataSet, TDataSetModel& Model, const char* Name, const char* Number) {
  QAbstractItemModelTester tester(&Model, QAbstractItemModelTester::FailureReportingMode::Fatal);
  auto rowsShown = [&] {
    while (Model.canFetchMore(QModelIndex())) Model.fetchMore(QModelIndex());
    for (int row = 0; row < Model.rowCount(); ++row) {
      for (int column = 0; column < Model.columnCount(); ++column) {
        Model.data(Model.index(row, column));
      }
    }
    return Model.rowCount();
  };
  const int rows = rowsShown();
  ASSERT_GT(rows, 3);

  // Edits through the model and through the dataset.
  ASSERT_TRUE(Model.setData(Model.index(1, 0), QString("Edited")));
  DataSet.SetRecNo(3);
  DataSet.Edit();
  DataSet.FieldByName(Name)->SetAsString("Also edited");
  rowsShown();
  DataSet.Post();
  EXPECT_EQ(rowsShown(), rows);

  // Inserts: cancelled, posted, appended, and through the model.
  DataSet.SetRecNo(2);
  DataSet.Insert();
  EXPECT_EQ(rowsShown(), rows + 1);
  DataSet.Cancel();
  EXPECT_EQ(rowsShown(), rows);
  DataSet.Insert();
  DataSet.FieldByName(Name)->SetAsString("Inserted");
  DataSet.FieldByName(Number)->SetAsInteger(5);
  DataSet.Post();
  DataSet.Append();
  DataSet.FieldByName(Name)->SetAsString("Appended");
  DataSet.Post();
  ASSERT_TRUE(Model.insertRows(0, 2));
  EXPECT_EQ(rowsShown(), rows + 4);

  // Deletes.
  DataSet.SetRecNo(1);
  DataSet.Delete();
  DataSet.Last();
  DataSet.Delete();
  ASSERT_TRUE(Model.removeRows(1, 2));
  EXPECT_EQ(rowsShown(), rows);

  // Sorting both ways, and back to the stored order.
  Model.sort(1, Qt::DescendingOrder);
  rowsShown();
  Model.sort(0, Qt::AscendingOrder);
  rowsShown();
  ASSERT_TRUE(Model.setData(Model.index(0, 1), 999));  // the edited row moves to its place
  rowsShown();
  Model.sort(1, Qt::AscendingOrder);
  SetStrProp(&DataSet, "IndexFieldNames", "");  // unsorted by the application: a reset
  EXPECT_EQ(rowsShown(), rows);

  // A filter on and off, an edit under it, and a refused edit.
  const String number = Number;
  DataSet.SetOnFilterRecord([number](TDataSet* Filtered, bool& Accept) {
    Accept = Filtered->FieldByName(number)->GetAsInteger() % 2 == 0;
  });
  DataSet.SetFiltered(true);
  const int even = rowsShown();
  EXPECT_LT(even, rows);
  if (even > 0) {
    ASSERT_TRUE(Model.setData(Model.index(0, 1), 7));  // it leaves the filter when posted
  }
  rowsShown();
  DataSet.SetFiltered(false);
  EXPECT_EQ(rowsShown(), rows);
  DataSet.Close();
  EXPECT_EQ(rowsShown(), 0);
  DataSet.Open();
  EXPECT_EQ(rowsShown(), rows);
}

TEST(ModelTester, AcceptsEveryNotificationOverAWexData) {
  App();
  std::vector<TPerson> people;
  for (int i = 0; i < 60; ++i) people.push_back({"P" + std::to_string(i), 20 + i % 7, i % 3 == 0});
  TPeople data(std::move(people));
  data.Data->Open();
  TDataSetModel model;
  model.SetPageSize(6);  // fewer rows than the dataset: reading moves it
  model.SetDataSet(data.Data);
  RunWorkload(*data.Data, model, "Name", "Age");
}

TEST(ModelTester, AcceptsEveryNotificationOverAWexList) {
  App();
  TComponent owner(nullptr);
  TObjectList cities(true);
  for (int i = 0; i < 40; ++i) cities.Add(new TCity("C" + std::to_string(i), 1000 + i));
  wex::TWexList* list = wex::TWexList::CreateFor(&owner, &cities, TCity::StaticClass());
  list->Open();
  TDataSetModel model;
  model.SetPageSize(5);
  model.SetDataSet(list);
  RunWorkload(*list, model, "Name", "People");
}

TEST(ModelTester, AcceptsADetailFollowingItsMaster) {
  App();
  TPeople master({{"Ann", 1, true}, {"Bob", 2, false}, {"Cy", 3, true}, {"Dee", 4, false}});
  std::vector<TPerson> orders;
  for (int i = 0; i < 30; ++i) orders.push_back({"O" + std::to_string(i), 1 + i % 4, false});
  TPeople detail(std::move(orders));
  master.Data->Open();
  TDataSetModel masterModel;
  masterModel.SetDataSet(master.Data);
  detail.Data->SetMasterSource(masterModel.GetDataSource());
  detail.Data->SetMasterFields("Age");
  detail.Data->SetDetailFields("Age");
  detail.Data->Open();
  TDataSetModel detailModel;
  detailModel.SetPageSize(3);
  detailModel.SetDataSet(detail.Data);
  QAbstractItemModelTester masterTester(&masterModel,
                                        QAbstractItemModelTester::FailureReportingMode::Fatal);
  QAbstractItemModelTester detailTester(&detailModel,
                                        QAbstractItemModelTester::FailureReportingMode::Fatal);
  for (int step = 0; step < 4; ++step) {
    const std::vector<String> ages = ColumnTexts(detailModel, 1);
    EXPECT_EQ(ages, std::vector<String>(step < 2 ? 8 : 7, std::to_string(step + 1)));
    // Reading the master's far rows leaves the detail where it is.
    for (int row = 0; row < masterModel.rowCount(); ++row) masterModel.data(masterModel.index(row, 0));
    EXPECT_EQ(detail.Data->FieldByName("Age")->GetAsInteger(), step + 1);
    ASSERT_TRUE(detailModel.setData(detailModel.index(0, 0), QString("Changed")));
    master.Data->Next();
  }
}

}  // namespace
}  // namespace qttest
