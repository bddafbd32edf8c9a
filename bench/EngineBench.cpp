// Frame cost of a busy scene, and the cost of raising events.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"

namespace {

// Shared by the replaced operator new, which adds to it from any thread, and the event benchmark,
// which reads it. It is never reset, so a reader must take the difference of two loads.
std::atomic<long> allocations{0};

}  // namespace

// Counting replacement of the global allocator, to show what allocates.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  // Relaxed order is enough: only the total matters, and no other data is published through it.
  allocations.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which would look like exhausted memory, so an empty request asks
  // for one byte.
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
// Forwards to the single-object form, so an array counts once.
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

using namespace dots::platform;

class Spinner : public Component {
 public:
  int updates = 0;

 protected:
  void Update() override { ++updates; }
};

// About 31 years of waiting, so the routine stays pending for the whole run.
Routine WaitLong() { co_await WaitForSeconds(1e9); }

Routine EveryFrame() {
  while (true) co_await NextFrame();
}

// 1,000 live components with a per-frame hook on 100 objects, and 100 routines.
void BM_FrameWith1000ComponentsAnd100Routines(benchmark::State& state) {
  const bool routinesResumeEveryFrame = state.range(0) != 0;
  Engine engine;
  for (int o = 0; o < 100; ++o) {
    SceneObject* object = SceneObject::Create("Object" + std::to_string(o));
    for (int c = 0; c < 10; ++c) {
      Spinner* spinner = object->AddComponent<Spinner>();
      // Only the first of each object's ten spinners starts a routine: 100 routines for 1,000
      // components.
      if (c == 0) spinner->StartRoutine(routinesResumeEveryFrame ? EveryFrame() : WaitLong());
    }
  }
  // Run before the timed loop, so start-up work stays out of the measurement.
  engine.Frame(1.0 / 60);  // Start everything
  for (auto _ : state) engine.Frame(1.0 / 60);
  state.SetLabel(routinesResumeEveryFrame ? "routines resume every frame" : "routines waiting");
}
BENCHMARK(BM_FrameWith1000ComponentsAnd100Routines)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_RaiseEventWith10Handlers(benchmark::State& state) {
  Event<int> event;
  long sum = 0;
  // Raise(1) adds 1 + i per handler, 55 in all.
  for (int i = 0; i < 10; ++i) event.Add([&sum, i](int v) { sum += v + i; });
  long raises = 0;
  // Read after the handlers are added, so their allocations are not charged to the raises.
  const long before = allocations.load();
  for (auto _ : state) {
    event.Raise(1);
    ++raises;
  }
  benchmark::DoNotOptimize(sum);
  state.counters["allocs_per_raise"] =
      static_cast<double>(allocations.load() - before) / static_cast<double>(raises > 0 ? raises : 1);
}
BENCHMARK(BM_RaiseEventWith10Handlers);

}  // namespace
