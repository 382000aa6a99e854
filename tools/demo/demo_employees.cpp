// The employees and their children from the library's demonstration records: a
// TWexEmployeeList over the application's TEmployeeList, whose ChildList column is a nested
// dataset of the current employee's children. The record classes already publish their
// properties, so the application writes no class of its own; a child appended in the nested
// grid becomes a TChild in that employee's own list.
#include <cstdio>
#include <utility>

#include "core/demo/wex_demo.h"
#include "rtl/classes/component.h"
#include "rtl/db/field.h"
#include "rtl/db/object_fields.h"
#include "rtl/system/datetime.h"
#include "rtl/ui/text_grid.h"
#include "tools/demo/demo.h"

namespace demo {
namespace {

using namespace rtl;
using wex::Female;
using wex::Male;

void Hire(wex::TEmployeeList& Staff) {
  Staff.AddEmployee(2, "Nelson", "Robert", 250, EncodeDate(1988, 12, 28), Currency::FromInt(40000))
      ->AddChild("Anne", EncodeDate(2012, 3, 14), Female)
      ->AddChild("Tom", EncodeDate(2015, 9, 2), Male);
  Staff.AddEmployee(4, "Young", "Bruce", 233, EncodeDate(1988, 12, 28), Currency::FromInt(55500));
  Staff.AddEmployee(5, "Lambert", "Kim", 22, EncodeDate(1989, 2, 6), Currency::FromInt(25050))
      ->AddChild("Lily", EncodeDate(2019, 6, 30), Female);
}

void PrintStaff(const wex::TEmployeeList& Staff) {
  std::printf("  the application's list now:\n");
  for (Integer i = 0; i < Staff.GetCount(); ++i) {
    const wex::TEmployee* employee = Staff.GetItem(i);
    std::printf("    %d %-8s children:", employee->FEmpNo, employee->FLastName.c_str());
    const wex::TChildList* children = employee->GetChildList();
    for (Integer k = 0; k < children->GetCount(); ++k)
      std::printf(" %s", children->GetItem(k)->FFirstName.c_str());
    std::printf("\n");
  }
}

}  // namespace

void EmployeesChildren() {
  TComponent form(nullptr);
  wex::TEmployeeList staff;
  Hire(staff);

  auto* employees = new wex::TWexEmployeeList(&form);
  employees->SetName("Employees");
  employees->SetDataInstance(&staff);
  employees->Open();
  for (const auto& [name, width] :
       {std::pair{"EmpNo", 5}, std::pair{"LastName", 8}, std::pair{"FirstName", 9},
        std::pair{"PhoneExt", 8}, std::pair{"Salary", 10}})
    employees->FieldByName(name)->SetDisplayWidth(width);
  TTextGrid* grid = GridOf(form, employees, 4);
  PrintGrid(*grid, "a TWexEmployeeList: the ChildList column is invisible, a nested dataset");

  TDataSet* children =
      static_cast<TDataSetField*>(employees->FieldByName("ChildList"))->GetNestedDataSet();
  children->Open();
  for (const auto& [name, width] :
       {std::pair{"EmpNo", 5}, std::pair{"FirstName", 9}, std::pair{"Sex", 6}})
    children->FieldByName(name)->SetDisplayWidth(width);
  TTextGrid* childGrid = GridOf(form, children, 3);
  PrintGrid(*childGrid, "the children of Robert Nelson, the current employee:");
  employees->Locate("LastName", "Lambert", {});
  PrintGrid(*childGrid, "the grid moves to Kim Lambert, and the children follow:");

  employees->Locate("LastName", "Young", {});
  PrintGrid(*childGrid, "Bruce Young has none yet:");
  children->Append();
  children->FieldByName("FirstName")->SetAsString("Ruth");
  children->FieldByName("BirthDate")->SetAsDateTime(EncodeDate(2021, 11, 5));
  children->FieldByName("Sex")->SetAsString("Female");
  children->Post();
  PrintGrid(*childGrid, "a child appended in the nested grid and posted:");
  PrintStaff(staff);
}

}  // namespace demo
