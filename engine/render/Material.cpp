/*
 * Loads materials from JSON files and shares them by name. LoadAsset looks in the cache, then
 * finds and parses the file and hands the document to Parse, which fills a fresh material key by
 * key while the context gathers errors. Only a material without errors reaches the cache, so a
 * failed name is tried, and logged, again at the next request.
 */
#include "engine/render/Material.h"

#include <fstream>

#include "engine/content/AssetPaths.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// Material files hold plain values only: no object references to resolve.
class ValueContext : public LoadContext {
public:
    GameObject* ResolvePath(const std::string&) override { return nullptr; }
    GameObject* ResolveTemplate(const std::string&) override { return nullptr; }
};

std::map<std::string, std::shared_ptr<Material>>& Cache() {
    static std::map<std::string, std::shared_ptr<Material>> cache;
    return cache;
}

}  // namespace

float Material::GetFloat(const std::string& key) const {
    auto it = floats_.find(key);
    return it == floats_.end() ? 0.0f : it->second;
}

void Material::ReadFloats(const Json& values, LoadContext& ctx) {
    if (!values.is_object()) {
        ctx.Error("expected an object of named numbers");
        return;
    }
    // A bad entry does not stop the loop: {"Glow": 1, "Dim": "x"} stores Glow and reports Dim.
    // Parse then rejects the whole material because of the error.
    for (auto& [param, number] : values.items()) {
        if (number.is_number()) floats_[param] = number.get<float>();
        else ctx.Error("the parameter \"" + param + "\" is not a number");
    }
}

// The copy keeps the name but is not put in the cache, so LoadAsset goes on returning the shared
// one.
std::shared_ptr<Material> Material::Clone() const { return std::make_shared<Material>(*this); }

std::shared_ptr<Material> Material::Parse(const Json& doc, std::string name, std::string& error) {
    if (!doc.is_object()) {
        error = "a material is an object";
        return nullptr;
    }
    // Keys absent from the document keep the defaults set in the class.
    auto m = std::make_shared<Material>();
    m->name_ = std::move(name);
    ValueContext ctx;
    for (auto& [key, value] : doc.items()) {
        ctx.where = key;
        if (key == "kind") FieldTraits<MaterialKind>::Load(value, m->kind, ctx);
        else if (key == "color") FieldTraits<Color>::Load(value, m->color, ctx);
        else if (key == "outlineWidth") FieldTraits<float>::Load(value, m->outlineWidth, ctx);
        else if (key == "floats") m->ReadFloats(value, ctx);
        else ctx.Error("unknown key \"" + key + "\"");
    }
    if (ctx.Failed()) {
        error = ctx.Errors().front();
        return nullptr;
    }
    return m;
}

std::shared_ptr<Material> Material::LoadAsset(const std::string& name) {
    auto& cache = Cache();
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    auto file = AssetPaths::Find(name + ".json");
    if (!file) {
        Log::Error("Material: no material named \"" + name + "\"");
        return nullptr;
    }
    std::ifstream in(*file);
    // With exceptions turned off, bad syntax comes back as a discarded value, and so does a file
    // that could not be opened.
    Json doc = Json::parse(in, nullptr, false);
    std::string error = doc.is_discarded() ? "not valid JSON" : "";
    auto m = error.empty() ? Parse(doc, name, error) : nullptr;
    if (!m) {
        Log::Error("Material: \"" + name + "\": " + error);
        return nullptr;
    }
    cache.emplace(name, m);
    return m;
}

}  // namespace engine
