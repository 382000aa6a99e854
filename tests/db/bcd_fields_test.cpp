// The two exact decimal fields as the class registry, form files and field definitions see
// them: their classes, published properties and limits.
#include "rtl/db/bcd_fields.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "rtl/db/db_error.h"
#include "rtl/typinfo/typinfo.h"
#include "testing/expect_throw.h"

namespace {

using namespace rtl;

// Both classes go through the same checks, so a limit that changes is edited in one row of the
// table. The error texts quote the first refused value, one above the maximum: 20 after 19, 64
// after 63.
TEST(DecimalFields, PublishTheirPrecisionAndSizeWithTheirOwnLimits) {
  const struct {
    TClass Class;
    const char* Name;
    TFieldType DataType;
    Integer Size;
    Integer MaxPrecision;
    Integer MaxSize;
    Integer DefaultWidth;
    const char* PrecisionError;
    const char* SizeError;
  } cases[] = {
      {TBCDField::StaticClass(), "TBCDField", ftBCD, 4, 19, 4, 21,
       "Invalid precision 20 for field 'Price'", "Invalid size 5 for field 'Price'"},
      {TFMTBCDField::StaticClass(), "TFMTBCDField", ftFMTBcd, 8, 64, 63, 20,
       "Invalid precision 65 for field 'Price'", "Invalid size 64 for field 'Price'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(GetClass(c.Name), c.Class);
    EXPECT_EQ(c.Class->ClassParent(), TNumericField::StaticClass());
    EXPECT_EQ(GetPropInfo(c.Class, "Precision")->Default(), std::optional<Int64>(0));
    EXPECT_EQ(GetPropInfo(c.Class, "Size")->Default(), std::optional<Int64>(c.Size));

    std::unique_ptr<TObject> made(c.Class->Create());
    auto* field = dynamic_cast<TNumericField*>(made.get());
    ASSERT_NE(field, nullptr);
    // Both error texts quote the field's name, so it has to be set before any limit is tried.
    field->SetFieldName("Price");
    EXPECT_EQ(field->GetDataType(), c.DataType);
    EXPECT_EQ(field->GetSize(), c.Size);
    EXPECT_EQ(field->GetDataSize(), static_cast<Integer>(sizeof(TBcd)));
    // Precision is still at its default of 0 here, so the width is the class's own default: 21 and
    // 20.
    EXPECT_EQ(field->GetDisplayWidth(), c.DefaultWidth);

    SetOrdProp(field, "Precision", c.MaxPrecision);
    EXPECT_EQ(GetOrdProp(field, "Precision"), c.MaxPrecision);
    // A set Precision decides the width, plus two characters: 19 gives 21 and 64 gives 66.
    EXPECT_EQ(field->GetDisplayWidth(), c.MaxPrecision + 2);
    EXPECT_THROW_MSG(SetOrdProp(field, "Precision", c.MaxPrecision + 1), EDatabaseError,
                     c.PrecisionError);
    // The limit is inclusive: the largest size is accepted and only the next one throws.
    field->SetSize(c.MaxSize);
    EXPECT_THROW_MSG(field->SetSize(c.MaxSize + 1), EDatabaseError, c.SizeError);
  }
}

}  // namespace
