/*
 * Runs the start of the game: privacy consent if it is still missing, then the boot objects, then
 * the first scene loaded in the background. Start leads to Load at once or by way of the privacy
 * window and Accept. Load writes the target into progress_, and Update moves the visible bar
 * towards it frame by frame, while LoadText cycles the texts alongside. The scene is held back
 * until loading has reached its mark and a further second has passed.
 */
#include "foundation/loading/LoadingScreen.h"

#include <algorithm>
#include <limits>

#include "analytics/Analytic.h"
#include "analytics/events/OpeningEvents.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/assets/Scriptables.h"
#include "foundation/layout/UITweens.h"
#include "foundation/profile/PlayerData.h"

namespace {
// The progress at which a load waits while activation is not allowed. Dividing by it stretches the
// bar over its full range: 0.45 shows as 0.5 and 0.9 as 1.
constexpr float HeldProgress = 0.9f;

// An empty string means no override, and Load then chooses by the profile.
std::string& FirstSceneOverride() {
    static std::string scene;
    return scene;
}
}  // namespace

bool LoadingScreen::IsPrivacyAccepted() { return engine::PlayerPrefs::GetInt(PrivacyAcceptedKey, 0) != 0; }

void LoadingScreen::SetFirstSceneOverride(std::string scene) { FirstSceneOverride() = std::move(scene); }

void LoadingScreen::Start() {
    if (IsPrivacyAccepted()) {
        StartRoutine(Load());
        return;
    }
    // The fade that ends in Accept may outlive this screen.
    engine::Ref<LoadingScreen> self(this);
    ShowPrivacyWindow([self] { if (self) self->Accept(); },
                      [self] { if (self) engine::Application::OpenURL(self->privacyUrl); });
}

void LoadingScreen::Accept() {
    // Taken once: later taps on the faded-out button must not start a second load.
    if (accepted_) return;
    accepted_ = true;
    // Stored before the load begins, so the next start finds the consent and skips the window.
    engine::PlayerPrefs::SetInt(PrivacyAcceptedKey, 1);
    StartRoutine(Load());
}

void LoadingScreen::ShowPrivacyWindow(std::function<void()> onAccepted, std::function<void()> onReadInvoked) {
    if (!privacyWindow) return;
    privacyWindow->SetActive(true);
    if (privacyAccept)
        privacyAccept->onClick.AddListener(*this, [this, onAccepted] { HidePrivacyWindow(onAccepted); });
    if (readPrivacy) readPrivacy->onClick.AddListener(*this, [onReadInvoked] {
        if (onReadInvoked) onReadInvoked();
    });
    if (auto* group = privacyWindow->GetComponent<engine::CanvasGroup>()) {
        // A fade still running on the group would go on writing alpha against the new one, so it
        // is ended before the reset to 0.
        engine::tween::KillAll(*group);
        group->alpha = 0.0f;
        UITweens::Fade(*group, 1.0f, FadeDuration);
    }
}

void LoadingScreen::HidePrivacyWindow(std::function<void()> onComplete) {
    auto* group = privacyWindow ? privacyWindow->GetComponent<engine::CanvasGroup>() : nullptr;
    if (!group) {
        // Nothing to fade; accepting must still go on, or the game would never load.
        if (onComplete) onComplete();
        return;
    }
    // A killed fade never completes, so of several quick taps only the last one's completes.
    engine::tween::KillAll(*group);
    // If the fade-in was cut short, the fade-out still starts from full opacity.
    group->alpha = 1.0f;
    UITweens::Fade(*group, 0.0f, FadeDuration).OnComplete([onComplete] {
        if (onComplete) onComplete();
    });
}

// A coroutine: each co_await gives control back to the engine, so the screen keeps updating
// between steps.
engine::Routine LoadingScreen::Load() {
    co_await engine::Seconds(0.05f);
    StartRoutine(LoadText());

    // The boot objects live for the whole run.
    if (bootScripts) engine::DontDestroyOnLoad(engine::Instantiate(bootScripts));

    const auto profile = Scriptables::GetScriptable<PlayerData>();
    // The order of the tests matters: the profile must exist and be inited before FirstStart is
    // read. If either fails, this counts as a later start and leads to "StartScene".
    const bool firstStart = profile && profile->Inited() && profile->FirstStart().Value();
    std::string scene;
    if (!FirstSceneOverride().empty()) {
        scene = FirstSceneOverride();
    } else if (firstStart) {
        engine::Debug::Log("FirstStart");
        scene = "Game";
    } else {
        engine::Debug::Log("NotFirstStart");
        scene = "StartScene";
    }
    operation_ = engine::SceneManager::LoadSceneAsync(scene);
    // Keeps the loaded scene from replacing this screen by itself; it is released below, after the
    // last wait.
    operation_->allowSceneActivation = false;

    for (;;) {
        progress_ = engine::Mathf::Clamp01(operation_->progress() / HeldProgress);
        // Tested before isDone, so a load that has reached the mark leaves the loop as a success
        // even if it is also done.
        if (operation_->progress() >= HeldProgress) break;
        if (operation_->isDone()) {
            // A scene that is not in the build never reaches 0.9; say so instead of waiting for ever.
            engine::Debug::LogError("[LoadingScreen] The first scene \"{0}\" could not be loaded", scene);
            co_return;
        }
        co_await engine::NextFrame();
    }

    // progress_ is already 1 here, so the smoothed bar uses this second to catch up.
    co_await engine::Seconds(1.0f);
    operation_->allowSceneActivation = true;
    Analytics::Analytic::FireEvent(Analytics::Events::Test::GameStartedEvent());
}

engine::Routine LoadingScreen::LoadText() {
    if (_loadings.empty()) co_return;  // nothing to cycle through
    // Has no end of its own. The modulo wraps the index after each wait: with three texts x runs
    // 0, 1, 2, then 3 becomes 0.
    for (std::size_t x = 0;; ++x) {
        co_await engine::Seconds(0.5f);
        x %= _loadings.size();
        if (_text) _text->SetText(_loadings[x]);
    }
}

void LoadingScreen::Update() {
    if (!progressBar) return;
    // velocity_ carries the bar's speed from one frame to the next, which SmoothDamp needs for an
    // even motion. The infinite limit means no cap on that speed.
    progressBar->SetValue(engine::Mathf::SmoothDamp(progressBar->value(), progress_, velocity_, progressBarSmoothTime,
                                                    std::numeric_limits<float>::infinity(), engine::Time::deltaTime()));
}

