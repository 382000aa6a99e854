// Persistent fields in form files: a dataset's fields, and an object field's children, are
// stored inside its entry and join it again when the file is read.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "rtl/classes/memory_stream.h"
#include "rtl/db/field_defs.h"
#include "rtl/db/fields.h"
#include "rtl/db/object_fields.h"
#include "rtl/streaming/form_file.h"
#include "rtl/typinfo/register.h"
#include "testing/memory_dataset.h"

namespace {

using namespace rtl;

class TFieldsRoot : public TComponent {
  RTL_DECLARE_CLASS(TFieldsRoot, TComponent)

 public:
  using TComponent::TComponent;
  // The datasets are stored at the root; their fields inside them.
  void GetChildren(const TGetChildProc& Proc, TComponent* Root) override {
    for (Integer i = 0; i < GetComponentCount(); ++i) {
      // The fields belong to the root as well, as the dataset does, but they have a parent;
      // without the HasParent test they would be written here a second time, outside their
      // dataset. The Root test limits this to the case where this component is itself the root
      // being written.
      if (!GetComponent(i)->HasParent() && Root == this) Proc(GetComponent(i));
    }
  }
};

RTL_IMPLEMENT_CLASS(TFieldsRoot)
RTL_REGISTER_CLASS(TFieldsRoot);
// The test dataset, registered here for the form files of these tests.
const TClassRegistration kMemoryDataSet(wextest::TMemoryDataSet::StaticClass());

String FormText(TComponent& Root) {
  TMemoryStream stream;
  WriteComponent(stream, &Root);
  // The length comes from the stream, since nothing here puts a closing zero after the text.
  return String(static_cast<const char*>(stream.GetMemory()),
                static_cast<std::size_t>(stream.GetSize()));
}

TEST(PersistentFieldsFormFile, FieldsAreStoredInsideTheirDataSetAndJoinItAgain) {
  TFieldsRoot root(nullptr);
  root.SetName("Root");
  auto* people = new wextest::TMemoryDataSet(&root);
  people->SetName("People");
  people->GetFieldDefs()->Add("Name", ftString, 20);  // the default size: not stored
  TFieldDef* address = people->GetFieldDefs()->AddFieldDef();
  address->SetName("Address");
  address->SetDataType(ftADT);
  // 30 differs from the default size, so this one does appear in the text as Size = 30.
  address->GetChildDefs()->Add("City", ftString, 30);
  for (Integer i = 0; i < people->GetFieldDefs()->GetCount(); ++i) {
    // The root owns the fields, so FindComponent on the root finds them by name. Creating the
    // address field also creates its City child, which is why the loop runs over two definitions
    // and yields three fields.
    TField* field = people->GetFieldDefs()->GetFieldDef(i)->CreateField(&root);
    field->SetName("People" + field->GetFieldName());
  }
  // The loop named only the top-level fields, as in PeopleName for Name; the child needs its own
  // name to be found after reading.
  dynamic_cast<TObjectField*>(people->GetFields()->GetField(1))
      ->GetFields()
      ->GetField(0)
      ->SetName("PeopleCity");

  const String text = FormText(root);
  EXPECT_EQ(text,
            "object Root: TFieldsRoot\r\n"
            "  object People: TMemoryDataSet\r\n"
            "    object PeopleName: TStringField\r\n"
            "      FieldName = 'Name'\r\n"
            "    end\r\n"
            "    object PeopleAddress: TADTField\r\n"
            "      FieldName = 'Address'\r\n"
            "      object PeopleCity: TStringField\r\n"
            "        FieldName = 'City'\r\n"
            "        Size = 30\r\n"
            "      end\r\n"
            "    end\r\n"
            "  end\r\n"
            "end\r\n");

  TMemoryStream stream;
  stream.WriteBuffer(text.data(), static_cast<Integer>(text.size()));
  // Writing left the position at the end; reading has to start from the first byte.
  stream.SetPosition(0);
  std::unique_ptr<TComponent> read(ReadComponent(stream));
  auto* readPeople = dynamic_cast<TDataSet*>(read->FindComponent("People"));
  ASSERT_NE(readPeople, nullptr);
  // Two, not three: City belongs to the address field's own list, not to the dataset's.
  ASSERT_EQ(readPeople->GetFields()->GetCount(), 2);
  // Compares pointers: the component found by name must be the very object that joined the
  // dataset, not a second field with the same name.
  EXPECT_EQ(readPeople->GetFields()->GetField(0), read->FindComponent("PeopleName"));
  auto* readAddress = dynamic_cast<TObjectField*>(readPeople->GetFields()->GetField(1));
  ASSERT_NE(readAddress, nullptr);
  EXPECT_EQ(readAddress->GetFields()->GetField(0), read->FindComponent("PeopleCity"));
  // Writing what was read must give the same text, so names, nesting and the omitted default size
  // all survive the round trip.
  EXPECT_EQ(FormText(*read), text);
}

}  // namespace
