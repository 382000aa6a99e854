// A fixture for the field tests: a memory dataset with one column of the type under test,
// holding one row, open and in edit state, under the invariant formatting settings.
//
//   class StringFieldTest : public wextest::FieldTest {};
//   TEST_F(StringFieldTest, Cuts) {
//     rtl::TField* field = Column(rtl::ftString, 5, "abc");
//     field->SetAsString("abcdefgh");
//   }
#pragma once

#include <memory>

#include "invariant_settings.h"
#include "memory_dataset.h"
#include "rtl/db/field.h"
#include "rtl/db/field_defs.h"

namespace wextest {

class FieldTest : public InvariantSettingsTest {
 protected:
  // The field of a new one-column dataset named "Value" (Size 0: the type's default), whose row
  // holds Stored (Null for none). The dataset is open and in edit state.
  rtl::TField* Column(rtl::TFieldType Type, rtl::Integer Size = 0,
                      const rtl::Variant& Stored = rtl::Null()) {
    FDataSet = std::make_unique<TMemoryDataSet>(nullptr);
    FDataSet->SetName("Data");
    FDataSet->GetFieldDefs()->Add("Value", Type, Size);
    FDataSet->SetRows({{Stored}});
    FDataSet->Open();
    FDataSet->Edit();
    return FDataSet->FieldByName("Value");
  }

  // What the row holds after a post.
  rtl::Variant Posted() {
    FDataSet->Post();
    return FDataSet->GetRows().at(0).at(0);
  }

  std::unique_ptr<TMemoryDataSet> FDataSet;
};

}  // namespace wextest
