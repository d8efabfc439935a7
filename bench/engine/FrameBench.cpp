// Frame cost with a thousand updating components, a thousand idle objects,
// and pool traffic.

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/pool/Pool.h"

#include <benchmark/benchmark.h>

namespace {

class Counter : public engine::Component {
public:
    long long ticks = 0;

protected:
    void Update() override { ++ticks; }
};

// Objects that do nothing: in a frame with nothing deferred, what is left is
// the frame loop's own walk of them.
class Idle : public engine::Component {};

// Frames of a thousand objects with one C each.
template <class C>
void BM_StepThousand(benchmark::State& state) {
    auto& engine = engine::Engine::Instance();
    engine.Reset();
    engine::Log::SetEcho(false);
    for (int i = 0; i < 1000; ++i) engine::GameObject::Create("object").AddComponent<C>();
    engine.Step(1.0 / 60.0);  // the start steps
    for (auto _ : state) engine.Step(1.0 / 60.0);
    state.SetItemsProcessed(state.iterations() * 1000);
    engine.Reset();
}
BENCHMARK(BM_StepThousand<Counter>)->Name("BM_StepThousandComponents");
BENCHMARK(BM_StepThousand<Idle>)->Name("BM_StepThousandIdleObjects");

void BM_SpawnDespawn(benchmark::State& state) {
    auto& engine = engine::Engine::Instance();
    engine.Reset();
    engine::Log::SetEcho(false);
    const auto row = engine::PoolTemplate::Make("row", [](engine::GameObject* parent) -> engine::GameObject& {
        auto& o = engine::GameObject::Create("row", parent);
        o.AddComponent<Counter>();
        return o;
    });
    auto& list = engine::GameObject::Create("list");
    const auto batch = static_cast<int>(state.range(0));
    for (auto _ : state) {
        for (int i = 0; i < batch; ++i) engine::Pool::Spawn(row, &list);
        engine::Pool::DespawnAll();
        engine.Step(1.0 / 60.0);
    }
    state.SetItemsProcessed(state.iterations() * batch);
    engine.Reset();
}
BENCHMARK(BM_SpawnDespawn)->Arg(20)->Arg(200);

} // namespace
