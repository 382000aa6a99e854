// Components side by side under one owner, as a form file with thousands of components makes
// them: each joins the owner and takes a name that must be unique among its siblings
// (BM_PlaceNamedSiblings), and all of them are freed with the owner (BM_FreeNamedSiblings).
// "per_component" is the time of one, so that a cost growing with the number of siblings shows
// as a rising figure.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "rtl/classes/component.h"

namespace {

using namespace rtl;

std::unique_ptr<TComponent> NamedSiblings(Integer Count) {
  auto owner = std::make_unique<TComponent>(nullptr);
  for (Integer i = 0; i < Count; ++i) {
    auto* component = new TComponent(owner.get());
    component->SetName("Component" + std::to_string(i));
  }
  return owner;
}

void PerComponent(benchmark::State& State, Integer Count) {
  State.counters["per_component"] =
      benchmark::Counter(static_cast<double>(State.iterations() * Count),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_PlaceNamedSiblings(benchmark::State& State) {
  const auto count = static_cast<Integer>(State.range(0));
  for (auto _ : State) {
    auto owner = NamedSiblings(count);
    benchmark::DoNotOptimize(owner->FindComponent("component0"));
    State.PauseTiming();
    owner.reset();
    State.ResumeTiming();
  }
  PerComponent(State, count);
}
BENCHMARK(BM_PlaceNamedSiblings)->Arg(1'000)->Arg(10'000)->Arg(40'000)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_FreeNamedSiblings(benchmark::State& State) {
  const auto count = static_cast<Integer>(State.range(0));
  for (auto _ : State) {
    State.PauseTiming();
    auto owner = NamedSiblings(count);
    State.ResumeTiming();
    owner.reset();
  }
  PerComponent(State, count);
}
BENCHMARK(BM_FreeNamedSiblings)->Arg(1'000)->Arg(10'000)->Arg(40'000)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
