/*
 * Turns SDL events into engine input and puts finished frames on the screen. Create brings up
 * video, window, context and renderer in that order, and the destructor takes them down in
 * reverse. Attach then hands the renderer to a Runtime. PumpEvents drains the SDL queue through
 * Handle, whose coordinate conversions use the window and drawable sizes that UpdateSize stores.
 * RecordFrameTime fills a ring of frame times that Present summarises when the overlay is on.
 */
#include "engine/platform/sdl/SdlFrontEnd.h"

#include <SDL.h>

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/input/InputFeed.h"
#include "engine/input/Screen.h"
#include "engine/platform/Graphics.h"
#include "engine/runtime/Runtime.h"

namespace engine {
namespace {

// The three ranges are mapped by offset, so KeyCode must keep its letters, digits and F1 to F12
// contiguous and in SDL's order: SDLK_d is 3 past SDLK_a and becomes KeyCode::A + 3. A key with no
// entry gives None, which Handle drops.
KeyCode MapKey(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_ESCAPE: return KeyCode::Escape;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_RETURN: return KeyCode::Return;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_DELETE: return KeyCode::Delete;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_RSHIFT: return KeyCode::RightShift;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        case SDLK_RCTRL: return KeyCode::RightControl;
        case SDLK_LALT: return KeyCode::LeftAlt;
        case SDLK_RALT: return KeyCode::RightAlt;
        case SDLK_KP_PLUS: return KeyCode::KeypadPlus;
        case SDLK_KP_MINUS: return KeyCode::KeypadMinus;
        case SDLK_KP_ENTER: return KeyCode::KeypadEnter;
        default: return KeyCode::None;
    }
}

// SDL numbers the middle button before the right one, while the engine wants right as 1 and middle
// as 2, so the value can't just be shifted. Other buttons give -1 and are ignored by Handle.
int MapButton(Uint8 b) {
    switch (b) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}

}  // namespace

bool SdlFrontEnd::DisplayAvailable() {
    const char* x = std::getenv("DISPLAY");
    const char* wl = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as missing.
    if ((!x || !*x) && (!wl || !*wl)) return false;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    // SDL counts subsystem starts, so this undoes just the trial start above and leaves video
    // running if something else had already started it.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return true;
}

std::unique_ptr<SdlFrontEnd> SdlFrontEnd::Create(const WindowOptions& options, std::string& error) {
    // The mouse is touch 0 through engine/input; SDL must not turn one into the other as well.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("SDL video does not start: ") + SDL_GetError();
        return nullptr;
    }
    // From here on an early return destroys fe, and its destructor frees whatever exists so far
    // and balances the SDL_InitSubSystem above. The failed start before this point has nothing to
    // balance.
    std::unique_ptr<SdlFrontEnd> fe(new SdlFrontEnd());
    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    fe->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                   options.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!fe->window_) {
        error = std::string("no window: ") + SDL_GetError();
        return nullptr;
    }
    fe->context_ = SDL_GL_CreateContext(fe->window_);
    if (!fe->context_) {
        error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        return nullptr;
    }
    // The version query and the renderer's constructor below both need a current context.
    SDL_GL_MakeCurrent(fe->window_, fe->context_);
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    if (epoxy_gl_version() < 33) {
        error = "OpenGL 3.3 is not available";
        return nullptr;
    }
    fe->renderer_ = std::make_shared<GLRenderer>();
    if (!fe->renderer_->ok()) {
        error = "the GL renderer did not start (shaders or fonts)";
        return nullptr;
    }
    // Needs renderer_ as well as window_, so it comes after both have been checked.
    fe->UpdateSize();
    // Typed text reaches the focused input field; SDL leaves text input off on some platforms.
    SDL_StartTextInput();
    return fe;
}

SdlFrontEnd::~SdlFrontEnd() {
    // The backend is detached only if it is still this renderer; one installed later by someone
    // else stays. Without a current Runtime there is nothing to detach from.
    if (Runtime::HasCurrent())
        if (auto* g = Runtime::Current().FindSystem<Graphics>(); g && g->backend() == renderer_.get()) g->SetBackend(nullptr);
    // renderer_ is shared, so this destroys the renderer only if no other owner is left. A
    // reference kept elsewhere would run its destructor after the context is gone.
    renderer_.reset();  // its GL objects go while the context is still current
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Keeps two sizes because SDL reports the mouse in window points while drawing is in pixels; on a
// high-DPI display they differ. Screen is touched only when a Runtime is current, since Create can
// run before there is one; Attach sets it in that case.
void SdlFrontEnd::UpdateSize() {
    SDL_GetWindowSize(window_, &windowW_, &windowH_);
    SDL_GL_GetDrawableSize(window_, &drawableW_, &drawableH_);
    renderer_->SetDrawableSize(drawableW_, drawableH_);
    if (Runtime::HasCurrent()) Screen::SetSize(drawableW_, drawableH_);
}

void SdlFrontEnd::Attach(Runtime& runtime) {
    runtime.System<Graphics>().SetBackend(renderer_);
    Screen::SetSize(drawableW_, drawableH_);
    Screen::ClearSafeArea();
    // The opener captures nothing, so it stays valid after this front end is destroyed.
    Application::SetUrlOpener([](const std::string& url) {
        if (SDL_OpenURL(url.c_str()) != 0) Debug::LogWarning("Cannot open \"{0}\": {1}", url, SDL_GetError());
    });
}

// Maps SDL's arbitrary finger ids to the small slots 0 to 9 that the input uses. A finger keeps
// its slot until ReleaseFinger, and a new one takes the lowest free slot: with two fingers in 0
// and 1, lifting the first lets the next touch become 0. With all ten taken the result is -1, and
// later events of that finger are ignored too.
int SdlFrontEnd::FingerId(long long sdlFinger, bool begin) {
    for (int i = 0; i < 10; ++i)
        if (fingerUsed_[i] && fingers_[i] == sdlFinger) return i;
    if (!begin) return -1;
    for (int i = 0; i < 10; ++i)
        if (!fingerUsed_[i]) {
            fingerUsed_[i] = true;
            fingers_[i] = sdlFinger;
            return i;
        }
    return -1;
}

void SdlFrontEnd::ReleaseFinger(long long sdlFinger) {
    for (int i = 0; i < 10; ++i)
        if (fingerUsed_[i] && fingers_[i] == sdlFinger) fingerUsed_[i] = false;
}

void SdlFrontEnd::Handle(const SDL_Event& e, Runtime& runtime) {
    // Window points to engine pixels: scaled to the drawable, origin at the bottom-left.
    auto mouse = [&](int x, int y) {
        // With a 540x960 window and a 1080x1920 drawable both factors are 2, so the point (100,
        // 200) becomes (200, 1920 - 400) = (200, 1520).
        const float sx = static_cast<float>(drawableW_) / static_cast<float>(windowW_);
        const float sy = static_cast<float>(drawableH_) / static_cast<float>(windowH_);
        return Vector2(static_cast<float>(x) * sx, static_cast<float>(drawableH_) - static_cast<float>(y) * sy);
    };
    auto finger = [&](float x, float y) {
        // SDL gives finger positions as fractions of the window from the top-left, so only the
        // drawable size matters: (0.25, 0.25) on 1080x1920 becomes (270, 1440).
        return Vector2(x * static_cast<float>(drawableW_), (1.0f - y) * static_cast<float>(drawableH_));
    };
    switch (e.type) {
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) UpdateSize();
            else if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) runtime.Pause(true);
            else if (e.window.event == SDL_WINDOWEVENT_RESTORED) runtime.Pause(false);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID) InputFeed::MouseMove(mouse(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID)
                if (int b = MapButton(e.button.button); b >= 0) {
                    // The position goes first, so that the press or release lands where it
                    // happened even if no motion event came before it.
                    InputFeed::MouseMove(mouse(e.button.x, e.button.y));
                    InputFeed::MouseButton(b, e.type == SDL_MOUSEBUTTONDOWN);
                }
            break;
        case SDL_MOUSEWHEEL:
            // The precise value carries fractions of a notch from smooth-scrolling devices; when
            // it is zero the whole-notch count is used.
            if (e.wheel.which != SDL_TOUCH_MOUSEID) InputFeed::Wheel(e.wheel.preciseY != 0.0f ? e.wheel.preciseY : static_cast<float>(e.wheel.y));
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeated presses are dropped, so holding a key gives one KeyDown. Repeated
            // characters still arrive through SDL_TEXTINPUT.
            if (e.key.repeat) break;
            const bool down = e.type == SDL_KEYDOWN;
            // F3 toggles the overlay and is still passed on to the input as a key.
            if (down && e.key.keysym.sym == SDLK_F3) overlay_ = !overlay_;
            if (KeyCode k = MapKey(e.key.keysym.sym); k != KeyCode::None) down ? InputFeed::KeyDown(k) : InputFeed::KeyUp(k);
            break;
        }
        case SDL_TEXTINPUT: InputFeed::Text(e.text.text); break;
        case SDL_FINGERDOWN:
            if (int id = FingerId(static_cast<long long>(e.tfinger.fingerId), true); id >= 0)
                InputFeed::TouchBegin(id, finger(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERMOTION:
            // Passing false keeps a finger that was never given a slot from taking one in
            // mid-gesture.
            if (int id = FingerId(static_cast<long long>(e.tfinger.fingerId), false); id >= 0)
                InputFeed::TouchMove(id, finger(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERUP:
            if (int id = FingerId(static_cast<long long>(e.tfinger.fingerId), false); id >= 0) {
                InputFeed::TouchEnd(id, finger(e.tfinger.x, e.tfinger.y));
                ReleaseFinger(static_cast<long long>(e.tfinger.fingerId));
            }
            break;
        default: break;
    }
}

bool SdlFrontEnd::PumpEvents(Runtime& runtime) {
    SDL_Event e;
    bool open = true;
    while (SDL_PollEvent(&e)) {
        // A quit request doesn't stop the loop, so events queued behind it are still delivered.
        if (e.type == SDL_QUIT) open = false;
        else Handle(e, runtime);
    }
    return open;
}

// Overwrites the oldest of 60 entries once the ring is full; the index goes from 59 back to 0 and
// the sample count stays at 60.
void SdlFrontEnd::RecordFrameTime(float seconds) {
    frameTimes_[frameIndex_] = seconds;
    frameIndex_ = (frameIndex_ + 1) % 60;
    if (frameSamples_ < 60) ++frameSamples_;
}

void SdlFrontEnd::Present() {
    if (overlay_ && frameSamples_ > 0) {
        float sum = 0, worst = 0;
        // Until the ring is full, the entries written are exactly the first frameSamples_, so
        // unused zeros never lower the mean.
        for (int i = 0; i < frameSamples_; ++i) {
            sum += frameTimes_[i];
            worst = std::max(worst, frameTimes_[i]);
        }
        const float mean = sum / static_cast<float>(frameSamples_);
        // The rate comes from the mean time. With 59 frames of 16 ms and one of 76 ms the mean is
        // 17 ms, shown as 59 fps with a worst of 76 ms. It is drawn before the swap so that it
        // belongs to the frame being shown.
        renderer_->DrawOverlay(fmt::format("{:.1f} ms  {:.0f} fps  (worst {:.1f} ms)", mean * 1000.0f,
                                           mean > 0 ? 1.0f / mean : 0.0f, worst * 1000.0f));
    }
    SDL_GL_SwapWindow(window_);
}

}  // namespace engine
