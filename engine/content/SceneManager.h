#pragma once
// Scenes by name. Every file assets/scenes/<Name>.json is a scene; a family of scenes can also be
// made from one template file and a table of rows, each row giving the scene's name and the
// values that replace "${key}" texts in the template. A scene may be split over several files with
// {"include": "folder/File.json"} entries in its lists of objects or children. Names never reach
// the file system unchecked: only registered names load.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Fields.h"

namespace engine {

class Scene;

struct AsyncOperation {
    float progress = 0.0f;
    bool isDone = false;
    bool failed = false;
    std::string sceneName;
};

class SceneRegistry {
public:
    // Adds every scene file under assets/scenes (done on first use).
    static void ScanSceneFolder();
    // Adds one scene per row made from the template file (relative to the asset roots).
    static void AddFamily(const std::string& templateFile, const std::vector<std::pair<std::string, Json>>& rows);
    static bool Exists(const std::string& name);
    static std::vector<std::string> Names();
    // Builds the scene's objects, not yet live; problems go to errors.
    static std::unique_ptr<Scene> Build(const std::string& name, std::vector<std::string>& errors);
    static void Clear();
};

class SceneManager {
public:
    static Scene& GetActiveScene();
    // Loads at the end of this frame. False, with a log line, for a name no scene has.
    static bool LoadScene(const std::string& name);
    // Loads over the next frames, its progress readable each frame; nullptr for an unknown name.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    // Loads at once; only between frames (start-up, the driver, tests).
    static bool LoadSceneNow(const std::string& name);
};

}  // namespace engine
