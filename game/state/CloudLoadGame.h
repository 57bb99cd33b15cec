#pragma once
// Copies of the saves in the cloud slots of the platform's saved-games service: the upload of the
// live record that the auto save makes. Results are only logged.
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/cloud/CloudTypes.h"
#include "engine/core/GameObject.h"

namespace fleet {

class CloudLoadGame : public engine::Component {
    ENGINE_COMPONENT(CloudLoadGame, engine::Component)
public:
    static inline engine::Handle<CloudLoadGame> instance;

    // Uploads the live record, as it is when the slot has opened, to the cloud slot `filename`;
    // nothing while the player is not signed in.
    void OpenSavedGameWhenSaving(const std::string& filename);
    // Commits the bytes with the played time and the description of now to an opened slot.
    void SaveGame(engine::SavedGameHandle game, std::vector<std::uint8_t> savedData,
                  std::chrono::milliseconds totalPlaytime);

    void Awake() override;

private:
    // The played time of the play-time record: the total stored at the last quit.
    static std::chrono::milliseconds PlayedTime();
    static std::vector<std::uint8_t> LiveRecordBytes();
};

}  // namespace fleet
