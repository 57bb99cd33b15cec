#pragma once
// Builds object trees from content files. A file is read in two passes: first every object and
// component is made, then the fields are read, so references may point anywhere in the file.
//
// An object:
//   {"name": "Ship", "tag": "Player", "layer": 3, "active": true,
//    "position": [x, y, z], "rotation": degrees or [x, y, z], "scale": s or [x, y, z],
//    "components": [{"type": "ShipController", "enabled": true, "fields": {...}}],
//    "children": [ ... ]}
// An instance of a template, with overrides:
//   {"instance": "Folder/Name", "name": ..., "position": ..., (any object property),
//    "fields": {"Type": {...}},                      -- fields of the root's components
//    "set": {"Child/Path": {"active": false, "fields": {"Type": {...}}}},
//    "components": [...], "children": [...]}         -- added to the root
// References in fields: {"ref": "Path/From/Root"}, {"template": "Folder/Name"}, null.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Fields.h"

namespace engine {

class GameObject;
class Scene;

class ContentBuilder : public LoadContext {
public:
    enum class Kind { Scene, Template };
    ContentBuilder(std::string fileName, Kind kind);

    // Builds every object of a scene file ({"objects": [...]}) into a new, not yet live scene.
    std::unique_ptr<Scene> BuildScene(const Json& document, const std::string& sceneName);
    // Builds the one root object of a template file.
    std::unique_ptr<GameObject> BuildTemplate(const Json& document);

    GameObject* ResolvePath(const std::string& path) override;
    GameObject* ResolveTemplate(const std::string& name) override;

private:
    struct Pending {
        GameObject* object;
        const Json* node;
        std::vector<Component*> added;  // components this node declares, in order
    };
    std::unique_ptr<GameObject> BuildObject(const Json& node, const std::string& path);
    void ApplyProperties(GameObject& object, const Json& node);
    void AddComponents(GameObject& object, const Json& list, std::vector<Component*>& added);
    void AddChildren(GameObject& object, const Json& list, const std::string& path);
    void LoadPending(const Pending& p);
    void LoadComponentFields(GameObject& object, const Json& byType);
    void LoadComponentList(const std::vector<Component*>& added, const Json& list);
    void LoadFields(Component& component, const Json& values);

    Kind kind_;
    Scene* scene_ = nullptr;
    GameObject* root_ = nullptr;
    std::vector<Pending> pending_;
};

}  // namespace engine
