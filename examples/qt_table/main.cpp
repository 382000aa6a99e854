// A window with a million people in a sortable table, a filter box above it and, beside it,
// the orders of the person the cursor is on: three Wexbase datasets in Qt views, each through
// a TDataSetModel.
//
//   example_qt_table [--filter TEXT] [--screenshot FILE | --quit]
#include <wexbase/core/data/wex_data.h>
#include <wexbase/qt/data_set_model.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <string>
#include <vector>

using namespace rtl;

namespace {

struct TPerson {
  int ID;
  std::string Name;
  int Age;
};

struct TOrder {
  int Person;  // the ID of who placed it
  std::string Item;
};

constexpr int PeopleCount = 1'000'000;
const char* const Items[] = {"Nails", "Glue", "Tape", "Rope", "Paint", "Brush", "Saw"};

std::vector<TPerson> MakePeople() {
  const char* const names[] = {"Ann", "Bob", "Cy", "Dee", "Eve", "Fay", "Gus", "Hal"};
  std::vector<TPerson> people;
  people.reserve(PeopleCount);
  for (int i = 0; i < PeopleCount; ++i) {
    people.push_back({i + 1, std::string(names[(i * 7) % 8]) + " " + std::to_string(i + 1),
                      18 + (i * 31) % 70});
  }
  return people;
}

std::vector<TOrder> MakeOrders() {
  std::vector<TOrder> orders;
  for (int person = 1; person <= 200; ++person) {
    for (int k = 0; k < person % 4 + 1; ++k) orders.push_back({person, Items[(person + k) % 7]});
  }
  return orders;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const std::vector<TPerson> peopleRows = MakePeople();
  const std::vector<TOrder> orderRows = MakeOrders();

  TComponent form(nullptr);  // owns the datasets
  auto* people = new wex::TWexData(&form);
  people->GetFieldDefs()->Add("ID", ftInteger);
  people->GetFieldDefs()->Add("Name", ftString, 24);
  people->GetFieldDefs()->Add("Age", ftInteger);
  people->SetReadOnly(true);
  people->SetOnCountRecords([&](TDataSet*, Integer& Count) {
    Count = static_cast<Integer>(peopleRows.size());
  });
  people->SetOnGetFieldData([&](TDataSet*, Integer Index, TField* Field, Variant& Value) {
    const TPerson& person = peopleRows[static_cast<std::size_t>(Index)];
    switch (Field->GetFieldNo()) {
      case 1: Value = person.ID; break;
      case 2: Value = person.Name; break;
      default: Value = person.Age; break;
    }
  });

  // The filter box: the rows whose name contains its text.
  QString filterText;
  people->SetOnFilterRecord([&](TDataSet* DataSet, bool& Accept) {
    Accept = QString::fromStdString(DataSet->FieldByName("Name")->GetAsString())
                 .contains(filterText, Qt::CaseInsensitive);
  });

  wexqt::TDataSetModel peopleModel;
  people->Open();
  peopleModel.SetDataSet(people);

  auto* orders = new wex::TWexData(&form);
  orders->GetFieldDefs()->Add("Person", ftInteger);
  orders->GetFieldDefs()->Add("Item", ftString, 12);
  orders->SetReadOnly(true);
  orders->SetOnCountRecords([&](TDataSet*, Integer& Count) {
    Count = static_cast<Integer>(orderRows.size());
  });
  orders->SetOnGetFieldData([&](TDataSet*, Integer Index, TField* Field, Variant& Value) {
    const TOrder& order = orderRows[static_cast<std::size_t>(Index)];
    if (Field->GetFieldNo() == 1) {
      Value = order.Person;
    } else {
      Value = order.Item;
    }
  });
  // The detail follows the people model's data source: the person the cursor is on.
  orders->SetMasterSource(peopleModel.GetDataSource());
  orders->SetMasterFields("ID");
  orders->SetDetailFields("Person");
  orders->Open();
  wexqt::TDataSetModel ordersModel;
  ordersModel.SetDataSet(orders);

  QWidget window;
  window.setWindowTitle("Wexbase in a QTableView");
  auto* filter = new QLineEdit;
  filter->setPlaceholderText("Filter by name");
  auto* peopleView = new QTableView;
  peopleView->setModel(&peopleModel);
  peopleView->setSortingEnabled(true);  // a header click sets IndexFieldNames
  peopleView->sortByColumn(-1, Qt::AscendingOrder);
  peopleView->verticalHeader()->setDefaultSectionSize(22);
  auto* ordersView = new QTableView;
  ordersView->setModel(&ordersModel);

  // Clicking a person moves the dataset there, and with it the detail.
  QObject::connect(peopleView->selectionModel(), &QItemSelectionModel::currentRowChanged,
                   [&](const QModelIndex& Current) {
                     peopleModel.MoveToRow(Current.row());
                   });
  QObject::connect(filter, &QLineEdit::textChanged, [&](const QString& Text) {
    filterText = Text;
    people->SetFiltered(false);
    people->SetFiltered(!Text.isEmpty());
  });

  auto* left = new QVBoxLayout;
  left->addWidget(filter);
  left->addWidget(peopleView);
  auto* right = new QVBoxLayout;
  right->addWidget(new QLabel("Orders of the current person"));
  right->addWidget(ordersView);
  auto* layout = new QHBoxLayout(&window);
  layout->addLayout(left, 3);
  layout->addLayout(right, 2);
  window.resize(900, 600);
  window.show();

  // --quit ends at once; --screenshot FILE saves the window to FILE first, with "--filter TEXT"
  // typed into the filter box and the third person clicked.
  const QStringList arguments = app.arguments();
  if (const qsizetype at = arguments.indexOf("--filter"); at >= 0 && at + 1 < arguments.size()) {
    filter->setText(arguments[at + 1]);
  }
  if (const qsizetype at = arguments.indexOf("--screenshot"); at >= 0 && at + 1 < arguments.size()) {
    QTimer::singleShot(300, [&, file = arguments[at + 1]] {
      peopleView->setCurrentIndex(peopleModel.index(2, 1));
      QApplication::processEvents();
      window.grab().save(file);
      QApplication::quit();
    });
  }
  if (arguments.contains("--quit")) QTimer::singleShot(0, &app, &QApplication::quit);
  return app.exec();
}
