// Components side by side under one owner, as a form file with thousands of components makes
// them: each joins the owner, takes a name that must be unique among its siblings, and is freed
// with the owner. "per_component" is the time of one, so that a cost growing with the number of
// siblings shows as a rising figure.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "rtl/classes/component.h"

namespace {

using namespace rtl;

void BM_NamedSiblings(benchmark::State& State) {
  const auto count = static_cast<Integer>(State.range(0));
  for (auto _ : State) {
    auto owner = std::make_unique<TComponent>(nullptr);
    for (Integer i = 0; i < count; ++i) {
      auto* component = new TComponent(owner.get());
      component->SetName("Component" + std::to_string(i));
    }
    benchmark::DoNotOptimize(owner->FindComponent("component0"));
  }
  State.counters["per_component"] =
      benchmark::Counter(static_cast<double>(State.iterations() * count),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_NamedSiblings)->Arg(1'000)->Arg(10'000)->Arg(40'000)->Unit(benchmark::kMillisecond);

}  // namespace
