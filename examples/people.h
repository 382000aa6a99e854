// The application's storage that the examples show through a TWexData: people in a
// std::vector, one struct per row. The dataset keeps none of them; it asks for the count and
// for each value it shows, and tells the storage of every row inserted, posted or deleted.
#pragma once

#include <wexbase/core/data/wex_data.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

struct TPerson {
  std::string Name;
  std::optional<int> Age;  // no age known: the field is Null
  std::string Notes;       // a memo: any text, line breaks included
};

// One entry per column: the field definition, and how a person's member becomes a value and
// back. A field finds its entry by its FieldNo (1 for the first definition), so a value is
// reached without comparing a field name per cell.
struct TPersonColumn {
  const char* Name;
  rtl::TFieldType Type;
  rtl::Integer Size;
  rtl::Variant (*Get)(const TPerson& Person);
  void (*Set)(TPerson& Person, const rtl::Variant& Value);  // Value may be Null
};

inline const TPersonColumn PersonColumns[] = {
    {"Name", rtl::ftString, 30, [](const TPerson& P) -> rtl::Variant { return P.Name; },
     [](TPerson& P, const rtl::Variant& V) { P.Name = rtl::VarToStr(V); }},
    {"Age", rtl::ftInteger, 0,
     [](const TPerson& P) { return P.Age ? rtl::Variant(*P.Age) : rtl::Null(); },
     [](TPerson& P, const rtl::Variant& V) {
       P.Age = rtl::VarIsNull(V) ? std::nullopt : std::optional<int>(V.AsInteger());
     }},
    {"Notes", rtl::ftMemo, 0, [](const TPerson& P) -> rtl::Variant { return P.Notes; },
     [](TPerson& P, const rtl::Variant& V) { P.Notes = rtl::VarToStr(V); }},
};

inline const TPersonColumn& ColumnOf(const rtl::TField* Field) {
  return PersonColumns[Field->GetFieldNo() - 1];
}

// Gives Data the columns as field definitions (unless a form file gave them) and answers its
// data events from People, which must outlive Data's use of them. With LogChanges, each event
// that changes People prints a line.
inline void AttachPeople(wex::TWexData& Data, std::vector<TPerson>& People,
                         bool LogChanges = false) {
  using namespace rtl;
  if (Data.GetFieldDefs()->GetCount() == 0) {
    for (const TPersonColumn& c : PersonColumns) Data.GetFieldDefs()->Add(c.Name, c.Type, c.Size);
  }
  Data.SetOnCountRecords(
      [&People](TDataSet*, Integer& Count) { Count = static_cast<Integer>(People.size()); });
  Data.SetOnGetFieldData([&People](TDataSet*, Integer Index, TField* Field, Variant& Value) {
    Value = ColumnOf(Field).Get(People.at(static_cast<std::size_t>(Index)));
  });
  Data.SetOnSetFieldData(
      [&People, LogChanges](TDataSet*, Integer Index, TField* Field, const Variant& Value) {
        if (LogChanges)
          std::printf("  OnSetFieldData(%d, %s, %s)\n", Index, Field->GetFieldName().c_str(),
                      VarIsNull(Value) ? "Null" : VarToStr(Value).c_str());
        ColumnOf(Field).Set(People.at(static_cast<std::size_t>(Index)), Value);
      });
  Data.SetOnInsertRecord([&People, LogChanges](TDataSet*, Integer Index) {
    if (LogChanges) std::printf("  OnInsertRecord(%d)\n", Index);
    People.insert(People.begin() + Index, TPerson{});
  });
  Data.SetOnDeleteRecord([&People, LogChanges](TDataSet*, Integer Index) {
    if (LogChanges) std::printf("  OnDeleteRecord(%d)\n", Index);
    People.erase(People.begin() + Index);
  });
}
