// Frame cost of 10 000 components with an update, per component and frame, against a plain loop
// of virtual calls over the same component objects in the same run. Target: at most 1.5x.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/engine.h"

namespace {

constexpr int kCount = 10000;

class Spinner : public engine::Component {
  COMMANDO_CLASS(Spinner)
 public:
  float angle = 0;
  void update() override { angle += 0.5f; }
};
const engine::ClassInfo& Spinner::staticClassInfo() {
  static const auto info =
      engine::describeClass<Spinner, engine::Component>("Spinner", [](auto&) {});
  return info;
}

void BM_EngineFrame(benchmark::State& state) {
  engine::Engine e;
  for (int i = 0; i < kCount; ++i)
    e.createObject("s").addComponent<Spinner>();
  e.runFrame();
  for (auto _ : state)
    e.runFrame();
  state.counters["ns_per_component"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kCount,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

void BM_PlainVirtualLoop(benchmark::State& state) {
  engine::Engine e;
  for (int i = 0; i < kCount; ++i)
    e.createObject("s").addComponent<Spinner>();
  std::vector<engine::Component*> objs;
  for (Spinner* s : e.findObjectsOfType<Spinner>())
    objs.push_back(s);
  for (auto _ : state) {
    for (engine::Component* o : objs)
      o->update();
    benchmark::ClobberMemory();
  }
  state.counters["ns_per_component"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kCount,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PlainVirtualLoop)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
