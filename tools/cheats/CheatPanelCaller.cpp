/*
 * Steps two detectors in each Update and flips the panel and the log console when either fires.
 * The tap detector keeps its state between frames: a tap begins when exactly the wanted number of
 * fingers is down and counts once they have all lifted. Holding too long or moving a finger
 * cancels it.
 */
#include "tools/cheats/CheatPanelCaller.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

void CheatPanelCaller::Awake() {
    if (_panel) _panel->SetActive(false);
    if (_logger) _logger->SetActive(false);
}

void CheatPanelCaller::Update() {
    // Both detectors are stepped every frame, so the tap timer runs while keys are used.
    const bool keys = KeyCombinationPressed();
    const bool tap = MultiTapped(_tapFingersCount);
    if (keys || tap) Toggle();
}

void CheatPanelCaller::Toggle() {
    // The panel's state decides for both objects, so if only the console is up, both are shown.
    const bool show = !(_panel && _panel->activeSelf());
    if (_panel) _panel->SetActive(show);
    if (_logger) _logger->SetActive(show);
    engine::Debug::Log(show ? "[Cheats] panel shown" : "[Cheats] panel hidden");
}

bool CheatPanelCaller::KeyCombinationPressed() const {
    if (_combination.empty()) return false;
    // With a single key this loop does nothing, and pressing that key is enough.
    for (std::size_t i = 0; i + 1 < _combination.size(); ++i)
        if (!engine::Input::GetKey(_combination[i])) return false;
    return engine::Input::GetKeyDown(_combination.back());
}

bool CheatPanelCaller::MultiTapped(int fingers) {
    // Real time: the panel must open while a tutorial has paused the game.
    const float dt = engine::Time::unscaledDeltaTime();
    timeSinceLastViableTap += dt;
    // Touches are not looked at during this gap after a counted tap. The field starts at the full
    // 0.1 s, so the first tap need not wait.
    if (timeSinceLastViableTap < minTimeBetweenTaps) return false;
    const int count = engine::Input::touchCount();
    int down = 0;
    bool moved = false;
    for (int i = 0; i < count; ++i) {
        const auto phase = engine::Input::GetTouch(i).phase;
        if (phase != engine::TouchPhase::Ended && phase != engine::TouchPhase::Canceled) ++down;
        if (phase == engine::TouchPhase::Moved) moved = true;
    }
    // A cancelled tap stays cancelled until every finger has lifted.
    if (down == 0) cancelled_ = false;
    if (fingers > 0 && down == fingers && !tapsViable && !cancelled_) {
        tapsViable = true;
        timeSinceViable = 0.0f;
    }
    if (!tapsViable) return false;
    if (timeSinceViable > timeForTap || moved) {
        tapsViable = false;
        // If the last finger lifted in this same frame there is nothing to wait for, and a new tap
        // may begin.
        cancelled_ = down > 0;
        return false;
    }
    if (down > 0) {
        timeSinceViable += dt;
        return false;
    }
    tapsViable = false;
    timeSinceLastViableTap = 0.0f;
    return true;
}
