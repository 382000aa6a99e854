// The employees and their children: the demonstration records whose children are a nested
// dataset. An employee's ChildList is made on first use and owned by the employee; when wexcore
// loads, the list-provider registry learns that an employee's ChildList is shown by a
// TWexChildListProvider, so a TWexEmployeeList has a ChildList field whose nested dataset holds
// the current employee's children.
//
//   TEmployeeList staff;
//   staff.AddEmployee(2, "Nelson", "Robert", 250, EncodeDate(1988, 12, 28), 40000)
//       ->AddChild("Anne", EncodeDate(2010, 3, 14), Female)
//       ->AddChild("Tom", EncodeDate(2013, 9, 2), Male);
//   TWexEmployeeList* employees = new TWexEmployeeList(Form);
//   employees->SetDataInstance(&staff);
#pragma once

#include <memory>

#include "core/demo/wex_demo_family.h"
#include "rtl/classes/persistent.h"
#include "rtl/system/currency.h"
#include "rtl/system/datetime.h"
#include "rtl/typinfo/type_registry.h"

namespace wex {

enum TSex : rtl::Byte { Male, Female };
RTL_ENUMERATION(TSex, Male, Female)

class WEXCORE_API TChild : public rtl::TPersistent {
  RTL_DECLARE_CLASS(TChild, rtl::TPersistent)

 public:
  rtl::Integer FEmpNo = 0;
  rtl::String FFirstName;
  rtl::TDate FBirthDate;
  TSex FSex = Male;
};

WEX_DECLARE_DEMO_FAMILY(Child,
                        // A new child with these values, appended; answers the child.
                        TChild* AddChild(rtl::Integer EmpNo, const rtl::String& FirstName,
                                         rtl::TDateTime BirthDate, TSex Sex);)

class WEXCORE_API TEmployee : public rtl::TPersistent {
  RTL_DECLARE_CLASS(TEmployee, rtl::TPersistent)

 public:
  // Frees the child list with every child.
  ~TEmployee() override;

  // The employee's children, an owning list made empty on the first call; never nil.
  TChildList* GetChildList() const;
  // A new child with these values (its EmpNo stays 0), appended to the child list; answers the
  // employee, so that calls chain.
  TEmployee* AddChild(const rtl::String& FirstName, rtl::TDateTime BirthDate, TSex Sex);

  rtl::Integer FEmpNo = 0;
  rtl::String FLastName;
  rtl::String FFirstName;
  rtl::Integer FPhoneExt = 0;
  rtl::TDate FHireDate;
  rtl::Currency FSalary;

 private:
  mutable std::unique_ptr<TChildList> FChildList;
};

WEX_DECLARE_DEMO_FAMILY(
    Employee,
    // A new employee with these values (no child list yet), appended; answers the employee.
    TEmployee* AddEmployee(rtl::Integer EmpNo, const rtl::String& LastName,
                           const rtl::String& FirstName, rtl::Integer PhoneExt,
                           rtl::TDateTime HireDate, rtl::Currency Salary);)

}  // namespace wex
