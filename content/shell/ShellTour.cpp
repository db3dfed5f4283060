/*
 * Plays a scripted walk over the home screens and logs how many steps failed. TourScript writes
 * the steps as text, ShellTour runs them in a script player, and the player calls CheckScreen for
 * each "check screen" line. CheckScreen compares the strip, the screens' canvases and the header
 * with the index it is given, and changes nothing.
 */
#include "content/shell/ShellTour.h"

#include <charconv>
#include <functional>

#include "content/AutoplayChain.h"
#include "content/shell/ShellArt.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "ui/Header.h"
#include "ui/ScreensScroll.h"

namespace content::shell {
namespace {

constexpr const char* kTag = "Autoplay";
// A slide takes 0.6 s and the tap's press animation a little more.
constexpr const char* kSlideWait = "wait 0.8";

engine::UICheckResult Fail(int screen, const std::string& why) {
    return {false, fmt::format("[{0}] FAILED check screen {1}: {2}", kTag, screen, why)};
}

}  // namespace

engine::UIScript TourScript() {
    // A popup the routine before closed with its last tap goes in the frames after it.
    std::string text = "frames 3\n";
    for (int k = 0; k < ScreenCount; ++k) {
        // The tap path is built from the screen's name in Screens, so the bar's buttons must carry
        // the same names. For k = 0 this gives a tap on Buttons/Shop, the wait, "check screen 0"
        // and "shot screen-0".
        text += fmt::format("tap StartCanvas/BottomBar/Buttons/{0}\n{1}\ncheck screen {2}\nshot screen-{2}\n", Screens[k].name,
                            kSlideWait, k);
    }
    // The loop ends on the last screen, so Escape has to bring the strip back to the default one.
    text += fmt::format("key Escape\n{0}\ncheck screen {1}\n", kSlideWait, ScreensScroll::defaultScreenIndex);
    return *engine::UIScript::Parse(text);
}

engine::UICheckResult CheckScreen(const std::vector<std::string>& args) {
    int screen = -1;
    if (args.size() != 1 || std::from_chars(args[0].data(), args[0].data() + args[0].size(), screen).ec != std::errc())
        return {false, fmt::format("[{0}] FAILED check screen: needs one screen index", kTag)};
    if (!ScreensScroll::InstanceExists()) return Fail(screen, "no screen strip in this scene");
    const ScreensScroll& strip = ScreensScroll::Instance();
    // Differences are gathered rather than returned at the first, so one failure line tells the
    // whole state.
    std::vector<std::string> differences;
    if (strip.CurrentScreenIndex() != screen) differences.push_back(fmt::format("the strip is on screen {0}", strip.CurrentScreenIndex()));
    if (strip.IsMoving()) differences.push_back("a slide is running");
    std::string on;
    bool onlyThis = true;
    for (int k = 0; k < strip.ScreenCount(); ++k) {
        const bool canvas = strip.ScreenCanvasEnabled(k), raycaster = strip.ScreenRaycasterEnabled(k);
        if (canvas || raycaster) on += (on.empty() ? "" : ", ") + std::to_string(k);
        // The wanted screen needs both canvas and raycaster on, and the others need both off. If
        // screen 1 stays on during a check of 2, the report reads "screens on: 1, 2".
        onlyThis = onlyThis && canvas == (k == screen) && raycaster == (k == screen);
    }
    if (!onlyThis) differences.push_back("screens on: " + (on.empty() ? std::string("none") : on));
    const engine::GameObject* headerObject = engine::UIScript::Find("StartCanvas/Header");
    const Header* header = headerObject ? headerObject->GetComponent<Header>() : nullptr;
    if (!header) differences.push_back("no header");
    else if (header->CurrentMode() != Header::ScreenMode(screen))
        differences.push_back(fmt::format("the header is in its {0} mode", Header::ModeName(header->CurrentMode())));
    if (!differences.empty()) {
        std::string why;
        for (const std::string& d : differences) why += (why.empty() ? "" : "; ") + d;
        return Fail(screen, why);
    }
    const auto& screens = strip.Screens();
    // Only for the log line: an index past the list or an empty entry prints "?" and the check
    // still passes.
    const std::string name = screen < static_cast<int>(screens.size()) && screens[static_cast<std::size_t>(screen)]
                                 ? screens[static_cast<std::size_t>(screen)]->gameObject().name()
                                 : std::string("?");
    return {true, fmt::format("[{0}] screen {1} shown: {2}", kTag, screen, name)};
}

engine::Routine ShellTour(AutoplayChain&) {
    engine::UIScriptPlayer& player = engine::UIScriptPlayer::Play(TourScript());
    player.tag = kTag;
    // Registered before this routine first yields, so the check is known by the time the wait
    // begins.
    player.RegisterCheck("screen", CheckScreen);
    // The player can be destroyed during the wait. The Ref then turns empty, which ends the wait,
    // and the log shows -1 failed steps.
    engine::Ref<engine::UIScriptPlayer> ref(player);
    std::function<bool()> done = [ref] { return !ref || ref->finished(); };
    co_await engine::Until(done);
    engine::Debug::Log("[{0}] shell tour finished in \"{1}\" with {2} failed steps", kTag,
                       engine::SceneManager::GetActiveScene().name(), ref ? ref->failures() : -1);
    if (ref) engine::Destroy(ref->gameObject());
}

}  // namespace content::shell
