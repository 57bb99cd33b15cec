// Feeds arbitrary bytes to the save file reader: a bad file must be refused with a SaveFormatError,
// never crash, and a file it accepts must write back to a text that reads as the same record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/state/AllSaves.h"
#include "game/state/SectorsVisited.h"

namespace {

template <class Record, class Read>
void CheckRoundTrip(const fleet::SaveJson& tree, Read read) {
    Record record;
    try {
        record = read(tree);
    } catch (const fleet::SaveFormatError&) {
        return;
    }
    if (read(fleet::ParseSaveJson(fleet::WriteSaveJson(ToSaveJson(record)))) != record) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fleet::SaveJson tree;
    try {
        tree = fleet::ParseSaveJson(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const fleet::SaveFormatError&) {
        return 0;
    }
    CheckRoundTrip<fleet::AllSaves>(tree, fleet::AllSavesFromSaveJson);
    CheckRoundTrip<fleet::SectorsVisited>(tree, fleet::SectorsVisitedFromSaveJson);
    return 0;
}
