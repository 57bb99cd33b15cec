#pragma once
// Services other modules lend to the driver and the application: where an object is on screen,
// how to take a screenshot, extra content checks.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

class ScreenHooks {
public:
    // A locator answers the screen point (pixels, origin bottom-left) of an object it knows how to
    // place (interface elements, world objects); the first that answers wins.
    using Locator = std::function<std::optional<Vector2>(const GameObject&)>;
    static void AddLocator(Locator locator);
    static std::optional<Vector2> Locate(const GameObject& object);

    // A presser knows one kind of object that takes presses (interface elements, colliders): the
    // screen point (pixels, origin bottom-left) at which to press it now, and the object that a
    // press there would reach first (none when nothing takes it). Pressers are asked by rank, lowest
    // first, and the first that answers wins.
    struct Press {
        Vector2 point;
        GameObject* reached = nullptr;
        // A control that does not take input now (not interactable, or a group above forbids it).
        bool takesInput = true;
    };
    using Presser = std::function<std::optional<Press>(const GameObject&)>;
    static void AddPresser(int rank, Presser presser);
    static std::optional<Press> PressPoint(const GameObject& object);

    using ScreenshotFn = std::function<bool(const std::filesystem::path&)>;
    static void SetScreenshot(ScreenshotFn fn);
    static bool Screenshot(const std::filesystem::path& file);
    static bool CanScreenshot();

    // The interface's layout as JSON text (what each element covers on the screen); none when no
    // interface is built in.
    using LayoutReportFn = std::function<std::string()>;
    static void SetLayoutReport(LayoutReportFn fn);
    static std::optional<std::string> LayoutReport();
};

class ContentCheck {
public:
    using Check = std::function<void(std::vector<std::string>& errors)>;
    static void Add(std::string name, Check check);
    // Loads every template, data asset and scene and runs the added checks.
    static std::vector<std::string> Run();
};

}  // namespace engine
