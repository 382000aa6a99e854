// The dataset conformance suite: what every dataset class owes the users of the dataset
// framework, written once and run for any TDataSet descendant, ours or an application's. A class
// joins the whole suite with one line in a test program linked with Wexbase::testing:
//
//   WEX_INSTANTIATE_DATASET_CONFORMANCE(TOrders, wextest::New<TOrdersMaker>);
//
// The maker (a TDataSetMaker) is the class's side of the bargain: it builds fresh datasets of the
// class with given columns and rows, reads the rows back from the class's own storage, and
// declares what the class can do (its abilities). A case that needs an ability the class lacks is
// skipped, so a read-only class runs everything but the editing cases, a list that cannot grow
// everything but the insert cases, and a class whose bookmarks are row positions everything but
// the cases of bookmarks that follow their rows.
// testing/memory_dataset_maker.h is a complete maker.
//
// One GoogleTest suite per area, so that a run names the area that failed:
//   DataSetNavigation    First, Last, Next, Prior, MoveBy, Bof, Eof, RecNo, RecordCount and
//                        SetRecNo on empty, one-row and many-row datasets; a closed dataset
//   DataSetBookmarks     GetBookmark, GotoBookmark (the row centred in the ring),
//                        BookmarkValid and CompareBookmarks, also after deletes
//   DataSetEditing       Edit, Insert, Append, Post, Cancel and Delete with their events in
//                        order, OnNewRecord, CheckBrowseMode, Refresh, every state a user sees
//   DataSetErrorEvents   OnPostError, OnEditError and OnDeleteError with fail, abort and retry
//   DataSetFieldRules    required and read-only fields, a read-only dataset, values of each
//                        field type through a post
//   DataSetFiltering     OnFilterRecord: moving across hidden rows, the find operations, errors
//                        raised by the handler
//   DataSetSearching     Locate and Lookup, with partial and case-insensitive keys
//   DataSetCalcFields    calculated fields (OnCalcFields, AutoCalcFields) and lookup fields
//   DataSetDataLinks     windows of links with different BufferCounts, their callbacks in order,
//                        DisableControls coalescing
//   DataSetMasterDetail  a master and a detail dataset kept in step by a TMasterDataLink
//
// CTest names the cases "<Class>/<Suite>.<Case>/<Class>". Every dataset the suite makes is named
// ("Fruit", …), so errors read "Fruit: <message>".
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "rtl/db/dataset.h"
#include "rtl/system/small_set.h"
#include "rtl/system/variant.h"
#include "testing/event_recorder.h"

namespace wextest {

// One column of a table: it becomes a field definition of the dataset.
struct TColumn {
  rtl::String Name;
  rtl::TFieldType DataType;
  rtl::Integer Size = 0;
  bool Required = false;
};

// One row: a value per column, in column order (Null for no value).
using TRow = std::vector<rtl::Variant>;

struct TTable {
  std::vector<TColumn> Columns;
  std::vector<TRow> Rows;
  // The dataset refuses every change (its class's read-only switch).
  bool ReadOnly = false;
};

// What a dataset class can do, beyond browsing its rows.
enum TDataSetAbility : rtl::Byte {
  caEdit,             // Edit, then Post, changes a stored row's values (Cancel forgets them)
  caInsert,           // Insert or Append, then Post, adds a row where the framework put it
  caDelete,           // Delete takes the current row out of the storage
  caStableBookmarks,  // a bookmark names its row, not a position: it survives the deletion of
                      // other rows and is no longer valid once its own row is deleted
  caRefuseEdit,       // the storage can be made to refuse the next edit (RefuseNext)
  caRefusePost,       // ... the next post
  caRefuseDelete,     // ... the next delete
  caManyColumns,      // shows every column of a table (the suite's tables have at most two);
                      // without it, only the first
  caTypedValues,      // keeps a value of every field type as it was given, and Null apart
                      // from an empty text; without it, values are kept as their texts
};
using TDataSetAbilities = rtl::TSmallSet<TDataSetAbility>;

// A change that a class's storage can be made to refuse.
enum TStorageChange : rtl::Byte { scEdit, scPost, scDelete };

class TDataSetMaker {
 public:
  virtual ~TDataSetMaker() = default;

  virtual TDataSetAbilities Abilities() const = 0;
  // A closed dataset of the class under test, owned by Owner, whose field definitions are
  // Table's columns and whose storage holds Table's rows; read-only when Table.ReadOnly.
  virtual rtl::TDataSet* Make(rtl::TComponent* Owner, const TTable& Table) = 0;
  // The rows of DataSet as the class's own storage holds them now, in storage order, one value
  // per column.
  virtual std::vector<TRow> StoredRows(rtl::TDataSet* DataSet) = 0;
  // Makes DataSet's storage raise EDatabaseError(Message) at the next Change, once, as a locked
  // row or a failing disk would. Called only for the caRefuse… abilities the maker claims.
  virtual void RefuseNext(rtl::TDataSet* DataSet, TStorageChange Change,
                          const rtl::String& Message);
};

// Makes a fresh maker for each case: New<TMaker> for a maker class made with no arguments, or
// any function that answers a new maker.
using TNewMaker = std::function<std::unique_ptr<TDataSetMaker>()>;
template <class TMaker>
std::unique_ptr<TDataSetMaker> New() {
  return std::make_unique<TMaker>();
}

// One class under test: a name for the test names and how to make its maker.
struct TConformanceParam {
  std::string Name;
  TNewMaker NewMaker;
};

// The base of every suite: a fresh maker, an owner for the datasets and data sources of one test,
// and an event recorder.
class TDataSetConformance : public ::testing::TestWithParam<TConformanceParam> {
 protected:
  TDataSetConformance();
  ~TDataSetConformance() override;

  bool Can(TDataSetAbility Ability) const { return FAbilities.Contains(Ability); }
  bool CanAll(TDataSetAbilities Abilities) const { return (Abilities - FAbilities).Empty(); }
  TDataSetMaker& Maker() { return *FMaker; }
  rtl::TComponent* Owner() { return FOwner.get(); }

  // A closed dataset of Table, named Name, and the same opened.
  rtl::TDataSet* Make(const TTable& Table, const rtl::String& Name = "Fruit");
  rtl::TDataSet* Open(const TTable& Table, const rtl::String& Name = "Fruit");
  // A data source, owned by the test, that shows DataSet.
  rtl::TDataSource* SourceOf(rtl::TDataSet* DataSet);
  // Persistent fields for every field definition of a closed dataset, so that calculated and
  // lookup fields can join them.
  void MakePersistentFields(rtl::TDataSet* DataSet);

  // The test table: Count rows with ID 1 to Count (ftInteger) and Name "Item 01", "Item 02", …
  // (ftString of 20).
  static TTable Numbered(int Count);
  // The ID of the active row, and the IDs of every row from First to Eof (which leaves the
  // dataset at its end).
  static rtl::Integer Id(rtl::TDataSet* DataSet);
  static std::vector<rtl::Integer> WalkIds(rtl::TDataSet* DataSet);
  // The ID column (the first) of the stored rows.
  std::vector<rtl::Integer> StoredIds(rtl::TDataSet* DataSet);
  // The IDs of the rows in a link's window, read the way a grid draws them.
  static std::vector<rtl::Integer> WindowIds(rtl::TDataLink& Link);

  TEventRecorder Events;

 private:
  std::unique_ptr<TDataSetMaker> FMaker;
  TDataSetAbilities FAbilities;
  std::unique_ptr<rtl::TComponent> FOwner;
};

// Skips the rest of a case when the class under test lacks Ability.
#define WEX_REQUIRE_ABILITY(Ability) \
  if (!Can(Ability)) GTEST_SKIP() << "the class under test lacks " #Ability

// The suites. Their cases are compiled into the tester library beside a function
// <Suite>Param that makes the suite's parameter; instantiating a suite calls it, so that a
// program linking the library gets the suite's cases with it (a static library hands a program
// only the parts it uses).
// A program may also get cases it never instantiates (the linker keeps a file for any symbol it
// defines), which GoogleTest is told to allow. A suite of one's own is declared the same way
// (inside namespace wextest), and its cases file defines its function with
// WEX_DEFINE_DATASET_SUITE.
#define WEX_DECLARE_DATASET_SUITE(Suite)       \
  class Suite : public TDataSetConformance {}; \
  TConformanceParam Suite##Param(std::string Name, TNewMaker NewMaker)
#define WEX_DEFINE_DATASET_SUITE(Suite)                                  \
  GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(Suite);                  \
  TConformanceParam Suite##Param(std::string Name, TNewMaker NewMaker) { \
    return {std::move(Name), std::move(NewMaker)};                       \
  }

WEX_DECLARE_DATASET_SUITE(DataSetNavigation);
WEX_DECLARE_DATASET_SUITE(DataSetBookmarks);
WEX_DECLARE_DATASET_SUITE(DataSetEditing);
WEX_DECLARE_DATASET_SUITE(DataSetErrorEvents);
WEX_DECLARE_DATASET_SUITE(DataSetFieldRules);
WEX_DECLARE_DATASET_SUITE(DataSetFiltering);
WEX_DECLARE_DATASET_SUITE(DataSetSearching);
WEX_DECLARE_DATASET_SUITE(DataSetCalcFields);
WEX_DECLARE_DATASET_SUITE(DataSetDataLinks);
WEX_DECLARE_DATASET_SUITE(DataSetMasterDetail);

// How GoogleTest prints a class under test: its Name ("GetParam() = TWexData"). CTest's test
// discovery puts that in place of the case's number, so that its names read
// "TWexData/DataSetNavigation.First/TWexData".
void PrintTo(const TConformanceParam& Param, std::ostream* Out);

}  // namespace wextest

// Runs every suite for one dataset class; NewMaker makes its maker (a TNewMaker). Class names the
// cases only: it may be any name.
#define WEX_INSTANTIATE_DATASET_CONFORMANCE(Class, NewMaker)          \
  WEX_INSTANTIATE_DATASET_SUITE(Class, DataSetNavigation, NewMaker);  \
  WEX_INSTANTIATE_DATASET_SUITE(Class, DataSetBookmarks, NewMaker);   \
  WEX_INSTANTIATE_DATASET_SUITE(Class, DataSetEditing, NewMaker);     \
  WEX_INSTANTIATE_DATASET_SUITE(Class, DataSetErrorEvents, NewMaker); \
  WEX_INSTANTIATE_DATASET_SUITE(Class, DataSetFieldRules, NewMaker);  \
  WEX_INSTANTIATE_DATASET_SUITE(Class, DataSetFiltering, NewMaker);   \
  WEX_INSTANTIATE_DATASET_SUITE(Class, DataSetSearching, NewMaker);   \
  WEX_INSTANTIATE_DATASET_SUITE(Class, DataSetCalcFields, NewMaker);  \
  WEX_INSTANTIATE_DATASET_SUITE(Class, DataSetDataLinks, NewMaker);   \
  WEX_INSTANTIATE_DATASET_SUITE(Class, DataSetMasterDetail, NewMaker)

// Runs one suite for one dataset class, from any namespace: GoogleTest finds a suite by its
// unqualified name, which the using-declaration makes visible where the line stands.
#define WEX_INSTANTIATE_DATASET_SUITE(Class, Suite, NewMaker) \
  using ::wextest::Suite;                                     \
  INSTANTIATE_TEST_SUITE_P(Class, Suite,                      \
                           ::testing::Values(::wextest::Suite##Param(#Class, NewMaker)))
