// The cost of what a record buffer does on every read: copy a value into a slot of a
// preallocated array of values, then read it back as an integer and as text. Variant against
// std::variant<std::monostate, int64_t, double, std::string>, for an integer and for a string.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "rtl/system/variant.h"

namespace {

using StdValue = std::variant<std::monostate, std::int64_t, double, std::string>;

constexpr std::size_t SlotCount = 64;

// A text that is a number, so that both can read it as an integer, and too long for
// std::string's inline buffer, as many field texts are.
const std::string SampleText = "000000000000001234567";

std::int64_t StdAsInteger(const StdValue& V) {
  if (const auto* i = std::get_if<std::int64_t>(&V)) return *i;
  if (const auto* d = std::get_if<double>(&V)) return static_cast<std::int64_t>(*d);
  if (const auto* s = std::get_if<std::string>(&V)) return std::stoll(*s);
  return 0;
}

std::string StdAsText(const StdValue& V) {
  if (const auto* i = std::get_if<std::int64_t>(&V)) return std::to_string(*i);
  if (const auto* d = std::get_if<double>(&V)) return std::to_string(*d);
  if (const auto* s = std::get_if<std::string>(&V)) return *s;
  return std::string();
}

template <class TValue>
void CopyIntoSlots(benchmark::State& State, const TValue& Value) {
  std::vector<TValue> slots(SlotCount);
  std::size_t slot = 0;
  for (auto _ : State) {
    slots[slot] = Value;
    benchmark::DoNotOptimize(slots[slot]);
    slot = (slot + 1) % SlotCount;
  }
}

template <class TValue, class TRead>
void CopyAndRead(benchmark::State& State, const TValue& Value, TRead Read) {
  std::vector<TValue> slots(SlotCount);
  std::size_t slot = 0;
  for (auto _ : State) {
    slots[slot] = Value;
    benchmark::DoNotOptimize(Read(slots[slot]));
    slot = (slot + 1) % SlotCount;
  }
}

const rtl::Variant IntegerVariant = rtl::Int64(1234567);
const rtl::Variant TextVariant = SampleText;
const StdValue IntegerStd = std::int64_t{1234567};
const StdValue TextStd = SampleText;

void VariantIntegerCopy(benchmark::State& S) { CopyIntoSlots(S, IntegerVariant); }
void StdIntegerCopy(benchmark::State& S) { CopyIntoSlots(S, IntegerStd); }
void VariantTextCopy(benchmark::State& S) { CopyIntoSlots(S, TextVariant); }
void StdTextCopy(benchmark::State& S) { CopyIntoSlots(S, TextStd); }

const auto VariantAsInteger = [](const rtl::Variant& V) { return V.AsInt64(); };
const auto VariantAsText = [](const rtl::Variant& V) { return V.AsString(); };

void VariantIntegerAsInteger(benchmark::State& S) {
  CopyAndRead(S, IntegerVariant, VariantAsInteger);
}
void StdIntegerAsInteger(benchmark::State& S) { CopyAndRead(S, IntegerStd, StdAsInteger); }
void VariantIntegerAsText(benchmark::State& S) { CopyAndRead(S, IntegerVariant, VariantAsText); }
void StdIntegerAsText(benchmark::State& S) { CopyAndRead(S, IntegerStd, StdAsText); }
void VariantTextAsInteger(benchmark::State& S) { CopyAndRead(S, TextVariant, VariantAsInteger); }
void StdTextAsInteger(benchmark::State& S) { CopyAndRead(S, TextStd, StdAsInteger); }
void VariantTextAsText(benchmark::State& S) { CopyAndRead(S, TextVariant, VariantAsText); }
void StdTextAsText(benchmark::State& S) { CopyAndRead(S, TextStd, StdAsText); }

BENCHMARK(VariantIntegerCopy);
BENCHMARK(StdIntegerCopy);
BENCHMARK(VariantIntegerAsInteger);
BENCHMARK(StdIntegerAsInteger);
BENCHMARK(VariantIntegerAsText);
BENCHMARK(StdIntegerAsText);
BENCHMARK(VariantTextCopy);
BENCHMARK(StdTextCopy);
BENCHMARK(VariantTextAsInteger);
BENCHMARK(StdTextAsInteger);
BENCHMARK(VariantTextAsText);
BENCHMARK(StdTextAsText);

}  // namespace
