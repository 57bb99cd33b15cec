/*
 * Keeps the callbacks that other modules register and calls them on request, to place or press an
 * object, take a screenshot, report the layout or check content. Locators and pressers are asked
 * in list order until one answers, while the screenshot and layout hooks have a single slot that a
 * later Set replaces. Each store is a static inside a function, built on first use, so registering
 * during static initialisation works whichever source file is initialised first.
 */
#include "engine/app/ScreenHooks.h"

#include <algorithm>

#include "engine/content/DataAsset.h"
#include "engine/content/Resources.h"
#include "engine/content/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

namespace engine {

namespace {
std::vector<ScreenHooks::Locator>& Locators() {
    static std::vector<ScreenHooks::Locator> locators;
    return locators;
}
std::vector<std::pair<int, ScreenHooks::Presser>>& Pressers() {
    static std::vector<std::pair<int, ScreenHooks::Presser>> pressers;
    return pressers;
}
ScreenHooks::ScreenshotFn& ScreenshotHook() {
    static ScreenHooks::ScreenshotFn fn;
    return fn;
}
ScreenHooks::LayoutReportFn& LayoutReportHook() {
    static ScreenHooks::LayoutReportFn fn;
    return fn;
}
std::vector<std::pair<std::string, ContentCheck::Check>>& Checks() {
    static std::vector<std::pair<std::string, ContentCheck::Check>> checks;
    return checks;
}
}  // namespace

void ScreenHooks::AddLocator(Locator locator) { Locators().push_back(std::move(locator)); }

std::optional<Vector2> ScreenHooks::Locate(const GameObject& object) {
    for (auto& l : Locators())
        if (auto p = l(object)) return p;
    // Anything else is a world object seen by the main camera.
    if (Camera* cam = Camera::main()) {
        // Only x and y are kept; whether the point lies within the screen is not tested here.
        Vector3 s = cam->WorldToScreenPoint(object.transform().position());
        return Vector2{s.x, s.y};
    }
    return std::nullopt;
}

void ScreenHooks::AddPresser(int rank, Presser presser) {
    auto& all = Pressers();
    // Inserting before the first higher rank keeps the list sorted and equal ranks in order of
    // registration: with 0, 10, 10, 20 a new 10 goes in at index 3.
    auto at = std::find_if(all.begin(), all.end(), [rank](const auto& p) { return p.first > rank; });
    all.insert(at, {rank, std::move(presser)});
}

std::optional<ScreenHooks::Press> ScreenHooks::PressPoint(const GameObject& object) {
    for (auto& [rank, presser] : Pressers())
        if (auto press = presser(object)) return press;
    return std::nullopt;
}

void ScreenHooks::SetScreenshot(ScreenshotFn fn) { ScreenshotHook() = std::move(fn); }
bool ScreenHooks::CanScreenshot() { return static_cast<bool>(ScreenshotHook()); }
bool ScreenHooks::Screenshot(const std::filesystem::path& file) {
    // False means either no hook or a failed shot; CanScreenshot tells the two apart.
    return ScreenshotHook() ? ScreenshotHook()(file) : false;
}

void ScreenHooks::SetLayoutReport(LayoutReportFn fn) { LayoutReportHook() = std::move(fn); }
std::optional<std::string> ScreenHooks::LayoutReport() {
    // Calling an empty std::function throws, so a missing hook has to be caught first.
    if (!LayoutReportHook()) return std::nullopt;
    return LayoutReportHook()();
}

void ContentCheck::Add(std::string name, Check check) { Checks().emplace_back(std::move(name), std::move(check)); }

std::vector<std::string> ContentCheck::Run() {
    // Every stage appends to this one list and reported errors do not end the run, so one pass can
    // gather problems from all stages.
    std::vector<std::string> errors;
    for (const std::string& name : Resources::AllNames()) Resources::Load(name, &errors);
    for (const std::string& name : DataAssets::AllNames()) DataAssets::LoadAny(name, "", &errors);
    for (const std::string& name : SceneRegistry::Names()) SceneRegistry::Build(name, errors);
    for (auto& [name, check] : Checks()) check(errors);
    return errors;
}

}  // namespace engine
