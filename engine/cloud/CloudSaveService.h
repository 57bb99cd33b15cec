#pragma once
// A local stand-in for the phone platform's saved-games service: sign-in and saved games in named
// slots, kept under <data folder>/CloudSaves/. Nothing blocks: every answer comes through its
// callback on a later Tick (the engine calls Tick once per frame).
//
// By default the player is signed out until an interactive sign-in, which succeeds; a silent
// sign-in succeeds only once an interactive one has succeeded in an earlier run. Once signed in,
// the player stays signed in for the rest of the run. Failures can be forced per operation.
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/cloud/CloudSlotStore.h"
#include "engine/cloud/CloudTypes.h"
#include "engine/cloud/SavedGamesClient.h"

namespace engine {

class CloudSaveService {
public:
    CloudSaveService();
    ~CloudSaveService();
    CloudSaveService(const CloudSaveService&) = delete;
    CloudSaveService& operator=(const CloudSaveService&) = delete;

    void Configure(const std::filesystem::path& dataFolder);
    // Reads "--cloud-fail=signin,open,read,commit" (any of them) and "--cloud-signed-out" (the
    // player declines every sign-in); other arguments are left to their owners.
    void ConfigureFromArgs(const std::vector<std::string>& args);
    // Whether the argument is one of the two above; `problem` says what is wrong with a failure
    // list that names no operation or an unknown one.
    static bool IsArgument(std::string_view arg, std::string& problem);
    // The two arguments, as lines of a usage text.
    static const char* const kArgumentsUsage;
    void SetFailureMode(CloudOperation operation, bool fail);
    void SetDeclinesSignIn(bool declines) { declinesSignIn_ = declines; }

    void AuthenticateSilently(SignInCallback onDone);
    void AuthenticateInteractive(SignInCallback onDone);
    bool IsSignedIn() const { return signedIn_; }
    // Present only while the player is signed in; owned by the service.
    SavedGamesClient* Client() { return signedIn_ ? client_.get() : nullptr; }

    // Delivers the answers due; answers given from inside a callback wait for the next Tick.
    void Tick();

private:
    friend class SavedGamesClient;

    bool Fails(CloudOperation operation) const { return failing_.count(operation) > 0; }
    CloudSlotStore& Store() { return store_; }
    void Post(std::function<void()> answer) { answers_.push_back(std::move(answer)); }

    CloudStatus SignIn(bool interactive);

    CloudSlotStore store_;
    std::unique_ptr<SavedGamesClient> client_;
    std::set<CloudOperation> failing_;
    std::deque<std::function<void()>> answers_;
    bool signedIn_ = false;
    bool declinesSignIn_ = false;
};

}  // namespace engine
