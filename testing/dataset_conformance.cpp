// The conformance suite's base: the fixture every suite derives from. The cases themselves are in
// dataset_conformance_<area>.cpp beside this file.
#include "testing/dataset_conformance.h"

#include "rtl/db/data_source.h"
#include "rtl/db/field.h"
#include "rtl/db/field_defs.h"
#include "rtl/system/format.h"

namespace wextest {

using namespace rtl;

// Not pure virtual, so a maker that claims no refusal ability need not override it. The failure is
// non-fatal: the running case continues.
void TDataSetMaker::RefuseNext(TDataSet*, TStorageChange, const String&) {
  ADD_FAILURE() << "the maker claims to refuse changes but does not override RefuseNext";
}

// The initialisers depend on the members' declaration order: FMaker must exist before FAbilities
// is read from it.
TDataSetConformance::TDataSetConformance()
    : FMaker(GetParam().NewMaker()),
      FAbilities(FMaker->Abilities()),
      FOwner(std::make_unique<TComponent>(nullptr)) {}

// The owner goes first: its datasets may still fire events into the recorder and use the
// maker's storage while they close.
TDataSetConformance::~TDataSetConformance() { FOwner.reset(); }

TDataSet* TDataSetConformance::Make(const TTable& Table, const String& Name) {
  TDataSet* dataSet = FMaker->Make(Owner(), Table);
  dataSet->SetName(Name);
  return dataSet;
}

TDataSet* TDataSetConformance::Open(const TTable& Table, const String& Name) {
  TDataSet* dataSet = Make(Table, Name);
  dataSet->Open();
  return dataSet;
}

// The test's owner frees the source, so callers must not delete it.
TDataSource* TDataSetConformance::SourceOf(TDataSet* DataSet) {
  auto* source = new TDataSource(Owner());
  source->SetDataSet(DataSet);
  return source;
}

void TDataSetConformance::MakePersistentFields(TDataSet* DataSet) {
  TFieldDefs* defs = DataSet->GetFieldDefs();
  for (Integer i = 0; i < defs->GetCount(); ++i) defs->GetFieldDef(i)->CreateField(DataSet);
}

// Numbered(2) gives the rows 1, "Item 01" and 2, "Item 02"; Numbered(0) keeps both columns but has
// no rows.
TTable TDataSetConformance::Numbered(int Count) {
  TTable table{{{"ID", ftInteger}, {"Name", ftString, 20}}, {}};
  for (int i = 1; i <= Count; ++i) table.Rows.push_back({i, Format("Item %.2d", {i})});
  return table;
}

Integer TDataSetConformance::Id(TDataSet* DataSet) {
  return DataSet->FieldByName("ID")->GetAsInteger();
}

// Reads through the dataset's own navigation, whereas StoredIds asks the maker for the storage.
// Comparing the two tells what the dataset shows from what was really stored.
std::vector<Integer> TDataSetConformance::WalkIds(TDataSet* DataSet) {
  std::vector<Integer> ids;
  for (DataSet->First(); !DataSet->GetEof(); DataSet->Next()) ids.push_back(Id(DataSet));
  return ids;
}

std::vector<Integer> TDataSetConformance::StoredIds(TDataSet* DataSet) {
  std::vector<Integer> ids;
  // The ID must be the table's first column; at() throws on a row without values instead of
  // reading past its end.
  for (const TRow& row : FMaker->StoredRows(DataSet)) ids.push_back(row.at(0).AsInteger());
  return ids;
}

std::vector<Integer> TDataSetConformance::WindowIds(TDataLink& Link) {
  const Integer active = Link.GetActiveRecord();
  std::vector<Integer> ids;
  for (Integer i = 0; i < Link.GetRecordCount(); ++i) {
    // Selects which buffered row the field reads come from, so the loop needs no Next or Prior.
    Link.SetActiveRecord(i);
    ids.push_back(Id(Link.GetDataSet()));
  }
  // Puts the link back on its own row. With three rows and row 1 active, the loop ends on row 2,
  // and later field reads would otherwise come from there.
  Link.SetActiveRecord(active);
  return ids;
}

void PrintTo(const TConformanceParam& Param, std::ostream* Out) { *Out << Param.Name; }

}  // namespace wextest
