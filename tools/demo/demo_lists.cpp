// Lists as tables: the lines of a string list, a values list edited as name and value columns,
// the fields of another dataset and the components of a form, each through a provider under a
// TWexDataSet; then a TWexDataList pointed at a memo of the form by the name of its property.
#include <cstdio>

#include "core/data/wex_custom_data.h"
#include "core/list/wex_component_providers.h"
#include "core/list/wex_custom_data_set.h"
#include "core/list/wex_data_list_data_set.h"
#include "core/list/wex_field_providers.h"
#include "core/list/wex_string_list_provider.h"
#include "rtl/classes/string_list.h"
#include "rtl/db/field.h"
#include "rtl/ui/button.h"
#include "rtl/ui/containers.h"
#include "rtl/ui/edits.h"
#include "rtl/ui/form.h"
#include "rtl/ui/text_grid.h"
#include "tools/demo/demo.h"

namespace demo {
namespace {

using namespace rtl;
using namespace wex;

void PrintList(const char* Caption, const TStrings& List) { PrintBlock(Caption, List.GetText()); }

// A TWexDataSet named Name over Instance through Provider, opened.
TWexDataSet* Table(TComponent& Form, const char* Name, TWexCustomDataProvider* Provider,
                   TObject* Instance) {
  auto* dataSet = new TWexDataSet(&Form);
  dataSet->SetName(Name);
  // No field definitions are added: columns such as _Item come from the provider, so it and the
  // instance are set before Open.
  dataSet->SetDataProvider(Provider);
  dataSet->SetDataInstance(Instance);
  dataSet->Open();
  return dataSet;
}

// Shows only the named columns of DataSet, each Width characters wide.
void ShowColumns(TDataSet& DataSet, std::initializer_list<const char*> Names, Integer Width) {
  // Hiding every column first leaves just the named ones. The order of Names does not matter, as
  // nothing here moves a column.
  for (Integer i = 0; i < DataSet.GetFields()->GetCount(); ++i)
    DataSet.GetFields()->GetField(i)->SetVisible(false);
  for (const char* name : Names) {
    TField* field = DataSet.FieldByName(name);
    field->SetVisible(true);
    field->SetDisplayWidth(Width);
  }
}

void Lines(TComponent& Form) {
  TStringList todo;
  // The quotes keep each phrase in one line, because comma text also separates at spaces.
  todo.SetCommaText("\"water the plants\",\"call Ada\",\"file the report\"");
  TWexDataSet* lines = Table(Form, "Todo", new TWexStringListProvider(&Form), &todo);
  TTextGrid* grid = GridOf(Form, lines, 4);
  PrintGrid(*grid, "a string list, one row per line (_Item):");
  // Record numbers count from 1, so this is "call Ada".
  lines->SetRecNo(2);
  lines->Edit();
  lines->FieldByName("_Item")->SetAsString("call Grace");
  lines->Post();
  lines->Append();
  lines->FieldByName("_Item")->SetAsString("buy stamps");
  lines->Post();
  PrintList("line 2 rewritten and a row appended, in the application's list:", todo);
}

void NamesAndValues(TComponent& Form) {
  TStringList settings;
  settings.Add("Host=example.org");
  settings.Add("Port=8080");
  settings.Add("Proxy=cache.local");
  TWexDataSet* values = Table(Form, "Settings", new TWexValuesListProvider(&Form), &settings);
  values->FieldByName("_Name")->SetDisplayWidth(8);
  values->FieldByName("_Value")->SetDisplayWidth(14);
  TTextGrid* grid = GridOf(Form, values, 4);
  PrintGrid(*grid, "a values list, each line parted into _Name and _Value:");
  values->SetRecNo(2);
  values->Edit();
  values->FieldByName("_Value")->SetAsString("8443");
  values->Post();
  // The last line is the proxy. Clearing its value keeps the line and its name, leaving "Proxy="
  // in the list.
  values->Last();
  values->Edit();
  values->FieldByName("_Value")->Clear();
  values->Post();
  values->First();
  values->Edit();
  // Just the name column is assigned; the value column of this row is left alone.
  values->FieldByName("_Name")->SetAsString("Server");
  values->Post();
  PrintGrid(*grid, "Host renamed Server, the port changed, the proxy emptied:");
  PrintList("the application's list keeps every line, the emptied one as \"Proxy=\":", settings);
}

void FieldsOfADataSet(TComponent& Form) {
  auto* orders = new TWexData(&Form);
  orders->SetName("Orders");
  orders->GetFieldDefs()->Add("ID", ftInteger, 0, true);
  orders->GetFieldDefs()->Add("Customer", ftString, 30);
  orders->GetFieldDefs()->Add("Total", ftCurrency);
  // Opened for its fields alone: they exist once the dataset is open, and no storage is attached
  // because no row is needed.
  orders->Open();
  TWexDataSet* fields =
      Table(Form, "OrderFields", new TWexFieldsProvider(&Form), orders->GetFields());
  ShowColumns(*fields, {"FieldName", "DisplayWidth", "Required", "Index"}, 12);
  TTextGrid* grid = GridOf(Form, fields, 4);
  PrintGrid(*grid, "the fields of the open dataset Orders, one row per field:");
  // The second field is Customer, so the edit changes that live field object, and its new width
  // can be read straight from Orders below.
  fields->SetRecNo(2);
  fields->Edit();
  fields->FieldByName("DisplayWidth")->SetAsInteger(12);
  fields->Post();
  std::printf("  DisplayWidth of Orders.Customer, set through the table: %d\n",
              orders->FieldByName("Customer")->GetDisplayWidth());
  // Posting the width left Customer current, so this edit tries to rename the same field.
  fields->Edit();
  fields->FieldByName("FieldName")->SetAsString("Client");
  try {
    fields->Post();
  } catch (const Exception& e) {
    std::printf("  renaming a field of the open dataset is refused: %s\n", e.what());
    // The refused Post leaves the row in its edit state with the new name pending; Cancel drops
    // it.
    fields->Cancel();
  }
}

void ComponentsOfAForm(TForm& Form, TComponent& Owner) {
  // Provider, table and grid belong to Owner rather than to Form; owned by Form, they would turn
  // up among the components being listed.
  auto* components = new TWexComponentsProvider(&Owner);
  // Adds the _Class column that ShowColumns asks for, and has to be set before Table opens the
  // dataset.
  components->SetAddClassField(true);
  TWexDataSet* table = Table(Owner, "FormComponents", components, &Form);
  ShowColumns(*table, {"Name", "_Class"}, 12);
  // Six rows are more than enough for the four components: Buttons, OkButton, CancelButton and
  // Note.
  TTextGrid* grid = GridOf(Owner, table, 6);
  PrintGrid(*grid, "the components the form owns, in creation order:");
}

void MemoLinesByPropertyName(TMemo& Memo, TComponent& Owner) {
  auto* list = new TWexDataList(&Owner);
  list->SetName("NoteLines");
  list->SetDataProvider(new TWexStringListProvider(&Owner));
  // The list is given as a component and a property name instead of a pointer to the strings; the
  // dataset looks the property up and reports the class of the object it finds.
  list->SetListComponent(&Memo);
  list->SetListPropName("Lines");
  list->Open();
  std::printf("  a TWexDataList with ListComponent %s and ListPropName \"%s\" finds a %s\n",
              Memo.GetName().c_str(), list->GetListPropName().c_str(),
              list->GetListClassName().c_str());
  TTextGrid* grid = GridOf(Owner, list, 4);
  PrintGrid(*grid, "the memo's lines as rows:");
  // The last row is "Regards". Its edit goes to the memo's own lines, so the memo's text read
  // afterwards ends in the new line.
  list->Last();
  list->Edit();
  list->FieldByName("_Item")->SetAsString("signed, Ada");
  list->Post();
  PrintBlock("the memo's text after the last row was edited:", Memo.GetText());
}

}  // namespace

void ListsAsTables() {
  // Holds the datasets, providers and grids of all the sections, apart from the form that the last
  // two sections examine.
  TComponent owner(nullptr);
  Lines(owner);
  NamesAndValues(owner);
  FieldsOfADataSet(owner);

  TForm form(nullptr);
  form.SetName("NoteForm");
  auto* panel = new TPanel(&form);
  panel->SetName("Buttons");
  panel->SetParent(&form);
  for (const char* name : {"OkButton", "CancelButton"}) {
    auto* button = new TButton(&form);
    // The form owns the button while the panel is its visual parent. The component table goes by
    // ownership, so the buttons are listed beside their panel.
    button->SetName(name);
    button->SetParent(panel);
  }
  auto* memo = new TMemo(&form);
  memo->SetName("Note");
  memo->SetParent(&form);
  // Two line breaks make three lines, hence three rows in the data list.
  memo->SetText("Dear Grace,\r\nthe report is filed.\r\nRegards");
  ComponentsOfAForm(form, owner);
  MemoLinesByPropertyName(*memo, owner);
}

}  // namespace demo
