/*
 * Turns a slot name into the stem of its files, or into nothing unless it is the automatic slot or
 * the manual prefix followed by an accepted number.
 */
#include "engine/cloud/CloudSlotNames.h"

#include <algorithm>

namespace engine {
namespace {

constexpr std::size_t kMaxSlotDigits = 4;

bool IsSlotNumber(std::string_view digits) {
    // Refusing a leading zero also refuses "0", and leaves each slot number one spelling.
    if (digits.empty() || digits.size() > kMaxSlotDigits || digits.front() == '0') return false;
    return std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::optional<std::string> CloudSlotFileStem(std::string_view slotName) {
    if (slotName == kAutoSaveSlotName) return std::string("auto-save");
    if (!slotName.starts_with(kManualSaveSlotPrefix)) return std::nullopt;
    std::string_view number = slotName.substr(kManualSaveSlotPrefix.size());
    if (!IsSlotNumber(number)) return std::nullopt;
    return "manual-save-" + std::string(number);
}

}  // namespace engine
