#pragma once
// The desktop front end: an SDL2 window with an OpenGL 3.3 core context, the GL renderer
// installed as the engine's backend, and SDL's mouse, touch and keyboard events fed into
// engine/input. Screen size follows the window's drawable size.
#include <memory>
#include <string>

#include "engine/platform/sdl/GLRenderer.h"

struct SDL_Window;
typedef void* SDL_GLContext;
union SDL_Event;

namespace engine {

class Runtime;

struct WindowOptions {
    int width = 540;
    int height = 960;
    std::string title = "Atoll";
    bool vsync = true;
};

class SdlFrontEnd {
public:
    // Whether a display is named (DISPLAY or WAYLAND_DISPLAY) and SDL's video starts on it.
    static bool DisplayAvailable();
    // A window, or null with `error` set when there is no display or no GL 3.3 context.
    static std::unique_ptr<SdlFrontEnd> Create(const WindowOptions& options, std::string& error);
    ~SdlFrontEnd();
    SdlFrontEnd(const SdlFrontEnd&) = delete;
    SdlFrontEnd& operator=(const SdlFrontEnd&) = delete;

    // Installs the renderer in the runtime and sizes its Screen to the window.
    void Attach(Runtime& runtime);
    // Feeds pending SDL events to the input; false once the window was asked to close.
    bool PumpEvents(Runtime& runtime);
    // Draws the overlay when shown and shows the frame.
    void Present();
    bool CaptureScreenshot(const std::string& path) { return renderer_->CaptureScreenshot(path); }

    // F3 toggles the frame-time overlay; it shows the mean of the recorded frame times.
    bool overlayVisible() const { return overlay_; }
    void SetOverlayVisible(bool on) { overlay_ = on; }
    void RecordFrameTime(float seconds);

    GLRenderer& renderer() { return *renderer_; }
    int drawableWidth() const { return drawableW_; }
    int drawableHeight() const { return drawableH_; }

private:
    SdlFrontEnd() = default;
    void UpdateSize();
    void Handle(const SDL_Event& e, Runtime& runtime);
    int FingerId(long long sdlFinger, bool begin);
    void ReleaseFinger(long long sdlFinger);

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    std::shared_ptr<GLRenderer> renderer_;
    int windowW_ = 1, windowH_ = 1, drawableW_ = 1, drawableH_ = 1;
    bool overlay_ = false;
    float frameTimes_[60] = {};
    int frameIndex_ = 0, frameSamples_ = 0;
    long long fingers_[10] = {};
    bool fingerUsed_[10] = {};
};

}  // namespace engine
