// Loading rows through held writes (a field hands TWexData its value as a Variant, without the
// native buffer) and through the buffer, as a dataset that takes buffers only has them: the same
// rows with the same kinds of values, the same events in the same order, the same errors, and
// the same cursor afterwards, for every column kind a line carries.
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "data_storage.h"
#include "exchange_fixture.h"
#include "invariant_settings.h"
#include "rtl/db/field.h"
#include "rtl/db/fields.h"
#include "rtl/system/variant.h"
#include "string_lines.h"
#include "testing/event_recorder.h"
#include "testing/recording_exception_handler.h"

namespace {

using namespace rtl;
using namespace wex;
using wextest::TRow;

// Counts the values written held.
class THeldWrites : public wextest::TExchangeData {
 public:
  using TExchangeData::TExchangeData;
  bool SetHeldValue(TField* Field, const Variant& Value) override {
    const bool held = TExchangeData::SetHeldValue(Field, Value);
    FCount += held ? 1 : 0;
    return held;
  }
  int Count() const { return FCount; }

 private:
  int FCount = 0;
};

// Writes every value through SetFieldData, as a dataset without held writes does.
class TBufferWrites : public wextest::TExchangeData {
 public:
  using TExchangeData::TExchangeData;
  bool SetHeldValue(TField*, const Variant&) override { return false; }
};

wextest::TTable EveryKind() {
  return {{{"ID", ftInteger},
           {"Small", ftSmallint},
           {"Big", ftLargeint},
           {"Count", ftWord},
           {"Price", ftFloat},
           {"Ratio", ftSingle},
           {"Cost", ftCurrency},
           {"Day", ftDate},
           {"At", ftDateTime},
           {"Clock", ftTime},
           {"Name", ftString, 5},
           {"Code", ftFixedChar, 3},
           {"Ripe", ftBoolean},
           {"Note", ftWideString, 4}},
          {}};
}

constexpr const char* Header = "ID,Small,Big,Count,Price,Ratio,Cost,Day,At,Clock,Name,Code,Ripe,Note";

// A cell as its text and kind, so that a Variant of another kind with the same text differs.
std::string CellText(const Variant& Value) {
  return wextest::EntryText(Value) + ":" + std::to_string(Value.VarType());
}

// One dataset's load: the events it sent, the rows stored, the error raised (with its cause) and
// where the cursor ended.
struct TLoadOutcome {
  std::vector<std::string> Events;
  std::vector<std::string> Rows;
  std::string Error;
  Integer RecNo = 0;
  Integer RecordCount = 0;

  bool operator==(const TLoadOutcome&) const = default;
};

void PrintTo(const TLoadOutcome& Outcome, std::ostream* Out) {
  *Out << "error '" << Outcome.Error << "', RecNo " << Outcome.RecNo << " of "
       << Outcome.RecordCount << ", rows:";
  for (const std::string& row : Outcome.Rows) *Out << "\n  " << row;
  *Out << "\nevents:";
  for (const std::string& event : Outcome.Events) *Out << "\n  " << event;
}

std::string ErrorText(const Exception& E) {
  std::string text = typeid(E).name() + std::string(": ") + E.Message();
  if (E.InnerException()) {
    try {
      std::rethrow_exception(E.InnerException());
    } catch (const Exception& cause) {
      text += " / " + ErrorText(cause);
    }
  }
  return text;
}

// Loads Lines (after the header) into Data, twice when Append: once emptying, once appending.
// Every field reports its changes, and Code has an OnValidate handler, which sees the value
// offered (and so takes the buffer either way).
TLoadOutcome Load(wextest::TExchangeData& Data, const std::vector<String>& Lines, bool Append) {
  wextest::TDataStorage storage(EveryKind());
  wextest::TEventRecorder events;
  const wextest::TRecordingExceptionHandler handler(events);
  storage.Attach(Data);
  storage.SetRecorder(&events, false);
  Data.Open();
  events.WatchDataSet(Data);
  for (Integer i = 0; i < Data.GetFields()->GetCount(); ++i) {
    TField* field = Data.GetFields()->GetField(i);
    field->SetOnChange([&events](TField* Sender) {
      events.Record("OnChange", Sender, CellText(Sender->GetAsVariant()));
    });
  }
  Data.FieldByName("Code")->SetOnValidate([&events](TField* Sender) {
    events.Record("OnValidate", Sender, Sender->GetAsString());
  });
  std::vector<String> packet{Header};
  packet.insert(packet.end(), Lines.begin(), Lines.end());
  wextest::SetLines(*Data.GetDataPacket(), packet);
  TLoadOutcome outcome;
  try {
    Data.LoadDataPacket(false);
    if (Append) Data.LoadDataPacket(true);
  } catch (const Exception& e) {
    outcome.Error = ErrorText(e);
  }
  outcome.Events = events.Entries();
  for (const TRow& row : storage.Rows()) {
    std::string text;
    for (const Variant& cell : row) text += CellText(cell) + "|";
    outcome.Rows.push_back(text);
  }
  outcome.RecNo = Data.GetRecNo();
  outcome.RecordCount = Data.GetRecordCount();
  Data.Close();
  return outcome;
}

class HeldWrites : public wextest::InvariantSettingsTest {};

TEST_F(HeldWrites, LoadAsTheBufferWritesDo) {
  const struct {
    const char* Name;
    std::vector<String> Lines;
    bool Append = false;
  } cases[] = {
      {"every kind",
       {"1,2,3,4,1.5,0.25,2.5,2024-05-01,2024-05-01 10:20:30,10:20:30,Apple,abc,True,N\xC3\xB6te",
        "2,-3,-4,0,-0.5,1e-3,-7.25,1999-12-31,2000-01-01,23:59:59,Pear,x,false,w"}},
      {"empty texts", {",,,,,,,,,,,,,", "\"\""}},
      {"short and long lines", {"1", "2,3", "3,1,1,1,1,1,1,2024-01-01,,,,,,,extra,columns"}},
      {"quoted texts", {"1,,,,,,,,,,\"a,b\",\"\"\"q\",t,\"x,y\"", "\"2\",,,,,,,,,,\"\"\"\""}},
      {"texts beyond the size", {"1,,,,,,,,,,Longername,abcdef,,W\xC3\xB6rterbuch"}},
      {"limits",
       {"2147483647,32767,9223372036854775807,65535,1e308,3.4e38,922337203685477.5807",
        "-2147483648,-32768,-9223372036854775808,0,-1e308,-3.4e38,-922337203685477.5807"}},
      {"appending", {"1,2", "3,4"}, true},
      {"a bad integer", {"1", "x"}},
      {"an integer out of range", {"1,70000"}},
      {"a word out of range", {"1,,,-1"}},
      {"a bad float", {"1,,,,abc"}},
      {"a single out of range", {"1,,,,,1e39"}},
      {"a bad date", {"1,,,,,,,2024-13-01"}},
      {"a bad time", {"1,,,,,,,,,25:00:00"}},
      {"a bad Boolean", {"1,,,,,,,,,,,,maybe"}},
      {"a NUL in a text", {std::string("1,,,,,,,,,,a\0b", 14)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    THeldWrites held(nullptr);
    TBufferWrites buffered(nullptr);
    const TLoadOutcome outcome = Load(held, c.Lines, c.Append);
    EXPECT_EQ(outcome, Load(buffered, c.Lines, c.Append));
    EXPECT_GT(held.Count(), 0);
  }
}

TEST_F(HeldWrites, HoldTheKindOfTheBuffer) {
  wextest::TExchangeData data(nullptr);
  const TLoadOutcome outcome = Load(
      data, {"1,2,3,4,1.5,0.25,2.5,2024-05-01,2024-05-01 10:20:30,10:20:30,Apple,abc,True,Note"},
      false);
  ASSERT_EQ(outcome.Error, "");
  // The kinds by number: 4 Integer, 3 SmallInt, 5 Int64, 7 Word, 11 Double, 13 Date, 14 String,
  // 10 Boolean, 15 WideString.
  EXPECT_EQ(outcome.Rows, std::vector<std::string>{
                              "1:4|2:3|3:5|4:7|1.5:11|0.25:11|2.5:11|2024-05-01:13|"
                              "2024-05-01 10:20:30:13|1899-12-30 10:20:30:13|Apple:14|abc:14|"
                              "True:10|Note:15|"});
}

}  // namespace
