/*
 * Reads the skill parameters from the configuration tables once, at construction, and serves them
 * by skill id. A small reader bound to one parameter block fetches the values by name, and the
 * constructor copies them into typed members. When the members are filled, clones of them go into
 * a dictionary, which GetSkill searches. The registry is needed only during construction, since no
 * reference to it is kept.
 */
#include "foundation/config/Skills.h"

#include "engine/core/Log.h"
#include "foundation/config/Configs.h"

namespace {

// Reads the parameters of one block in the order they are listed.
class BlockReader {
public:
    // Keeps only a reference and a pointer, so the registry and the id text must outlive the
    // reader; string literals and a reader local to its block satisfy that.
    BlockReader(const Configs& configs, const char* blockId) : configs_(configs), blockId_(blockId) {}
    // The value is the cell beneath the parameter name: with "ReloadTime" in the block's row and
    // "2.5" under it, the result is 2.5. A missing block, name or value gives 0.
    float Float(const char* name) const { return configs_.GetConfigParameterOffsetFloat(Skills::TableName, blockId_, name); }
    // Fractions are cut off, not rounded: a cell of "12.9" gives 12.
    int Int(const char* name) const { return configs_.GetConfigParameterOffsetInt(Skills::TableName, blockId_, name); }
    Skills::SkillSoundType Sound() const {
        // An empty or unknown sound name falls back to the member of value 0.
        return configs_.GetConfigParameterOffsetEnum<Skills::SkillSoundType>(Skills::TableName, blockId_, "SkillSoundType");
    }

private:
    const Configs& configs_;
    const char* blockId_;
};

}  // namespace

Skills::Skills(const Configs& configs) {
    {
        // Block ids and parameter names are matched with letter case, so these literals must equal
        // the table text exactly; a mismatch raises no error and leaves the value at 0.
        BlockReader b(configs, "sHook");
        hook.reloadTime = b.Float("ReloadTime");
        hook.minDistance = b.Float("MinDistance");
        hook.maxDistance = b.Float("MaxDistance");
        hook.speed = b.Float("Speed");
        hook.damage = b.Int("Damage");
        hook.skillSoundType = b.Sound();
    }
    {
        BlockReader b(configs, "sOath");
        oath.additionalDamage = b.Int("AdditionalDamage");
        oath.duration = b.Float("Duration");
        oath.radius = b.Float("Radius");
        oath.skillSoundType = b.Sound();
    }
    {
        BlockReader b(configs, "sTake");
        take.additionalSpeed = b.Float("AdditionalSpeed");
        take.duration = b.Float("Duration");
        take.skillSoundType = b.Sound();
    }
    {
        BlockReader b(configs, "sPaddleBruise");
        paddleBruise.chance = b.Float("Chance");
        // The column name differs from the field name here, so renaming one does not call for
        // renaming the other.
        paddleBruise.multiplyDelay = b.Float("MultiplyAttackDelay");
        paddleBruise.duration = b.Float("Duration");
        paddleBruise.skillSoundType = b.Sound();
    }
    {
        BlockReader b(configs, "sCold");
        cold.chance = b.Float("Chance");
        cold.multiplySpeed = b.Float("MultiplySpeed");
        cold.duration = b.Float("Duration");
        cold.skillSoundType = b.Sound();
    }
    {
        BlockReader b(configs, "sIcicleAttack");
        icicleAttack.bigChance = b.Float("BigChance");
        icicleAttack.smallChance = b.Float("SmallChance");
        icicleAttack.multiplySpeed = b.Float("MultiplySpeed");
        icicleAttack.duration = b.Float("Duration");
        icicleAttack.skillSoundType = b.Sound();
    }
    {
        BlockReader b(configs, "sMeteorRain");
        meteorRain.duration = b.Float("Duration");
        meteorRain.meteorCount = b.Int("MeteorCount");
        meteorRain.meteorFlyTime = b.Float("MeteorFlyTime");
        meteorRain.damage = b.Int("Damage");
        meteorRain.radius = b.Float("Radius");
        meteorRain.reloadTime = b.Float("ReloadTime");
        meteorRain.firstReloadTime = b.Float("FirstReloadTime");
        meteorRain.skillSoundType = b.Sound();
    }
    {
        BlockReader b(configs, "sSpearRepulsion");
        spearRepulsion.distance = b.Float("Distance");
        spearRepulsion.skillSoundType = b.Sound();
    }
    {
        BlockReader b(configs, "sBetweenBones");
        betweenBones.chance = b.Float("Chance");
        betweenBones.skillSoundType = b.Sound();
    }
    {
        BlockReader b(configs, "sPocketMortar");
        pocketMortar.reloadTime = b.Float("ReloadTime");
        pocketMortar.radius = b.Float("Radius");
        pocketMortar.areaRadius = b.Float("AreaRadius");
        pocketMortar.damageMultiplier = b.Float("DamageMultiplier");
        pocketMortar.projectileSpeed = b.Float("ProjectileSpeed");
        pocketMortar.skillSoundType = b.Sound();
    }
    {
        BlockReader b(configs, "sCrush");
        // This block spells its column "MultiplyDamage", while the mortar block above uses
        // "DamageMultiplier"; the two names are not interchangeable.
        crush.damageMultiplier = b.Float("MultiplyDamage");
        // Set in code rather than read, so a sound cell in this block of the table would have no
        // effect.
        crush.skillSoundType = SkillSoundType::Physical;
    }

    // The clones are taken from the members as they stand now, so this part must stay after the
    // reads above. A field assigned later would not be part of what was cloned.
    configsDictionary.emplace(SkillId::Hook, hook.Clone());
    configsDictionary.emplace(SkillId::Oath, oath.Clone());
    configsDictionary.emplace(SkillId::Take, take.Clone());
    configsDictionary.emplace(SkillId::PaddleBruise, paddleBruise.Clone());
    configsDictionary.emplace(SkillId::Cold, cold.Clone());
    configsDictionary.emplace(SkillId::IcicleAttack, icicleAttack.Clone());
    configsDictionary.emplace(SkillId::SpearRepulsion, spearRepulsion.Clone());
    configsDictionary.emplace(SkillId::BetweenBones, betweenBones.Clone());
    configsDictionary.emplace(SkillId::PocketMortar, pocketMortar.Clone());
    configsDictionary.emplace(SkillId::Crush, crush.Clone());
}

// The returned pointer is not owned by the caller and is good only as long as this object lives.
// An id without an entry logs an error and gives null, so callers have to test the result before
// using it.
const Skills::ISkillConfig* Skills::GetSkill(SkillId id) const {
    const auto found = configsDictionary.find(id);
    if (found == configsDictionary.end()) {
        engine::Debug::LogError("{0} skill config not present in dictionary.", EnumName(id));
        return nullptr;
    }
    return found->second.get();
}
