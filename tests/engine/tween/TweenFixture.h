#pragma once
// A booted runtime stepping 1/8 s frames (exact in binary, so times add up without drift), and
// one object to move around.
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/core/RuntimeFixture.h"

namespace atoll_test {

class TweenFixture : public RuntimeFixture {
protected:
    static constexpr float kDt = 0.125f;
    void SetUp() override {
        RuntimeFixture::SetUp();
        mover = &engine::GameObject::Create("mover");
    }
    void Step(int n = 1) { runtime->RunFrames(n, kDt); }
    engine::Transform& t() { return mover->transform(); }
    float x() { return t().position().x; }
    // Records "<what>@<scaled time>" so tests can check on which frame things happened.
    std::function<void()> Mark(const std::string& what) {
        return [this, what] { marks.push_back(what + "@" + std::to_string(engine::Time::time()).substr(0, 5)); };
    }

    engine::GameObject* mover = nullptr;
    std::vector<std::string> marks;
};

}  // namespace atoll_test
