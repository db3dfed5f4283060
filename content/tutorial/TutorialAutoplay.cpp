/*
 * Logs the tutorial's progress and plays it by simulated touch. One part is a component that turns
 * the executor's scenario events into log lines; the other is a routine that wakes each frame,
 * looks at what the tutorial shows and answers it. It works from the screen, not from lesson data:
 * a bubble comes first, then the hole in the darkening, then the drag hand. The routine returns
 * once the executor has been idle for a few seconds, or when the executor is gone.
 */
#include "content/tutorial/TutorialAutoplay.h"

#include <array>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "content/AutoplayChain.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/core/Time.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIScript.h"
#include "foundation/tutorial/TutorialExecutor.h"
#include "tutorial/highlights/DialogsController.h"
#include "tutorial/highlights/DragPointer.h"
#include "tutorial/highlights/Highlighter.h"
#include "tutorial/highlights/IdMarker.h"

namespace content::tutorial {
namespace {

void Line(const std::string& text) { engine::Debug::Log("[Tutorial] " + text); }

// Subscribes to the executor once one exists (the loading scene makes it with the boot objects).
class TutorialLines : public engine::Component {
protected:
    // Polls, because the host object may be made before the executor. The flag is set once the
    // four handlers are in; without it each frame would add them again and every line would be
    // printed several times.
    void Update() override {
        if (_subscribed || !TutorialExecutor::InstanceExists()) return;
        TutorialExecutor& executor = TutorialExecutor::Instance();
        executor.OnScenarioStarted.Add(*this, [](const TutorialId& id) { Line(id.Value + " started"); });
        executor.OnActionStarted.Add(*this, [](const TutorialId& id, const std::string& step, const std::string& key) {
            Line(id.Value + " step " + step + " " + key);
        });
        executor.OnScenarioCompleted.Add(*this, [](const TutorialId& id, bool skipped) {
            Line(id.Value + (skipped ? " completed (skipped)" : " completed"));
        });
        executor.OnScenarioAbandoned.Add(
            *this, [](const TutorialId& id, const std::string& step, const std::string& key, const std::string& why) {
                Line(id.Value + " abandoned at step " + step + " " + key + ": " + why);
            });
        _subscribed = true;
    }

private:
    bool _subscribed = false;
};

}  // namespace

void PrintTutorialLines() {
    engine::GameObject& host = engine::GameObject::Create("TutorialLines");
    // The poll may span a scene load, so the host must survive it, or the subscription would not
    // happen.
    engine::DontDestroyOnLoad(host);
    host.AddComponent<TutorialLines>();
}

namespace {

std::string Pixels(engine::Vector2 p) { return fmt::format("({0}, {1})", std::lround(p.x), std::lround(p.y)); }

// A shot through the script player, as any routine takes one (skipped without a window).
engine::Routine Shot(const std::string& name) {
    auto script = engine::UIScript::Parse("shot " + name);
    if (!script) co_return;
    engine::UIScriptPlayer& player = engine::UIScriptPlayer::Play(std::move(*script));
    player.tag = "Tutorial";
    engine::Ref<engine::UIScriptPlayer> ref(player);
    // A player that has vanished counts as finished, so the wait cannot hang on a dead reference.
    // That is also why the reference is tested again before the destroy.
    std::function<bool()> done = [ref] { return !ref || ref->finished(); };
    co_await engine::Until(done);
    if (ref) engine::Destroy(ref->gameObject());
}

// The bubble on screen that a tap would take away, once its text is typed out.
DialogsController::DialogPlacementData* TappableBubble() {
    if (!DialogsController::InstanceExists()) return nullptr;
    DialogsController& dialogs = DialogsController::Instance();
    DialogsController::DialogPlacementData* bubble = dialogs.Current();
    // With HideOnClick off the answer is null even though a bubble is up, so FollowTutorial goes
    // on to the hole or the drag, which is what the lesson then waits for.
    if (!bubble || !dialogs.gameObject().activeInHierarchy() || !dialogs.HideOnClick() || bubble->IsTweening) return nullptr;
    engine::GameObject* object = bubble->Object.Get();
    return object && object->activeInHierarchy() ? bubble : nullptr;
}

// The hole the overlay shows, in screen pixels, read back from the darkening's texture placement.
std::optional<engine::Rect> ShownHole() {
    using UI::Highlights::Highlighter;
    if (!Highlighter::InstanceExists()) return std::nullopt;
    Highlighter& highlighter = Highlighter::Instance();
    engine::RawImage* shadow = highlighter._shadow.Get();
    auto* overlay = dynamic_cast<engine::RectTransform*>(&highlighter.transform());
    if (!highlighter.Shown() || !highlighter.CurrentTarget() || !shadow || !overlay || !shadow->gameObject().activeInHierarchy())
        return std::nullopt;
    const engine::Rect uv = shadow->uvRect;
    // The size is divided by below, so it must be positive. The texture spans 0 to 1, so a
    // placement that starts beyond 1.5 leaves it wholly to the left of the overlay and there is no
    // hole to tap.
    if (uv.width <= 0.0f || uv.height <= 0.0f || uv.x > 1.5f) return std::nullopt;
    const std::array<engine::Vector3, 4> corners = overlay->GetWorldCorners();
    const float width = corners[2].x - corners[0].x, height = corners[2].y - corners[0].y;
    // The overlay shows uv.width textures side by side, so one texture is width / uv.width pixels
    // wide and the hole is the _safe share of that. With an overlay 1000 wide from x = 0, uv.x =
    // -2, uv.width = 5 and _safe = 0.8, the texture is 200 pixels, the hole 160, its centre at 2.5
    // / 5 * 1000 = 500, and the rect starts at 420.
    const float w = width * highlighter._safe / uv.width, h = height * highlighter._safe / uv.height;
    const float cx = corners[0].x + (0.5f - uv.x) / uv.width * width;
    const float cy = corners[0].y + (0.5f - uv.y) / uv.height * height;
    return engine::Rect(cx - w * 0.5f, cy - h * 0.5f, w, h);
}

// Equal to within a pixel in position and size, so rounding in ShownHole does not count as a move.
bool Near(const engine::Rect& a, const engine::Rect& b) {
    return std::fabs(a.x - b.x) < 1.0f && std::fabs(a.y - b.y) < 1.0f && std::fabs(a.width - b.width) < 1.0f &&
           std::fabs(a.height - b.height) < 1.0f;
}

// The battle's result panel, once it shows: true for the victory one.
std::optional<bool> ShownResult() {
    // WinPanel is looked up first, so it wins if both are active. An empty answer means no result
    // is on screen, which is different from false, a defeat.
    for (const char* name : {"WinPanel", "LosePanel"})
        if (engine::GameObject* panel = engine::GameObject::Find(name); panel && panel->activeInHierarchy())
            return std::string(name) == "WinPanel";
    return std::nullopt;
}

}  // namespace

// Keeps its timers and the last seen hole across frames. Time spent inside the waits for shots and
// pauses is not added to the timers, since they grow by one frame's delta per pass.
engine::Routine FollowTutorial(AutoplayChain&) {
    if (!TutorialExecutor::InstanceExists()) co_return;
    // Nothing left to teach: the other routines run at once.
    if (TutorialExecutor::Instance().PendingCount() == 0 && !TutorialExecutor::Instance().CurrentScenario()) co_return;
    constexpr float IdleSeconds = 3.0f, SettleSeconds = 0.5f, RetapSeconds = 2.0f, DragSeconds = 4.0f;
    // sinceDrag starts at its limit, so the first drag is made at once, even if its path happened
    // to equal the zeroed `dragged`.
    float idle = 0.0f, settled = 0.0f, sinceTap = 0.0f, sinceDrag = DragSeconds;
    std::optional<engine::Rect> hole;
    bool tapped = false, dialogShot = false, highlightShot = false;
    std::pair<engine::Vector2, engine::Vector2> dragged{};
    std::optional<bool> result;
    for (;;) {
        co_await engine::NextFrame();
        // The executor may go away between two frames, so it is checked and fetched anew on each
        // pass.
        if (!TutorialExecutor::InstanceExists()) co_return;
        TutorialExecutor& executor = TutorialExecutor::Instance();
        const std::optional<bool> shown = ShownResult();
        // Printed only on the change from no panel to a panel. Once the panel hides, `result` is
        // empty again and the next battle gets its own line.
        if (shown && !result) Line(*shown ? "battle won" : "battle lost");
        result = shown;
        const float dt = engine::Time::unscaledDeltaTime();
        // Any busy frame starts the count over, so a gap of two seconds between lessons does not
        // end the routine, but three seconds do.
        idle = executor.Busy() ? 0.0f : idle + dt;
        if (idle >= IdleSeconds) {
            Line("first session done");
            co_return;
        }

        if (TappableBubble()) {
            if (!dialogShot) {
                dialogShot = true;
                co_await Shot("tutorial-dialog");
            }
            // Asked again because the shot takes several frames, in which the bubble may have
            // closed.
            if (DialogsController::DialogPlacementData* bubble = TappableBubble()) {
                Line("tap dialog");
                engine::UIScript::TapAt(engine::UIScript::ScreenCentre(*bubble->Object));
                co_await engine::RealSeconds(0.5f);
            }
            continue;
        }

        const std::optional<engine::Rect> now = ShownHole();
        if (!now) {
            hole.reset();
        } else if (!hole || !Near(*hole, *now)) {
            // The stored hole is replaced only here, so frames are compared with where it last
            // settled, not with the frame before. A slow drift therefore adds up to a pixel and
            // restarts the wait.
            hole = now;
            settled = 0.0f;
            tapped = false;
        } else {
            settled += dt;
            sinceTap += dt;
            // The first tap waits until the hole has stood still for 0.5 s; if the same hole is
            // still there, the tap is repeated every 2 s.
            const bool due = tapped ? sinceTap >= RetapSeconds : settled >= SettleSeconds;
            if (due) {
                if (!highlightShot && UI::Highlights::Highlighter::Instance().CatchesEveryTouch()) {
                    highlightShot = true;
                    co_await Shot("tutorial-highlight");
                }
                const auto* target = UI::Highlights::Highlighter::Instance().CurrentTarget();
                const engine::Vector2 centre = hole->center();
                Line(fmt::format("tap hole {0} at {1} size ({2}, {3})", target ? target->Id().value_or("") : std::string(),
                                 Pixels(centre), std::lround(hole->width), std::lround(hole->height)));
                engine::UIScript::TapAt(centre);
                tapped = true;
                sinceTap = 0.0f;
            }
            continue;
        }

        // Reached only with no tappable bubble and no hole, since both branches above continue.
        // The repeat delay thus counts only such frames.
        sinceDrag += dt;
        using UI::Highlights::DragPointer;
        if (DragPointer::InstanceExists() && DragPointer::Instance().Playing()) {
            const auto path = DragPointer::Instance().Path();
            const bool fresh = path.first != dragged.first || path.second != dragged.second;
            // A new path is dragged at once; an unchanged one is tried again after 4 s, in case
            // the first drag did not take.
            if (fresh || sinceDrag >= DragSeconds) {
                dragged = path;
                sinceDrag = 0.0f;
                Line("drag " + Pixels(path.first) + " -> " + Pixels(path.second));
                engine::UIScript::DragAt(path.first, path.second, 30);
                co_await engine::RealSeconds(1.0f);
            }
        }
    }
}

}  // namespace content::tutorial
