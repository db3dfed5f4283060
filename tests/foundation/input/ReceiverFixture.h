#pragma once
// A 1080 × 1920 pixel canvas with an event system (drag threshold 10 px) and a journal that
// receivers' listeners write into, for driving touch surfaces with synthetic touches.
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/InputFeed.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "tests/engine/ui/UIFixture.h"

namespace atoll_test {

class ReceiverFixture : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        engine::GameObject::Create("EventSystem").AddComponent<engine::EventSystem>();
        engine::Input::SetPixelDragThreshold(10);
        canvas = &PixelCanvas("Canvas");
    }

    // A full-screen raycast target to carry a receiver.
    engine::GameObject& Surface() { return Box("Surface", canvas->transform(), 0, 0, 1080, 1920); }

    // Press at `from`, one move to `to` (past the threshold, so a drag begins), release there.
    void DragGesture(engine::Vector2 from, engine::Vector2 to, int id = 0) {
        Press(id, from);
        Frames();
        MoveTo(id, to);
        Frames();
        Release(id);
        Frames();
    }
    // Press and release `offset` away in one step: no drag step runs, so the event system
    // itself still reports a click.
    void TapReleasedAt(engine::Vector2 from, engine::Vector2 to, int id = 0) {
        Press(id, from);
        Frames();
        engine::InputFeed::TouchEnd(id, to);
        Frames();
    }
    auto Note(std::string what) {
        return [this, what](engine::PointerEventData&) { journal.push_back(what); };
    }
    int Count(const std::string& what) const {
        int n = 0;
        for (const auto& j : journal) n += j == what;
        return n;
    }

    engine::Canvas* canvas = nullptr;
    std::vector<std::string> journal;
};

}  // namespace atoll_test
