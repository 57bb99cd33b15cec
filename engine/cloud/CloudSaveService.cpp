/*
 * Answers sign-in requests for cloud saves from local state, with failures and refusals that
 * arguments or setters can switch on. A request does not answer inside the call: it hands a
 * closure to Post, and Tick runs the queued answers. The outcome is therefore decided when the
 * answer runs, so a setting changed in between still counts. A data folder must be configured
 * before a sign-in can succeed.
 */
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

// Each name of a "--cloud-fail=" list, in order.
template <class Fn>
void ForEachListed(std::string_view list, Fn fn) {
    // Without a comma the whole rest is the last name. "open," gives just "open", while
    // "open,,read" gives an empty name in the middle, which callers meet as an unknown operation.
    while (!list.empty()) {
        std::size_t comma = list.find(',');
        fn(list.substr(0, comma));
        list = comma == std::string_view::npos ? std::string_view{} : list.substr(comma + 1);
    }
}

}  // namespace

const char* const CloudSaveService::kArgumentsUsage =
    "  --cloud-fail=OPS      the cloud stand-in fails these operations: any of signin,open,read,commit\n"
    "  --cloud-signed-out    the cloud stand-in's player declines every sign-in\n";

// True means the argument belongs to this service, even if malformed; `problem` then says what is
// wrong. Nothing is applied here, ConfigureFromArgs does that.
bool CloudSaveService::IsArgument(std::string_view arg, std::string& problem) {
    problem.clear();
    if (arg == kSignedOutArgument) return true;
    if (!arg.starts_with(kFailArgument)) return false;
    std::string_view list = arg.substr(kFailArgument.size());
    if (list.empty()) problem = "names no operation (any of signin, open, read, commit)";
    ForEachListed(list, [&](std::string_view name) {
        // Only the first unknown name is reported.
        if (problem.empty() && !OperationNames().contains(name))
            problem = "unknown operation \"" + std::string(name) + "\" (any of signin, open, read, commit)";
    });
    return true;
}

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
        ForEachListed(arg.substr(kFailArgument.size()), [&](std::string_view name) {
            auto operation = OperationNames().find(name);
            if (operation == OperationNames().end()) {
                Log::Error("CloudSaves: unknown operation \"" + std::string(name) + "\" in " +
                           std::string(kFailArgument));
                // Leaves the lambda, not the loop, so the other names still apply: "open,bad,read"
                // makes open and read fail and logs "bad".
                return;
            }
            SetFailureMode(operation->second, true);
        });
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
    // The callback is moved into the closure, since the caller's copy may be gone by the time it
    // runs. An empty callback is allowed, and the sign-in still takes place.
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
        // Moved out and popped before the call, so the answer can change the queue without
        // destroying itself.
        std::function<void()> answer = std::move(answers_.front());
        answers_.pop_front();
        answer();
    }
}

CloudStatus CloudSaveService::SignIn(bool interactive) {
    // Comes first, so a player already signed in stays so even if failure or refusal is switched
    // on later.
    if (signedIn_) return CloudStatus::Success;
    if (!store_.IsConfigured()) {
        Log::Error("CloudSaves: no data folder configured");
        return CloudStatus::Failed;
    }
    if (Fails(CloudOperation::SignIn)) return CloudStatus::Failed;
    // A refusal reads differently by kind: the interactive player canceled, whereas a silent
    // attempt reports that asking is required.
    if (declinesSignIn_) return interactive ? CloudStatus::Canceled : CloudStatus::SignInRequired;
    const bool knownPlayer = store_.SignedInBefore();
    // A silent attempt succeeds only for a player the store remembers; an interactive one also
    // admits a new player, who is then recorded for later silent attempts.
    if (!interactive && !knownPlayer) return CloudStatus::SignInRequired;
    signedIn_ = true;
    if (!knownPlayer) store_.RememberSignIn();
    return CloudStatus::Success;
}

}  // namespace engine
