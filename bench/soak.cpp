// The soak run: the headless "Battle Test" fought over and over (each battle until one side is
// left, then a fresh world and the next seed) for 30 minutes of game time at speed 8. Every game
// minute it prints the heap in use and the resident size. It fails (exit code 1) on an error line
// (other than those of the battle scene: no map node, no fleet selection) or when the heap in use
// after minute 1 grows beyond kGrowthMargin of minute 1's; under LeakSanitizer a leak at exit fails
// it too.
// Usage: bench_soak [game minutes]
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/BattleSetup.h"
#include "bench/SoakHeap.h"

using namespace fleet;
using namespace fleet::bench;

namespace {

constexpr int kSpeed = 8;
constexpr int kDefaultGameMinutes = 30;
// A battle that has not ended by then is cut short, so one stalemate cannot fill the run.
constexpr double kLongestBattleSeconds = 600.0;
// Allowed growth of the heap in use over minute 1's sample: shots and effects alive differ from
// one moment of a battle to the next, so the heap is never equal sample to sample.
constexpr double kGrowthMargin = 0.25;

// Lines that belong to the battle's scene rather than to a fault, counted apart: a beaten side's
// sector changes hands on the galaxy map, but the scene is no node of the map (two lines each
// time); and the scene has no fleet selection, so a ship passing under the resting pointer says so.
bool IsSceneLine(const std::string& text) {
    return text.find("Map node is null") != std::string::npos || text.find("Still null?") != std::string::npos ||
           text.find("MainScript: ShipSelection is null") != std::string::npos;
}

}  // namespace

int main(int argc, char** argv) {
    const int minutes = argc > 1 ? std::atoi(argv[1]) : kDefaultGameMinutes;
    if (minutes < 2) {
        std::fprintf(stderr, "soak: give at least 2 game minutes\n");
        return 2;
    }
    int errors = 0, sceneLines = 0;
    engine::Log::AddSink([&](const engine::LogLine& line) {
        if (line.level != engine::LogLevel::Error) return;
        if (IsSceneLine(line.text)) {
            ++sceneLines;
            return;
        }
        ++errors;
        std::printf("ERROR %s\n", line.text.c_str());
    });

    std::vector<HeapSample> samples;
    double before = 0;  // game time of the battles already over
    int battle = 0, nextMinute = 1;
    while (nextMinute <= minutes) {
        PrepareBattle(7 + battle);
        SetBattleSpeed(kSpeed);
        // At least one frame a battle, so a battle decided at once cannot stop the clock.
        do {
            engine::World::Get().Frame(kFrameSeconds);
            if (before + engine::Time::timeAsDouble() < nextMinute * 60.0) continue;
            samples.push_back({nextMinute, HeapInUseMegabytes(), ResidentMegabytes()});
            std::printf("minute %2d: heap %7.1f MB, resident %7.1f MB, battle %d, %d ships alive\n", nextMinute,
                        samples.back().heap, samples.back().resident, battle + 1, LiveShips());
            std::fflush(stdout);
            ++nextMinute;
        } while (SidesLeft() > 1 && engine::Time::timeAsDouble() < kLongestBattleSeconds && nextMinute <= minutes);
        before += engine::Time::timeAsDouble();
        std::printf("battle %d ended after %.0f s of game time with %d sides left\n", battle + 1,
                    engine::Time::timeAsDouble(), SidesLeft());
        ++battle;
    }
    engine::World::Reset();

    // Minute 1 is the warm-up (pools and caches fill); flatness is judged after it.
    const int grown = GrowthFailures(samples, kGrowthMargin);
    std::printf("%d battles, %d error lines (and %d of the scene), %d samples above the margin\n", battle,
                errors, sceneLines, grown);
    return errors == 0 && grown == 0 ? 0 : 1;
}
