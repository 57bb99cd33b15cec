#pragma once
// Sign-in to the platform's saved-games service: whether the player is signed in, and the one
// service of the run that the fade components and the cloud uploads use.
#include <string>
#include <vector>

#include "engine/cloud/CloudSaveService.h"
#include "engine/core/GameObject.h"

namespace fleet {

class GPSave : public engine::Component {
    ENGINE_COMPONENT(GPSave, engine::Component)
public:
    static inline engine::Handle<GPSave> instance;

    // Becomes true on a successful sign-in and stays so for the run.
    bool isLoggedIn = false;

    // The saved-games service, set up on first use with the persistent data folder and the
    // command line's cloud arguments.
    static engine::CloudSaveService& Service();
    // The command line's arguments for the service ("--cloud-fail=...", "--cloud-signed-out").
    static void SetServiceArguments(const std::vector<std::string>& args);

    // The answer of a sign-in.
    void ProcessAuthentication(engine::CloudStatus status);

    void Awake() override;
    // A silent sign-in, unless the player chose to skip it.
    void Start() override;
};

}  // namespace fleet
