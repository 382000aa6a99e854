// The index list on its own: a closed TWexData whose rows are only a table of integer keys,
// compared through OnCompareRecords, so that each case shows the permutation it expects.
#include "core/data/wex_index_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

#include "core/data/wex_custom_data.h"
#include "testing/expect_throw.h"

namespace {

using namespace rtl;
using namespace wex;

// The list never sees keys itself: it asks FData to compare two record indexes, and the handler
// answers from FKeys. So FKeys and the record count of FData must both be brought up to date
// before a method of FList that compares rows is called.
class IndexListTest : public ::testing::Test {
 protected:
  IndexListTest() {
    // The two comparisons subtract to 1, 0 or -1: keys 30 and 10 give 1 - 0 = 1. The at() calls
    // throw on a record index outside FKeys, so a stray index shows up as an error instead of a
    // wrong order.
    FData.SetOnCompareRecords([this](TDataSet*, Integer Index1, Integer Index2, Integer& Result) {
      ++FComparisons;
      Result = (FKeys.at(Index1) > FKeys.at(Index2)) - (FKeys.at(Index1) < FKeys.at(Index2));
    });
  }

  // Rows with these keys (by record index), sorted.
  void SortKeys(std::vector<int> Keys) {
    FKeys = std::move(Keys);
    FData.SetRecordCount(static_cast<Integer>(FKeys.size()));
    // Update comes last because it takes the number of rows from FData and compares them through
    // FKeys.
    FList.Update();
  }

  // The storage gained a row with Key at its end.
  void AppendRow(int Key) {
    // Only the storage grows here. The list stays one entry short until the test calls Insert with
    // the new row's index, which is the old count.
    FKeys.push_back(Key);
    FData.SetRecordCount(static_cast<Integer>(FKeys.size()));
  }

  // Position k of the result holds a record index, not a key.
  std::vector<Integer> Entries() const {
    std::vector<Integer> entries;
    for (Integer k = 0; k < FList.GetCount(); ++k) entries.push_back(FList.GetItem(k));
    return entries;
  }

  // Every record index once, in an order whose keys never decrease.
  void ExpectInvariant() const {
    std::vector<Integer> entries = Entries();
    for (std::size_t k = 1; k < entries.size(); ++k)
      EXPECT_LE(FKeys.at(entries[k - 1]), FKeys.at(entries[k])) << "at position " << k;
    // Sorting a copy and matching it against 0 to n-1 catches a lost, doubled or stray record
    // index, which the check of the key order alone would let through.
    std::sort(entries.begin(), entries.end());
    std::vector<Integer> all(FKeys.size());
    std::iota(all.begin(), all.end(), 0);
    EXPECT_EQ(entries, all);
  }

  TWexData FData{nullptr};
  TWexIndexList FList{FData};
  std::vector<int> FKeys;
  int FComparisons = 0;
};

TEST_F(IndexListTest, NewCapacityGrowsInBlocksThatDouble) {
  struct TCase {
    Integer Count;
    Integer Capacity;
  };
  constexpr TCase cases[] = {
      {-5, 0},
      {0, 0},
      {1, 4},
      {4, 4},
      {5, 8},
      {32, 32},
      {33, 40},
      {64, 64},
      {65, 80},
      {100, 112},
      {129, 160},
      {1000, 1024},
      {1 << 20, 1 << 20},
      {(1 << 20) + 1, (1 << 20) + (1 << 18)},
  };
  // In these cases the block is a quarter of the largest power of two below the count: 33 lies
  // above 32, so blocks of 8 give 40, and 100 lies above 64, so blocks of 16 give 112. A negative
  // count needs no capacity.
  for (const TCase& c : cases) EXPECT_EQ(FList.NewCapacity(c.Count), c.Capacity) << c.Count;
}

TEST_F(IndexListTest, UpdateSortsTheStorageOrderAndCountsTheCapacityInBlocks) {
  SortKeys({30, 10, 20, 10, 0});
  EXPECT_EQ(FList.GetCount(), 5);
  EXPECT_EQ(FList.GetCapacity(), 8);
  ExpectInvariant();
  // Only the ends are pinned. Rows 1 and 3 share the key 10, and the sort may leave them in either
  // order.
  EXPECT_EQ(Entries().front(), 4);
  EXPECT_EQ(Entries().back(), 0);
}

TEST_F(IndexListTest, UpdateWithAnUnchangedCountSortsThePresentOrder) {
  // The quicksort swaps rows of equal keys, so where it starts shows in where they end: a
  // second Update starts from the first one's result, not from the storage order.
  SortKeys({1, 1, 0});
  EXPECT_EQ(Entries(), (std::vector<Integer>{2, 1, 0}));
  FList.Update();
  EXPECT_EQ(Entries(), (std::vector<Integer>{2, 0, 1}));
}

TEST_F(IndexListTest, UpdateToNoRowsReleasesTheStorage) {
  SortKeys({3, 2, 1});
  FKeys.clear();
  FData.SetRecordCount(0);
  FList.Update();
  EXPECT_EQ(FList.GetCount(), 0);
  EXPECT_EQ(FList.GetCapacity(), 0);
}

TEST_F(IndexListTest, DeleteDropsTheEntryAndRenumbersTheRowsAboveIt) {
  SortKeys({2, 4, 1, 3, 0});
  ASSERT_EQ(Entries(), (std::vector<Integer>{4, 2, 0, 3, 1}));
  FComparisons = 0;
  // The argument is a record index, not a position. Record 2 stands at position 1 and leaves, then
  // records 3 and 4 become 2 and 3, so {4, 2, 0, 3, 1} turns into {3, 0, 2, 1}. Removal keeps the
  // rest in order, hence no comparison.
  FList.Delete(2);
  EXPECT_EQ(Entries(), (std::vector<Integer>{3, 0, 2, 1}));
  EXPECT_EQ(FComparisons, 0);
}

TEST_F(IndexListTest, InsertPlacesTheNewRowAfterEveryEqualRow) {
  SortKeys({5, 7, 5, 1, 5, 9});
  AppendRow(5);
  FList.Insert(6);
  const std::vector<Integer> entries = Entries();
  ASSERT_EQ(entries.size(), 7u);
  EXPECT_EQ(entries[0], 3);
  EXPECT_EQ(entries[4], 6);  // after the three rows of key 5 at positions 1 to 3
  EXPECT_EQ(entries[5], 1);
  EXPECT_EQ(entries[6], 5);
  ExpectInvariant();
}

TEST_F(IndexListTest, InsertGrowsTheCapacityByBlocksAndComparesByBisection) {
  std::vector<int> keys(32);
  std::iota(keys.begin(), keys.end(), 0);
  SortKeys(keys);
  ASSERT_EQ(FList.GetCapacity(), 32);
  AppendRow(15);
  FComparisons = 0;
  // A new row among 32 entries has 33 possible places, which bisection tells apart in at most 6
  // comparisons, since 2^5 < 33 <= 2^6. The new key 15 goes behind the equal one at position 15,
  // so to position 16.
  FList.Insert(32);
  EXPECT_EQ(FList.GetCapacity(), 40);
  EXPECT_LE(FComparisons, 6);
  EXPECT_EQ(FList.GetItem(16), 32);
  ExpectInvariant();
}

TEST_F(IndexListTest, ModifyMovesTheRowToItsNewPlace) {
  struct TCase {
    const char* Name;
    int NewKey;
    std::vector<Integer> Entries;
  };
  // Keys by record index 10, 20, 30, 40, 50: the list is the storage order; row 2 changes.
  const TCase cases[] = {
      {"to the front", 5, {2, 0, 1, 3, 4}},
      {"to the end", 60, {0, 1, 3, 4, 2}},
      {"behind the equal row after it", 40, {0, 1, 3, 2, 4}},
      {"behind the equal row before it", 20, {0, 1, 2, 3, 4}},
      {"unchanged", 30, {0, 1, 2, 3, 4}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // From the second case on the count is unchanged, so the sort starts from the order the case
    // before left. The keys are distinct, which leaves just one sorted order, the storage order.
    SortKeys({10, 20, 30, 40, 50});
    // The key changes before Modify, because the search for the new place compares the row by its
    // new key.
    FKeys[2] = c.NewKey;
    FList.Modify(2);
    EXPECT_EQ(Entries(), c.Entries);
  }
}

TEST_F(IndexListTest, FindStepsOverTheEntryItself) {
  SortKeys({10, 20, 30});
  FKeys[0] = 25;  // row 0 still stands first
  // The place is counted with row 0 still in the list: 25 belongs after row 1 (20) and before row
  // 2 (30), which stands at position 2. For an index not in the list, IndexOf gives the count,
  // here 3.
  EXPECT_EQ(FList.Find(0), 2);
  EXPECT_EQ(FList.IndexOf(0), 0);
  EXPECT_EQ(FList.IndexOf(7), 3);
}

TEST_F(IndexListTest, RefusesRecordIndexesTheInvariantDoesNotAllow) {
  SortKeys({3, 1, 2});
  const std::vector<Integer> before = Entries();
  EXPECT_THROW_MSG(FList.Delete(3), EListError, "List index out of bounds (3)");
  EXPECT_THROW_MSG(FList.Modify(-1), EListError, "List index out of bounds (-1)");
  // Record 1 already has an entry, so a second one would break the rule that each index stands in
  // the list once.
  EXPECT_THROW_MSG(FList.Insert(1), EListError, "List index out of bounds (1)");
  EXPECT_EQ(Entries(), before);
}

TEST_F(IndexListTest, SelfContradictingComparisonsStayInsideTheList) {
  std::mt19937 random(7);
  FData.SetOnCompareRecords([&](TDataSet*, Integer, Integer, Integer& Result) {
    // The answers are random values from -1 to 1, so no order can be expected. What must hold is
    // that the sort neither leaves the list's bounds nor loses an entry.
    Result = static_cast<Integer>(random() % 3) - 1;
  });
  FKeys.assign(200, 0);
  FData.SetRecordCount(200);
  FList.Update();
  std::vector<Integer> entries = Entries();
  std::sort(entries.begin(), entries.end());
  std::vector<Integer> all(200);
  std::iota(all.begin(), all.end(), 0);
  EXPECT_EQ(entries, all);
}

TEST_F(IndexListTest, KeepsTheInvariantThroughRandomChanges) {
  std::mt19937 random(2024);
  std::vector<int> keys(50);
  for (int& key : keys) key = static_cast<int>(random() % 10);
  SortKeys(keys);
  for (int step = 0; step < 400; ++step) {
    SCOPED_TRACE(step);
    const Integer count = static_cast<Integer>(FKeys.size());
    switch (random() % 3) {
      case 0:
        AppendRow(static_cast<int>(random() % 10));
        // The count taken before AppendRow is the index of the row just appended.
        FList.Insert(count);
        break;
      case 1:
        if (count == 0) continue;
        {
          const Integer index = static_cast<Integer>(random() % static_cast<unsigned>(count));
          FKeys[index] = static_cast<int>(random() % 10);
          FList.Modify(index);
        }
        break;
      default:
        if (count == 0) continue;
        {
          const Integer index = static_cast<Integer>(random() % static_cast<unsigned>(count));
          // Erasing the key moves the later ones down by one index. Delete has to renumber the
          // entries above the removed row to match, or they would name the wrong keys.
          FKeys.erase(FKeys.begin() + index);
          FData.SetRecordCount(count - 1);
          FList.Delete(index);
        }
        break;
    }
    ExpectInvariant();
    // Later steps build on the same list, so the test stops at the first broken one, whose number
    // the trace shows.
    if (HasFailure()) return;
  }
}

}  // namespace
