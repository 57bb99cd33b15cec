// Writes every sound effect and the music loop as 16-bit PCM WAV files.
// Usage: fleet_synth OUTPUT_DIR EFFECT_NAME...
// The build lists the effect names it expects; any mismatch with the recipes here fails the
// build, so the two lists cannot drift apart.
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "Check.h"
#include "Effects.h"
#include "Music.h"
#include "Wav.h"

namespace {

// File name used under Music/. It isn't among the effect names, so NamesMatch doesn't cover it.
constexpr const char* kMusicName = "RAZUZIZOR";

// Prints the whole list of problems and returns true when there are none.
bool Report(const std::string& file, const std::vector<std::string>& problems) {
    for (const auto& problem : problems) std::fprintf(stderr, "fleet_synth: %s: %s\n", file.c_str(), problem.c_str());
    return problems.empty();
}

bool Write(const std::filesystem::path& path, const synth::Pcm& pcm) {
    std::string error;
    if (synth::WriteWav(path, pcm, error)) return true;
    std::fprintf(stderr, "fleet_synth: %s\n", error.c_str());
    return false;
}

// Compares in both directions and reports all mismatches before failing, so one run shows the full
// difference. Names repeated on the command line collapse in the set.
bool NamesMatch(const std::set<std::string>& requested) {
    std::set<std::string> known;
    for (const auto& recipe : synth::EffectRecipes()) known.insert(recipe.name);
    bool ok = true;
    for (const auto& name : requested)
        if (!known.count(name)) {
            std::fprintf(stderr, "fleet_synth: no recipe for %s\n", name.c_str());
            ok = false;
        }
    for (const auto& name : known)
        if (!requested.count(name)) {
            std::fprintf(stderr, "fleet_synth: %s is not listed in the build\n", name.c_str());
            ok = false;
        }
    return ok;
}

bool WriteEffects(const std::filesystem::path& folder) {
    bool ok = true;
    for (const auto& recipe : synth::EffectRecipes()) {
        synth::Mono sound = recipe.render();
        std::string file = "Sounds/" + recipe.name + ".wav";
        // The call stands before "&& ok" so that it still runs after an earlier failure. A sound
        // that fails its checks is written anyway, but the result stays false.
        ok = Report(file, synth::CheckSound({&sound})) && ok;
        ok = Write(folder / file, synth::Quantize(sound)) && ok;
    }
    return ok;
}

bool WriteMusic(const std::filesystem::path& folder) {
    synth::Stereo music = synth::RenderMusic();
    std::string file = std::string("Music/") + kMusicName + ".wav";
    // Checked as floats, before Quantize clamps the samples and hides any that exceed full scale.
    bool ok = Report(file, synth::CheckSound({&music.left, &music.right}));
    return Write(folder / file, synth::Quantize(music)) && ok;
}

}  // namespace

// Returns 2 for a missing output folder, 1 for mismatched names or a failed check or write, and 0
// on success.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: fleet_synth OUTPUT_DIR EFFECT_NAME...\n");
        return 2;
    }
    std::filesystem::path folder = argv[1];
    // Needs the argc check above; with just a folder given the range is empty, and known recipes
    // are then reported as unlisted.
    std::set<std::string> requested(argv + 2, argv + argc);
    // Runs before any rendering, so a mismatch leaves the output folder untouched.
    if (!NamesMatch(requested)) return 1;
    bool ok = WriteEffects(folder);
    // The music is rendered and written even if an effect failed, so its problems appear in the
    // same run.
    ok = WriteMusic(folder) && ok;
    return ok ? 0 : 1;
}
