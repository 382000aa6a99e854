// What the object-backed dataset classes publish: 44 properties and events in form-file order
// (the table 43, without DataSetField; the data list 47, with where its list is), the typed
// datasets' provider read-only, and the classes a form file finds by name.
#include <gtest/gtest.h>

#include <string>

#include "core/list/wex_custom_list_provider.h"
#include "core/list/wex_data_list_data_set.h"
#include "core/list/wex_typed_data_set.h"
#include "rtl/typinfo/typinfo.h"

namespace listtest {
namespace {

using namespace rtl;
using namespace wex;

// Joins the names with single spaces and none at the ends, the form in which the expected lists
// below are written. One comparison thus covers both the names and their order.
std::string PublishedNames(TClass AClass) {
  std::string names;
  for (PPropInfo p : GetPropList(AClass)) names += (names.empty() ? "" : " ") + p->Name();
  return names;
}

// 26 events: nine After, nine Before and eight On. The adjacent literals join into one text, so
// each piece but the last must end in a space or two names would run together.
constexpr const char* Events =
    "AfterCancel AfterClose AfterDelete AfterEdit AfterInsert AfterOpen AfterPost "
    "AfterRefresh AfterScroll "
    "BeforeCancel BeforeClose BeforeDelete BeforeEdit BeforeInsert BeforeOpen BeforePost "
    "BeforeRefresh BeforeScroll "
    "OnCalcFields OnCreateNested OnDeleteError OnEditError OnFilterRecord OnInitInstance "
    "OnNewRecord OnPostError";

TEST(ObjectDataSetPublished, EachClassPublishesItsListInFormFileOrder) {
  // Name and Tag, then 18 properties, then the 26 events: 18 and 26 make the 44 in the table.
  const std::string withField =
      "Name Tag Active AutoCalcFields DataAssign DataFormat DataPacket DataProvider DataSetField "
      "DataStorage DetailFields DefaultWidth FileName Filtered IndexFieldNames "
      "InternalCalcFieldNames MasterFields MasterSource ObjectView ReadOnly " +
      std::string(Events);
  // The same list without DataSetField: 17 properties and 26 events make 43.
  const std::string withoutField =
      "Name Tag Active AutoCalcFields DataAssign DataFormat DataPacket DataProvider "
      "DataStorage DetailFields DefaultWidth FileName Filtered IndexFieldNames "
      "InternalCalcFieldNames MasterFields MasterSource ObjectView ReadOnly " +
      std::string(Events);
  // Adds ListClassName, ListComponent and ListPropName to the first list, in their alphabetical
  // places: 21 and 26 make 47.
  const std::string dataList =
      "Name Tag Active AutoCalcFields DataAssign DataFormat DataPacket DataProvider DataSetField "
      "DataStorage DetailFields DefaultWidth FileName Filtered IndexFieldNames "
      "InternalCalcFieldNames ListClassName ListComponent ListPropName MasterFields MasterSource "
      "ObjectView ReadOnly " +
      std::string(Events);
  const struct {
    TClass Class;
    const std::string& Names;
    std::size_t Count;
  } cases[] = {
      {TWexDataList::StaticClass(), dataList, 47},  {TWexDataSet::StaticClass(), withField, 44},
      {TWexArray::StaticClass(), withField, 44},    {TWexList::StaticClass(), withField, 44},
      {TWexObject::StaticClass(), withField, 44},   {TWexCollection::StaticClass(), withField, 44},
      {TWexTable::StaticClass(), withoutField, 43},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Class->ClassName());
    EXPECT_EQ(PublishedNames(c.Class), c.Names);
    // Count leaves out Name and Tag, hence the 2: a class with 44 has 46 entries in its property
    // list.
    EXPECT_EQ(GetPropList(c.Class).size(), 2 + c.Count);
    // The lookup by name must give back this very class, or a form file naming it could not create
    // the object.
    EXPECT_EQ(FindClass(c.Class->ClassName()), c.Class);
  }
}

TEST(ObjectDataSetPublished, OnlyTheGeneralDatasetTakesAnotherProvider) {
  EXPECT_TRUE(FindPropInfo(TWexDataSet::StaticClass(), "DataProvider")->IsWritable());
  // These five fix their kind of provider. The property can still be read, so its provider's
  // options remain within reach.
  for (TClass typed : {TWexArray::StaticClass(), TWexList::StaticClass(), TWexTable::StaticClass(),
                       TWexObject::StaticClass(), TWexCollection::StaticClass()}) {
    SCOPED_TRACE(typed->ClassName());
    PPropInfo provider = FindPropInfo(typed, "DataProvider");
    EXPECT_FALSE(provider->IsWritable());
  }
  // The property's declared type is the specific provider class, so a tool that reads the type
  // information sees the list provider's own options.
  EXPECT_EQ(GetObjectPropClass(FindPropInfo(TWexList::StaticClass(), "DataProvider")),
            TWexListProvider::StaticClass());
  EXPECT_EQ(GetObjectPropClass(FindPropInfo(TWexDataList::StaticClass(), "DataProvider")),
            TWexCustomListProvider::StaticClass());
  // The list's class name can be read like the other properties but not set.
  EXPECT_FALSE(FindPropInfo(TWexDataList::StaticClass(), "ListClassName")->IsWritable());
}

}  // namespace
}  // namespace listtest
