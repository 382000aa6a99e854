// A randomised soak of TWexData against its storage: thousands of random operations (append,
// insert, edit, delete, sort, filter, locate, refresh, save and load of the packet, moves), each
// with a random data event made to fail, and after every one of them the dataset must agree with
// the application's storage: the row count, the rows shown and their order, and the next
// operation must work. The storage itself checks every record index the dataset gives it.
//
// The suite runs 8 seeds; a longer soak sets WEX_SOAK_SEEDS:
//   WEX_SOAK_SEEDS=2000 build/tests/data_tests --gtest_filter='Soak.*'
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "data_storage.h"
#include "exchange_fixture.h"
#include "rtl/db/field.h"
#include "rtl/system/exceptions.h"
#include "testing/recording_exception_handler.h"

namespace {

using namespace rtl;
using namespace wex;

class TSoak {
 public:
  explicit TSoak(unsigned Seed)
      : FRandom(Seed),
        FStorage({{{"Id", ftInteger}, {"Name", ftString, 20}, {"Age", ftInteger}}, {}}) {
    FData.SetName("Soak");
    FStorage.Attach(FData);
    FData.SetOnFilterRecord([](TDataSet* DataSet, bool& Accept) {
      Accept = DataSet->FieldByName("Age")->GetAsInteger() % 2 == 0;
    });
    for (int i = 0; i < 8; ++i) AddRow();
    FData.Open();
  }

  // One random operation, perhaps failed by the storage; the dataset is back in browse mode
  // afterwards.
  void Step() {
    FHandled.Clear();
    FFailing.clear();
    if (Chance(3)) {
      using namespace wextest;
      static constexpr TStorageEvent kEvents[] = {seGetFieldData, seSetFieldData, seInsertRecord,
                                                  seDeleteRecord};
      const int event = Pick(4);
      const int skip = Pick(4);
      FStorage.FailNext(kEvents[event], "injected", skip);
      FFailing = " failing event " + std::to_string(event) + " after " + std::to_string(skip);
    }
    try {
      Operate();
    } catch (const Exception&) {
    }
    FStorage.ClearFailure();
    if (FData.GetState() != dsBrowse) FData.Cancel();
  }

  // The dataset and the storage agree: the count, and with the filter off every stored row shown
  // once, in storage order or sorted by the key.
  void Check() {
    ASSERT_EQ(FData.GetRecordCount(), static_cast<Integer>(FStorage.Rows().size()));
    const bool filtered = FData.GetFiltered();
    FData.SetFiltered(false);
    std::vector<Integer> shown;
    std::vector<Integer> ages;
    for (FData.First(); !FData.GetEof(); FData.Next()) {
      shown.push_back(FData.FieldByName("Id")->GetAsInteger());
      ages.push_back(FData.FieldByName("Age")->GetAsInteger());
    }
    std::vector<Integer> stored;
    for (const wextest::TRow& row : FStorage.Rows()) stored.push_back(row[0].AsInteger());
    if (FData.GetIndexFieldNames().empty()) {
      ASSERT_EQ(shown, stored);
    } else {
      ASSERT_TRUE(std::is_sorted(ages.begin(), ages.end()));
      std::sort(shown.begin(), shown.end());
      std::sort(stored.begin(), stored.end());
      ASSERT_EQ(shown, stored);
    }
    FData.SetFiltered(filtered);
  }

 private:
  bool Chance(int OneIn) { return Pick(OneIn) == 0; }
  int Pick(int Count) { return std::uniform_int_distribution<int>(0, Count - 1)(FRandom); }

  void AddRow() {
    FStorage.Rows().push_back({++FLastId, "n" + std::to_string(Pick(50)), Pick(100)});
  }

  void Operate() {
    const int operation = Pick(12);
    FLastOperation = "operation " + std::to_string(operation) + FFailing;
    switch (operation) {
      case 0:
      case 1:
        (Chance(2) ? static_cast<void>(FData.Append()) : FData.Insert());
        FData.FieldByName("Id")->SetAsInteger(++FLastId);
        FData.FieldByName("Age")->SetAsInteger(Pick(100));
        FData.Post();
        break;
      case 2:
      case 3:
        if (FData.IsEmpty()) break;
        FData.Edit();
        FData.FieldByName("Age")->SetAsInteger(Pick(100));
        FData.Post();
        break;
      case 4:
        if (!FData.IsEmpty()) FData.Delete();
        break;
      case 5:
        FData.SetIndexFieldNames(Chance(2) ? "Age" : "");
        break;
      case 6:
        FData.SetFiltered(!FData.GetFiltered());
        break;
      case 7:
        FData.Locate("Id", Pick(FLastId + 1), {});
        break;
      case 8:
        FData.Refresh();
        break;
      case 9:
        FData.SaveDataPacket(false);
        break;
      case 10:
        FData.SaveDataPacket(false);
        FData.LoadDataPacket(false);
        break;
      default:
        FData.MoveBy(Pick(7) - 3);
        break;
    }
  }

  std::mt19937 FRandom;
  // Errors the dataset reports instead of raising (a failed fetch) are expected here.
  wextest::TEventRecorder FHandled;
  wextest::TRecordingExceptionHandler FHandler{FHandled};
  wextest::TDataStorage FStorage;
  wextest::TExchangeData FData{nullptr};
  Integer FLastId = 0;
  std::string FFailing;

 public:
  // What the last step did, for the trace of a failure.
  std::string FLastOperation;
};

TEST(Soak, TheDatasetAgreesWithItsStorageAfterEveryFailure) {
  const char* seeds = std::getenv("WEX_SOAK_SEEDS");
  const unsigned seedCount = seeds != nullptr ? static_cast<unsigned>(std::atoi(seeds)) : 8;
  for (unsigned seed = 1; seed <= seedCount; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    TSoak soak(seed);
    for (int step = 0; step < 2000; ++step) {
      SCOPED_TRACE("step " + std::to_string(step));
      soak.Step();
      SCOPED_TRACE(soak.FLastOperation);
      soak.Check();
      if (HasFatalFailure()) return;
    }
  }
}

}  // namespace
