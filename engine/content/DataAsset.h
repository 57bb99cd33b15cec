#pragma once
// Data assets: plain records of balance values (ship classes, weapons), read from
// assets/data/<Type>/<Name>.json and referenced by name ("ShipData/Ship2"), shared for the run.
//
//   class ShipData : public engine::DataAsset {
//       ENGINE_DATA_ASSET(ShipData)
//   public:
//       ENGINE_FIELD(int, hull, 100);
//   };
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Fields.h"

namespace engine {

class DataAsset {
public:
    virtual ~DataAsset() = default;
    const std::string& assetName() const { return assetName_; }
    virtual const FieldList& AssetFields() const = 0;
    virtual const char* AssetTypeName() const = 0;
    // The most derived object, the one the declared fields belong to.
    virtual void* AssetSelf() = 0;

private:
    friend class DataAssets;
    std::string assetName_;
};

class DataAssets {
public:
    using Factory = std::function<std::shared_ptr<DataAsset>()>;
    static void RegisterType(const std::string& typeName, Factory factory);

    template <class T>
    static std::shared_ptr<T> Load(const std::string& name) {
        return std::dynamic_pointer_cast<T>(LoadAny(name, T::StaticAssetTypeName()));
    }
    // Loads by name; the first path part names the type. Errors go to the list when given.
    static std::shared_ptr<DataAsset> LoadAny(const std::string& name, const std::string& expectedType,
                                              std::vector<std::string>* errors = nullptr);
    static std::vector<std::string> AllNames();
    static void Clear();
};

template <class T>
struct DataAssetRegistrar {
    explicit DataAssetRegistrar(const char* name) {
        DataAssets::RegisterType(name, [] { return std::make_shared<T>(); });
    }
};

#define ENGINE_DATA_ASSET(Name)                                                                 \
    ENGINE_RECORD(Name)                                                                         \
    static const char* StaticAssetTypeName() { return #Name; }                                  \
    const ::engine::FieldList& AssetFields() const override { return EngineFields(); }          \
    const char* AssetTypeName() const override { return #Name; }                                \
    void* AssetSelf() override { return this; }                                                 \
    static std::shared_ptr<Name> LoadAsset(const std::string& n) { return ::engine::DataAssets::Load<Name>(n); } \
                                                                                                \
private:                                                                                        \
    inline static const ::engine::DataAssetRegistrar<Name> dataAssetRegistrar_{#Name};          \
                                                                                                \
public:

}  // namespace engine
