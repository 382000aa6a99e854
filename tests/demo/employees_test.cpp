// The employees and their children: the add operations, the child list made on first use, the
// registry entry made at load, and the children as a nested dataset of a TWexEmployeeList.
#include <gtest/gtest.h>

#include <type_traits>

#include "core/demo/wex_demo.h"
#include "core/list/wex_provider_list.h"
#include "rtl/db/field.h"
#include "rtl/db/object_fields.h"
#include "rtl/system/datetime.h"

namespace demo_test {
namespace {

using namespace rtl;
using namespace wex;

// Checked at compile time: the typed list hands out TChild pointers, so callers need no cast.
static_assert(std::is_same_v<decltype(std::declval<TChildList&>().GetItem(0)), TChild*>);
static_assert(std::is_same_v<PEmployeeArray, std::vector<TEmployee*>*>);

TEST(DemoEmployees, TheChildListIsMadeOnFirstReadAndStaysTheSame) {
  TEmployee employee;
  TChildList* children = employee.GetChildList();
  ASSERT_NE(children, nullptr);
  EXPECT_EQ(children->GetCount(), 0);
  // The list deletes its children, so a child added to it must not be deleted elsewhere.
  EXPECT_TRUE(children->GetOwnsObjects());
  EXPECT_EQ(employee.GetChildList(), children);
}

TEST(DemoEmployees, AddEmployeeAppendsANewEmployeeWithTheGivenValues) {
  TEmployeeList staff;
  staff.AddEmployee(1, "Nelson", "Robert", 250, EncodeDate(1988, 12, 28), Currency::FromInt(40000));
  TEmployee* young = staff.AddEmployee(2, "Young", "Bruce", 233, EncodeDate(1988, 12, 28),
                                       Currency::FromDouble(55500.5));
  ASSERT_EQ(staff.GetCount(), 2);
  // The result is the stored object itself, not a copy; changes through the pointer show in the
  // list.
  EXPECT_EQ(staff.GetItem(1), young);
  EXPECT_EQ(young->FEmpNo, 2);
  EXPECT_EQ(young->FLastName, "Young");
  EXPECT_EQ(young->FFirstName, "Bruce");
  EXPECT_EQ(young->FPhoneExt, 233);
  EXPECT_EQ(young->FHireDate.Value(), EncodeDate(1988, 12, 28).Value());
  EXPECT_EQ(young->FSalary, Currency::FromDouble(55500.5));
}

TEST(DemoEmployees, AddChildOnAListAnswersTheChildAndOnAnEmployeeTheEmployee) {
  TChildList list;
  // The list's AddChild takes the employee number as its first argument; the employee's AddChild
  // below has no such argument.
  TChild* first = list.AddChild(7, "Anne", EncodeDate(2010, 3, 14), Female);
  ASSERT_EQ(list.GetCount(), 1);
  EXPECT_EQ(list.GetItem(0), first);
  EXPECT_EQ(first->FEmpNo, 7);
  EXPECT_EQ(first->FFirstName, "Anne");
  EXPECT_EQ(first->FBirthDate.Value(), EncodeDate(2010, 3, 14).Value());
  EXPECT_EQ(first->FSex, Female);

  TEmployee employee;
  // Set before the children are added, so that the 0 expected at the end shows the number is not
  // passed on.
  employee.FEmpNo = 4;
  // Each call returns the employee, which lets calls be chained; the children made this way are
  // reached through GetChildList.
  EXPECT_EQ(employee.AddChild("Tom", EncodeDate(2013, 9, 2), Male)
                ->AddChild("Eve", EncodeDate(2015, 1, 8), Female),
            &employee);
  TChildList* children = employee.GetChildList();
  ASSERT_EQ(children->GetCount(), 2);
  EXPECT_EQ(children->GetItem(0)->FFirstName, "Tom");
  EXPECT_EQ(children->GetItem(1)->FFirstName, "Eve");
  EXPECT_EQ(children->GetItem(1)->FEmpNo, 0);  // not taken from the employee
}

TEST(DemoEmployees, TheChildListIsARegisteredListOfTheChildProvider) {
  // An entry is looked up by three things together: the class that has the property, the
  // property's name and the class of the list.
  EXPECT_EQ(TWexProviderList::GetProviderClass(TEmployee::StaticClass(), "ChildList",
                                               TChildList::StaticClass()),
            TWexChildListProvider::StaticClass());
  // The entry names a provider but no item class.
  EXPECT_EQ(TWexProviderList::GetProviderItemClass(TEmployee::StaticClass(), "ChildList",
                                                   TChildList::StaticClass()),
            nullptr);
  // Only that property of an employee: a child list elsewhere is no registered list.
  EXPECT_EQ(TWexProviderList::GetProviderClass(TChild::StaticClass(), "ChildList",
                                               TChildList::StaticClass()),
            nullptr);
}

class DemoNestedChildren : public ::testing::Test {
 protected:
  // The records and the data instance are in place before Open. Robert gets two children, since
  // AddChild returns the employee for the next call; Bruce gets none, which gives the tests an
  // empty nested dataset to move to. The nested dataset is taken from the field only once
  // Employees is open.
  DemoNestedChildren() {
    Staff.AddEmployee(2, "Nelson", "Robert", 250, EncodeDate(1988, 12, 28), {})
        ->AddChild("Anne", EncodeDate(2010, 3, 14), Female)
        ->AddChild("Tom", EncodeDate(2013, 9, 2), Male);
    Staff.AddEmployee(4, "Young", "Bruce", 233, EncodeDate(1988, 12, 28), {});
    Employees->SetDataInstance(&Staff);
    Employees->Open();
    Children = static_cast<TDataSetField*>(Employees->FieldByName("ChildList"))->GetNestedDataSet();
    Children->Open();
  }

  // Walks the nested dataset from its first record and leaves it at the end, so a test that needs
  // a current child must position it again.
  std::vector<String> ChildNames() {
    std::vector<String> names;
    for (Children->First(); !Children->GetEof(); Children->Next())
      names.push_back(Children->FieldByName("FirstName")->GetAsString());
    return names;
  }

  TComponent Owner{nullptr};
  TEmployeeList Staff;
  // Owner deletes this dataset. Owner must stay declared above it, because members are initialised
  // in order of declaration and this initialiser uses it.
  TWexEmployeeList* Employees = new TWexEmployeeList(&Owner);
  TDataSet* Children = nullptr;
};

TEST_F(DemoNestedChildren, TheNestedDatasetShowsTheCurrentEmployeesChildren) {
  EXPECT_FALSE(Employees->FieldByName("ChildList")->GetVisible());
  // The enumeration reads as the name of its value, and the same name is accepted when a test
  // writes the field.
  EXPECT_EQ(Children->FieldByName("Sex")->GetAsString(), "Female");
  EXPECT_EQ(ChildNames(), (std::vector<String>{"Anne", "Tom"}));
  Employees->Next();
  // Nothing reopens Children here: moving the employees' cursor is enough to switch it to Bruce,
  // who has no children.
  EXPECT_EQ(ChildNames(), std::vector<String>{});
}

TEST_F(DemoNestedChildren, AChildAppendedInTheNestedDatasetJoinsTheEmployeesList) {
  Employees->Last();  // Bruce, whose list the nested dataset made
  Children->Append();
  Children->FieldByName("FirstName")->SetAsString("Lily");
  Children->FieldByName("Sex")->SetAsString("Female");
  Children->Post();
  // Looks at the objects directly rather than through the dataset. Index 1 is Bruce, the second
  // employee added in the fixture.
  TChildList* children = Staff.GetItem(1)->GetChildList();
  ASSERT_EQ(children->GetCount(), 1);
  EXPECT_EQ(children->GetItem(0)->FFirstName, "Lily");
  EXPECT_EQ(children->GetItem(0)->FSex, Female);
}

}  // namespace
}  // namespace demo_test
