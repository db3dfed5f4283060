/*
 * Turns script text into steps and plays them as a routine, one after the other. Each input step
 * finds its target, works out a screen point and queues touches, keys or text in the input feed,
 * so the UI reacts as it would to a player. The feed is read over the following frames, so the
 * player waits a few frames after each such step before it starts the next. A step that fails is
 * counted and logged, and the script goes on.
 */
#include "engine/ui/UIScript.h"

#include <charconv>
#include <functional>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/input/InputFeed.h"
#include "engine/platform/Graphics.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "engine/storage/Files.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {
namespace {

// In seconds. Parse fills it in when waitfor names no limit and ToString leaves it out again, so
// "waitfor Shop 10" is logged as "waitfor Shop".
constexpr float kWaitForSeconds = 10.0f;

// True only when the whole word is a number: "1.5" passes, while "1.5s" stops at the s and fails,
// as does an empty word. After a failure `out` may already hold the part that was read.
bool ParseFloat(std::string_view s, float& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}
bool ParseInt(std::string_view s, int& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}
// "540,960" splits at index 3 into 540 and 960. A third number fails, because the text after the
// first comma must be one number.
bool ParsePoint(std::string_view s, Vector2& out) {
    auto comma = s.find(',');
    return comma != std::string_view::npos && ParseFloat(s.substr(0, comma), out.x) && ParseFloat(s.substr(comma + 1), out.y);
}
// In "5,0,-5" the commas are at 1 and 3, so y is the one character from index 2 and z is all that
// follows index 3. A fourth number makes z fail.
bool ParseWorldPoint(std::string_view s, Vector3& out) {
    const auto first = s.find(',');
    if (first == std::string_view::npos) return false;
    const auto second = s.find(',', first + 1);
    return second != std::string_view::npos && ParseFloat(s.substr(0, first), out.x) &&
           ParseFloat(s.substr(first + 1, second - first - 1), out.y) && ParseFloat(s.substr(second + 1), out.z);
}
std::string Point(const Vector2& p) { return fmt::format("{:g},{:g}", p.x, p.y); }


}  // namespace

// The step as one line for the log, in the form Parse reads. Defaults for drag are written out: a
// drag without a frame count shows 10.
std::string UIStep::ToString() const {
    switch (kind) {
        case Kind::Tap: return "tap " + path;
        case Kind::TapAt: return "tap at " + Point(point);
        case Kind::TapWorld: return fmt::format("tap world {:g},{:g},{:g}", world.x, world.y, world.z);
        case Kind::Drag: return fmt::format("drag {} {} {}", path, Point(to), frames);
        case Kind::DragAt: return fmt::format("drag at {} {} {}", Point(point), Point(to), frames);
        case Kind::Wait: return fmt::format("wait {:g}", seconds);
        case Kind::Frames: return fmt::format("frames {}", frames);
        case Kind::AtFrame: return fmt::format("frame {}", frames);
        case Kind::WaitFor: return seconds == kWaitForSeconds ? "waitfor " + path : fmt::format("waitfor {} {:g}", path, seconds);
        case Kind::Key: return "key " + path;
        case Kind::Shot: return "shot " + path;
        case Kind::Type: return "type " + path;
        case Kind::Check: {
            std::string text = "check " + path;
            for (const std::string& a : args) text += " " + a;
            return text;
        }
    }
    return {};
}

// All or nothing: the first line that cannot be read ends the parse and no steps are returned.
// Text with only blank lines and comments gives an empty script, which is not an error.
std::optional<UIScript> UIScript::Parse(std::string_view text, std::string* error) {
    UIScript script;
    std::istringstream in{std::string(text)};
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // Cut before the words are split, so a '#' ends the line anywhere, inside typed text too.
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string s; words >> s;) w.push_back(s);
        if (w.empty()) continue;
        UIStep step;
        bool ok = false;
        // The word "at" selects the screen-point forms, but only with the right number of words:
        // "tap at" alone taps an object named "at".
        const bool at = w.size() >= 2 && w[1] == "at";
        if (w[0] == "tap" && w.size() == 3 && w[1] == "world") {
            step.kind = UIStep::Kind::TapWorld;
            ok = ParseWorldPoint(w[2], step.world);
        } else if (w[0] == "tap" && at && w.size() == 3) {
            step.kind = UIStep::Kind::TapAt;
            ok = ParsePoint(w[2], step.point);
        } else if (w[0] == "tap" && w.size() == 2) {
            step.kind = UIStep::Kind::Tap;
            step.path = w[1];
            ok = true;
        } else if (w[0] == "drag" && at && (w.size() == 4 || w.size() == 5)) {
            step.kind = UIStep::Kind::DragAt;
            step.frames = 10;
            ok = ParsePoint(w[2], step.point) && ParsePoint(w[3], step.to) && (w.size() == 4 || ParseInt(w[4], step.frames));
        } else if (w[0] == "drag" && (w.size() == 3 || w.size() == 4)) {
            step.kind = UIStep::Kind::Drag;
            step.path = w[1];
            // Kept when the line has no frame count; ParseInt overwrites it otherwise.
            step.frames = 10;
            ok = ParsePoint(w[2], step.to) && (w.size() == 3 || ParseInt(w[3], step.frames));
        } else if (w[0] == "wait" && w.size() == 2) {
            step.kind = UIStep::Kind::Wait;
            ok = ParseFloat(w[1], step.seconds) && step.seconds >= 0.0f;
        } else if (w[0] == "frames" && w.size() == 2) {
            step.kind = UIStep::Kind::Frames;
            ok = ParseInt(w[1], step.frames) && step.frames >= 0;
        } else if (w[0] == "frame" && w.size() == 2) {
            step.kind = UIStep::Kind::AtFrame;
            // No lower limit: a frame that has already passed just ends the wait at once.
            ok = ParseInt(w[1], step.frames);
        } else if (w[0] == "waitfor" && (w.size() == 2 || w.size() == 3)) {
            step.kind = UIStep::Kind::WaitFor;
            step.path = w[1];
            step.seconds = kWaitForSeconds;
            ok = w.size() == 2 || (ParseFloat(w[2], step.seconds) && step.seconds >= 0.0f);
        } else if (w[0] == "key" && w.size() == 2) {
            step.kind = UIStep::Kind::Key;
            step.path = w[1];
            // Names are checked here because RunStep uses the key without testing for a missing
            // one.
            ok = KeyFromName(w[1]).has_value();
        } else if (w[0] == "check" && w.size() >= 2) {
            step.kind = UIStep::Kind::Check;
            step.path = w[1];
            step.args.assign(w.begin() + 2, w.end());
            ok = true;
        } else if (w[0] == "type") {
            // Spaces inside the text are kept; only those around it go.
            step.kind = UIStep::Kind::Type;
            // Taken from the raw line, since splitting into words would lose the inner spaces. In
            // "type boss 3" the command ends at 4, the text starts at 5 and ends at 10, giving the
            // six characters "boss 3". With nothing after the command the path stays empty, which
            // clears the field; the test that end is not before start covers a line ending in
            // '\r', where start lands on that '\r' and end on the command's last letter.
            const std::size_t start = line.find_first_not_of(" \t", line.find("type") + 4);
            const std::size_t end = line.find_last_not_of(" \t\r");
            if (start != std::string::npos && end != std::string::npos && end >= start) step.path = line.substr(start, end - start + 1);
            ok = true;
        } else if (w[0] == "shot" && w.size() == 2) {
            // The name becomes a file name in the screenshot folder, so it may not leave it.
            step.kind = UIStep::Kind::Shot;
            step.path = w[1];
            ok = Files::IsSafeName(w[1]);
        }
        // A drag needs at least one frame, whichever form it was written in. Other kinds may have
        // zero.
        if (step.frames < 1 && (step.kind == UIStep::Kind::Drag || step.kind == UIStep::Kind::DragAt)) ok = false;
        if (!ok) {
            // Blank and comment lines are counted, so the number matches the script's own lines.
            // The quoted text has its comment cut off.
            if (error) *error = fmt::format("line {}: cannot read '{}'", number, line);
            return std::nullopt;
        }
        script.steps.push_back(std::move(step));
    }
    return script;
}

// Splits the path at the first slash: the front names a root, the rest is looked up below it. The
// active scene is searched before the persistent one. Several roots may share a name, so a root
// without an active object at the rest of the path does not end the search. An object under an
// inactive parent counts as missing.
GameObject* UIScript::Find(std::string_view path) {
    const auto slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    World& world = World::Current();
    for (Scene* scene : {&world.GetActiveScene(), &world.PersistentScene()}) {
        for (GameObject* root : scene->GetRootGameObjects()) {
            if (root->name() != rootName || !root->activeInHierarchy()) continue;
            if (slash == std::string_view::npos) return root;
            if (Transform* t = root->transform().Find(path.substr(slash + 1)); t && t->gameObject().activeInHierarchy())
                return &t->gameObject();
        }
    }
    return nullptr;
}

Vector2 UIScript::ScreenCentre(const GameObject& object) {
    // The rect's centre is in the object's own space, so it goes through the transform before it
    // becomes a screen point.
    if (const auto* rt = dynamic_cast<const RectTransform*>(&object.transform()))
        return RectTransformUtility::WorldToScreenPoint(nullptr, rt->TransformPoint(rt->rect().center()));
    // A scene object: where the main camera shows it.
    if (const Camera* camera = Camera::main()) {
        // Unlike WorldToScreen, this does not test whether the point is behind the camera or off
        // the screen.
        const Vector3 screen = camera->WorldToScreenPoint(object.transform().position());
        return Vector2(screen.x, screen.y);
    }
    return RectTransformUtility::WorldToScreenPoint(nullptr, object.transform().position());
}

// Sends keystrokes instead of setting the text, so the field handles them as real typing. The
// field must be both the selected object and focused; otherwise nothing is queued.
bool UIScript::Type(std::string_view text) {
    EventSystem* events = EventSystem::current();
    GameObject* selected = events ? events->currentSelectedGameObject() : nullptr;
    InputField* field = selected ? selected->GetComponent<InputField>() : nullptr;
    if (!field || !field->isFocused()) return false;
    std::string keys;
    for (unsigned char c : field->text()) {
        // In UTF-8, bytes of the form 10xxxxxx continue a character, so only the others count.
        // "né" is three bytes but gives two Backspaces.
        if ((c & 0xC0) != 0x80) keys += '\b';
    }
    keys += text;
    InputFeed::Text(keys);
    return true;
}

// Fails only when the object is not found. A covered object gets a warning and the tap is still
// sent.
bool UIScript::Tap(std::string_view path, int finger) {
    GameObject* go = Find(path);
    if (!go) {
        Debug::LogError("UI script: no active object at '{0}'", path);
        return false;
    }
    const Vector2 p = ScreenCentre(*go);
    // Say so when something else would take the touch: a script that taps a covered button
    // is usually a script that has gone wrong. A scene object is reached through whatever
    // full-screen surface takes touches for the scene.
    const bool onCanvas = dynamic_cast<const RectTransform*>(&go->transform()) != nullptr;
    if (EventSystem* es = onCanvas ? EventSystem::current() : nullptr) {
        GameObject* hit = es->RaycastTop(p).gameObject.Get();
        bool over = false;
        // Climbs from what was hit to its parents, so a hit on a button's label counts as a hit on
        // the button. With no hit the loop does not run and the warning names "nothing".
        for (GameObject* a = hit; a && !over; a = a->transform().parent() ? &a->transform().parent()->gameObject() : nullptr)
            over = a == go;
        if (!over) Debug::LogWarning("UI script: '{0}' is covered by '{1}'", path, hit ? hit->name() : std::string("nothing"));
    }
    TapAt(p, finger);
    return true;
}

void UIScript::TapAt(const Vector2& point, int finger) { InputFeed::Tap(finger, point); }

std::optional<Vector2> UIScript::WorldToScreen(const Vector3& point) {
    const Camera* camera = Camera::main();
    if (!camera) return std::nullopt;
    const Vector3 screen = camera->WorldToScreenPoint(point);
    const Rect pixels = camera->pixelRect();
    // A z of zero or less means the point is not in front of the camera, where x and y would
    // mislead. The bounds are the camera's own pixel rect, which can be smaller than the window.
    if (screen.z <= 0.0f || !pixels.Contains(Vector2(screen.x, screen.y))) return std::nullopt;
    return Vector2(screen.x, screen.y);
}

bool UIScript::TapWorld(const Vector3& point, int finger) {
    const auto screen = WorldToScreen(point);
    if (!screen) {
        Debug::LogError("UI script: world point ({0}, {1}, {2}) is not on the main camera's screen", point.x, point.y, point.z);
        return false;
    }
    TapAt(*screen, finger);
    return true;
}

// The offset is in screen units from the object's centre: from 540,960 an offset of 0,-300 ends at
// 540,660. There is no test for a covering object as in Tap.
bool UIScript::Drag(std::string_view path, const Vector2& offset, int frames, int finger) {
    GameObject* go = Find(path);
    if (!go) {
        Debug::LogError("UI script: no active object at '{0}'", path);
        return false;
    }
    const Vector2 from = ScreenCentre(*go);
    DragAt(from, from + offset, frames, finger);
    return true;
}

bool UIScript::DragToWorld(std::string_view path, const Vector3& point, int frames, int finger) {
    GameObject* go = Find(path);
    if (!go) {
        Debug::LogError("UI script: no active object at '{0}'", path);
        return false;
    }
    // Both ends are settled before anything is queued, so a failure leaves no half-made drag.
    const auto screen = WorldToScreen(point);
    if (!screen) {
        Debug::LogError("UI script: world point ({0}, {1}, {2}) is not on the main camera's screen", point.x, point.y, point.z);
        return false;
    }
    DragAt(ScreenCentre(*go), *screen, frames, finger);
    return true;
}

void UIScript::DragAt(const Vector2& from, const Vector2& to, int frames, int finger) { InputFeed::Drag(finger, from, to, frames); }

// Only sets the player up; the steps begin in Start. That leaves the caller time to set the tag
// and register checks on the returned player.
UIScriptPlayer& UIScriptPlayer::Play(UIScript script) {
    GameObject& host = GameObject::Create("UIScriptPlayer");
    DontDestroyOnLoad(host);
    auto& player = host.AddComponent<UIScriptPlayer>();
    player.script_ = std::move(script);
    return player;
}

void UIScriptPlayer::Start() { StartRoutine(Run()); }

// Runs the steps strictly in order, each one finished before the next begins. A failure does not
// stop the run, so failures() covers the whole script.
Routine UIScriptPlayer::Run() {
    const int total = static_cast<int>(script_.steps.size());
    for (int i = 0; i < total; ++i) {
        const std::string text = script_.steps[static_cast<std::size_t>(i)].ToString();
        if (tag.empty()) Debug::Log("UI script step {0}/{1}: {2}", i + 1, total, text);
        else Debug::Log("[{0}] {1}", tag, text);
        co_await RunStep(script_.steps[static_cast<std::size_t>(i)]);
    }
    // Set before the event, so listeners already see finished() as true and the final failure
    // count.
    finished_ = true;
    Debug::Log("UI script finished: {0} steps, {1} failed", total, failures_);
    onFinished.InvokeGuarded();
}

// One step; plain ifs and named conditions, as temporaries inside co_await expressions in
// switch cases are mishandled by some compilers.
Routine UIScriptPlayer::RunStep(UIStep step) {
    using Kind = UIStep::Kind;
    // Frames to let pass after the input was queued, so that the next step finds its effect in
    // place. A step that fails leaves this at zero and the script moves on at once.
    int frames = 0;
    if (step.kind == Kind::Tap) {
        if (UIScript::Tap(step.path)) frames = 3;  // down, up, and the frame that reacts to the click
        else Fail(step, "no active object at '" + step.path + "'");
    } else if (step.kind == Kind::TapAt) {
        UIScript::TapAt(step.point);
        frames = 3;
    } else if (step.kind == Kind::TapWorld) {
        if (UIScript::TapWorld(step.world)) frames = 3;
        else Fail(step, "no main camera shows the point");
    } else if (step.kind == Kind::Drag) {
        // The drag's own length and three more, as for a tap: a drag of 10 frames holds the script
        // for 13.
        if (UIScript::Drag(step.path, step.to, step.frames)) frames = step.frames + 3;
        else Fail(step, "no active object at '" + step.path + "'");
    } else if (step.kind == Kind::Key) {
        InputFeed::PressKey(*KeyFromName(step.path), 1);
        frames = 2;  // down, and up in the frame after
    } else if (step.kind == Kind::Type) {
        if (UIScript::Type(step.path)) frames = 2;
        else Fail(step, "no input field is focused");
    } else if (step.kind == Kind::Check) {
        // Runs within the current frame and waits for nothing, so it sees the state the step
        // before it left.
        RunCheck(step);
    } else if (step.kind == Kind::DragAt) {
        UIScript::DragAt(step.point, step.to, step.frames);
        frames = step.frames + 3;
    } else if (step.kind == Kind::Frames) {
        frames = step.frames;
    }
    for (int i = 0; i < frames; ++i) co_await NextFrame();
    if (step.kind == Kind::Wait) co_await Seconds(step.seconds);
    if (step.kind == Kind::AtFrame) {
        // The target is a total frame count, not a number of frames from here: "frame 120" reached
        // at frame 100 waits 20 more.
        const std::int64_t target = step.frames;
        std::function<bool()> reached = [target] { return Time::frameCount() >= target; };
        co_await Until(reached);
    }
    if (step.kind == Kind::WaitFor) {
        // Real time, so the wait still runs out while the game's time is stopped. Started at 30 s
        // with the default limit, it gives up at 40 s.
        const float until = Time::unscaledTime() + step.seconds;
        const std::string path = step.path;
        std::function<bool()> appeared = [path, until] { return UIScript::Find(path) || Time::unscaledTime() >= until; };
        co_await Until(appeared);
        // The wait ends for either reason, so the object is looked up once more to tell success
        // from a timeout.
        if (!UIScript::Find(path)) Fail(step, "'" + path + "' did not appear");
    }
    if (step.kind == Kind::Shot) {
        const auto& folder = Runtime::Current().options().screenshotDir;
        // A skipped picture is logged but not counted as a failure, so a script with shots can
        // also pass headless.
        if (!folder || Application::isHeadless()) {
            Debug::Log("[{0}] {1} skipped: screenshots need a window and a screenshot folder", tag.empty() ? "UI script" : tag,
                       step.ToString());
        } else {
            // The frame is drawn by the end of the frame and not yet presented.
            co_await EndOfFrame();
            if (!Graphics::CaptureScreenshot((*folder / (step.path + ".png")).string())) Fail(step, "the picture was not saved");
        }
    }
}

// Counts the failure and returns; the caller decides what follows. With a tag the line goes out as
// a plain log entry marked FAILED, not as an error.
void UIScriptPlayer::Fail(const UIStep& step, const std::string& why) {
    ++failures_;
    if (tag.empty()) Debug::LogError("UI script: {0}: {1}", step.ToString(), why);
    else Debug::Log("[{0}] FAILED {1}: {2}", tag, step.ToString(), why);
}

// Calls the registered check with the words after its name. An unknown name or a standard
// exception thrown by the check becomes a failed step, so one bad check does not end the script.
void UIScriptPlayer::RunCheck(const UIStep& step) {
    auto it = checks_.find(step.path);
    if (it == checks_.end()) {
        Fail(step, "no check named '" + step.path + "'");
        return;
    }
    UICheckResult result;
    try {
        result = it->second(step.args);
    } catch (const std::exception& e) {
        Fail(step, e.what());
        return;
    }
    // Passed as an argument rather than as the format, so braces in the message are printed as
    // they are. It is logged whether the check passed or not.
    if (!result.message.empty()) Debug::Log("{0}", result.message);
    // Counted here and not through Fail, because the check's own message already tells what went
    // wrong.
    if (!result.passed) ++failures_;
}

}  // namespace engine
