// Providers in form files: only the options that differ from their defaults are written, and
// reading them back restores every one.
#include <gtest/gtest.h>

#include "core/list/wex_array_provider.h"
#include "core/list/wex_list_provider.h"
#include "form_text.h"

namespace list_test {
namespace {

using namespace rtl;
using namespace wex;

TEST(ProviderForm, ANewProviderWritesNoOption) {
  TWexListProvider provider(nullptr);
  provider.SetName("Items");
  EXPECT_EQ(wextest::WriteForm(provider), "object Items: TWexListProvider\r\nend\r\n");
}

TEST(ProviderForm, ChangedOptionsAreWrittenAndReadBack) {
  TWexArrayProvider provider(nullptr);
  provider.SetName("Items");
  provider.SetOwnsObjects(true);
  provider.SetAddIndexField(true);
  provider.SetClassFieldName("Kind");
  provider.SetStringFieldSize(40);
  provider.SetClassFieldSize(0);  // the default again: not written
  const String form = wextest::WriteForm(provider);
  EXPECT_EQ(form,
            "object Items: TWexArrayProvider\r\n"
            "  OwnsObjects = True\r\n"
            "  AddIndexField = True\r\n"
            "  ClassFieldName = 'Kind'\r\n"
            "  StringFieldSize = 40\r\n"
            "end\r\n");
  TWexArrayProvider read(nullptr);
  wextest::ReadForm(form, read);
  EXPECT_TRUE(read.GetOwnsObjects());
  EXPECT_TRUE(read.GetAddIndexField());
  EXPECT_EQ(read.GetClassFieldName(), "Kind");
  EXPECT_EQ(read.GetStringFieldSize(), 40);
  EXPECT_EQ(read.GetClassFieldSize(), 20);
}

}  // namespace
}  // namespace list_test
