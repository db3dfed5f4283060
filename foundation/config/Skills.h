#pragma once
// The numbers of every unit skill and of the titan's meteor rain, read once from the "Skills"
// table (two-row parameter blocks "s" + skill name) so that battle code never scans a table.
#include <map>
#include <memory>

#include "foundation/enums/EnumText.h"

class Configs;

class Skills {
public:
    enum class SkillId : int {
        Hook = 0,
        Oath = 1,
        Take = 2,
        PaddleBruise = 3,
        Cold = 4,
        IcicleAttack = 5,
        SpearRepulsion = 6,
        BetweenBones = 7,
        PocketMortar = 8,
        Log = 9,
        Crush = 10,
    };

    enum class SkillSoundType : int { Physical = 0, Magical = 1, Buff = 2 };

    class ISkillConfig {
    public:
        virtual ~ISkillConfig() = default;
        virtual SkillSoundType GetSkillSoundType() const = 0;
        virtual void SetSkillSoundType(SkillSoundType value) = 0;
        virtual std::unique_ptr<ISkillConfig> Clone() const = 0;
    };

    // Shared part of every record: the carried sound type.
    template <class Self>
    struct SkillConfig : ISkillConfig {
        SkillSoundType skillSoundType = SkillSoundType::Physical;
        SkillSoundType GetSkillSoundType() const override { return skillSoundType; }
        void SetSkillSoundType(SkillSoundType value) override { skillSoundType = value; }
        std::unique_ptr<ISkillConfig> Clone() const override {
            return std::make_unique<Self>(static_cast<const Self&>(*this));
        }
    };

    struct Hook : SkillConfig<Hook> {
        float reloadTime = 0, minDistance = 0, maxDistance = 0, speed = 0;
        int damage = 0;
    };
    struct Oath : SkillConfig<Oath> {
        int additionalDamage = 0;
        float duration = 0, radius = 0;
    };
    struct Take : SkillConfig<Take> {
        float additionalSpeed = 0, duration = 0;
    };
    struct PaddleBruise : SkillConfig<PaddleBruise> {
        float chance = 0, multiplyDelay = 0, duration = 0;
    };
    struct Cold : SkillConfig<Cold> {
        float chance = 0, multiplySpeed = 0, duration = 0;
    };
    struct IcicleAttack : SkillConfig<IcicleAttack> {
        float bigChance = 0, smallChance = 0, multiplySpeed = 0, duration = 0;
    };
    struct MeteorRain : SkillConfig<MeteorRain> {
        float duration = 0;
        int meteorCount = 0;
        float meteorFlyTime = 0;
        int damage = 0;
        float radius = 0, reloadTime = 0, firstReloadTime = 0;
    };
    struct SpearRepulsion : SkillConfig<SpearRepulsion> {
        float distance = 0;
    };
    struct BetweenBones : SkillConfig<BetweenBones> {
        float chance = 0;
    };
    struct PocketMortar : SkillConfig<PocketMortar> {
        float reloadTime = 0, radius = 0, areaRadius = 0, damageMultiplier = 0, projectileSpeed = 0;
    };
    // Its sound type is always Physical; the table's value is not read.
    struct Crush : SkillConfig<Crush> {
        float damageMultiplier = 0;
    };

    // Reads the table "Skills" of the registry (called by the registry while it is created).
    explicit Skills(const Configs& configs);

    Hook hook;
    Oath oath;
    Take take;
    PaddleBruise paddleBruise;
    Cold cold;
    IcicleAttack icicleAttack;
    MeteorRain meteorRain;
    SpearRepulsion spearRepulsion;
    BetweenBones betweenBones;
    PocketMortar pocketMortar;
    Crush crush;

    // The copy kept for `id`; logs an error and gives nothing for Log (which has no record).
    const ISkillConfig* GetSkill(SkillId id) const;

    static constexpr const char* TableName = "Skills";

private:
    std::map<SkillId, std::unique_ptr<ISkillConfig>> configsDictionary;
};

template <>
struct EnumNames<Skills::SkillId> {
    static constexpr std::array<std::string_view, 11> names{
        "Hook", "Oath", "Take", "PaddleBruise", "Cold", "IcicleAttack", "SpearRepulsion", "BetweenBones",
        "PocketMortar", "Log", "Crush"};
};

template <>
struct EnumNames<Skills::SkillSoundType> {
    static constexpr std::array<std::string_view, 3> names{"Physical", "Magical", "Buff"};
};
