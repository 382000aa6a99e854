// Master and detail: the detail dataset shows only the orders of the master's current customer,
// and reads them again each time the master moves.
#include <wexbase/core/data/wex_data.h>

#include <cstdio>
#include <string>
#include <vector>

using namespace rtl;

struct TCustomer {
  int ID;
  std::string Name;
};
struct TOrder {
  int Customer;  // the ID of the customer who placed it
  std::string Item;
};

// A read-only TWexData over Rows, whose fields are Columns in order; Value(row, i) answers the
// value of column i of a row.
template <class TRow, class F>
void Show(wex::TWexData& Data, const std::vector<TRow>& Rows,
          std::initializer_list<std::pair<const char*, TFieldType>> Columns, F Value) {
  for (const auto& [name, type] : Columns)
    Data.GetFieldDefs()->Add(name, type, type == ftString ? 20 : 0);
  Data.SetReadOnly(true);
  Data.SetOnCountRecords(
      [&Rows](TDataSet*, Integer& Count) { Count = static_cast<Integer>(Rows.size()); });
  Data.SetOnGetFieldData([&Rows, Value](TDataSet*, Integer Index, TField* Field, Variant& Cell) {
    Cell = Value(Rows[static_cast<std::size_t>(Index)], Field->GetFieldNo() - 1);
  });
}

int main() {
  const std::vector<TCustomer> customers = {{1, "Ann"}, {2, "Bob"}, {3, "Cy"}};
  const std::vector<TOrder> orders = {{2, "Nails"}, {1, "Glue"}, {2, "Tape"}, {1, "Rope"}};

  TComponent form(nullptr);  // owns the datasets and the data source
  auto* master = new wex::TWexData(&form);
  Show(
      *master, customers, {{"ID", ftInteger}, {"Name", ftString}},
      [](const TCustomer& C, int Column) { return Column == 0 ? Variant(C.ID) : Variant(C.Name); });
  auto* detail = new wex::TWexData(&form);
  Show(*detail, orders, {{"CustomerID", ftInteger}, {"Item", ftString}},
       [](const TOrder& O, int Column) {
         return Column == 0 ? Variant(O.Customer) : Variant(O.Item);
       });

  auto* source = new TDataSource(&form);
  source->SetDataSet(master);
  detail->SetMasterSource(source);
  detail->SetMasterFields("ID");          // the master's key fields ...
  detail->SetDetailFields("CustomerID");  // ... and the detail's, in the same order
  master->Open();
  detail->Open();

  for (master->First(); !master->GetEof(); master->Next()) {
    std::printf("%s:", master->FieldByName("Name")->GetAsString().c_str());
    for (detail->First(); !detail->GetEof(); detail->Next())
      std::printf(" %s", detail->FieldByName("Item")->GetAsString().c_str());
    std::printf("\n");
  }
}
