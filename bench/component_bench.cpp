// Components side by side under one owner, as a form file with thousands of components makes
// them: each joins the owner and takes a name that must be unique among its siblings
// (BM_PlaceNamedSiblings), all of them are freed with the owner (BM_FreeNamedSiblings), or each
// is freed on its own while the owner lives, first to last, last to first or in a shuffled
// order (BM_FreeNamedSiblingsOneByOne). "per_component" is the time of one, so that a cost
// growing with the number of siblings shows as a rising figure. Siblings that all listen to
// removals (BM_FreeListeningSiblings) each hear of every other one: that cost grows with their
// number by its nature, and is there to compare.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "rtl/classes/component.h"

namespace {

using namespace rtl;

// Does something with every removal in its owner, as the components that keep references to
// their siblings do.
class TListening : public TComponent {
  RTL_DECLARE_CLASS(TListening, TComponent)

 public:
  using TComponent::TComponent;

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override {
    Inherited::Notification(AComponent, Operation);
    if (Operation == opRemove) benchmark::DoNotOptimize(++FHeard);
  }

 private:
  Integer FHeard = 0;
};
RTL_IMPLEMENT_CLASS(TListening)

std::unique_ptr<TComponent> NamedSiblings(Integer Count, bool Listening = false) {
  auto owner = std::make_unique<TComponent>(nullptr);
  for (Integer i = 0; i < Count; ++i) {
    TComponent* component = Listening ? new TListening(owner.get()) : new TComponent(owner.get());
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

enum TFreeOrder { foFirstToLast, foLastToFirst, foShuffled };

void BM_FreeNamedSiblingsOneByOne(benchmark::State& State) {
  const auto count = static_cast<Integer>(State.range(0));
  const auto order = static_cast<TFreeOrder>(State.range(1));
  State.SetLabel(order == foFirstToLast   ? "first to last"
                 : order == foLastToFirst ? "last to first"
                                          : "shuffled");
  for (auto _ : State) {
    State.PauseTiming();
    auto owner = NamedSiblings(count);
    std::vector<TComponent*> components;
    for (Integer i = 0; i < count; ++i) components.push_back(owner->GetComponent(i));
    if (order == foLastToFirst) std::reverse(components.begin(), components.end());
    if (order == foShuffled) std::shuffle(components.begin(), components.end(), std::mt19937(1));
    State.ResumeTiming();
    for (TComponent* component : components) delete component;
    State.PauseTiming();
    owner.reset();
    State.ResumeTiming();
  }
  PerComponent(State, count);
}
BENCHMARK(BM_FreeNamedSiblingsOneByOne)
    ->ArgsProduct({{1'000, 10'000, 40'000}, {foFirstToLast, foLastToFirst, foShuffled}})
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

}  // namespace

void BM_FreeListeningSiblings(benchmark::State& State) {
  const auto count = static_cast<Integer>(State.range(0));
  for (auto _ : State) {
    State.PauseTiming();
    auto owner = NamedSiblings(count, true);
    State.ResumeTiming();
    owner.reset();
  }
  PerComponent(State, count);
}
BENCHMARK(BM_FreeListeningSiblings)->Arg(1'000)->Arg(10'000)->Iterations(5)->Unit(benchmark::kMillisecond);
