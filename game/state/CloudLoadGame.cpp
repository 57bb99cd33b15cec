#include "game/state/CloudLoadGame.h"

#include <ctime>

#include "engine/cloud/SavedGamesClient.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/state/DoNotDestroy.h"
#include "game/state/GPSave.h"
#include "game/state/Saves.h"

namespace fleet {

static engine::ResetHook resetStatics([] { CloudLoadGame::instance.reset(); });

namespace {

std::string LocalDateAndTime() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

}  // namespace

void CloudLoadGame::Awake() { instance = this; }

std::chrono::milliseconds CloudLoadGame::PlayedTime() {
    float seconds = DoNotDestroy::instance ? DoNotDestroy::instance->sectorsVisitedScript.totalTime : 0.0f;
    return std::chrono::milliseconds(static_cast<std::int64_t>(static_cast<double>(seconds) * 1000.0));
}

std::vector<std::uint8_t> CloudLoadGame::LiveRecordBytes() {
    std::string text = WriteSaveJson(ToSaveJson(Saves::allSaves));
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

void CloudLoadGame::OpenSavedGameWhenSaving(const std::string& filename) {
    engine::SavedGamesClient* client = GPSave::Service().Client();
    if (!client) return;
    engine::Handle<CloudLoadGame> self(this);
    client->Open(filename, [self](const engine::OpenResult& result) {
        if (result.status != engine::CloudStatus::Success) {
            engine::Log::Error("CloudLoadGame: Save game didn not opened");
            return;
        }
        if (self) self->SaveGame(result.handle, LiveRecordBytes(), PlayedTime());
    });
}

void CloudLoadGame::SaveGame(engine::SavedGameHandle game, std::vector<std::uint8_t> savedData,
                             std::chrono::milliseconds totalPlaytime) {
    std::string description = "Saved game at " + LocalDateAndTime();
    engine::SavedGamesClient* client = GPSave::Service().Client();
    if (!client) return;
    client->Commit(game, std::move(savedData), totalPlaytime.count(), std::move(description),
                   [](engine::CloudStatus status) {
                       if (status == engine::CloudStatus::Success)
                           engine::Log::Trace("CloudLoadGame: Game successfully saved to cloud");
                       else
                           engine::Log::Error("CloudLoadGame: Game failed to save to cloud");
                   });
}

}  // namespace fleet
