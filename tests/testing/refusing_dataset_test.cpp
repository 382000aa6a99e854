// The refusing dataset template, beyond the refusals the conformance suite checks.
#include "testing/refusing_dataset.h"

#include <gtest/gtest.h>

#include "testing/memory_dataset.h"

namespace {

using namespace rtl;
using TRefusingMemoryDataSet = wextest::TRefusingDataSet<wextest::TMemoryDataSet>;

// The refusing dataset is a class of its own, named by its template and its argument, and its
// metaclass makes one.
TEST(RefusingDataSet, ItsMetaClassNamesTheTemplateAndItsArgument) {
  EXPECT_EQ(TRefusingMemoryDataSet::StaticClass()->ClassName(), "TRefusingDataSet<TMemoryDataSet>");
  EXPECT_EQ(TRefusingMemoryDataSet::StaticClass()->ClassParent(),
            wextest::TMemoryDataSet::StaticClass());
  TComponent owner(nullptr);
  TComponent* made = TRefusingMemoryDataSet::StaticClass()->Create(&owner);
  EXPECT_EQ(made->ClassName(), "TRefusingDataSet<TMemoryDataSet>");
  EXPECT_NE(dynamic_cast<TRefusingMemoryDataSet*>(made), nullptr);
}

}  // namespace
