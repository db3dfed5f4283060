/*
 * Shows a skill's effect on the unit for a given time. Spawn picks the first handler with the
 * skill's id, and that handler creates its effect object once, then shows and hides the same one
 * on later uses.
 */
#include "battle/skills/UnitSkillEffectSpawner.h"

#include "engine/scene/World.h"

void UnitSkillEffectSpawner::Spawn(Skills::SkillId skill, float duration) {
    for (SkillEffectHandler& handler : _skillEffectHandlers) {
        if (handler.SkillId() != skill) continue;
        handler.Handle(*this, _vfxTransform ? _vfxTransform.Get() : &transform(), duration);
        return;
    }
}

const UnitSkillEffectSpawner::SkillEffectHandler* UnitSkillEffectSpawner::Find(Skills::SkillId skill) const {
    for (const SkillEffectHandler& handler : _skillEffectHandlers)
        if (handler.SkillId() == skill) return &handler;
    return nullptr;
}

void UnitSkillEffectSpawner::SkillEffectHandler::Handle(engine::Component& host, engine::Transform* parent,
                                                        float duration) {
    // A hide still pending from the last use would end this one early: a 5 s effect renewed after
    // 3 s would vanish at 5 instead of 8.
    if (_routine) host.StopRoutine(_routine);
    _routine = {};
    if (!_vfxObject) {
        if (!_vfxTemplate) return;
        engine::GameObject& effect = engine::Instantiate(_vfxTemplate, parent);
        effect.transform().SetLocalPosition(engine::Vector3::zero());
        _vfxObject = &effect;
    } else {
        _vfxObject->SetActive(true);
    }
    _routine = host.StartRoutine(Hide(_vfxObject, duration));
}

engine::Routine UnitSkillEffectSpawner::SkillEffectHandler::Hide(engine::Ref<engine::GameObject> effect, float duration) {
    co_await engine::Seconds(duration);
    // The effect may have been destroyed during the wait, so the Ref is tested again.
    if (effect) effect->SetActive(false);
}
