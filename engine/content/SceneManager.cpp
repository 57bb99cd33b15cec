/*
 * Maps scene names to files and builds scenes from them for immediate, end-of-frame and
 * asynchronous loading. The three share one path: the file is read, its includes are spliced in
 * and the expanded document is cached; a family member then gets a copy with its row's values
 * filled in, and ContentBuilder makes the objects. The asynchronous load runs the same steps one
 * per frame in AsyncLoader. Clearing the registry drops the cached documents along with the names.
 */
#include "engine/content/SceneManager.h"

#include <algorithm>
#include <map>
#include <optional>

#include "engine/content/AssetPaths.h"
#include "engine/content/ContentBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Files.h"

namespace engine {

namespace {

// A scene's files are bounded each, and so are the chain of includes and the scene they make.
constexpr std::size_t kMaxIncludeDepth = 10;
constexpr int kMaxSceneDepth = 2 * kMaxContentDepth;

struct Entry {
    std::string file;  // relative to the asset roots
    Json vars;         // replacements for a family member; null for a plain scene
};

struct Registry {
    bool scanned = false;
    std::map<std::string, Entry> scenes;
    // Documents are kept with includes expanded but "${key}" texts untouched, so the members of a
    // family share one entry.
    std::map<std::string, Json> parsedFiles;
};

Registry& R() {
    static Registry registry;
    return registry;
}

// Works in place on the values of arrays and objects at any depth; object keys are not replaced.
void Substitute(Json& node, const Json& vars) {
    if (node.is_string()) {
        std::string s = node.get<std::string>();
        // A string that is nothing but one "${key}" takes the value with its JSON type. "${hull}"
        // has 7 characters, so substr(2, 4) gives "hull", and with hull = 100 the node becomes the
        // number 100, not the text "100". Requiring the first '}' to be the last character keeps
        // "${a}${b}" out of this branch.
        if (s.size() > 3 && s.rfind("${", 0) == 0 && s.back() == '}' && s.find('}') == s.size() - 1) {
            std::string key = s.substr(2, s.size() - 3);
            if (vars.contains(key)) {
                node = vars[key];
                return;
            }
        }
        std::string out;
        std::size_t pos = 0;
        bool changed = false;
        while (true) {
            std::size_t start = s.find("${", pos);
            // With no "${" left, or one that is never closed, end is npos and the rest of the text
            // is copied as it stands.
            std::size_t end = start == std::string::npos ? start : s.find('}', start);
            if (end == std::string::npos) {
                out += s.substr(pos);
                break;
            }
            std::string key = s.substr(start + 2, end - start - 2);
            out += s.substr(pos, start - pos);
            if (vars.contains(key)) {
                const Json& v = vars[key];
                // dump() would put quotes around a string, so strings are inserted directly; other
                // values go in as their JSON text.
                out += v.is_string() ? v.get<std::string>() : v.dump();
                changed = true;
            } else {
                // An unknown key stays as written: with n = 3 and no total, "Wave ${n} of
                // ${total}" becomes "Wave 3 of ${total}".
                out += s.substr(start, end - start + 1);
            }
            // The scan goes on in the original text, so a "${" inside an inserted value is not
            // expanded again.
            pos = end + 1;
        }
        if (changed) node = out;
    } else if (node.is_array() || node.is_object()) {
        for (auto& child : node) Substitute(child, vars);
    }
}

std::optional<Json> ReadJson(const std::string& file, std::vector<std::string>& errors) {
    auto path = AssetPaths::Find(file);
    if (!path) {
        errors.push_back("SceneManager: no file " + file);
        return std::nullopt;
    }
    std::string readError;
    auto text = Files::ReadAllText(*path, &readError);
    if (!text) {
        errors.push_back("SceneManager: cannot read " + file + ": " + readError);
        return std::nullopt;
    }
    std::string parseError;
    auto doc = ParseContentJson(*text, parseError);
    if (!doc) errors.push_back(file + ": " + parseError);
    return doc;
}

// A scene may be split over files: {"include": "sector/Map.json"} in a list of objects or
// children stands for the objects of that file ({"objects": [...]}); paths stay the scene's.
void ExpandIncludes(Json& node, const std::string& file, std::vector<std::string>& errors,
                    std::vector<std::string>& stack) {
    if (node.is_object()) {
        for (auto& [key, value] : node.items()) {
            if ((key == "objects" || key == "children") && value.is_array()) {
                // A new list is built because one include may stand for several objects or none.
                // Order is kept: included objects land where their entry stood, and a faulty entry
                // is reported and dropped while the rest go on.
                Json expanded = Json::array();
                for (Json& item : value) {
                    // An object with other keys beside "include" counts as an ordinary object and
                    // is kept.
                    if (!(item.is_object() && item.size() == 1 && item.contains("include"))) {
                        ExpandIncludes(item, file, errors, stack);
                        expanded.push_back(std::move(item));
                        continue;
                    }
                    const Json& inc = item["include"];
                    std::string name = inc.is_string() ? inc.get<std::string>() : std::string();
                    if (name.empty() || !AssetPaths::IsSafeName(name)) {
                        errors.push_back(file + ": \"include\" needs a file name inside the assets");
                        continue;
                    }
                    // The stack holds the chain of files now being expanded, not each file seen so
                    // far. A file may therefore appear twice side by side, while one that leads
                    // back to itself is refused.
                    if (std::find(stack.begin(), stack.end(), name) != stack.end()) {
                        errors.push_back(file + ": " + name + " includes itself");
                        continue;
                    }
                    // The scene file itself is the first on the stack, so a limit of 10 leaves
                    // room for nine nested includes below it.
                    if (stack.size() >= kMaxIncludeDepth) {
                        errors.push_back(file + ": includes nest deeper than " + std::to_string(kMaxIncludeDepth) +
                                         " files at " + name);
                        continue;
                    }
                    auto doc = ReadJson(name, errors);
                    if (!doc) continue;
                    if (!doc->is_object() || !doc->contains("objects") || !(*doc)["objects"].is_array()) {
                        errors.push_back(name + ": an included file holds {\"objects\": [...]}");
                        continue;
                    }
                    stack.push_back(name);
                    // The included file is expanded under its own name, so messages point at it,
                    // and before its objects are moved out below.
                    ExpandIncludes(*doc, name, errors, stack);
                    stack.pop_back();
                    for (Json& o : (*doc)["objects"]) expanded.push_back(std::move(o));
                }
                value = std::move(expanded);
            } else {
                ExpandIncludes(value, file, errors, stack);
            }
        }
    } else if (node.is_array()) {
        for (Json& item : node) ExpandIncludes(item, file, errors, stack);
    }
}

const Json* ParsedFile(const std::string& file, std::vector<std::string>& errors) {
    auto& cache = R().parsedFiles;
    // Entries of a std::map do not move, so the returned pointer stays good as other files are
    // added, until the registry is cleared.
    if (auto it = cache.find(file); it != cache.end()) return &it->second;
    auto doc = ReadJson(file, errors);
    if (!doc) return nullptr;
    std::vector<std::string> stack{file};
    ExpandIncludes(*doc, file, errors, stack);
    // Each file is within its own bound; what they make together is bounded too.
    if (NestsDeeperThan(*doc, kMaxSceneDepth)) {
        errors.push_back(file + ": with its includes, nested deeper than " + std::to_string(kMaxSceneDepth) + " levels");
        return nullptr;
    }
    // Reached only on success: a file that could not be read or nests too deeply is not cached,
    // and the next request reads it again.
    return &(cache[file] = std::move(*doc));
}

// Drives asynchronous loads: reads the file on one frame, builds it on the next, swaps at the
// end of the frame after.
class AsyncLoader : public EngineModule {
public:
    const char* Name() const override { return "SceneLoader"; }
    void OnFrameStart() override {
        if (!op) return;
        if (stage == 0) {
            std::vector<std::string> errors;
            // The result is not needed here; the call fills the cache so that Build, on the next
            // frame, finds the document already parsed.
            ParsedFile(R().scenes[op->sceneName].file, errors);
            op->progress = 0.3f;
            stage = 1;
        } else if (stage == 1) {
            std::vector<std::string> errors;
            built = SceneRegistry::Build(op->sceneName, errors);
            for (auto& e : errors) Log::Error(e);
            op->progress = 0.9f;
            stage = 2;
        } else if (stage == 2) {
            World::Get().RequestSceneSwap(std::move(built));
            stage = 3;
        }
    }
    void OnSceneLoaded(Scene&) override {
        // The stage test keeps a scene loaded by another call from completing this operation while
        // it is still reading or building.
        if (op && stage == 3) {
            op->progress = 1.0f;
            op->isDone = true;
            // The loader lets go of its share; a caller holding the pointer can still read the
            // finished state.
            op.reset();
        }
    }
    // The stage need not be reset: it is not read without an operation, and LoadSceneAsync sets it
    // to 0 with each new one.
    void OnReset() override {
        op.reset();
        built.reset();
    }
    std::shared_ptr<AsyncOperation> op;
    std::unique_ptr<Scene> built;
    int stage = 0;
};

ModuleRegistrar sceneManagerRegistrar([] { return std::make_unique<AsyncLoader>(); });
// The registry is configuration of one run: each run (and each test) registers its scenes anew.
ResetHook resetRegistry([] { SceneRegistry::Clear(); });

}  // namespace

void SceneRegistry::ScanSceneFolder() {
    R().scanned = true;
    // emplace leaves an existing entry alone, so a family row added before the scan wins over a
    // scene file of the same name.
    for (const std::string& name : AssetPaths::List("scenes", ".json", false))
        R().scenes.emplace(name, Entry{"scenes/" + name + ".json", nullptr});
}

void SceneRegistry::AddFamily(const std::string& templateFile, const std::vector<std::pair<std::string, Json>>& rows) {
    // Assignment replaces an entry of the same name, whether it came from the scan or from an
    // earlier row.
    for (const auto& [name, vars] : rows) R().scenes[name] = Entry{templateFile, vars};
}

bool SceneRegistry::Exists(const std::string& name) {
    if (!R().scanned) ScanSceneFolder();
    return R().scenes.count(name) > 0;
}

std::vector<std::string> SceneRegistry::Names() {
    if (!R().scanned) ScanSceneFolder();
    std::vector<std::string> out;
    for (auto& [name, e] : R().scenes) out.push_back(name);
    return out;
}

std::unique_ptr<Scene> SceneRegistry::Build(const std::string& name, std::vector<std::string>& errors) {
    if (!Exists(name)) {
        errors.push_back("SceneManager: no scene named \"" + name + "\"");
        return nullptr;
    }
    // Exists has just confirmed the name, so the lookup cannot add an empty entry.
    const Entry& entry = R().scenes[name];
    const Json* doc = ParsedFile(entry.file, errors);
    if (!doc) return nullptr;
    // Family members share a file, so the scene name is added to tell which one an error came
    // from.
    ContentBuilder builder(entry.file + (entry.vars.is_null() ? "" : " (" + name + ")"), ContentBuilder::Kind::Scene);
    std::unique_ptr<Scene> scene;
    if (entry.vars.is_null()) {
        scene = builder.BuildScene(*doc, name);
    } else {
        // The cached document serves the whole family; filling in values directly would leave the
        // first member's in place for the next.
        Json copy = *doc;
        Substitute(copy, entry.vars);
        scene = builder.BuildScene(copy, name);
    }
    for (const auto& e : builder.Errors()) errors.push_back(e);
    return scene;
}

// This also clears the scanned flag, so the next Exists or Names call reads the folder again.
void SceneRegistry::Clear() { R() = Registry{}; }

Scene& SceneManager::GetActiveScene() { return World::Get().activeScene(); }

bool SceneManager::LoadScene(const std::string& name) {
    std::vector<std::string> errors;
    auto scene = SceneRegistry::Build(name, errors);
    for (auto& e : errors) Log::Error(e);
    // Errors alone do not stop the load: a scene built with some problems is logged and still
    // used, and only a null one is refused.
    if (!scene) return false;
    World::Get().RequestSceneSwap(std::move(scene));
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    // Checked now so that the caller learns of an unknown name at once, before any operation is
    // started.
    if (!SceneRegistry::Exists(name)) {
        Log::Error("SceneManager: no scene named \"" + name + "\"");
        return nullptr;
    }
    auto* loader = World::Get().module<AsyncLoader>();
    loader->op = std::make_shared<AsyncOperation>();
    loader->op->sceneName = name;
    loader->stage = 0;
    // A scene built for an earlier request but not yet handed over is discarded.
    loader->built.reset();
    return loader->op;
}

bool SceneManager::LoadSceneNow(const std::string& name) {
    std::vector<std::string> errors;
    auto scene = SceneRegistry::Build(name, errors);
    for (auto& e : errors) Log::Error(e);
    if (!scene) return false;
    // Swaps during this call, where LoadScene only files a request.
    World::Get().SwapScene(std::move(scene));
    return true;
}

}  // namespace engine
