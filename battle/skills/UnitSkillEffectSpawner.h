#pragma once
// Shows the effect of a skill modifier running on this unit for as long as it runs: the unit's
// statistics report every skill modifier they apply, and a newer one of the same skill extends
// the display to its own end.
#include <vector>

#include "battle/units/BattleHooks.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"

class UnitSkillEffectSpawner : public engine::Component, public ISkillEffectSpawner {
public:
    // One skill's effect: made on first use under the spawner's effect transform, then shown
    // again and hidden when the modifier ends.
    class SkillEffectHandler {
    public:
        SkillEffectHandler() = default;
        SkillEffectHandler(Skills::SkillId skillId, engine::Template vfxTemplate)
            : _skillId(skillId), _vfxTemplate(std::move(vfxTemplate)) {}

        Skills::SkillId SkillId() const { return _skillId; }
        void Handle(engine::Component& host, engine::Transform* parent, float duration);
        engine::GameObject* Effect() const { return _vfxObject.Get(); }

    private:
        static engine::Routine Hide(engine::Ref<engine::GameObject> effect, float duration);

        Skills::SkillId _skillId = Skills::SkillId::Hook;
        engine::Template _vfxTemplate;
        engine::Ref<engine::GameObject> _vfxObject;
        engine::RoutineHandle _routine;
    };

    // Editor-set.
    engine::Ref<engine::Transform> _vfxTransform;
    std::vector<SkillEffectHandler> _skillEffectHandlers;

    void Spawn(Skills::SkillId skill, float duration) override;
    const SkillEffectHandler* Find(Skills::SkillId skill) const;
};
