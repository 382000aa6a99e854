/*
 * Gives the Qt tests their application object, a dataset backed by a plain vector of people, and a
 * way to read a model column as text. The handlers set in the TPeople constructor serve the
 * dataset from Rows by zero-based index and count each value it asks for. They capture this, so a
 * TPeople has to stay at its address while Data is in use.
 */
#include "qt_fixture.h"

#include <QAbstractItemModel>

#include "rtl/db/db_error.h"

namespace qttest {

using namespace rtl;

QApplication& App() {
  // QApplication keeps referring to argc and argv, so they are static and live as long as it does.
  static int argc = 1;
  static char name[] = "qt_tests";
  static char* argv[] = {name, nullptr};
  // Has to come before the QApplication is constructed, which is when Qt picks its platform
  // plugin.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Never destroyed: at exit Qt's own globals may already be gone.
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

TPeople::TPeople(std::vector<TPerson> People) : Rows(std::move(People)), Data(new wex::TWexData(&Owner)) {
  Data->SetName("People");
  Data->GetFieldDefs()->Add("Name", ftString, 20);
  Data->GetFieldDefs()->Add("Age", ftInteger);
  Data->GetFieldDefs()->Add("Active", ftBoolean);
  Data->SetOnCountRecords([this](TDataSet*, Integer& Count) {
    Count = static_cast<Integer>(Rows.size());
  });
  Data->SetOnGetFieldData([this](TDataSet*, Integer Index, TField* Field, Variant& Value) {
    ++Fetches;
    ++CellFetches[{Index, Field->GetFieldName()}];
    const TPerson& person = Rows[static_cast<std::size_t>(Index)];
    if (Field->GetFieldName() == "Name") Value = person.Name;
    if (Field->GetFieldName() == "Age") Value = person.Age;
    if (Field->GetFieldName() == "Active") Value = person.Active;
  });
  Data->SetOnSetFieldData([this](TDataSet*, Integer Index, TField* Field, const Variant& Value) {
    TPerson& person = Rows[static_cast<std::size_t>(Index)];
    if (Field->GetFieldName() == "Name") person.Name = Value.AsString();
    if (Field->GetFieldName() == "Age") {
      // An age of -1 is refused before person.Age is touched, while a null age is stored as 0.
      if (!VarIsNull(Value) && Value.AsInteger() < 0) DatabaseError(SNegativeAge);
      person.Age = VarIsNull(Value) ? 0 : Value.AsInteger();
    }
    if (Field->GetFieldName() == "Active") person.Active = !VarIsNull(Value) && Value.AsBoolean();
  });
  Data->SetOnInsertRecord([this](TDataSet*, Integer Index) {
    // Rows from Index on move up by one; an Index equal to the row count appends.
    Rows.insert(Rows.begin() + Index, TPerson{});
  });
  Data->SetOnDeleteRecord([this](TDataSet*, Integer Index) { Rows.erase(Rows.begin() + Index); });
}

std::vector<String> ColumnTexts(QAbstractItemModel& Model, int Column) {
  while (Model.canFetchMore(QModelIndex())) Model.fetchMore(QModelIndex());
  std::vector<String> texts;
  for (int row = 0; row < Model.rowCount(); ++row) {
    texts.push_back(Model.data(Model.index(row, Column)).toString().toStdString());
  }
  return texts;
}

}  // namespace qttest

// Fontconfig keeps its caches, and the X platform its session-bus connection, until the process
// ends, which LeakSanitizer would report as leaks of every test that paints text or opens a
// window.
extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\nleak:libdbus-1.so\n";
}
