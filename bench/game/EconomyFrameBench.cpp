// One frame of the economy on a levelled three-step chain: every runner's
// production and the tick trickle, as the main scene runs them.

#include "game/autobuyers/AutoBuyerGeneratingAutoBuyerSO.h"
#include "game/autobuyers/TickGeneratingAutoBuyerSO.h"
#include "game/save/SaveGameController.h"
#include "game/ticks/TicksController.h"

#include <benchmark/benchmark.h>

#include <string_view>

namespace {

using numbers::BigDouble;

void BM_EconomyFrame(benchmark::State& state) {
    game::SaveGameController::SetSaveFile(game::SaveFileModel{});
    game::TickGeneratingAutoBuyerSO a;
    game::AutoBuyerGeneratingAutoBuyerSO b;
    game::AutoBuyerGeneratingAutoBuyerSO c;
    a.Id.guid = game::Guid::Parse("00000000-0000-0000-0000-00000000000a");
    b.Id.guid = game::Guid::Parse("00000000-0000-0000-0000-00000000000b");
    c.Id.guid = game::Guid::Parse("00000000-0000-0000-0000-00000000000c");
    b.child = &a;
    c.child = &b;
    a.parent = &b;
    b.parent = &c;
    for (game::BaseAutoBuyerSO* definition : {static_cast<game::BaseAutoBuyerSO*>(&a), static_cast<game::BaseAutoBuyerSO*>(&b),
                                              static_cast<game::BaseAutoBuyerSO*>(&c)}) {
        definition->autoBuyerModel().Level = BigDouble(10.0);
        definition->autoBuyerModel().PowerLevel = BigDouble(3.0);
        definition->autoBuyerModel().MultiLevel = BigDouble(2.0);
    }
    constexpr float dt = 1.0f / 60.0f;
    for (auto _ : state) {
        // Keep the stock in range so the frame never caps the run.
        game::SaveGameController::ResourcesModel().Ticks = BigDouble(50.0);
        a.RunGenerator(dt);
        b.RunGenerator(dt);
        c.RunGenerator(dt);
        game::TicksController::RunTrickle(dt);
        benchmark::DoNotOptimize(game::SaveGameController::ResourcesModel().Ticks);
    }
    game::SaveGameController::ResetForTests();
}
BENCHMARK(BM_EconomyFrame);

} // namespace
