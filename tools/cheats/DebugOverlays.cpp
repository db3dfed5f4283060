/*
 * Queues log messages under a lock as they arrive and lets Update move them to the shown list, so
 * the text is set only there. The frame-rate label averages frames over unscaled time, so a paused
 * game still gives a reading.
 */
#include "tools/cheats/DebugOverlays.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"

void LogConsole::Awake() {
    token_ = engine::Debug::OnLogMessage().Add(*this, [this](const std::string& message, const std::string&, engine::LogType type) {
        std::lock_guard lock(mutex_);
        // While hidden nothing takes them: only the newest are worth keeping.
        if (incoming_.size() >= MaxLines) incoming_.erase(incoming_.begin());
        incoming_.push_back(type == engine::LogType::Info ? message : fmt::format("{0}: {1}", engine::LogTypeName(type), message));
    });
}

// The callback holds a pointer to this component, so it must not outlive it.
void LogConsole::OnDestroy() { engine::Debug::OnLogMessage().Remove(token_); }

void LogConsole::Update() {
    std::vector<std::string> taken;
    {
        // The lock covers only the swap, so a logging thread does not wait while the text is
        // built.
        std::lock_guard lock(mutex_);
        taken.swap(incoming_);
    }
    if (taken.empty()) return;
    for (auto& line : taken) lines_.push_back(std::move(line));
    while (lines_.size() > MaxLines) lines_.pop_front();
    if (!text) return;
    std::string shown;
    for (const auto& line : lines_) shown += line + "\n";
    text->SetText(shown);
}

void FrameRateLabel::Update() {
    seconds_ += engine::Time::unscaledDeltaTime();
    ++frames_;
    if (seconds_ < 0.5f) return;
    // For example, 30 frames in 0.5 s read as 60 FPS.
    if (text) text->SetText(fmt::format("{0:.0f} FPS", frames_ / seconds_));
    seconds_ = 0.0f;
    frames_ = 0;
}
