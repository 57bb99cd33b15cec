#pragma once
// Where frames come from and go to: a window, or nothing at all (headless).
#include <functional>
#include <memory>

namespace engine {

class Backend {
public:
    virtual ~Backend() = default;
    virtual bool Init() = 0;          // false, with a clear message, when it cannot start
    virtual void PumpEvents() = 0;    // feeds Input (after Input::BeginFrame); asks World to quit on close
    virtual double FrameDelta() = 0;  // real seconds since the previous frame
    virtual void Present() = 0;       // the frame has been drawn
    virtual bool IsHeadless() const = 0;
};

// The window backend registers itself here; the application asks for it unless --headless.
void SetWindowBackendFactory(std::function<std::unique_ptr<Backend>()> factory);
std::unique_ptr<Backend> MakeWindowBackendIfAvailable();

// Fixed frame steps, no window, no sound device: as fast as the machine allows.
class HeadlessBackend : public Backend {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;
    bool Init() override { return true; }
    void PumpEvents() override {}
    double FrameDelta() override { return kFrameSeconds; }
    void Present() override {}
    bool IsHeadless() const override { return true; }
};

}  // namespace engine
