/*
 * Loads template files into object trees and keeps them in a holder scene of their own, apart from
 * the active one. Load checks the name, reads and parses the file, lets ContentBuilder make the
 * tree, then attaches the root to the holder and indexes it both by name and by pointer. Building
 * a template can call Load again for the templates it refers to, so a set of names in progress
 * stops cycles.
 */
#include "engine/content/Resources.h"

#include <map>
#include <set>

#include "engine/content/AssetPaths.h"
#include "engine/content/ContentBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Files.h"

namespace engine {

namespace {

// Holds the loaded templates; a module so that it is emptied with the world.
class TemplateStore : public EngineModule {
public:
    const char* Name() const override { return "Templates"; }
    // The maps hold plain pointers to objects the holder owns, so they are emptied before it is
    // destroyed.
    void OnReset() override {
        byName.clear();
        names.clear();
        holder.reset();
    }
    Scene& Holder() {
        if (!holder) holder = std::make_unique<Scene>();
        return *holder;
    }
    std::map<std::string, GameObject*> byName;
    std::map<const GameObject*, std::string> names;
    std::set<std::string> loading;
    std::unique_ptr<Scene> holder;
};

ModuleRegistrar resourcesRegistrar([] { return std::make_unique<TemplateStore>(); });

TemplateStore& Store() { return *World::Get().module<TemplateStore>(); }

void Report(std::vector<std::string>* errors, const std::string& line) {
    if (errors) errors->push_back(line);
    else Log::Error(line);
}

}  // namespace

GameObject* Resources::Load(const std::string& name, std::vector<std::string>* errors) {
    TemplateStore& store = Store();
    if (auto it = store.byName.find(name); it != store.byName.end()) return it->second;
    if (!AssetPaths::IsSafeName(name)) {
        Report(errors, "Resources: \"" + name + "\" is not a resource name");
        return nullptr;
    }
    // byName gets its entry only after the build. If A uses B and B uses A, the second request for
    // A misses the map above and would recurse without end but for this check.
    if (store.loading.count(name)) {
        Report(errors, "Resources: template " + name + " includes itself");
        return nullptr;
    }
    std::string relative = "resources/" + name + ".json";
    auto file = AssetPaths::Find(relative);
    if (!file) {
        Report(errors, "Resources: no template " + name);
        return nullptr;
    }
    std::string readError;
    auto text = Files::ReadAllText(*file, &readError);
    if (!text) {
        Report(errors, "Resources: cannot read " + file->string() + ": " + readError);
        return nullptr;
    }
    std::string parseError;
    auto doc = ParseContentJson(*text, parseError);
    if (!doc) {
        Report(errors, relative + ": " + parseError);
        return nullptr;
    }
    // Marked only once the file has parsed, so the early returns above have nothing to undo.
    store.loading.insert(name);
    ContentBuilder builder(relative, ContentBuilder::Kind::Template);
    auto root = builder.BuildTemplate(*doc);
    store.loading.erase(name);
    // Build errors are reported, yet the template is still stored; a later Load returns it without
    // repeating them.
    for (const auto& e : builder.Errors()) Report(errors, e);
    GameObject& placed = World::Get().Attach(std::move(root), nullptr, store.Holder());
    store.byName[name] = &placed;
    store.names[&placed] = name;
    return &placed;
}

std::vector<GameObject*> Resources::LoadAll(const std::string& folder) {
    std::vector<GameObject*> out;
    // Folder "Ships" with file "Ship2" loads "Ships/Ship2". A template that fails is logged by
    // Load and left out of the result.
    for (const std::string& file : AssetPaths::List("resources/" + folder, ".json", false))
        if (GameObject* t = Load(folder + "/" + file)) out.push_back(t);
    return out;
}

std::vector<std::string> Resources::AllNames() { return AssetPaths::List("resources", ".json", true); }

std::string Resources::NameOf(const GameObject* root) {
    auto& names = Store().names;
    auto it = names.find(root);
    return it == names.end() ? std::string() : it->second;
}

bool Resources::IsTemplateObject(const GameObject* object) {
    // The holder is tested first and not created here; without that test, an object with no scene
    // would match a holder that does not exist yet.
    return object && Store().holder && object->scene() == Store().holder.get();
}

}  // namespace engine
