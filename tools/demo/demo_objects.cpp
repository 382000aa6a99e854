// Objects as rows: the application's own employees, each with a collection of children, shown
// by a TWexList. The class is registered in a few lines; the dataset reads and writes the
// objects' published properties, and the children are a nested dataset that follows the
// employee the grid stands on. A row appended in the grid becomes a new employee in the
// application's list.
#include <cstdio>

#include "core/list/wex_typed_data_set.h"
#include "rtl/classes/collection.h"
#include "rtl/db/data_source.h"
#include "rtl/db/field.h"
#include "rtl/db/object_fields.h"
#include "rtl/system/format.h"
#include "rtl/typinfo/register.h"
#include "rtl/ui/text_grid.h"
#include "tools/demo/demo.h"

namespace demo {

using namespace rtl;

// --- The application's classes, as an application writes them.

class TChild : public TCollectionItem {
  RTL_DECLARE_CLASS(TChild, TCollectionItem)

 public:
  String FName;
  Integer FAge = 0;
};

class TEmployee : public TPersistent {
  RTL_DECLARE_CLASS(TEmployee, TPersistent)

 public:
  TEmployee() = default;
  TEmployee(String Name, String Department, Integer Salary)
      : FName(std::move(Name)), FDepartment(std::move(Department)), FSalary(Salary) {}

  TCollection* GetChildren() const { return FChildren.get(); }
  void AddChild(const String& Name, Integer Age) {
    TChild* child = FChildren->Add();
    child->FName = Name;
    child->FAge = Age;
  }

  String FName;
  String FDepartment;
  Integer FSalary = 0;

 private:
  std::unique_ptr<TCollectionOf<TChild>> FChildren = std::make_unique<TCollectionOf<TChild>>();
};

// What makes the classes rows: their metaclasses and the properties they publish.
RTL_IMPLEMENT_CLASS(TChild)
RTL_PUBLISHED(TChild) {
  P.Property("Name", &TChild::FName, &TChild::FName);
  P.Property("Age", &TChild::FAge, &TChild::FAge);
}

RTL_IMPLEMENT_CLASS(TEmployee)
RTL_PUBLISHED(TEmployee) {
  P.Property("Name", &TEmployee::FName, &TEmployee::FName);
  P.Property("Department", &TEmployee::FDepartment, &TEmployee::FDepartment);
  P.Property("Salary", &TEmployee::FSalary, &TEmployee::FSalary);
  P.Property("Children", &TEmployee::GetChildren);  // a collection: a nested dataset
}

namespace {

// The application's list, which owns its employees.
void Hire(TObjectList& Staff) {
  auto* ada = new TEmployee("Ada", "Research", 5200);
  ada->AddChild("Byron", 9);
  ada->AddChild("Anne", 6);
  Staff.Add(ada);
  Staff.Add(new TEmployee("Grace", "Sales", 4100));
  auto* alan = new TEmployee("Alan", "Research", 4800);
  alan->AddChild("Ethel", 12);
  Staff.Add(alan);
  Staff.Add(new TEmployee("Edsger", "Sales", 3900));
}

void PrintStaff(const TObjectList& Staff) {
  std::printf("  the application's list now:\n");
  for (Integer i = 0; i < Staff.GetCount(); ++i) {
    const auto* employee = static_cast<const TEmployee*>(Staff.GetItem(i));
    std::printf("    %-7s %-9s %5d, children: %d\n", employee->FName.c_str(),
                employee->FDepartment.c_str(), employee->FSalary,
                employee->GetChildren()->GetCount());
  }
}

}  // namespace

void ObjectsAsRows() {
  TComponent form(nullptr);
  TObjectList staff(true);
  Hire(staff);

  wex::TWexList* employees = wex::TWexList::CreateFor(&form, &staff, TEmployee::StaticClass());
  employees->SetName("Employees");
  employees->Open();
  employees->FieldByName("Name")->SetDisplayWidth(7);
  employees->FieldByName("Department")->SetDisplayWidth(10);
  employees->FieldByName("Salary")->SetDisplayWidth(6);
  TTextGrid* grid = GridOf(form, employees, 5);
  PrintGrid(*grid, "a TWexList over the application's employees: one column per property");

  auto* childrenField = static_cast<TDataSetField*>(employees->FieldByName("Children"));
  TDataSet* children = childrenField->GetNestedDataSet();
  children->Open();
  children->FieldByName("Name")->SetDisplayWidth(7);
  children->FieldByName("Age")->SetDisplayWidth(3);
  TTextGrid* childGrid = GridOf(form, children, 3);
  PrintGrid(*childGrid, "the children of the current employee, a nested dataset:");
  employees->Locate("Name", "Alan", {});
  PrintGrid(*childGrid, "the grid moves to Alan, and the children follow:");

  employees->SetIndexFieldNames("Salary DESC");
  PrintGrid(*grid, "sorted by Salary, highest first (the list keeps its order):");

  employees->SetOnFilterRecord([](TDataSet* DataSet, bool& Accept) {
    Accept = DataSet->FieldByName("Department")->GetAsString() == "Sales";
  });
  employees->SetFiltered(true);
  PrintGrid(*grid, "filtered to Sales:");

  employees->First();
  employees->Edit();
  employees->FieldByName("Salary")->SetAsInteger(4500);
  employees->Post();
  PrintGrid(*grid, "Grace's salary edited in the grid and posted:");
  employees->SetFiltered(false);

  employees->Append();
  employees->FieldByName("Name")->SetAsString("Barbara");
  employees->FieldByName("Department")->SetAsString("Research");
  employees->FieldByName("Salary")->SetAsInteger(5000);
  employees->Post();
  PrintGrid(*grid, "a row appended in the grid and posted:");
  PrintStaff(staff);
}

}  // namespace demo
