// Customers and their orders: two TWexData over rows the application generates, the orders
// linked to the customers as detail to master. Moving the customer shows its orders; a new
// order takes the customer's number by itself; a locate and a filter pick rows out.
#include <cstdio>
#include <vector>

#include "core/data/wex_data.h"
#include "rtl/classes/component.h"
#include "rtl/db/numeric_fields.h"
#include "rtl/system/datetime.h"
#include "rtl/system/format_settings.h"
#include "rtl/ui/text_grid.h"
#include "tools/demo/demo.h"
#include "tools/demo/demo_storage.h"

namespace demo {
namespace {

using namespace rtl;

constexpr const char* Names[] = {"Ada Lovelace",    "Alan Turing",    "Grace Hopper",
                                 "Edsger Dijkstra", "Barbara Liskov", "Donald Knuth"};
constexpr const char* Cities[] = {"London", "Wilmslow", "Arlington",
                                  "Nuenen", "Boston",   "Stanford"};
constexpr Integer CustomerCount = sizeof Names / sizeof Names[0];

std::vector<TDemoRow> MakeCustomers() {
  std::vector<TDemoRow> rows;
  for (Integer i = 0; i < CustomerCount; ++i) rows.push_back({i + 1, Names[i], Cities[i]});
  return rows;
}

// One to three orders per customer, their dates and amounts made up from their numbers.
std::vector<TDemoRow> MakeOrders() {
  std::vector<TDemoRow> rows;
  Integer number = 1001;
  for (Integer customer = 1; customer <= CustomerCount; ++customer) {
    for (Integer k = 0; k <= (customer * 7) % 3; ++k, ++number) {
      const double amount = 10 + (number * 37) % 90 + (number % 4) * 0.25;
      rows.push_back(
          {number, customer, EncodeDate(2026, 1 + number % 12, 1 + (number * 11) % 28), amount});
    }
  }
  return rows;
}

wex::TWexData* NewData(TComponent* Form, const char* Name, TDemoStorage& Storage) {
  auto* data = new wex::TWexData(Form);
  data->SetName(Name);
  Storage.Attach(*data);
  return data;
}

TTextGrid* NewGrid(TComponent* Form, TDataSet* DataSet, Integer Rows) {
  auto* source = new TDataSource(Form);
  source->SetDataSet(DataSet);
  auto* grid = new TTextGrid(Form);
  grid->SetRowCount(Rows);
  grid->SetDataSource(source);
  return grid;
}

}  // namespace

void CustomersOrders() {
  TFormatSettingsGuard keep;
  FormatSettings() = TFormatSettings::Invariant();

  // The storages outlive the form, whose datasets use them until they are gone.
  TDemoStorage customerRows(MakeCustomers());
  TDemoStorage orderRows(MakeOrders());
  TComponent form(nullptr);
  std::printf("  the application made %zu customers and %zu orders\n", customerRows.Rows().size(),
              orderRows.Rows().size());

  wex::TWexData* customers = NewData(&form, "Customers", customerRows);
  customers->GetFieldDefs()->Add("ID", ftInteger);
  customers->GetFieldDefs()->Add("Name", ftString, 16);
  customers->GetFieldDefs()->Add("City", ftString, 10);
  wex::TWexData* orders = NewData(&form, "Orders", orderRows);
  orders->GetFieldDefs()->Add("OrderNo", ftInteger);
  orders->GetFieldDefs()->Add("CustomerID", ftInteger);
  orders->GetFieldDefs()->Add("Date", ftDate);
  orders->GetFieldDefs()->Add("Amount", ftFloat);
  TTextGrid* customerGrid = NewGrid(&form, customers, 3);
  TTextGrid* orderGrid = NewGrid(&form, orders, 4);
  // The orders show the rows whose CustomerID is the current customer's ID.
  orders->SetMasterSource(customerGrid->GetDataSource());
  orders->SetMasterFields("ID");
  orders->SetDetailFields("CustomerID");

  customers->Open();
  orders->Open();
  customers->FieldByName("ID")->SetDisplayWidth(3);
  orders->FieldByName("OrderNo")->SetDisplayWidth(7);
  orders->FieldByName("CustomerID")->SetDisplayWidth(10);
  static_cast<TNumericField*>(orders->FieldByName("Amount"))->SetDisplayFormat("0.00");
  orders->FieldByName("Amount")->SetDisplayWidth(7);
  PrintGrid(*customerGrid, "customers, the first one current:");
  customerRows.PrintReceived();
  PrintGrid(*orderGrid, "its orders:");
  orderRows.PrintReceived();

  customerGrid->MoveBy(2);
  PrintGrid(*orderGrid, "two customers further, the orders of Grace Hopper:");
  orderRows.PrintReceived();

  orders->Append();  // CustomerID is the master's ID already
  orders->FieldByName("OrderNo")->SetAsInteger(2001);
  orders->FieldByName("Date")->SetAsDateTime(EncodeDate(2026, 12, 31));
  orders->FieldByName("Amount")->SetAsFloat(99.5);
  orders->Post();
  PrintGrid(*orderGrid, "a new order appended and posted:");
  orderRows.PrintReceived();

  orders->SetOnFilterRecord([](TDataSet* DataSet, bool& Accept) {
    Accept = DataSet->FieldByName("Amount")->GetAsFloat() >= 90;
  });
  orders->SetFiltered(true);
  PrintGrid(*orderGrid, "filtered to amounts of 90 or more:");
  orderRows.PrintReceived();
  orders->SetFiltered(false);

  const bool found = customers->Locate("name", "donald knuth", TLocateOptions{loCaseInsensitive});
  std::printf("  Locate name 'donald knuth', ignoring case: %s, customer %s\n",
              found ? "found" : "not found", customers->FieldByName("ID")->GetText().c_str());
  PrintGrid(*orderGrid, "his orders:");
  orderRows.PrintReceived();
}

}  // namespace demo
