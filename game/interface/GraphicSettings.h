#pragma once
// The graphics and camera section of the options page: resolution, full screen, interface
// scaling, bloom and its strength, anti-aliasing and its quality, the frame-rate cap, the camera's
// pan and zoom sensitivity and the send-logs switch. Each choice is stored under its own key in
// the stored settings, applied when made, and applied again whenever the component starts.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/localization/LocalizedString.h"
#include "engine/render/DragCamera2D.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/window/Display.h"

namespace fleet {

class GraphicSettings : public engine::Component {
    ENGINE_COMPONENT(GraphicSettings, engine::Component)
public:
    static inline const std::string kScreenResolution = "ScreenResolution";
    static inline const std::string kFullScreen = "FullScreen";
    static inline const std::string kSendLogs = "SendLogs";
    static inline const std::string kUIScaling = "UIScaling";
    static inline const std::string kBloom = "Bloom";
    static inline const std::string kBloomStrenght = "BloomStrenght";
    static inline const std::string kAntiAliasing = "AntiAliasing";
    static inline const std::string kAAStrenght = "AAStrenght";
    static inline const std::string kFPS = "FPS";
    static inline const std::string kPanSensitivity = "PanSensitivity";
    static inline const std::string kZoomSensitivity = "ZoomSensitivity";

    // "Bloom": everywhere (the interface drawn through the camera), not on the interface, none.
    static constexpr int kBloomEverywhere = 0;
    static constexpr int kBloomNotOnInterface = 1;
    static constexpr int kNoBloom = 2;
    // "AntiAliasing": none, linear filtering, supersampling (whose quality "AAStrenght" picks).
    static constexpr int kNoAntiAliasing = 0;
    static constexpr int kFastAntiAliasing = 1;
    static constexpr int kSupersampling = 2;
    static constexpr int kHighestQuality = 2;
    // "FPS": the platform's pace, 30 or 60 frames a second.
    static constexpr int kPlatformFrameRate = 0;
    static constexpr int kFrameRateOptions[] = {0, 30, 60};
    // Interface scaling when none is stored: screens at least twice as wide as high match halfway.
    static constexpr float kWideScreenScaling = 0.5f;
    static constexpr float kScreenScaling = 0.0f;
    // Screens this wide and wider take the large cursor.
    static constexpr int kLargeCursorWidth = 1800;
    // The cursor's tip as a fraction of its picture, measured from the bottom-left corner.
    static constexpr engine::Vector2 kCursorHotspot{0.17f, 0.99f};

    ENGINE_FIELD(engine::Handle<engine::Dropdown>, resolutionDropdown);
    ENGINE_FIELD(engine::Handle<engine::Toggle>, fullScreenToggle);
    ENGINE_FIELD(engine::Handle<engine::Toggle>, sendLogsToggle);
    ENGINE_FIELD(engine::Handle<engine::Slider>, UIScalingSlider);
    ENGINE_FIELD(engine::Handle<engine::Dropdown>, bloomDropdown);
    ENGINE_FIELD(engine::Handle<engine::Slider>, bloomStrenghtSlider);
    ENGINE_FIELD(engine::Handle<engine::Dropdown>, antiAliasingDropdown);
    ENGINE_FIELD(engine::Handle<engine::Dropdown>, AAStrenghtDropdown);
    ENGINE_FIELD(engine::Handle<engine::Dropdown>, FPSDropdown);
    ENGINE_FIELD(engine::Handle<engine::Slider>, panSlider);
    ENGINE_FIELD(engine::Handle<engine::Slider>, zoomSlider);
    // The scene's post-processing, which holds the bloom.
    ENGINE_FIELD(engine::Handle<engine::GameObject>, postProcessingObject);
    // The camera's pan and zoom; found in the scene when unset, and may be absent.
    ENGINE_FIELD(engine::Handle<engine::DragCamera2D>, dragCamera);
    ENGINE_FIELD(engine::LocalizedString, enableEverywhere);
    ENGINE_FIELD(engine::LocalizedString, disableForUI);
    ENGINE_FIELD(engine::LocalizedString, disableEverywhere);
    ENGINE_FIELD(engine::LocalizedString, noneLocalized);
    ENGINE_FIELD(engine::LocalizedString, fastLocalized);
    ENGINE_FIELD(engine::LocalizedString, supersamplingLocalized);
    ENGINE_FIELD(engine::LocalizedString, lowLocalized);
    ENGINE_FIELD(engine::LocalizedString, mediumLocalized);
    ENGINE_FIELD(engine::LocalizedString, highLocalized);
    ENGINE_FIELD(engine::LocalizedString, defaultLocalized);
    ENGINE_FIELD(engine::Asset<engine::Sprite>, cursor32);
    ENGINE_FIELD(engine::Asset<engine::Sprite>, cursor64);

    // The display's supported resolutions, read when the component starts.
    std::vector<engine::DisplayMode> resolutions;
    engine::Handle<engine::PostProcessVolume> postProcessVolume;

    void SetResolution(int index);
    ENGINE_METHOD(SetResolution);
    void SetFullScreen(bool fullScreen);
    ENGINE_METHOD(SetFullScreen);
    void SetSendLogs(bool sendLogs);
    ENGINE_METHOD(SetSendLogs);
    void UIScaling(float match);
    ENGINE_METHOD(UIScaling);
    void SetBloom(int bloom);
    ENGINE_METHOD(SetBloom);
    void SetBloomStrenght(float strength);
    ENGINE_METHOD(SetBloomStrenght);
    void SetAntiAliasing(int antiAliasing);
    ENGINE_METHOD(SetAntiAliasing);
    void SetAAStrenght(int quality);
    ENGINE_METHOD(SetAAStrenght);
    void SetFPS(int fps);
    ENGINE_METHOD(SetFPS);
    void SetPanSensitivity(float sensitivity);
    ENGINE_METHOD(SetPanSensitivity);
    void SetZoomSensitivity(float sensitivity);
    ENGINE_METHOD(SetZoomSensitivity);
    void SetCursor();
    ENGINE_METHOD(SetCursor);

    static std::string ResolutionLabel(const engine::DisplayMode& mode);
    // The interface scaling a screen gets when none is stored.
    static float DefaultScaling(int screenWidth, int screenHeight);

    void Awake() override;
    void Start() override;

private:
    void TakeCameraSensitivities();
    void TakePostProcessing();
    void ListResolutions();
    void SelectStoredResolution(int currentIndex);
    void TakeSendLogs();
    void TakeFullScreen();
    void TakeUIScaling();
    void TakeBloom();
    void TakeAntiAliasing();
    void TakeFrameRate();
    void ApplyResolution(const engine::DisplayMode& mode, bool fullScreen) const;
    // The stored resolution when the list has it.
    const engine::DisplayMode* StoredResolution() const;
};

}  // namespace fleet
