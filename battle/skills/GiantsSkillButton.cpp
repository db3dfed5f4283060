/*
 * Two coroutines animate one fill image and share a handle and a flag: FirstLoad fills it at the
 * start, SkillRoutine drains and refills it after a use. While the handle is held, Skill ignores
 * taps; both routines end by clearing it and raising the flag. When the titan is not active, Start
 * hides the object and begins no load.
 */
#include "battle/skills/GiantsSkillButton.h"

#include "battle/skills/MeteorRain.h"
#include "battle/skills/SkillSupport.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

void GiantsSkillButton::Awake() {
    _skillLoaded = false;
    if (TutorialExecutor::InstanceExists()) TutorialExecutor::Instance().GiantsSkillButton = this;
}

void GiantsSkillButton::Start() {
    const bool titanActive = titan && titan->activeInHierarchy();
    gameObject().SetActive(titanActive);
    if (!titanActive) return;
    _button = GetComponent<engine::Button>();
    if (_button) _button->onClick.AddListener(*this, [this] { Skill(); });
    Fill(1.0f);
    // The button shows only beside the great titan, so it always makes its first load: a ready
    // button that never reported loaded would hold a tutorial step waiting on it for ever.
    StartLoad();
}

void GiantsSkillButton::Fill(float amount) {
    if (_filledImage) _filledImage->SetFillAmount(amount);
}

void GiantsSkillButton::StartLoad() {
    Fill(0.0f);
    if (_skillEnumerator) StopRoutine(_skillEnumerator);
    _skillEnumerator = {};
    const engine::RoutineHandle handle = StartRoutine(FirstLoad());
    // With a reload time of 0 the routine ends without waiting, having already cleared the handle
    // and raised the flag. Storing the returned handle then would leave the button busy for ever.
    if (!_skillLoaded) _skillEnumerator = handle;
}

engine::Routine GiantsSkillButton::FirstLoad() {
    const float reload = SkillSupport::Records().meteorRain.firstReloadTime;
    engine::Debug::Log("first reload time {0}", reload);
    for (float t = 0.0f; t < reload; t += engine::Time::deltaTime()) {
        Fill(t / reload);
        co_await engine::NextFrame();
    }
    Fill(1.0f);
    _skillEnumerator = {};
    _skillLoaded = true;
}

void GiantsSkillButton::Skill() {
    if (_skillEnumerator) return;
    _skillLoaded = false;
    if (_meteorRain) _meteorRain->Skill();
    const engine::RoutineHandle handle = StartRoutine(SkillRoutine());
    if (!_skillLoaded) _skillEnumerator = handle;
}

engine::Routine GiantsSkillButton::SkillRoutine() {
    // A copy, so the drain and the refill of one use keep the same times across frames. With a
    // duration of 4, the fill stands at 0.75 after one second.
    const Skills::MeteorRain record = SkillSupport::Records().meteorRain;
    for (float t = 0.0f; t < record.duration; t += engine::Time::deltaTime()) {
        Fill(1.0f - t / record.duration);
        co_await engine::NextFrame();
    }
    for (float t = 0.0f; t < record.reloadTime; t += engine::Time::deltaTime()) {
        Fill(t / record.reloadTime);
        co_await engine::NextFrame();
    }
    Fill(1.0f);
    _skillEnumerator = {};
    _skillLoaded = true;
}
