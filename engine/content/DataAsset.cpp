/*
 * Turns a name such as "ShipData/Ship2" into a shared record. A factory registered under the type
 * name makes the object, LoadFields fills it from the JSON file, and the result is cached by its
 * full name, so later loads return the same object. A type must be registered before a load names
 * it. A world reset empties the cache but keeps the factories.
 */
#include "engine/content/DataAsset.h"

#include "engine/content/AssetPaths.h"
#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Files.h"

namespace engine {

namespace {

// The map lives inside a function so that it exists on first use: registrars are static objects,
// and their order of construction across source files is not fixed.
std::map<std::string, DataAssets::Factory>& Factories() {
    static std::map<std::string, DataAssets::Factory> factories;
    return factories;
}

std::map<std::string, std::shared_ptr<DataAsset>>& Cache() {
    static std::map<std::string, std::shared_ptr<DataAsset>> cache;
    return cache;
}

// Data assets may name templates but no scene objects.
class AssetLoadContext : public LoadContext {
public:
    GameObject* ResolvePath(const std::string&) override { return nullptr; }
    GameObject* ResolveTemplate(const std::string& name) override {
        // Problems in the nested template load are gathered here and passed to this context, so
        // they come out with the asset's own errors.
        std::vector<std::string> errors;
        GameObject* t = Resources::Load(name, &errors);
        for (auto& e : errors) Error(e);
        return t;
    }
};

// Cached assets may hold handles to templates; they go with the world.
class DataAssetCacheModule : public EngineModule {
public:
    const char* Name() const override { return "DataAssets"; }
    void OnReset() override { Cache().clear(); }
};
ModuleRegistrar dataAssetRegistrar([] { return std::make_unique<DataAssetCacheModule>(); });

void ReportAssetError(std::vector<std::string>* errors, const std::string& line) {
    if (errors) errors->push_back(line);
    else Log::Error(line);
}

}  // namespace

void DataAssets::RegisterType(const std::string& typeName, Factory factory) {
    Factories()[typeName] = std::move(factory);
}

std::shared_ptr<DataAsset> DataAssets::LoadAny(const std::string& name, const std::string& expectedType,
                                               std::vector<std::string>* errors) {
    // A hit skips the name check, since names enter the cache only after passing it. The type is
    // still compared; an empty expectedType accepts any.
    if (auto it = Cache().find(name); it != Cache().end()) {
        if (!expectedType.empty() && expectedType != it->second->AssetTypeName()) {
            ReportAssetError(errors, "DataAssets: " + name + " is a " + it->second->AssetTypeName() + ", not a " + expectedType);
            return nullptr;
        }
        return it->second;
    }
    if (!AssetPaths::IsSafeName(name)) {
        ReportAssetError(errors, "DataAssets: \"" + name + "\" is not an asset name");
        return nullptr;
    }
    // "ShipData/Ship2" gives the type "ShipData"; a name without a slash is taken whole as the
    // type.
    std::string typeName = name.substr(0, name.find('/'));
    if (!expectedType.empty() && typeName != expectedType) {
        ReportAssetError(errors, "DataAssets: " + name + " is not a " + expectedType);
        return nullptr;
    }
    auto factory = Factories().find(typeName);
    if (factory == Factories().end()) {
        ReportAssetError(errors, "DataAssets: unknown asset type " + typeName + " for " + name);
        return nullptr;
    }
    std::string relative = "data/" + name + ".json";
    auto file = AssetPaths::Find(relative);
    if (!file) {
        ReportAssetError(errors, "DataAssets: no asset " + name);
        return nullptr;
    }
    std::string readError;
    auto text = Files::ReadAllText(*file, &readError);
    // Reading and parsing write to the same readError, so one message below serves either failure.
    auto doc = text ? ParseContentJson(*text, readError) : std::nullopt;
    if (!doc || !doc->is_object()) {
        ReportAssetError(errors, relative + ": not a JSON object of fields" + (readError.empty() ? "" : " (" + readError + ")"));
        return nullptr;
    }
    std::shared_ptr<DataAsset> asset = factory->second();
    asset->assetName_ = name;
    AssetLoadContext ctx;
    ctx.file = relative;
    LoadFields(asset->AssetFields(), asset->AssetSelf(), *doc, ctx, typeName);
    for (const auto& e : ctx.Errors()) ReportAssetError(errors, e);
    // Field errors do not keep the asset out of the cache, so they are reported on the first load
    // and not again on hits.
    Cache()[name] = asset;
    return asset;
}

std::vector<std::string> DataAssets::AllNames() { return AssetPaths::List("data", ".json", true); }

void DataAssets::Clear() { Cache().clear(); }

}  // namespace engine
