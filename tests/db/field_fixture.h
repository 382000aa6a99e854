// A fixture for the field tests: a memory dataset with one column of the type under test,
// holding one row, open and in edit state, under the invariant formatting settings. And
// NewField, which makes a persistent field as a form would.
//
//   class StringFieldTest : public wextest::FieldTest {};
//   TEST_F(StringFieldTest, Cuts) {
//     rtl::TField* field = Column(rtl::ftString, 5, "abc");
//     field->SetAsString("abcdefgh");
//   }
#pragma once

#include <memory>

#include "invariant_settings.h"
#include "rtl/db/field.h"
#include "rtl/db/field_defs.h"
#include "testing/memory_dataset.h"

namespace wextest {

// A persistent field of class F named Name, owned by Owner: a top-level field of DataSet, or a
// child of Parent when one is given.
template <class F>
F* NewField(rtl::TComponent& Owner, rtl::TDataSet& DataSet, const rtl::String& Name,
            rtl::TObjectField* Parent = nullptr) {
  auto* field = new F(&Owner);
  field->SetFieldName(Name);
  if (Parent)
    field->SetParentField(Parent);
  else
    field->SetDataSet(&DataSet);
  return field;
}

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
