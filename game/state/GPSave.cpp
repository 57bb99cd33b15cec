/*
 * Signs the player in to the saved-games service and keeps that service for the run. GPSave
 * publishes itself as the shared instance in Awake and starts a silent sign-in in Start, whose
 * answer returns through ProcessAuthentication. The first Service() call builds the service from
 * the arguments held then, so SetServiceArguments has to come earlier to count.
 */
#include "game/state/GPSave.h"

#include <memory>

#include "engine/core/World.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Settings.h"
#include "game/state/CloudLoadGame.h"

namespace fleet {

namespace {

// Owns the service for the run and lets its answers arrive once a frame.
class CloudServiceModule : public engine::EngineModule {
public:
    const char* Name() const override { return "CloudSaves"; }
    void OnFrameStart() override {
        if (service) service->Tick();
    }
    void OnReset() override { service.reset(); }

    engine::CloudSaveService& Get() {
        if (!service) {
            service = std::make_unique<engine::CloudSaveService>();
            service->Configure(engine::Paths::PersistentDataPath());
            service->ConfigureFromArgs(ServiceArguments());
        }
        return *service;
    }

    static std::vector<std::string>& ServiceArguments() {
        // Kept apart from the module object, so arguments can be stored before the service exists.
        static std::vector<std::string> arguments;
        return arguments;
    }

private:
    std::unique_ptr<engine::CloudSaveService> service;
};

engine::ModuleRegistrar gPSaveRegistrar([] { return std::make_unique<CloudServiceModule>(); });

}  // namespace

static engine::ResetHook resetGPSaveStatics([] {
    GPSave::instance.reset();
    CloudServiceModule::ServiceArguments().clear();
});

void GPSave::SetServiceArguments(const std::vector<std::string>& args) { CloudServiceModule::ServiceArguments() = args; }

engine::CloudSaveService& GPSave::Service() { return engine::World::Get().module<CloudServiceModule>()->Get(); }

void GPSave::ProcessAuthentication(engine::CloudStatus status) {
    // Any other status leaves the flag alone, so a later failure does not undo a success.
    if (status == engine::CloudStatus::Success) isLoggedIn = true;
}

void GPSave::Awake() { instance = this; }

void GPSave::Start() {
    if (engine::Settings::HasKey(CloudLoadGame::kDisableCloudSaveKey)) return;
    // The answer may come after this component is gone; the handle then tests false, where a plain
    // `this` would dangle.
    engine::Handle<GPSave> self(this);
    Service().AuthenticateSilently([self](engine::CloudStatus status) {
        if (self) self->ProcessAuthentication(status);
    });
}

}  // namespace fleet
