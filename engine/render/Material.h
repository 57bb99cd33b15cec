#pragma once
// How a renderer draws its picture: plain, with an outline of a colour and width, as a swirling
// portal (float parameters "TwirlStrenght" and "Dissolve"), or added to what lies beneath.
// Read from assets/materials/<Name>.json, named "materials/<Name>":
//   {"kind": "Outline", "color": "#ff3b30", "outlineWidth": 3, "floats": {"Glow": 1}}
#include <map>
#include <memory>
#include <string>

#include "engine/core/Fields.h"

namespace engine {

ENGINE_ENUM(MaterialKind, Sprite, Outline, Portal, Additive)

class Material {
public:
    static constexpr const char* kTwirl = "TwirlStrenght";
    static constexpr const char* kDissolve = "Dissolve";

    // Shared by name; nullptr (logged) when the file is missing or malformed.
    static std::shared_ptr<Material> LoadAsset(const std::string& name);
    // Reads a material from its JSON; nullptr with the reason in error.
    static std::shared_ptr<Material> Parse(const Json& document, std::string name, std::string& error);
    // A copy that can be changed without touching the shared one.
    std::shared_ptr<Material> Clone() const;

    const std::string& name() const { return name_; }
    MaterialKind kind = MaterialKind::Sprite;
    // Multiplies the renderer's colour; for an outline, the outline's colour.
    Color color = Color::white();
    // Outline width in the sprite's own pixels.
    float outlineWidth = 2.0f;

    void SetFloat(const std::string& key, float value) { floats_[key] = value; }
    // 0 for a parameter the material does not have.
    float GetFloat(const std::string& key) const;
    bool HasFloat(const std::string& key) const { return floats_.count(key) != 0; }

private:
    void ReadFloats(const Json& values, LoadContext& ctx);

    std::string name_;
    std::map<std::string, float> floats_;
};

}  // namespace engine
