// Records which events and notifications fired, with which arguments and in which order, as
// readable entries such as "BeforeScroll", "DataSetScrolled(1)" or "RecordChanged(Name)", and
// compares them with the sequence a test expects, printing a clear difference when they differ.
//
//   wextest::TEventRecorder events;
//   events.WatchDataSet(*dataSet);                  // every editing and scrolling event
//   wextest::TRecordingDataLink grid(events, "grid", 3);   // a link of three rows
//   grid.SetDataSource(source);
//   dataSet->Next();
//   EXPECT_EVENTS(events, {"BeforeScroll", "grid.DataSetScrolled(1)", "AfterScroll"});
//
// Each check compares the entries recorded since the previous check (or since Clear) and then
// forgets them, so a test checks one step at a time. Any code can add entries: an event handler
// calls Record("OnCountRecords", Count), and Handler("AfterPost") makes a ready-made one. An
// argument is written as its text: numbers in decimal, Booleans as True/False, a variant as its
// text (or Null, Unassigned), a dataset state by its name (dsEdit), a field by its name, a
// component by its name (or its class when it has none), a null pointer as nil.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <concepts>
#include <initializer_list>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "rtl/db/data_source.h"
#include "rtl/db/dataset.h"
#include "rtl/db/field.h"
#include "rtl/system/variant.h"

namespace wextest {

// --- The text of one argument. Overloads for further types may be added beside these.

template <class T>
requires(std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char>) std::string
    EntryText(T Value) {
  return std::to_string(Value);
}
inline std::string EntryText(bool Value) { return Value ? "True" : "False"; }
inline std::string EntryText(std::string_view Value) { return std::string(Value); }
inline std::string EntryText(const char* Value) { return Value ? Value : "nil"; }
inline std::string EntryText(const std::string& Value) { return Value; }
inline std::string EntryText(const rtl::Variant& Value) {
  if (rtl::VarIsNull(Value)) return "Null";
  if (rtl::VarIsEmpty(Value)) return "Unassigned";
  return rtl::VarToStr(Value);
}
inline std::string EntryText(const rtl::TField* Field) {
  return Field ? Field->GetFieldName() : "nil";
}
inline std::string EntryText(rtl::TDataSetState State) {
  static constexpr const char* names[] = {
      "dsInactive",   "dsBrowse",       "dsEdit",     "dsInsert",   "dsSetKey",
      "dsCalcFields", "dsFilter",       "dsNewValue", "dsOldValue", "dsCurValue",
      "dsBlockRead",  "dsInternalCalc", "dsOpening"};
  return State < std::size(names) ? names[State] : std::to_string(State);
}
inline std::string EntryText(const rtl::TComponent* Component) {
  if (!Component) return "nil";
  return Component->GetName().empty() ? Component->ClassName() : Component->GetName();
}

// The entry for an event called Name with these arguments: "Name" or "Name(a, b)".
template <class... A>
std::string EntryOf(std::string_view Name, const A&... Args) {
  std::string entry(Name);
  if constexpr (sizeof...(Args) > 0) {
    std::string separator = "(";
    ((entry += separator + EntryText(Args), separator = ", "), ...);
    entry += ")";
  }
  return entry;
}

class TEventRecorder {
 public:
  void Record(std::string Entry) { FEntries.push_back(std::move(Entry)); }
  template <class... A>
  void Record(std::string_view Name, const A&... Args) {
    Record(EntryOf(Name, Args...));
  }

  // A handler that records Name whenever it is called, whatever its arguments; for events whose
  // arguments do not matter to the test (dataset notify events, for one).
  template <class... A>
  auto Handler(std::string Name) {
    return [this, Name](A...) { Record(Name); };
  }

  // Assigns a recording handler to each of the dataset's opening, scrolling and editing
  // events: BeforeOpen, AfterOpen, BeforeClose, AfterClose, BeforeScroll, AfterScroll,
  // BeforeRefresh, AfterRefresh, BeforeInsert, AfterInsert, OnNewRecord, BeforeEdit, AfterEdit,
  // BeforePost, AfterPost, BeforeCancel, AfterCancel, BeforeDelete, AfterDelete. Handlers the
  // dataset already had are replaced. The recorder must outlive the dataset's use of them.
  void WatchDataSet(rtl::TDataSet& DataSet);

  const std::vector<std::string>& Entries() const { return FEntries; }
  void Clear() { FEntries.clear(); }

  // Success when the entries recorded since the last check are exactly Expected, in order;
  // otherwise a failure that shows the difference. Either way the entries are forgotten.
  ::testing::AssertionResult Fired(std::initializer_list<std::string_view> Expected) {
    std::vector<std::string> fired = std::exchange(FEntries, {});
    if (std::equal(fired.begin(), fired.end(), Expected.begin(), Expected.end())) {
      return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << Difference(Expected, fired);
  }

 private:
  // A line-by-line difference built on the longest common subsequence: "  " for entries both
  // have, "- " for expected entries that did not fire, "+ " for entries fired unexpectedly.
  static std::string Difference(std::initializer_list<std::string_view> Expected,
                                const std::vector<std::string>& Fired) {
    const std::vector<std::string_view> expected(Expected);
    const std::size_t n = expected.size(), m = Fired.size();
    // common[i][j]: length of the longest common subsequence of expected[i..] and Fired[j..].
    std::vector<std::vector<std::size_t>> common(n + 1, std::vector<std::size_t>(m + 1, 0));
    for (std::size_t i = n; i-- > 0;) {
      for (std::size_t j = m; j-- > 0;) {
        common[i][j] = expected[i] == Fired[j] ? common[i + 1][j + 1] + 1
                                               : std::max(common[i + 1][j], common[i][j + 1]);
      }
    }
    std::ostringstream out;
    out << "events differ (- expected, did not fire; + fired, not expected):\n";
    std::size_t i = 0, j = 0;
    while (i < n || j < m) {
      if (i < n && j < m && expected[i] == Fired[j]) {
        out << "    " << expected[i++] << "\n";
        ++j;
      } else if (j < m && (i == n || common[i][j + 1] >= common[i + 1][j])) {
        out << "  + " << Fired[j++] << "\n";
      } else {
        out << "  - " << expected[i++] << "\n";
      }
    }
    return out.str();
  }

  std::vector<std::string> FEntries;
};

inline void TEventRecorder::WatchDataSet(rtl::TDataSet& DataSet) {
  using Setter = void (rtl::TDataSet::*)(rtl::TDataSetNotifyEvent);
  static constexpr std::pair<const char*, Setter> events[] = {
      {"BeforeOpen", &rtl::TDataSet::SetBeforeOpen},
      {"AfterOpen", &rtl::TDataSet::SetAfterOpen},
      {"BeforeClose", &rtl::TDataSet::SetBeforeClose},
      {"AfterClose", &rtl::TDataSet::SetAfterClose},
      {"BeforeScroll", &rtl::TDataSet::SetBeforeScroll},
      {"AfterScroll", &rtl::TDataSet::SetAfterScroll},
      {"BeforeRefresh", &rtl::TDataSet::SetBeforeRefresh},
      {"AfterRefresh", &rtl::TDataSet::SetAfterRefresh},
      {"BeforeInsert", &rtl::TDataSet::SetBeforeInsert},
      {"AfterInsert", &rtl::TDataSet::SetAfterInsert},
      {"OnNewRecord", &rtl::TDataSet::SetOnNewRecord},
      {"BeforeEdit", &rtl::TDataSet::SetBeforeEdit},
      {"AfterEdit", &rtl::TDataSet::SetAfterEdit},
      {"BeforePost", &rtl::TDataSet::SetBeforePost},
      {"AfterPost", &rtl::TDataSet::SetAfterPost},
      {"BeforeCancel", &rtl::TDataSet::SetBeforeCancel},
      {"AfterCancel", &rtl::TDataSet::SetAfterCancel},
      {"BeforeDelete", &rtl::TDataSet::SetBeforeDelete},
      {"AfterDelete", &rtl::TDataSet::SetAfterDelete},
  };
  for (const auto& [name, setter] : events) (DataSet.*setter)(Handler<rtl::TDataSet*>(name));
}

// A data link that records each callback it gets, as "<Name>.<callback>(<arguments>)" (or
// without the prefix when Name is empty): ActiveChanged(True), DataSetChanged,
// DataSetScrolled(-1), RecordChanged(Name) or RecordChanged(nil), LayoutChanged,
// EditingChanged(False), UpdateData, CheckBrowseMode, FocusControl(Name). Active and Editing are
// recorded as they are after the change.
class TRecordingDataLink : public rtl::TDataLink {
 public:
  TRecordingDataLink(TEventRecorder& Recorder, std::string Name, rtl::Integer BufferCount = 1)
      : FRecorder(Recorder), FPrefix(Name.empty() ? Name : Name + ".") {
    SetBufferCount(BufferCount);
  }

 protected:
  void ActiveChanged() override { Record("ActiveChanged", GetActive()); }
  void DataSetChanged() override { Record("DataSetChanged"); }
  void DataSetScrolled(rtl::Integer Distance) override { Record("DataSetScrolled", Distance); }
  void RecordChanged(rtl::TField* Field) override { Record("RecordChanged", Field); }
  void LayoutChanged() override { Record("LayoutChanged"); }
  void EditingChanged() override { Record("EditingChanged", GetEditing()); }
  void UpdateData() override { Record("UpdateData"); }
  void CheckBrowseMode() override { Record("CheckBrowseMode"); }
  void FocusControl(rtl::TField*& Field) override { Record("FocusControl", Field); }

 private:
  template <class... A>
  void Record(std::string_view Callback, const A&... Args) {
    FRecorder.Record(EntryOf(FPrefix + std::string(Callback), Args...));
  }

  TEventRecorder& FRecorder;
  std::string FPrefix;
};

}  // namespace wextest

// Checks that exactly the listed entries were recorded since the last check, in this order.
//   EXPECT_EVENTS(events, {"BeforePost", "AfterPost"});
#define EXPECT_EVENTS(recorder, ...) EXPECT_TRUE((recorder).Fired(__VA_ARGS__))
