/*
 * Checks the text form of GUIDs and the reference counting behind TInterfacePtr, QueryInterface
 * and Supports. The probes add one to a counter in the test when they are destroyed, so that
 * counter is declared before the pointers and outlives them. A successful query hands out a
 * counted reference, which the caller must release or adopt, or the final counts would not come
 * out.
 */
#include <gtest/gtest.h>

#include "interface_probe.h"
#include "rtl/system/exceptions.h"
#include "rtl/system/interface.h"
#include "testing/expect_throw.h"

using namespace rtl;
using wextest::TDispatchProbe;
using wextest::TProbe;

namespace {

// Being constexpr, this parses at compile time. The digits differ from byte to byte, so swapped
// fields would show.
constexpr TGUID SampleGUID = StringToGUID("{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}");

// D4 holds the last two groups byte by byte, from 0x82 to 0xF9. Reading accepts either letter
// case, while writing gives upper case.
TEST(GUID, ReadsAndWritesTheTextForm) {
  EXPECT_EQ(SampleGUID.D1, 0x0A1B2C3Du);
  EXPECT_EQ(SampleGUID.D2, 0x4E5F);
  EXPECT_EQ(SampleGUID.D3, 0x6071);
  EXPECT_EQ(SampleGUID.D4[0], 0x82);
  EXPECT_EQ(SampleGUID.D4[7], 0xF9);
  EXPECT_EQ(GUIDToString(SampleGUID), "{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}");
  EXPECT_EQ(StringToGUID("{0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f9}"), SampleGUID);
  EXPECT_NE(SampleGUID, IInterface::IID);
  EXPECT_EQ(GUIDToString(TGUID()), "{00000000-0000-0000-0000-000000000000}");
}

// The value starts out non-zero, so a failed parse that reset it would be noticed.
TEST(GUID, RefusesOtherText) {
  const char* bad[] = {"",
                       "0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9",
                       "{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F}",
                       "{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8FG}",
                       "{0A1B2C3D+4E5F-6071-8293-A4B5C6D7E8F9}",
                       "{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9} "};
  for (const char* text : bad) {
    TGUID value = SampleGUID;
    EXPECT_FALSE(TryStringToGUID(text, value)) << text;
    EXPECT_EQ(value, SampleGUID) << "left alone";
  }
  EXPECT_THROW_MSG(StringToGUID("{nope}"), EConvertError, "'{nope}' is not a valid GUID value");
}

TEST(InterfacedObject, IsFreedExactlyOnceWhenTheLastReferenceGoes) {
  int freed = 0;
  {
    // This raw pointer holds no reference; it only serves to read the count while the smart
    // pointers keep the object alive.
    auto* probe = new TProbe(&freed);
    TInterfacePtr<IInterface> first(probe);
    EXPECT_EQ(probe->RefCount(), 1);
    TInterfacePtr<IInterface> second = first;
    // A move hands the reference over without counting, so the count stays at 2, held by first and
    // moved.
    TInterfacePtr<IInterface> moved = std::move(second);
    EXPECT_FALSE(second);  // NOLINT(bugprone-use-after-move): moved-from pointers are nil
    EXPECT_EQ(probe->RefCount(), 2);
    first.Clear();
    EXPECT_EQ(freed, 0);
    first = moved;
    // Assigning a pointer to itself must neither drop nor add a reference.
    const TInterfacePtr<IInterface>& self = first;
    first = self;
    EXPECT_EQ(probe->RefCount(), 2);
  }
  EXPECT_EQ(freed, 1);
}

TEST(InterfacedObject, AnswersIInterfaceOnly) {
  TInterfacePtr<IInterface> object(new TProbe);
  void* found = nullptr;
  EXPECT_TRUE(object->QueryInterface(IInterface::IID, found));
  EXPECT_EQ(found, static_cast<void*>(object.Get()));
  // Gives back the reference that the successful query added.
  static_cast<IInterface*>(found)->Release();
  // Any non-null value would do here; it shows that a refused query does not touch the output.
  found = &found;
  EXPECT_FALSE(object->QueryInterface(IDispatch::IID, found));
  EXPECT_EQ(found, static_cast<void*>(&found)) << "left alone";
}

TEST(Supports, AsksByGUIDAndCountsWhatItAnswers) {
  int freed = 0;
  auto* probe = new TProbe(&freed);
  TInterfacePtr<IInterface> plain(probe);
  TInterfacePtr<IInterface> dispatchable(new TDispatchProbe(&freed));

  EXPECT_TRUE(Supports(plain.Get(), IInterface::IID));
  EXPECT_FALSE(Supports(plain.Get(), IDispatch::IID));
  EXPECT_TRUE(Supports(dispatchable.Get(), IDispatch::IID));
  EXPECT_FALSE(Supports(nullptr, IInterface::IID));
  EXPECT_EQ(probe->RefCount(), 1) << "the plain form keeps no reference";

  void* raw = nullptr;
  ASSERT_TRUE(Supports(dispatchable.Get(), IDispatch::IID, raw));
  // Supports has already counted the reference in raw, so Adopt takes it over without adding
  // another; an extra one would keep the object from being freed below.
  TInterfacePtr<IDispatch> adopted = TInterfacePtr<IDispatch>::Adopt(static_cast<IDispatch*>(raw));
  EXPECT_EQ(static_cast<IInterface*>(adopted.Get()), dispatchable.Get())
      << "one object, one IInterface";

  TInterfacePtr<IDispatch> typed;
  EXPECT_TRUE(Supports(dispatchable, typed));
  EXPECT_EQ(typed, adopted);
  // typed still holds the dispatch probe here, so the refusal must also release that reference.
  EXPECT_FALSE(Supports(plain, typed));
  EXPECT_FALSE(typed) << "cleared when not supported";

  // typed is still in scope but empty, so these three hold the last references and both probes
  // must be gone afterwards.
  adopted.Clear();
  plain.Clear();
  dispatchable.Clear();
  EXPECT_EQ(freed, 2);
}

}  // namespace
