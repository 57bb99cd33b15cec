/*
 * Carries the graphics, interface and camera options between the stored settings, the page's
 * controls and the engine. Awake finds the camera and gives it its sensitivities; the steps of
 * Start then read the other stored values within set ranges and pass them on. The setters from
 * SetResolution to SetZoomSensitivity take a new value, act on it where it can work at once, and
 * store it. Controls, camera and volume may each be absent, so they are tested before use.
 * SetCursor stands apart and stores nothing.
 */
#include "game/interface/GraphicSettings.h"

#include <cmath>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/platform/Settings.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/CanvasScaler.h"
#include "game/interface/StoredOptions.h"
#include "game/state/Saves.h"

namespace fleet {

namespace {

using engine::Settings;

constexpr const char* kName = "GraphicSettings";
// Sensitivities without a slider to bound them.
constexpr float kLowestSensitivity = 0.05f;
constexpr float kHighestSensitivity = 10.0f;
// Both the setter's upper limit for bloom strength and the limit for the stored value when there
// is no slider.
constexpr float kHighestBloom = 4.0f;

// Replaces texts by position and stops at the shorter of the two lists, so options beyond the
// given texts keep their own. The options are edited in place, which is why the shown value has to
// be refreshed afterwards.
void SetTexts(const engine::Handle<engine::Dropdown>& dropdown, const std::vector<std::string>& texts) {
    if (!dropdown) return;
    for (std::size_t i = 0; i < texts.size() && i < dropdown->options.size(); ++i) dropdown->options[i].text = texts[i];
    dropdown->RefreshShownValue();
}

int OptionCount(const engine::Handle<engine::Dropdown>& dropdown, int fallback) {
    return dropdown ? static_cast<int>(dropdown->options.size()) : fallback;
}

void Select(const engine::Handle<engine::Dropdown>& dropdown, int value) {
    if (dropdown) dropdown->SetValue(value);
}

void SetSlider(const engine::Handle<engine::Slider>& slider, float value) {
    if (slider) slider->SetValue(value);
}

void SetToggle(const engine::Handle<engine::Toggle>& toggle, bool on) {
    if (toggle) toggle->SetIsOn(on);
}

float SliderLowest(const engine::Handle<engine::Slider>& slider, float fallback) {
    return slider ? slider->minValue() : fallback;
}

float SliderHighest(const engine::Handle<engine::Slider>& slider, float fallback) {
    return slider ? slider->maxValue() : fallback;
}

// The highest value is itself allowed, so callers with a table pass its size minus one. A refused
// value is logged, and the setters then return before applying or storing anything.
bool IsOption(int value, int highest, const char* what) {
    if (value >= 0 && value <= highest) return true;
    engine::Log::Error(std::string(kName) + ": no " + what + " option " + std::to_string(value));
    return false;
}

bool IsNumberWithin(float value, float lowest, float highest, const char* what) {
    // Written as a test for being inside the range, so that NaN is refused too.
    if (value >= lowest && value <= highest) return true;
    engine::Log::Error(std::string(kName) + ": " + what + " " + std::to_string(value) + " is out of range");
    return false;
}

}  // namespace

std::string GraphicSettings::ResolutionLabel(const engine::DisplayMode& mode) {
    // The refresh rate tells apart modes that share a size.
    return std::to_string(mode.width) + "x" + std::to_string(mode.height) + " @" + std::to_string(mode.refreshRate) +
           "Hz";
}

float GraphicSettings::DefaultScaling(int screenWidth, int screenHeight) {
    // Multiplying instead of dividing keeps the test in whole numbers and needs no guard for a
    // height of 0. A 2560x1080 screen is wide, since 2560 is at least 2160; 1920x1080 is not.
    return screenWidth >= 2 * screenHeight ? kWideScreenScaling : kScreenScaling;
}

// ---- wake and start -----------------------------------------------------------------------------

// The scene's pan and zoom component, when the page does not name one (the main menu has none).
void GraphicSettings::Awake() {
    if (!dragCamera) dragCamera = engine::FindObjectOfType<engine::DragCamera2D>();
    // Has to follow the search above, because the stored values are written to the camera found
    // there.
    TakeCameraSensitivities();
}

void GraphicSettings::TakeCameraSensitivities() {
    // The slider's own ends are the limits when there is a slider, and the constants stand in for
    // it otherwise. Camera and slider are set independently, so a scene with only one of them
    // still gets the value. With no value returned, both keep what the scene gave them.
    if (auto pan = StoredFloat(kName, kPanSensitivity, SliderLowest(panSlider, kLowestSensitivity),
                               SliderHighest(panSlider, kHighestSensitivity))) {
        if (dragCamera) dragCamera->dragSpeed = *pan;
        SetSlider(panSlider, *pan);
    }
    if (auto zoom = StoredFloat(kName, kZoomSensitivity, SliderLowest(zoomSlider, kLowestSensitivity),
                                SliderHighest(zoomSlider, kHighestSensitivity))) {
        if (dragCamera) dragCamera->zoomStep = *zoom;
        SetSlider(zoomSlider, *zoom);
    }
}

void GraphicSettings::Start() {
    // Comes first because TakeBloom works through the volume found here. ListResolutions likewise
    // fills the list that StoredResolution, and through it SetFullScreen, looks in.
    TakePostProcessing();
    ListResolutions();
    TakeSendLogs();
    TakeFullScreen();
    TakeUIScaling();
    TakeBloom();
    TakeAntiAliasing();
    TakeFrameRate();
}

void GraphicSettings::TakePostProcessing() {
    // The result may be null after the error is logged; the bloom setters test it before each use.
    postProcessVolume = postProcessingObject ? postProcessingObject->GetComponent<engine::PostProcessVolume>() : nullptr;
    if (!postProcessVolume) engine::Log::Error("GraphicSettings: the post-processing has no volume");
}

void GraphicSettings::ListResolutions() {
    resolutions = engine::Display::Resolutions();
    if (resolutions.empty()) {
        // Headless there is no display to list: no fault then.
        if (engine::Display::hasWindow()) engine::Log::Error("Graphics settings: No resolutions found.");
        else engine::Log::Trace("Graphics settings: No resolutions found.");
        // With no modes there is nothing to pick. Returning here also keeps SelectStoredResolution
        // from working with a last index of -1.
        if (resolutionDropdown) resolutionDropdown->interactable = false;
        return;
    }
    engine::Log::Trace("Graphic setting. resolutions count: " + std::to_string(resolutions.size()));
    const engine::DisplayMode screen = engine::Display::CurrentResolution();
    int currentIndex = 0;
    std::vector<std::string> labels;
    for (int i = 0; i < static_cast<int>(resolutions.size()); ++i) {
        labels.push_back(ResolutionLabel(resolutions[i]));
        // The refresh rate is not compared and the loop runs on, so the last mode of the same size
        // wins: with 1920x1080 at indices 3 and 4, index 4 is shown. If no size matches, index 0
        // stays.
        if (resolutions[i].width == screen.width && resolutions[i].height == screen.height) currentIndex = i;
    }
    if (resolutionDropdown) {
        // Entries already in the dropdown must go first, so that a dropdown index is also an index
        // into resolutions.
        resolutionDropdown->ClearOptions();
        resolutionDropdown->AddOptions(labels);
    }
    engine::Log::Trace("Graphic setting 1");
    SelectStoredResolution(currentIndex);
}

// Showing the screen's own resolution is no choice of the player's, so it stores nothing.
void GraphicSettings::SelectStoredResolution(int currentIndex) {
    const int last = static_cast<int>(resolutions.size()) - 1;
    auto stored = StoredInt(kName, kScreenResolution, 0, last);
    // Applied in the window's present full-screen state; the stored full-screen option is not
    // consulted here.
    if (stored) ApplyResolution(resolutions[*stored], engine::Display::fullScreen());
    if (resolutionDropdown) resolutionDropdown->SetValueWithoutNotify(stored.value_or(currentIndex));
}

void GraphicSettings::TakeSendLogs() {
    // The default is only written to the settings; the toggle keeps the state it has in the scene.
    if (auto stored = StoredInt(kName, kSendLogs, 0, 1)) SetToggle(sendLogsToggle, *stored == 1);
    else Settings::SetInt(kSendLogs, 1);
}

void GraphicSettings::TakeFullScreen() {
    if (auto stored = StoredInt(kName, kFullScreen, 0, 1)) {
        SetToggle(fullScreenToggle, *stored == 1);
        return;
    }
    // Here the default moves the toggle as well as being stored, so the page shows on even if the
    // scene had it off.
    SetToggle(fullScreenToggle, true);
    Settings::SetInt(kFullScreen, 1);
}

// Every interface canvas that scales with the screen takes the match, so the whole interface
// follows the one setting.
void GraphicSettings::TakeUIScaling() {
    // The default is not stored, so it is worked out again from the screen size at each start
    // until a scaling is chosen.
    const float match = StoredFloat(kName, kUIScaling, 0.0f, 1.0f)
                            .value_or(DefaultScaling(engine::Screen::width(), engine::Screen::height()));
    for (engine::CanvasScaler* scaler : engine::FindObjectsOfType<engine::CanvasScaler>(true))
        if (scaler->uiScaleMode == engine::CanvasScaleMode::ScaleWithScreenSize) scaler->matchWidthOrHeight = match;
    if (UIScalingSlider) UIScalingSlider->SetValueWithoutNotify(match);
}

void GraphicSettings::TakeBloom() {
    engine::Log::Trace("Graphic setting 2");
    // Texts are matched by position, so their order has to follow the bloom values, which SetBloom
    // and Select use as dropdown indices.
    SetTexts(bloomDropdown, {enableEverywhere.GetLocalizedString(), disableForUI.GetLocalizedString(),
                             disableEverywhere.GetLocalizedString()});
    engine::Log::Trace("Graphic setting 3");
    auto bloom = StoredInt(kName, kBloom, kBloomEverywhere, kNoBloom);
    // Bloom everywhere, or no stored choice, leaves the scene's post-processing as it is set up;
    // only the other two values need applying.
    if (bloom && *bloom != kBloomEverywhere) {
        SetBloom(*bloom);
        Select(bloomDropdown, *bloom);
    }
    // Read apart from the choice above, so a strength is kept and applied even while bloom is
    // switched off.
    if (auto strength = StoredFloat(kName, kBloomStrenght, SliderLowest(bloomStrenghtSlider, 0.0f),
                                    SliderHighest(bloomStrenghtSlider, kHighestBloom))) {
        SetBloomStrenght(*strength);
        SetSlider(bloomStrenghtSlider, *strength);
    }
}

// Every stored choice is applied, none included: the scene's own filtering is not none.
void GraphicSettings::TakeAntiAliasing() {
    SetTexts(antiAliasingDropdown, {noneLocalized.GetLocalizedString(), fastLocalized.GetLocalizedString(),
                                    supersamplingLocalized.GetLocalizedString()});
    SetTexts(AAStrenghtDropdown,
             {lowLocalized.GetLocalizedString(), mediumLocalized.GetLocalizedString(), highLocalized.GetLocalizedString()});
    engine::Log::Trace("Graphic setting 4");
    // Done after the texts are set and before the options are counted below. With three options
    // cut to two, the highest stored index asked for becomes 1, so supersampling is no longer
    // within the range. The count is tested first so that a missing option is not removed.
    if (Saves::isMobile && antiAliasingDropdown && OptionCount(antiAliasingDropdown, 0) > kSupersampling)
        antiAliasingDropdown->RemoveOption(kSupersampling);
    auto antiAliasing = StoredInt(kName, kAntiAliasing, kNoAntiAliasing, OptionCount(antiAliasingDropdown, 3) - 1);
    if (antiAliasing) {
        SetAntiAliasing(*antiAliasing);
        Select(antiAliasingDropdown, *antiAliasing);
    } else if (AAStrenghtDropdown) {
        // SetAntiAliasing is what shows or hides the strength dropdown, and it has not been called
        // in this case.
        AAStrenghtDropdown->gameObject().SetActive(false);
    }
    // Taken whatever the mode is, so the quality is already in place if supersampling is chosen
    // later.
    if (auto quality = StoredInt(kName, kAAStrenght, 0, kHighestQuality)) {
        SetAAStrenght(*quality);
        Select(AAStrenghtDropdown, *quality);
    }
}

void GraphicSettings::TakeFrameRate() {
    // A single text is given, so only the first entry is translated and the others keep theirs.
    SetTexts(FPSDropdown, {defaultLocalized.GetLocalizedString()});
    engine::Log::Trace("Graphic setting 5");
    // The stored number is a position in kFrameRateOptions, not a rate. Reordering that table
    // would change the meaning of values already stored.
    if (auto fps = StoredInt(kName, kFPS, 0, static_cast<int>(std::size(kFrameRateOptions)) - 1)) {
        SetFPS(*fps);
        Select(FPSDropdown, *fps);
    }
}

// ---- setters ------------------------------------------------------------------------------------

const engine::DisplayMode* GraphicSettings::StoredResolution() const {
    // A key that is missing or of another type becomes -1, which the range test below turns into
    // null.
    const int stored =
        Settings::TypeOf(kScreenResolution) == engine::SettingType::Int ? Settings::GetInt(kScreenResolution) : -1;
    // The pointer leads into resolutions and is good only until that list is filled again. An
    // empty list gives null for any index.
    return stored >= 0 && stored < static_cast<int>(resolutions.size()) ? &resolutions[stored] : nullptr;
}

// The window already at that size is left alone: going through the mode again would flicker.
void GraphicSettings::ApplyResolution(const engine::DisplayMode& mode, bool fullScreen) const {
    const engine::DisplayMode window = engine::Display::CurrentResolution();
    if (window.width == mode.width && window.height == mode.height && engine::Display::fullScreen() == fullScreen) return;
    // The refresh rate is neither compared above nor passed on, so list entries that differ only
    // in it lead to the same window.
    engine::Display::SetResolution(mode.width, mode.height, fullScreen);
}

void GraphicSettings::SetResolution(int index) {
    if (index < 0 || index >= static_cast<int>(resolutions.size())) {
        engine::Log::Error("GraphicSettings: no resolution " + std::to_string(index));
        return;
    }
    ApplyResolution(resolutions[index], engine::Display::fullScreen());
    // Keeps the dropdown in step when the call did not come from it, without raising another
    // change.
    if (resolutionDropdown) resolutionDropdown->SetValueWithoutNotify(index);
    Settings::SetInt(kScreenResolution, index);
}

// A chosen resolution keeps its size in full screen; without one, full screen covers the desktop.
void GraphicSettings::SetFullScreen(bool fullScreen) {
    if (const engine::DisplayMode* chosen = StoredResolution()) ApplyResolution(*chosen, fullScreen);
    else engine::Display::SetFullScreen(fullScreen);
    Settings::SetInt(kFullScreen, fullScreen ? 1 : 0);
}

// Nothing reads it: no log is ever sent anywhere.
void GraphicSettings::SetSendLogs(bool sendLogs) { Settings::SetInt(kSendLogs, sendLogs ? 1 : 0); }

// Takes effect at the next start.
void GraphicSettings::UIScaling(float match) {
    if (!IsNumberWithin(match, 0.0f, 1.0f, "interface scaling")) return;
    Settings::SetFloat(kUIScaling, match);
}

void GraphicSettings::SetBloom(int bloom) {
    if (!IsOption(bloom, kNoBloom, "bloom")) return;
    // Choosing no bloom switches off the whole post-processing object. The way the interface is
    // drawn is left untouched then, and is set again below as soon as one of the other two values
    // is chosen.
    if (postProcessingObject) postProcessingObject->SetActive(bloom != kNoBloom);
    if (bloom != kNoBloom && postProcessVolume) postProcessVolume->SetInterfaceThroughCamera(bloom == kBloomEverywhere);
    Settings::SetInt(kBloom, bloom);
}

void GraphicSettings::SetBloomStrenght(float strength) {
    if (!IsNumberWithin(strength, 0.0f, kHighestBloom, "bloom strength")) return;
    if (postProcessVolume) postProcessVolume->SetBloomIntensity(strength);
    Settings::SetFloat(kBloomStrenght, strength);
}

void GraphicSettings::SetAntiAliasing(int antiAliasing) {
    if (!IsOption(antiAliasing, kSupersampling, "anti-aliasing")) return;
    // Indexed directly by the option, so the order must match the dropdown's; the check above
    // keeps the index inside the table.
    constexpr engine::AntiAliasing kModes[] = {engine::AntiAliasing::None, engine::AntiAliasing::Fast,
                                               engine::AntiAliasing::Supersample};
    engine::RenderModule::Settings().antiAliasing = kModes[antiAliasing];
    // The strength has a use only with supersampling, so its dropdown is hidden for the other
    // modes.
    if (AAStrenghtDropdown) AAStrenghtDropdown->gameObject().SetActive(antiAliasing == kSupersampling);
    Settings::SetInt(kAntiAliasing, antiAliasing);
}

void GraphicSettings::SetAAStrenght(int quality) {
    if (!IsOption(quality, kHighestQuality, "anti-aliasing quality")) return;
    engine::RenderModule::Settings().antiAliasingQuality = quality;
    Settings::SetInt(kAAStrenght, quality);
}

void GraphicSettings::SetFPS(int fps) {
    if (!IsOption(fps, static_cast<int>(std::size(kFrameRateOptions)) - 1, "frame rate")) return;
    // The option is turned into a cap through the table, while the index itself is what gets
    // stored.
    engine::RenderModule::Settings().frameCap = kFrameRateOptions[fps];
    Settings::SetInt(kFPS, fps);
}

void GraphicSettings::SetPanSensitivity(float sensitivity) {
    // These are the same limits TakeCameraSensitivities reads with, so a value accepted here is
    // accepted again at the next wake if the slider's range is unchanged.
    if (!IsNumberWithin(sensitivity, SliderLowest(panSlider, kLowestSensitivity),
                        SliderHighest(panSlider, kHighestSensitivity), "pan sensitivity"))
        return;
    // Without a camera, as in the main menu, the value is still stored and reaches the camera when
    // a scene that has one wakes.
    if (dragCamera) dragCamera->dragSpeed = sensitivity;
    Settings::SetFloat(kPanSensitivity, sensitivity);
}

void GraphicSettings::SetZoomSensitivity(float sensitivity) {
    if (!IsNumberWithin(sensitivity, SliderLowest(zoomSlider, kLowestSensitivity),
                        SliderHighest(zoomSlider, kHighestSensitivity), "zoom sensitivity"))
        return;
    if (dragCamera) dragCamera->zoomStep = sensitivity;
    Settings::SetFloat(kZoomSensitivity, sensitivity);
}

void GraphicSettings::SetCursor() {
    // The width is read at the moment of the call, so a later change of resolution does not swap
    // the picture by itself.
    const engine::Asset<engine::Sprite>& picture = engine::Screen::width() < kLargeCursorWidth ? cursor32 : cursor64;
    if (!picture) {
        engine::Log::Error("GraphicSettings: no cursor picture");
        return;
    }
    const engine::Vector2 size{static_cast<float>(picture->width()), static_cast<float>(picture->height())};
    // The hotspot is a fraction of the picture with y counted from the bottom, while the cursor
    // call gets pixels from the top-left corner, hence the flip. A fraction of (0.25, 0.75) on a
    // 64x64 picture would give (16, 16).
    const engine::Vector2 fromTopLeft{kCursorHotspot.x * size.x, (1.0f - kCursorHotspot.y) * size.y};
    engine::Display::SetCursor(picture.shared(), fromTopLeft, engine::CursorMode::ForceSoftware);
}

}  // namespace fleet
