/*
 * Publishes the properties of employees and children and builds both kinds of record. AddChild on
 * an employee goes through GetChildList, which makes the list on demand, to the list's own
 * AddChild; the lists' methods fill a new object, append it and answer it. At load time a static
 * registration links the employee's ChildList property to the provider that shows it as a nested
 * dataset.
 */
#include "core/demo/wex_demo.h"

#include "core/demo/wex_demo_family_internal.h"
#include "core/list/wex_field_attributes.h"
#include "core/list/wex_provider_list.h"

namespace wex {

using namespace rtl;

RTL_IMPLEMENT_CLASS(TChild)
RTL_PUBLISHED(TChild) {
  P.Property("EmpNo", &TChild::FEmpNo, &TChild::FEmpNo);
  P.Property("FirstName", &TChild::FFirstName, &TChild::FFirstName)
      .Attribute<FieldSizeAttribute>(15);
  P.Property("BirthDate", &TChild::FBirthDate, &TChild::FBirthDate);
  P.Property("Sex", &TChild::FSex, &TChild::FSex);
}

WEX_IMPLEMENT_DEMO_FAMILY(Child)

TChild* TChildList::AddChild(Integer EmpNo, const String& FirstName, TDateTime BirthDate,
                             TSex Sex) {
  auto child = std::make_unique<TChild>();
  child->FEmpNo = EmpNo;
  child->FFirstName = FirstName;
  child->FBirthDate = BirthDate;
  child->FSex = Sex;
  // The unique_ptr frees the child if Add throws; after Add the list owns it, so release only
  // gives up the second claim and answers the pointer.
  Add(child.get());
  return child.release();
}

TEmployee::~TEmployee() = default;

TChildList* TEmployee::GetChildList() const {
  // A const method that may create the list: even reading the ChildList property of a childless
  // employee allocates one.
  if (FChildList == nullptr) FChildList = std::make_unique<TChildList>();
  return FChildList.get();
}

TEmployee* TEmployee::AddChild(const String& FirstName, TDateTime BirthDate, TSex Sex) {
  GetChildList()->AddChild(0, FirstName, BirthDate, Sex);
  return this;
}

RTL_IMPLEMENT_CLASS(TEmployee)
RTL_PUBLISHED(TEmployee) {
  using C = TEmployee;
  P.Property("EmpNo", &C::FEmpNo, &C::FEmpNo);
  P.Property("LastName", &C::FLastName, &C::FLastName).Attribute<FieldSizeAttribute>(20);
  P.Property("FirstName", &C::FFirstName, &C::FFirstName).Attribute<FieldSizeAttribute>(15);
  P.Property("PhoneExt", &C::FPhoneExt, &C::FPhoneExt);
  P.Property("HireDate", &C::FHireDate, &C::FHireDate);
  P.Property("Salary", &C::FSalary, &C::FSalary);
  // Has a getter and no setter, and its name must stay the same as the string in ChildListProvider
  // below.
  P.Property("ChildList", &C::GetChildList).Attribute<FieldInvisibleAttribute>();
}

WEX_IMPLEMENT_DEMO_FAMILY(Employee)

TEmployee* TEmployeeList::AddEmployee(Integer EmpNo, const String& LastName,
                                      const String& FirstName, Integer PhoneExt, TDateTime HireDate,
                                      Currency Salary) {
  auto employee = std::make_unique<TEmployee>();
  employee->FEmpNo = EmpNo;
  employee->FLastName = LastName;
  employee->FFirstName = FirstName;
  employee->FPhoneExt = PhoneExt;
  employee->FHireDate = HireDate;
  employee->FSalary = Salary;
  // The same hand-over as in TChildList::AddChild: the list takes the employee before release lets
  // go of it.
  Add(employee.get());
  return employee.release();
}

namespace {

// An employee's ChildList is a nested dataset of its children, while wexcore is loaded.
const TListProviderRegistration ChildListProvider(TEmployee::StaticClass(), "ChildList",
                                                  TChildList::StaticClass(),
                                                  TWexChildListProvider::StaticClass());

}  // namespace

}  // namespace wex
