/*
 * Steps an index round the offered speeds and applies the chosen one to the global time scale. The
 * value last set is kept, so that disabling can tell the button's own setting from one made
 * elsewhere.
 */
#include "battle/flow/TimescaleChangeButton.h"

#include <fmt/format.h>

#include "engine/core/Time.h"
#include "engine/ui/Text.h"

float TimescaleChangeButton::CurrentScale() const {
    if (_timeScales.empty()) return 1.0f;
    const int count = static_cast<int>(_timeScales.size());
    // The double remainder keeps a negative index in range: with 3 speeds, -1 gives (-1 + 3) % 3 =
    // 2.
    return _timeScales[static_cast<std::size_t>(((index % count) + count) % count)];
}

void TimescaleChangeButton::Awake() { ShowLabel(); }

void TimescaleChangeButton::ShowLabel() {
    if (_timescaleText) _timescaleText->SetText(fmt::format("{:g}x", CurrentScale()));
}

void TimescaleChangeButton::Toggle() {
    if (_timeScales.empty()) return;
    index = (index + 1) % static_cast<int>(_timeScales.size());
    lastSet_ = CurrentScale();
    setScale_ = true;
    engine::Time::SetTimeScale(lastSet_);
    ShowLabel();
}

void TimescaleChangeButton::OnDisable() {
    // A tutorial pause set meanwhile stays.
    if (setScale_ && engine::Time::timeScale() == lastSet_) engine::Time::SetTimeScale(1.0f);
    setScale_ = false;
}
