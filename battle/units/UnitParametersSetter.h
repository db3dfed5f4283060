#pragma once
// A unit's run-time statistics: computed at its start from its configuration at its level (or,
// for a titan, from the stored titan's record), then the one place where attackers, health, the
// brain and skills read them and where skills apply timed modifiers by skill id.
//
// Each statistic is recomputed from its level value and the running modifiers (factors in order
// of application, then additions) whenever a modifier starts or ends, so an expiry restores the
// value exactly and a factor of 0 divides nothing.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "battle/units/AttackData.h"
#include "engine/core/Routine.h"
#include "engine/scene/Component.h"
#include "foundation/config/Skills.h"
#include "foundation/config/UnitConfig.h"

class UnitParametersSetter : public engine::Component {
public:
    using SkillId = Skills::SkillId;

    float AttackRadius() const { return attackRadius; }
    bool Range() const { return range; }
    int Damage() const;
    float Delay() const { return delay + additionalDelay; }
    float AttackArea() const { return attackArea; }
    int HealthPoints() const;
    float Speed() const { return speed + additionalSpeed; }
    float ProjectileSpeed() const { return projectileSpeed; }
    UnitElement HealthElement() const { return healthElement; }
    UnitElement AttackElement() const { return attackElement; }
    // A copy, without attack source.
    GameCore::AttackData GetAttackData() const { return attackData; }
    // The type of the unit on this object (BoneHound, the first, when there is none).
    ::UnitType GetUnitType() const;
    const std::shared_ptr<const UnitConfig>& DefaultConfig() const { return _defaultConfig; }
    // The army's elemental bonus fraction; set by the unit's creator before it starts.
    float ElementalBonus() const { return _elementalBonus; }
    void SetElementalBonus(float bonus) { _elementalBonus = bonus; }

    // Timed modifiers: applied at once, undone after `duration` seconds of scaled time. A second
    // application with the same skill id replaces the running one; others stack.
    void AddDamage(float value, float duration, std::optional<SkillId> skill = std::nullopt);
    void AddHealth(float value, float duration, std::optional<SkillId> skill = std::nullopt);
    void MultiplyDamage(float value, float duration, std::optional<SkillId> skill = std::nullopt);
    void AddSpeed(float value, float duration, std::optional<SkillId> skill = std::nullopt);
    void MultiplySpeed(float value, float duration, std::optional<SkillId> skill = std::nullopt);
    void AddAttackDelay(float value, float duration, std::optional<SkillId> skill = std::nullopt);
    void MultiplyAttackDelay(float value, float duration, std::optional<SkillId> skill = std::nullopt);

    // Statistics from the configuration at the unit's level; running modifiers stay applied.
    void ResetParameters();
    void Start() override;

    // How many modifiers are running (the elemental bonus counts as two).
    std::size_t RunningModifiers() const;

private:
    enum class Op { AddDamage, AddHealth, MultiplyDamage, AddSpeed, MultiplySpeed, AddAttackDelay, MultiplyAttackDelay };
    struct Modifier {
        Op op;
        float value;
        std::optional<SkillId> skill;
        std::uint64_t serial;
        engine::RoutineHandle routine;
        bool applied = false;
    };

    void Apply(Op op, float value, float duration, std::optional<SkillId> skill);
    engine::Routine ModifierRoutine(std::uint64_t serial, float duration);
    Modifier* FindSerial(std::uint64_t serial);
    void Recompute();
    void Refresh(Op op);
    void AppllyElementalBonus();
    void UpdateAttackData();
    void UpdateHealth();
    void UpdateSpeed();
    bool ReadUnit(::UnitType type, int level);
    void ReadTitan();

    std::shared_ptr<const UnitConfig> _defaultConfig;
    float attackRadius = 0;
    bool range = false;
    float damage = 0;
    float delay = 0;
    float attackArea = 0;
    float healthPoints = 0;
    float speed = 0;
    float projectileSpeed = 0;
    UnitElement healthElement = UnitElement::Physical;
    UnitElement attackElement = UnitElement::Physical;
    GameCore::AttackData attackData;
    int additionalDamage = 0;
    float additionalDelay = 0;
    int additionalHealthPoints = 0;
    float additionalSpeed = 0;
    float _elementalBonus = 0;

    // The values at the unit's level, before modifiers.
    float levelDamage_ = 0;
    float levelDelay_ = 0;
    float levelSpeed_ = 0;

    // In order of application; those with a skill id are the handled skills.
    std::vector<Modifier> _running;
    std::uint64_t lastSerial_ = 0;
};
