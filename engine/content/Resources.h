#pragma once
// Templates ("prefabs") loaded by resource name from assets/resources/<Folder>/<Name>.json. A
// loaded template lives for the whole run and never wakes; Instantiate makes live copies.
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Resources {
public:
    // The template's root, loaded on first use; nullptr (with a log line) when there is none.
    // Problems found while reading it go to errors when given, else to the log.
    static GameObject* Load(const std::string& name, std::vector<std::string>* errors = nullptr);
    // Every template directly in the folder, sorted by name.
    static std::vector<GameObject*> LoadAll(const std::string& folder);
    // Every template name under assets/resources.
    static std::vector<std::string> AllNames();
    // The resource name of a loaded template's root, or "" for any other object.
    static std::string NameOf(const GameObject* root);
    static bool IsTemplateObject(const GameObject* object);
};

}  // namespace engine
