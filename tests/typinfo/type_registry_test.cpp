/*
 * Tests the descriptions that TypeInfo answers for types at run time. There is one description per
 * type, so the tests compare types by comparing pointers. As narrows a description to the view for
 * ordinals, enumerations, sets, events, interfaces or classes and answers null when the kind does
 * not fit, which is why the tests assert the pointer before using it. Extra enumerations and an
 * interface are registered here at namespace scope for cases the sample classes do not cover.
 */
#include "rtl/typinfo/type_registry.h"

#include <gtest/gtest.h>

#include <set>

#include "rtl/classes/component.h"
#include "rtl/typinfo/class_info.h"
#include "rtl/typinfo/typinfo.h"
#include "testing/expect_throw.h"
#include "tests/typinfo/sample_classes.h"

namespace typinfo_test {
namespace {

struct TNamedCase {
  const char* Name;
  PTypeInfo Type;
  TTypeKind Kind;
};

TEST(TypeRegistry, NamesTheDeclaredTypesAndTellsThemApart) {
  // Boolean is an enumeration, and the date types and Currency count as floats. TPaint, TNotes and
  // TWideNotes have the kind of the type they are based on but a name and a description of their
  // own. A set has no name in the source, so its name is built from that of its element type.
  const TNamedCase cases[] = {
      {"Boolean", TypeInfo<bool>(), tkEnumeration},
      {"ShortInt", TypeInfo<ShortInt>(), tkInteger},
      {"SmallInt", TypeInfo<SmallInt>(), tkInteger},
      {"Integer", TypeInfo<Integer>(), tkInteger},
      {"Int64", TypeInfo<Int64>(), tkInt64},
      {"Byte", TypeInfo<Byte>(), tkInteger},
      {"Word", TypeInfo<Word>(), tkInteger},
      {"Cardinal", TypeInfo<Cardinal>(), tkInteger},
      {"AnsiChar", TypeInfo<char>(), tkChar},
      {"WideChar", TypeInfo<WideChar>(), tkWChar},
      {"Single", TypeInfo<Single>(), tkFloat},
      {"Double", TypeInfo<Double>(), tkFloat},
      {"Extended", TypeInfo<Extended>(), tkFloat},
      {"Currency", TypeInfo<Currency>(), tkFloat},
      {"TDateTime", TypeInfo<TDateTime>(), tkFloat},
      {"TDate", TypeInfo<TDate>(), tkFloat},
      {"TTime", TypeInfo<TTime>(), tkFloat},
      {"String", TypeInfo<String>(), tkUString},
      {"WideString", TypeInfo<WideString>(), tkWString},
      {"Variant", TypeInfo<Variant>(), tkVariant},
      {"IInterface", TypeInfo<IInterface>(), tkInterface},
      {"IDispatch", TypeInfo<IDispatch>(), tkInterface},
      {"TPaint", TypeInfo<TPaint>(), tkInteger},
      {"TNotes", TypeInfo<TNotes>(), tkUString},
      {"TWideNotes", TypeInfo<TWideNotes>(), tkWString},
      {"TShade", TypeInfo<TShade>(), tkEnumeration},
      {"set of TShade", TypeInfo<TShades>(), tkSet},
  };
  // Collects the pointers to show that no two rows share a description: if TPaint answered that of
  // Integer, the 27 rows would leave only 26 entries.
  std::set<PTypeInfo> distinct;
  for (const TNamedCase& c : cases) {
    SCOPED_TRACE(c.Name);
    ASSERT_NE(c.Type, nullptr);
    EXPECT_EQ(c.Type->Name(), c.Name);
    EXPECT_EQ(c.Type->Kind(), c.Kind);
    distinct.insert(c.Type);
  }
  EXPECT_EQ(distinct.size(), std::size(cases));
}

TEST(TypeRegistry, AnswersOneTypeInfoPerTypeInEveryLibrary) {
  EXPECT_EQ(TypeInfo<Integer>(), TypeInfo<Integer>());
  // TComponent publishes Tag inside the platform library; the test program asks here.
  EXPECT_EQ(GetPropInfo(TComponent::StaticClass(), "Tag")->PropType(), TypeInfo<Int64>());
  EXPECT_EQ(GetPropInfo(TComponent::StaticClass(), "Name")->PropType(), TypeInfo<String>());
}

TEST(TypeRegistry, OrdinalTypesKnowTheirRangeAndVariantKind) {
  struct TCase {
    PTypeInfo Type;
    Int64 Min;
    Int64 Max;
    TVarType VarType;
  };
  // A set's range is that of its bit mask: three values give 0 to 7. A char counts from 0 to 255
  // even on platforms where char is signed. TShade is stored in a Byte but travels in a Variant as
  // an Integer, and TPaint has the full range of Integer.
  const TCase cases[] = {
      {TypeInfo<ShortInt>(), -128, 127, varShortInt},
      {TypeInfo<Byte>(), 0, 255, varByte},
      {TypeInfo<SmallInt>(), -32768, 32767, varSmallInt},
      {TypeInfo<Word>(), 0, 65535, varWord},
      {TypeInfo<Integer>(), -2147483648LL, 2147483647, varInteger},
      {TypeInfo<Cardinal>(), 0, 4294967295LL, varLongWord},
      {TypeInfo<Int64>(), std::numeric_limits<Int64>::min(), std::numeric_limits<Int64>::max(),
       varInt64},
      {TypeInfo<char>(), 0, 255, varByte},
      {TypeInfo<WideChar>(), 0, 65535, varWord},
      {TypeInfo<bool>(), 0, 1, varBoolean},
      {TypeInfo<TShade>(), 0, 2, varInteger},
      {TypeInfo<TShades>(), 0, 7, varLongWord},
      {TypeInfo<TPaint>(), -2147483648LL, 2147483647, varInteger},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Type->Name());
    const auto* ordinal = c.Type->As<TOrdinalTypeInfo>();
    ASSERT_NE(ordinal, nullptr);
    EXPECT_EQ(ordinal->MinValue(), c.Min);
    EXPECT_EQ(ordinal->MaxValue(), c.Max);
    EXPECT_EQ(ordinal->VarType(), c.VarType);
  }
}

TEST(TypeRegistry, ViewsAnswerOnlyForTheirKinds) {
  // Enumerations and sets also answer the ordinal view, but an enumeration is no set and a plain
  // integer is no enumeration. A class is described through its pointer type, as properties hold
  // it.
  EXPECT_EQ(TypeInfo<String>()->As<TOrdinalTypeInfo>(), nullptr);
  EXPECT_EQ(TypeInfo<Integer>()->As<TEnumTypeInfo>(), nullptr);
  EXPECT_EQ(TypeInfo<TShade>()->As<TSetTypeInfo>(), nullptr);
  EXPECT_NE(TypeInfo<TShade>()->As<TOrdinalTypeInfo>(), nullptr);
  EXPECT_NE(TypeInfo<TShades>()->As<TOrdinalTypeInfo>(), nullptr);
  EXPECT_EQ(TypeInfo<TSample*>()->As<TEnumTypeInfo>(), nullptr);
  EXPECT_NE(TypeInfo<TSample*>()->As<TClassTypeInfo>(), nullptr);
}

TEST(TypeRegistry, EnumerationsNameTheirValues) {
  const auto* shade = TypeInfo<TShade>()->As<TEnumTypeInfo>();
  ASSERT_NE(shade, nullptr);
  // A declared enumeration is its own base type.
  EXPECT_EQ(shade->BaseType(), shade);
  EXPECT_EQ(shade->GetName(0), "shLight");
  EXPECT_EQ(shade->GetName(2), "shDark");
  // Lookup by name ignores case but needs the whole name, and answers -1 for an unknown one;
  // lookup by number throws instead, at both ends of the range.
  EXPECT_EQ(shade->IndexOf("SHDARK"), 2);
  EXPECT_EQ(shade->IndexOf("shDarker"), -1);
  EXPECT_THROW_MSG(shade->GetName(3), EPropertyConvertError, "3 is not a value of type TShade");
  EXPECT_THROW_MSG(shade->GetName(-1), EPropertyConvertError, "-1 is not a value of type TShade");

  const auto* boolean = TypeInfo<bool>()->As<TEnumTypeInfo>();
  ASSERT_NE(boolean, nullptr);
  EXPECT_EQ(boolean->GetName(0), "False");
  EXPECT_EQ(boolean->GetName(1), "True");
}

// Outside the struct the values can only be spelled with the THolder prefix, so the registration
// below passes qualified names, which the description has to shorten.
struct THolder {
  enum TInner : Byte { inFirst, inSecond };
};
RTL_ENUMERATION(THolder::TInner, THolder::inFirst, THolder::inSecond)

TEST(TypeRegistry, EnumerationNamesDropTheirQualification) {
  const auto* inner = TypeInfo<THolder::TInner>()->As<TEnumTypeInfo>();
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(inner->Name(), "TInner");
  EXPECT_EQ(inner->GetName(0), "inFirst");
  EXPECT_EQ(inner->GetName(1), "inSecond");
}

TEST(TypeRegistry, SetsKnowTheirElementType) {
  const auto* shades = TypeInfo<TShades>()->As<TSetTypeInfo>();
  ASSERT_NE(shades, nullptr);
  EXPECT_EQ(shades->CompType(), TypeInfo<TShade>());
}

// clang-format off
enum TMany : Byte {
  // 33 values, m00 to m32: one more than a 32-bit mask has bits.
  m00, m01, m02, m03, m04, m05, m06, m07, m08, m09, m10, m11, m12, m13, m14, m15, m16,
  m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32
};
RTL_ENUMERATION(TMany, m00, m01, m02, m03, m04, m05, m06, m07, m08, m09, m10, m11, m12, m13,
                m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29,
                m30, m31, m32)
// clang-format on

TEST(TypeRegistry, RefusesASetOverMoreThan32Values) {
  // The enumeration itself registers without complaint; the refusal comes when the description of
  // a set over it is asked for.
  EXPECT_THROW_MSG(TypeInfo<TSmallSet<TMany>>(), EInvalidArgument,
                   "Type TMany has 33 values, more than the 32 a set can hold");
}

// Deliberately left unregistered, so that an event parameter of this type has no name to show.
struct TOpaque {};

TEST(TypeRegistry, EventTypesAreOnePerSignatureAndSpellTheirParameters) {
  using TSenderEvent = TEvent<void(TObject * Sender)>;
  using TCountEvent =
      TEvent<void(TComponent * Sender, Integer & Count, const Variant& Key, String)>;
  using TOpaqueEvent = TEvent<void(TOpaque Opaque, int* Address)>;

  // Parameter names are not part of a C++ function type, so naming the parameter Sender makes no
  // new event type.
  EXPECT_EQ(TypeInfo<TSenderEvent>(), TypeInfo<TNotifyEvent>());
  EXPECT_NE(TypeInfo<TCountEvent>(), TypeInfo<TNotifyEvent>());
  EXPECT_EQ(TypeInfo<TNotifyEvent>()->Kind(), tkMethod);
  EXPECT_EQ(TypeInfo<TNotifyEvent>()->Name(), "procedure(TObject) of object");
  // The spelling follows how each parameter is passed: a plain reference becomes var, a const
  // reference const, a value just its type, and a pointer to a class the class name. Below, an
  // unregistered type becomes untyped and an int pointer becomes Pointer.
  EXPECT_EQ(TypeInfo<TCountEvent>()->Name(),
            "procedure(TComponent, var Integer, const Variant, String) of object");
  const auto* count = TypeInfo<TCountEvent>()->As<TMethodTypeInfo>();
  ASSERT_NE(count, nullptr);
  EXPECT_EQ(count->ParamCount(), 4);
  EXPECT_EQ(TypeInfo<TOpaqueEvent>()->Name(), "procedure(untyped, Pointer) of object");
}

class IGreeter : public virtual IInterface {
 public:
  static constexpr TGUID IID = StringToGUID("{5B3A7C20-1D4E-4F60-8A9B-0C1D2E3F4A51}");

 protected:
  // Protected, so that nobody can delete an object through an IGreeter pointer.
  ~IGreeter() = default;
};
RTL_INTERFACE_TYPE(IGreeter)

TEST(TypeRegistry, InterfaceTypesCarryTheirGuid) {
  const auto* greeter = TypeInfo<IGreeter>()->As<TInterfaceTypeInfo>();
  const auto* dispatch = TypeInfo<IDispatch>()->As<TInterfaceTypeInfo>();
  ASSERT_NE(greeter, nullptr);
  ASSERT_NE(dispatch, nullptr);
  EXPECT_EQ(greeter->Name(), "IGreeter");
  EXPECT_EQ(greeter->Guid(), IGreeter::IID);
  EXPECT_EQ(dispatch->Guid(), IDispatch::IID);
  // The counted pointer and the bare interface share one description, so either may be used to ask
  // for it.
  EXPECT_EQ(TypeInfo<TInterfacePtr<IGreeter>>(), TypeInfo<IGreeter>());
}

TEST(TypeRegistry, ClassTypesHangOnTheirMetaclass) {
  const auto* sample = TypeInfo<TSample*>()->As<TClassTypeInfo>();
  ASSERT_NE(sample, nullptr);
  // The object pointer type, the metaclass lookup and ClassInfo must all lead to the same
  // description.
  EXPECT_EQ(sample, GetClassTypeInfo(TSample::StaticClass()));
  EXPECT_EQ(TSample::StaticClass()->ClassInfo(), sample);
  EXPECT_EQ(sample->Name(), "TSample");
  EXPECT_EQ(sample->ClassType(), TSample::StaticClass());
  EXPECT_EQ(sample->ParentInfo(), GetClassTypeInfo(TPersistent::StaticClass()));
  const TClassTypeInfo* root = GetClassTypeInfo(TObject::StaticClass());
  ASSERT_NE(root, nullptr);
  // The root has no parent, so a walk up through ParentInfo ends at null.
  EXPECT_EQ(root->ParentInfo(), nullptr);
  EXPECT_EQ(GetClassTypeInfo(nullptr), nullptr);
}

}  // namespace
}  // namespace typinfo_test
