// A provider reads one property per cell by name; for ordinal and float properties that read
// must not allocate. This program's operator new counts the allocations made while a test looks.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "rtl/typinfo/typinfo.h"
#include "tests/typinfo/sample_classes.h"

namespace {

std::size_t GAllocations = 0;

}  // namespace

void* operator new(std::size_t Size) {
  ++GAllocations;
  if (void* memory = std::malloc(Size == 0 ? 1 : Size)) return memory;
  throw std::bad_alloc();
}
void operator delete(void* Memory) noexcept { std::free(Memory); }
void operator delete(void* Memory, std::size_t) noexcept { std::free(Memory); }

namespace typinfo_test {
namespace {

TEST(Allocation, ReadingAnOrdinalOrFloatPropertyByNameAllocatesNothing) {
  TSample sample;
  sample.FPrice = Currency::FromInt(4);
  // The first use works out the class's table.
  GetPropValue(&sample, "IntegerValue");

  const std::size_t before = GAllocations;
  Int64 sum = 0;
  double total = 0;
  for (const char* name : {"IntegerValue", "ByteValue", "Flag", "Big", "Letter"})
    sum += GetPropValue(&sample, name).AsInt64();
  for (const char* name : {"Price", "Ratio", "Amount", "Day"})
    total += GetPropValue(&sample, name).AsDouble();
  sum += GetPropValue(&sample, "Shade", false).AsInt64();
  sum += GetOrdProp(&sample, "Shades");
  EXPECT_EQ(GAllocations, before);
  EXPECT_EQ(sum, shMedium);
  EXPECT_EQ(total, 4.0);
}

}  // namespace
}  // namespace typinfo_test
