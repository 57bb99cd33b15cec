/*
 * Builds an options page without a scene file, so tests can run the settings components against
 * real controls. SetUp makes the inactive holders, the post-processing and the camera;
 * MakeGraphics and MakeAudio then add the components with their controls and bind the two
 * together. StartScene comes last, because it activates the settings object and runs the first
 * frame. StoredText lets a test look at the settings file on disk.
 */
#pragma once
// The options page built in code: the graphics, sound and cursor components with their controls,
// the scene's post-processing and a panning camera, started as a scene would start them.
#include <string>
#include <vector>

#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Settings.h"
#include "engine/render/Camera.h"
#include "engine/render/DragCamera2D.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/interface/AudioScript.h"
#include "game/interface/GraphicSettings.h"
#include "game/state/Saves.h"
#include "tests/interface/InterfaceFixture.h"

namespace fleet::testing {

class SettingsTest : public InterfaceTest {
protected:
    void SetUp() override {
        InterfaceTest::SetUp();
        // This flag is static and outlives a single test, so it is set to a known value each time.
        Saves::isMobile = false;
        settings = engine::GameObject::Create("Settings");
        // While the holder is inactive, components can be added and given their controls before
        // they wake in StartScene.
        settings->SetActive(false);
        page = engine::GameObject::Create("Page", &canvas->transform());
        // The page stays inactive even after StartScene, which activates only the settings object.
        page->SetActive(false);
        postProcessing = engine::GameObject::Create("Post Processing");
        // The same value as the start of the Bloom Strength slider in MakeGraphics, so scene and
        // page begin in agreement.
        postProcessing->AddComponent<engine::PostProcessVolume>()->bloomIntensity = 0.6f;
        engine::GameObject* camera = engine::GameObject::Create("Main Camera");
        camera->SetTag("MainCamera");
        camera->AddComponent<engine::Camera>();
        dragCamera = camera->AddComponent<engine::DragCamera2D>();
    }

    engine::Dropdown* MakeDropdown(const std::string& name, std::vector<std::string> texts, int value = 0) {
        auto* dropdown = Element(name, page, {0.0f, 0.0f}, {200.0f, 40.0f})->AddComponent<engine::Dropdown>();
        for (auto& text : texts) {
            engine::OptionData option;
            option.text = text;
            dropdown->options.push_back(option);
        }
        // The options are in place before the value, so the index points at an existing entry. As
        // in the other makers, the value is set without notifying, so building a control does not
        // count as a choice by the player.
        dropdown->SetValueWithoutNotify(value);
        return dropdown;
    }

    engine::Toggle* MakeToggle(const std::string& name, bool on) {
        auto* toggle = Element(name, page, {0.0f, 0.0f}, {40.0f, 40.0f})->AddComponent<engine::Toggle>();
        toggle->SetIsOnWithoutNotify(on);
        return toggle;
    }

    engine::Slider* MakeSlider(const std::string& name, float lowest, float highest, float value) {
        auto* slider = Element(name, page, {0.0f, 0.0f}, {200.0f, 20.0f})->AddComponent<engine::Slider>();
        // The range is set before the value, so the value is placed within the slider's final
        // limits.
        slider->SetMinValue(lowest);
        slider->SetMaxValue(highest);
        slider->SetValueWithoutNotify(value);
        return slider;
    }

    // Each control's change calls its setter, as the page binds them.
    template <class Control>
    static void Bind(Control* control, engine::Component* target, const char* method) {
        // The call names its component and method by text, as a scene file would. The compiler
        // cannot check these names, so renaming a setter means changing its string here as well.
        engine::PersistentCall call;
        call.target = &target->gameObject();
        call.component = target->type().name;
        call.method = method;
        control->onValueChanged.persistentCalls.push_back(call);
    }

    GraphicSettings* MakeGraphics() {
        // Each control is made and assigned first and bound afterwards, since Bind reaches it
        // through the component's field.
        auto* g = settings->AddComponent<GraphicSettings>();
        g->resolutionDropdown = MakeDropdown("Resolution", {});
        g->fullScreenToggle = MakeToggle("Full Screen", true);
        g->sendLogsToggle = MakeToggle("Send Logs", true);
        g->UIScalingSlider = MakeSlider("Interface Scaling", 0.0f, 1.0f, 0.5f);
        g->bloomDropdown = MakeDropdown("Bloom", {"a", "b", "c"});
        g->bloomStrenghtSlider = MakeSlider("Bloom Strength", 0.0f, 2.0f, 0.6f);
        // Starts on the fast mode by its named constant, so the fixture follows if that index
        // changes.
        g->antiAliasingDropdown = MakeDropdown("Anti-aliasing", {"a", "b", "c"}, GraphicSettings::kFastAntiAliasing);
        g->AAStrenghtDropdown = MakeDropdown("Quality", {"a", "b", "c"}, 1);
        g->FPSDropdown = MakeDropdown("Frame Rate", {"a", "30", "60"});
        g->panSlider = MakeSlider("Pan", 0.2f, 3.0f, 1.0f);
        g->zoomSlider = MakeSlider("Zoom", 0.2f, 3.0f, 1.0f);
        g->postProcessingObject = postProcessing;
        g->dragCamera = dragCamera;
        // These labels share the group "Settings" and differ in the second name.
        g->enableEverywhere = {"Settings", "BloomEverywhere"};
        g->disableForUI = {"Settings", "BloomNotOnInterface"};
        g->disableEverywhere = {"Settings", "BloomOff"};
        g->noneLocalized = {"Settings", "AntiAliasingNone"};
        g->fastLocalized = {"Settings", "AntiAliasingFast"};
        g->supersamplingLocalized = {"Settings", "AntiAliasingSupersampling"};
        g->lowLocalized = {"Settings", "QualityLow"};
        g->mediumLocalized = {"Settings", "QualityMedium"};
        g->highLocalized = {"Settings", "QualityHigh"};
        g->defaultLocalized = {"Settings", "FrameRateDefault"};
        // The method strings must match the setters letter for letter, including spellings such as
        // SetBloomStrenght.
        Bind(g->resolutionDropdown.get(), g, "SetResolution");
        Bind(g->fullScreenToggle.get(), g, "SetFullScreen");
        Bind(g->sendLogsToggle.get(), g, "SetSendLogs");
        Bind(g->UIScalingSlider.get(), g, "UIScaling");
        Bind(g->bloomDropdown.get(), g, "SetBloom");
        Bind(g->bloomStrenghtSlider.get(), g, "SetBloomStrenght");
        Bind(g->antiAliasingDropdown.get(), g, "SetAntiAliasing");
        Bind(g->AAStrenghtDropdown.get(), g, "SetAAStrenght");
        Bind(g->FPSDropdown.get(), g, "SetFPS");
        Bind(g->panSlider.get(), g, "SetPanSensitivity");
        Bind(g->zoomSlider.get(), g, "SetZoomSensitivity");
        return g;
    }

    AudioScript* MakeAudio() {
        // Shares the settings object with GraphicSettings when a test makes both, so one
        // StartScene wakes them together.
        auto* a = settings->AddComponent<AudioScript>();
        a->musicSlider = MakeSlider("Music", 0.0f, 1.0f, 1.0f);
        a->SFXSlider = MakeSlider("Effects", 0.0f, 1.0f, 1.0f);
        a->ToggleEnebleAudio = MakeToggle("Sound", true);
        Bind(a->musicSlider.get(), a, "MusicVol");
        Bind(a->SFXSlider.get(), a, "SFXVol");
        Bind(a->ToggleEnebleAudio.get(), a, "MuteUnmuteAudio");
        return a;
    }

    // The scene starts: the components wake, and start with the first frame.
    void StartScene() {
        // Must follow the Make calls: a component added after this point would wake before its
        // controls are assigned.
        settings->SetActive(true);
        Frames(1);
    }

    static std::string StoredText() {
        auto text = engine::Files::ReadAllText(engine::Paths::SettingsFolder() / "settings.json");
        // A file that cannot be read gives an empty string, so a test can search the text without
        // first checking that the file exists.
        return text ? *text : std::string();
    }

    // SetUp creates these objects anew for each test.
    engine::GameObject* settings = nullptr;
    engine::GameObject* page = nullptr;
    engine::GameObject* postProcessing = nullptr;
    engine::DragCamera2D* dragCamera = nullptr;
};

}  // namespace fleet::testing
