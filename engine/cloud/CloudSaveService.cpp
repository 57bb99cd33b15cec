#include "engine/cloud/CloudSaveService.h"

#include <map>
#include <string_view>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr std::string_view kFailArgument = "--cloud-fail=";
constexpr std::string_view kSignedOutArgument = "--cloud-signed-out";

const std::map<std::string_view, CloudOperation>& OperationNames() {
    static const std::map<std::string_view, CloudOperation> names{
        {"signin", CloudOperation::SignIn},
        {"open", CloudOperation::Open},
        {"read", CloudOperation::Read},
        {"commit", CloudOperation::Commit},
    };
    return names;
}

}  // namespace

CloudSaveService::CloudSaveService() : client_(std::make_unique<SavedGamesClient>(*this)) {}

CloudSaveService::~CloudSaveService() = default;

void CloudSaveService::Configure(const std::filesystem::path& dataFolder) {
    if (dataFolder.empty()) {
        Log::Error("CloudSaves: no data folder given");
        return;
    }
    store_.SetDataFolder(dataFolder);
}

void CloudSaveService::ConfigureFromArgs(const std::vector<std::string>& args) {
    for (std::string_view arg : args) {
        if (arg == kSignedOutArgument) {
            SetDeclinesSignIn(true);
            continue;
        }
        if (!arg.starts_with(kFailArgument)) continue;
        std::string_view list = arg.substr(kFailArgument.size());
        while (!list.empty()) {
            std::size_t comma = list.find(',');
            std::string_view name = list.substr(0, comma);
            list = comma == std::string_view::npos ? std::string_view{} : list.substr(comma + 1);
            auto operation = OperationNames().find(name);
            if (operation == OperationNames().end()) {
                Log::Error("CloudSaves: unknown operation \"" + std::string(name) + "\" in " +
                           std::string(kFailArgument));
                continue;
            }
            SetFailureMode(operation->second, true);
        }
    }
}

void CloudSaveService::SetFailureMode(CloudOperation operation, bool fail) {
    if (fail) {
        failing_.insert(operation);
    } else {
        failing_.erase(operation);
    }
}

void CloudSaveService::AuthenticateSilently(SignInCallback onDone) {
    Post([this, onDone = std::move(onDone)] {
        CloudStatus status = SignIn(false);
        if (onDone) onDone(status);
    });
}

void CloudSaveService::AuthenticateInteractive(SignInCallback onDone) {
    Post([this, onDone = std::move(onDone)] {
        CloudStatus status = SignIn(true);
        if (onDone) onDone(status);
    });
}

void CloudSaveService::Tick() {
    // Taken one by one, so an answer that throws leaves the others queued, not lost.
    for (std::size_t due = answers_.size(); due > 0 && !answers_.empty(); --due) {
        std::function<void()> answer = std::move(answers_.front());
        answers_.pop_front();
        answer();
    }
}

CloudStatus CloudSaveService::SignIn(bool interactive) {
    if (signedIn_) return CloudStatus::Success;
    if (!store_.IsConfigured()) {
        Log::Error("CloudSaves: no data folder configured");
        return CloudStatus::Failed;
    }
    if (Fails(CloudOperation::SignIn)) return CloudStatus::Failed;
    if (declinesSignIn_) return interactive ? CloudStatus::Canceled : CloudStatus::SignInRequired;
    const bool knownPlayer = store_.SignedInBefore();
    if (!interactive && !knownPlayer) return CloudStatus::SignInRequired;
    signedIn_ = true;
    if (!knownPlayer) store_.RememberSignIn();
    return CloudStatus::Success;
}

}  // namespace engine
