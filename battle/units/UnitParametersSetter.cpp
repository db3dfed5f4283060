/*
 * Builds a unit's statistics and keeps them current while timed modifiers come and go. Start reads
 * the level values and then adds the elemental bonus through the same path as skills. Apply queues
 * a modifier and starts its routine, which marks it applied, has the totals recomputed and passes
 * them on, then repeats this after the duration with the modifier removed. Health, the path agent
 * and the attack data hold their own copies, so a change reaches them only through Refresh or
 * ResetParameters.
 */
#include "battle/units/UnitParametersSetter.h"

#include <algorithm>
#include <string>

#include "battle/units/BattleHooks.h"
#include "battle/units/CombatMath.h"
#include "battle/units/IHealth.h"
#include "engine/core/Log.h"
#include "engine/pathfinding/AIPath.h"
#include "engine/scene/GameObject.h"
#include "foundation/config/Configs.h"
#include "foundation/config/TitanStorage.h"
#include "foundation/config/UnitTypeExtensions.h"

namespace {

// Seven days: the elemental bonus holds for the whole battle.
constexpr float BonusDuration = 604800.0f;

// The type and level of the first stored titan, when there is one.
std::optional<std::pair<UnitType, int>> FirstStoredTitan() {
    const TitanStorage::TitanList& titans = TitanStorage::Instance().Titans();
    // An empty first slot counts as no titan, even if later slots are filled.
    if (titans.empty() || !titans.front()) return std::nullopt;
    return std::make_pair(titans.front()->type, titans.front()->level);
}

}  // namespace

// Both parts are truncated before they are added: a damage of 12.5 and an addition of 3.7 give 12
// + 3 = 15, not 16.
int UnitParametersSetter::Damage() const { return Combat::Add(additionalDamage, Combat::Trunc(damage)); }

int UnitParametersSetter::HealthPoints() const { return Combat::Add(additionalHealthPoints, Combat::Trunc(healthPoints)); }

::UnitType UnitParametersSetter::GetUnitType() const {
    const auto* unit = GetComponent<BQInterfaces::IUnit>();
    return unit ? unit->GetUnitType() : ::UnitType{};
}

void UnitParametersSetter::Start() {
    // Has to come first, because the bonus is a fraction of the damage and health read here, which
    // are 0 until then.
    ResetParameters();
    AppllyElementalBonus();
}

void UnitParametersSetter::AppllyElementalBonus() {
    // The fraction becomes a fixed amount: damage 200 with a bonus of 0.25 adds 50, and later
    // factors on the damage do not scale it.
    AddDamage(damage * _elementalBonus, BonusDuration);
    AddHealth(healthPoints * _elementalBonus, BonusDuration);
}

void UnitParametersSetter::ResetParameters() {
    auto* unit = GetComponent<BQInterfaces::IUnit>();
    if (unit && !UnitTypeExtensions::IsTitan(unit->GetUnitType())) {
        const bool known = ReadUnit(unit->GetUnitType(), unit->Level());
        // Must precede the attack data, which takes its damage from the recomputed totals.
        Recompute();
        const bool area = known && _defaultConfig && _defaultConfig->baseAttackArea > 0.0f;
        attackData = GameCore::AttackData(attackElement, Damage(), range, area);
    } else if (unit) {
        ReadTitan();
        Recompute();
        attackData = GameCore::AttackData(UnitElement::Fire, Damage(), range, false);
    } else {
        Recompute();
    }
    // Hands over the full total whatever the present points are, unlike UpdateHealth, which can
    // only raise them.
    if (auto* health = GetComponent<BQInterfaces::IHealth>()) health->SetPoints(HealthPoints());
    UpdateSpeed();
}

// A missing row is logged but does not stop the reading, so GetConfig has to return an object for
// such a type too. The result tells the caller whether the row exists.
bool UnitParametersSetter::ReadUnit(::UnitType type, int level) {
    const std::string row = "u" + std::string(EnumName(type));
    const TwoDimGrid* table = Configs::Instance().FindTable(UnitConfig::TableName);
    const bool known = table && table->FindRow(row, true) >= 0;
    if (!known)
        engine::Debug::LogError("[UnitParametersSetter] No \"{0}\" row \"{1}\" for unit {2}: its statistics stay 0",
                                UnitConfig::TableName, row, EnumName(type));
    _defaultConfig = UnitTypeExtensions::GetConfig(type);
    const UnitConfig& c = *_defaultConfig;
    projectileSpeed = c.GetProjectileSpeed(level);
    attackRadius = c.GetAttackDistance(level);
    attackArea = c.GetAttackArea(level);
    healthPoints = c.GetHealth(level);
    // Speed, damage and delay go into the level fields because factors apply to them and Recompute
    // starts from there. Health has no factor, so it is stored directly.
    levelSpeed_ = c.GetMovementSpeed(level);
    levelDamage_ = c.GetAttack(level);
    levelDelay_ = c.GetASPD(level);
    range = c.attackRangeType == AttackRangeType::Range;
    healthElement = c.armorType;
    attackElement = c.damageType;
    return known;
}

// Type and level come from the stored titan, not from the unit; the unit's own type serves only as
// the fallback. Called only after a unit component was found, hence the unchecked access to it.
void UnitParametersSetter::ReadTitan() {
    auto stored = FirstStoredTitan();
    if (!stored) {
        const ::UnitType type = GetComponent<BQInterfaces::IUnit>()->GetUnitType();
        engine::Debug::LogWarning("[UnitParametersSetter] No stored titan: {0} fights with its level 0 record",
                                  EnumName(type));
        stored = std::make_pair(type, 0);
    }
    const TitanConfig t = Configs::Instance().GetTitan(stored->first, stored->second);
    attackArea = t.attackArea;
    projectileSpeed = t.projectileSpeed;
    levelDamage_ = static_cast<float>(t.attack);
    levelDelay_ = t.aspd;
    attackRadius = static_cast<float>(t.attackRadius);
    healthPoints = static_cast<float>(t.health);
    levelSpeed_ = static_cast<float>(t.speed);
    range = t.attackRangeType == AttackRangeType::Range;
    attackElement = UnitElement::Fire;
    // The defending element is left as it is: a titan defends as Physical.
}

void UnitParametersSetter::AddDamage(float v, float d, std::optional<SkillId> k) { Apply(Op::AddDamage, v, d, k); }
void UnitParametersSetter::AddHealth(float v, float d, std::optional<SkillId> k) { Apply(Op::AddHealth, v, d, k); }
void UnitParametersSetter::MultiplyDamage(float v, float d, std::optional<SkillId> k) { Apply(Op::MultiplyDamage, v, d, k); }
void UnitParametersSetter::AddSpeed(float v, float d, std::optional<SkillId> k) { Apply(Op::AddSpeed, v, d, k); }
void UnitParametersSetter::MultiplySpeed(float v, float d, std::optional<SkillId> k) { Apply(Op::MultiplySpeed, v, d, k); }
void UnitParametersSetter::AddAttackDelay(float v, float d, std::optional<SkillId> k) { Apply(Op::AddAttackDelay, v, d, k); }
void UnitParametersSetter::MultiplyAttackDelay(float v, float d, std::optional<SkillId> k) {
    Apply(Op::MultiplyAttackDelay, v, d, k);
}

// Replaces a running modifier of the same skill, queues the new one and starts its routine.
// StartRoutine runs the routine up to its first wait before it returns, so `applied` shows right
// afterwards whether the modifier took effect.
void UnitParametersSetter::Apply(Op op, float value, float duration, std::optional<SkillId> skill) {
    if (skill) {
        // Modifiers without a skill id never match here, as `skill` holds a value.
        auto running = std::find_if(_running.begin(), _running.end(), [&](const Modifier& m) { return m.skill == skill; });
        if (running != _running.end()) {
            // The old routine is stopped while its handle still exists; the handle goes with the
            // erased entry.
            StopRoutine(running->routine);
            _running.erase(running);
            Recompute();
        }
    }
    const std::uint64_t serial = ++lastSerial_;
    // Queued before the routine starts, because the routine looks its entry up by serial.
    _running.push_back(Modifier{op, value, skill, serial, {}, false});
    const engine::RoutineHandle routine = StartRoutine(ModifierRoutine(serial, duration));
    if (Modifier* m = FindSerial(serial)) {
        if (m->applied) {
            m->routine = routine;
        } else {
            // The routine could not run (an inactive object): nothing was applied.
            std::erase_if(_running, [serial](const Modifier& r) { return r.serial == serial; });
            return;
        }
    }
    // Reached only when the modifier was not rejected above, so a skill that did not take hold
    // shows no effect.
    if (skill)
        if (auto* spawner = GetComponent<ISkillEffectSpawner>()) spawner->Spawn(*skill, duration);
}

engine::Routine UnitParametersSetter::ModifierRoutine(std::uint64_t serial, float duration) {
    Modifier* m = FindSerial(serial);
    if (!m) co_return;
    m->applied = true;
    // Copied because the entry may move or vanish during the wait, as others are added and erased.
    // For the same reason the entry is found by serial afterwards, not through m.
    const Op op = m->op;
    Recompute();
    Refresh(op);
    co_await engine::Seconds(duration);
    // Erased before the totals are rebuilt, or the expired value would still count.
    std::erase_if(_running, [serial](const Modifier& r) { return r.serial == serial; });
    Recompute();
    Refresh(op);
}

UnitParametersSetter::Modifier* UnitParametersSetter::FindSerial(std::uint64_t serial) {
    for (Modifier& m : _running)
        if (m.serial == serial) return &m;
    return nullptr;
}

std::size_t UnitParametersSetter::RunningModifiers() const {
    return static_cast<std::size_t>(std::count_if(_running.begin(), _running.end(), [](const Modifier& m) { return m.applied; }));
}

// Starts from the level values each time, factors first and additions second, so the two kinds do
// not depend on each other's order: level damage 100 with a factor of 1.5 and an addition of 20
// gives 170, and 120 once the factor ends.
void UnitParametersSetter::Recompute() {
    damage = levelDamage_;
    delay = levelDelay_;
    speed = levelSpeed_;
    for (const Modifier& m : _running) {
        if (!m.applied) continue;
        switch (m.op) {
            case Op::MultiplyDamage: damage *= m.value; break;
            case Op::MultiplySpeed: speed *= m.value; break;
            case Op::MultiplyAttackDelay: delay *= m.value; break;
            default: break;
        }
    }
    additionalDamage = 0;
    additionalDelay = 0;
    additionalHealthPoints = 0;
    additionalSpeed = 0;
    for (const Modifier& m : _running) {
        if (!m.applied) continue;
        switch (m.op) {
            // Each addition is truncated on its own: two of 2.6 add 4, not 5. Speed and delay
            // additions keep their fractions.
            case Op::AddDamage: additionalDamage = Combat::Add(additionalDamage, Combat::Trunc(m.value)); break;
            case Op::AddHealth:
                additionalHealthPoints = Combat::Add(additionalHealthPoints, Combat::Trunc(m.value));
                break;
            case Op::AddSpeed: additionalSpeed += m.value; break;
            case Op::AddAttackDelay: additionalDelay += m.value; break;
            default: break;
        }
    }
}

void UnitParametersSetter::Refresh(Op op) {
    switch (op) {
        case Op::AddDamage:
        case Op::MultiplyDamage: UpdateAttackData(); break;
        case Op::AddHealth: UpdateHealth(); break;
        case Op::AddSpeed:
        case Op::MultiplySpeed: UpdateSpeed(); break;
        case Op::AddAttackDelay:
        case Op::MultiplyAttackDelay: break;  // the attack period is read live
    }
}

void UnitParametersSetter::UpdateAttackData() {
    const auto* unit = GetComponent<BQInterfaces::IUnit>();
    bool area = false;
    if (unit && !UnitTypeExtensions::IsTitan(unit->GetUnitType())) {
        area = _defaultConfig && _defaultConfig->baseAttackArea > 0.0f;
    } else if (!GetComponent<ITitanComponent>()) {
        // With neither an ordinary unit nor a titan component the attack data stays as it is.
        return;
    }
    // The rebuilt attack data would lose its source, so the source is carried over.
    const auto source = attackData.GetAttackSource();
    attackData = GameCore::AttackData(attackElement, Damage(), range, area);
    attackData.SetAttackSource(source);
}

void UnitParametersSetter::UpdateHealth() {
    auto* health = GetComponent<BQInterfaces::IHealth>();
    // Raises the points to the new total but never lowers them: at 80 points a total of 130 sets
    // 130, and when the total falls back to 100 the points remain.
    if (health && HealthPoints() > health->Points()) health->SetPoints(HealthPoints());
}

void UnitParametersSetter::UpdateSpeed() {
    // The agent keeps its own maximum speed, so each change has to be written to it.
    if (auto* agent = GetComponent<engine::AIPath>()) agent->maxSpeed = Speed();
}
