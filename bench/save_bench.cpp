// The save text of a record of 10 KB and of 40 KB, beside its floor: a raw dump by the JSON library
// of the same tree (which writes its numbers in its own form, so its text is not a save's).
#include <benchmark/benchmark.h>

#include <string>

#include "game/state/AllSaves.h"
#include "game/state/SaveJson.h"

using namespace fleet;

namespace {

// A record like a long game's: slot fits, prices and counts, flags, bought stock, missions.
AllSaves RecordOfAbout(std::size_t bytes) {
    AllSaves record;
    record.slotNameByUser = "Second run, hard";
    for (int i = 0; WriteSaveJson(ToSaveJson(record)).size() < bytes; ++i) {
        const std::string n = std::to_string(i);
        record.strings["SlotShip" + n + "Slot" + std::to_string(i % 6 + 1)] = i % 3 ? "Laser" + n : "Missile Serpent";
        record.floats["ShipHull" + n] = 96.7f + static_cast<float>(i) * 0.37f;
        record.floats["ShipShield" + n] = 5000.0f / static_cast<float>(i + 3);
        record.ints["Credits" + n] = 125000 - i * 37;
        record.bools["SectorCleared" + n] = true;
        if (i % 4 == 0) record.shopModules.push_back("UtilityMain/DChaff" + n);
        if (i % 8 == 0) record.sectorsVisited.push_back("Sector " + n);
    }
    return record;
}

void BM_SaveText(benchmark::State& state) {
    const SaveJson tree = ToSaveJson(RecordOfAbout(static_cast<std::size_t>(state.range(0)) * 1024));
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string text = WriteSaveJson(tree);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SaveText)->Arg(10)->Arg(40);

void BM_SaveText_Floor(benchmark::State& state) {
    const SaveJson tree = ToSaveJson(RecordOfAbout(static_cast<std::size_t>(state.range(0)) * 1024));
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string text = tree.dump();
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SaveText_Floor)->Arg(10)->Arg(40);

}  // namespace

BENCHMARK_MAIN();
