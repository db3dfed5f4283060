#pragma once
// The cheat panel's two read-outs: a console with the newest log lines and a frame-rate label.
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace engine {
class Text;
}

class LogConsole : public engine::Component {
public:
    static constexpr std::size_t MaxLines = 30;

    engine::Ref<engine::Text> text;

    const std::deque<std::string>& lines() const { return lines_; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    // Lines may come from any thread; they are shown on the main one.
    std::mutex mutex_;
    std::vector<std::string> incoming_;
    std::deque<std::string> lines_;
    engine::EventToken token_ = 0;
};

// Frames a second over the last half second of real time.
class FrameRateLabel : public engine::Component {
public:
    engine::Ref<engine::Text> text;

protected:
    void Update() override;

private:
    float seconds_ = 0.0f;
    int frames_ = 0;
};
