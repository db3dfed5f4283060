#pragma once
// Scripted input for headless runs and tests: taps and drags on UI objects found by a path of
// names from a scene root ("Canvas/Privacy/Accept"), or on screen points, fed through
// engine/input. A UIScript is a list of steps; UIScriptPlayer plays one, logging each step.
//
// Text form, one step a line ('#' starts a comment):
//   tap Canvas/Privacy/Accept        tap at 540,960
//   tap world 5,0,-5                 (the screen point of a world point through the main camera)
//   drag Canvas/List 0,-300 [frames] drag at 100,100 400,100 [frames]
//   wait 1.5  (scaled seconds)       frames 10       frame 120 (until that frame count)
//   waitfor Canvas/Shop [SECONDS]    (until that object is active, 10 s of real time unless given)
//   tap Decks/UnitsDeck              (a scene object: at the point the main camera shows it)
//   key Escape                       (a key down for one frame; KeyCode names)
//   check screen 2                   (runs the check registered as "screen" with its words)
//   shot home                        (home.png in the runtime's screenshot folder; needs a window)
//   type boss 3                      (the rest of the line replaces the focused input field's text)
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

class GameObject;

struct UIStep {
    enum class Kind { Tap, TapAt, TapWorld, Drag, DragAt, Wait, Frames, AtFrame, WaitFor, Key, Check, Shot, Type };
    Kind kind = Kind::Wait;
    std::string path;               // the object; the key, check or picture name; the typed text
    std::vector<std::string> args;  // Check: the words after its name
    Vector2 point;   // TapAt / DragAt start
    Vector3 world;   // TapWorld
    Vector2 to;      // Drag: offset from the object's centre; DragAt: end point
    int frames = 0;  // Drag length, Frames count or AtFrame number
    float seconds = 0.0f;  // Wait: scaled seconds; WaitFor: the most real seconds to wait

    std::string ToString() const;
};

class UIScript {
public:
    std::vector<UIStep> steps;

    // Nothing when a line does not parse; the error names the line.
    static std::optional<UIScript> Parse(std::string_view text, std::string* error = nullptr);

    // The object at a path of names from a root of the active or persistent scene; active only.
    static GameObject* Find(std::string_view path);
    // The screen point at the centre of a UI object's rect, or where the main camera shows a scene
    // object's position (the object's position itself without a main camera).
    static Vector2 ScreenCentre(const GameObject& object);
    // Queue input for the next frames; false (and an error logged) when the object is missing.
    static bool Tap(std::string_view path, int finger = 0);
    static void TapAt(const Vector2& point, int finger = 0);
    // The screen point of a world point through the main camera; nothing when there is no main
    // camera or the point lies behind it or off the screen.
    static std::optional<Vector2> WorldToScreen(const Vector3& point);
    // A tap there; false (and an error logged) when WorldToScreen gives nothing.
    static bool TapWorld(const Vector3& point, int finger = 0);
    static bool Drag(std::string_view path, const Vector2& offset, int frames = 10, int finger = 0);
    static void DragAt(const Vector2& from, const Vector2& to, int frames = 10, int finger = 0);
    // From the object's screen centre to where the main camera shows a world point; false (and
    // an error logged) when the object is missing or the point is not on the screen.
    static bool DragToWorld(std::string_view path, const Vector3& point, int frames = 10, int finger = 0);
    // Types over the focused input field's text as select-all and typing would (a Backspace for
    // each character, then the text), through the keyboard's text input; false when no input
    // field is focused.
    static bool Type(std::string_view text);
};

// What a check found: `message` is logged as it stands; a check that did not pass counts as a
// failed step.
struct UICheckResult {
    bool passed = false;
    std::string message;
};
using UICheck = std::function<UICheckResult(const std::vector<std::string>& args)>;

// Plays a script from a persistent object, so it carries on across scene loads.
class UIScriptPlayer : public Component {
public:
    static UIScriptPlayer& Play(UIScript script);

    // With a tag, each step is logged as "[tag] <step>" and a failed one as
    // "[tag] FAILED <step>: <why>"; without, as "UI script step i/n: <step>" and an error.
    std::string tag;
    // Checks the script's `check` steps run, by name; set before the first frame.
    void RegisterCheck(const std::string& name, UICheck check) { checks_[name] = std::move(check); }

    bool finished() const { return finished_; }
    int failures() const { return failures_; }
    Event<> onFinished;

protected:
    void Start() override;

private:
    Routine Run();
    Routine RunStep(UIStep step);
    void Fail(const UIStep& step, const std::string& why);
    void RunCheck(const UIStep& step);
    void Shoot(const UIStep& step);
    UIScript script_;
    std::map<std::string, UICheck> checks_;
    bool finished_ = false;
    int failures_ = 0;
};

}  // namespace engine
