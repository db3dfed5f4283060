#include "content/village/VillageAutoplay.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "foundation/assets/Scriptables.h"
#include "foundation/config/ResourceTypeExtensions.h"
#include "foundation/profile/PlayerData.h"
#include "foundation/save/BsonUtility.h"
#include "village/Village.h"
#include "village/VillageDigest.h"
#include "village/VillageUpgrades.h"

namespace content::village {
namespace {

constexpr const char* Tag = "[Village]";
// Construction of a Workshop takes its TIME of row 0; this is only a guard against a timer
// that never runs out.
constexpr float ConstructionTimeout = 600.0f;

void Line(const std::string& text) { engine::Debug::Log("{0} {1}", Tag, text); }
void Failed(const std::string& step, const std::string& why) { engine::Debug::Log("{0} FAILED {1}: {2}", Tag, step, why); }

std::string Digest(const Village::MemberList& members) { return VillageDigest::Hex(VillageDigest::Of(members)); }

std::shared_ptr<Building> FirstOf(const Village& village, BuildingType type) {
    for (auto& building : village.BuildingsData())
        if (building->BuildingType() == type) return building;
    return nullptr;
}

}  // namespace

engine::Routine VillageAutoplay(AutoplayChain& chain) {
    auto profile = PlayerData::Registered();
    auto village = profile ? profile->Village() : nullptr;
    auto upgrades = Scriptables::Has<VillageUpgrades>() ? Scriptables::GetScriptable<VillageUpgrades>() : nullptr;
    if (!village || !upgrades) {
        Failed("load", "no player village or upgrade service");
        co_return;
    }
    Line("loaded " + Digest(village->VillageMembers()));
    chain.AtQuit([village] { Line("final " + Digest(village->VillageMembers())); });

    if (!FirstOf(*village, BuildingType::Workshop)) {
        // Set-up step: the building shop of the village screen replaces it with taps.
        auto workshop = village->AddBuilding(-1, BuildingType::Workshop);
        if (!workshop) {
            Failed("add Workshop", "no free cell");
            co_return;
        }
        const auto cell = workshop->Position();
        Line("added Workshop at (" + std::to_string(cell.x) + ", " + std::to_string(cell.y) + "), level -1");

        const float deadline = engine::Time::time() + ConstructionTimeout;
        // Named, capturing no owner: temporaries inside a co_await that is cut short by the end
        // of the run are destroyed twice by some compilers.
        const Building* building = workshop.get();
        const auto built = [building, deadline] { return building->Level() >= 0 || engine::Time::time() > deadline; };
        co_await engine::Until(built);
        if (workshop->Level() < 0) {
            Failed("build Workshop", "the construction did not finish");
            co_return;
        }
        Line("Workshop reached level " + std::to_string(workshop->Level()));

        // Set-up steps: the upgrade menu and the finish-now dialog replace them with taps.
        std::string problem;
        try {
            upgrades->StartOrResumeUpgrade(workshop);
            const int price = workshop->GemsUpgradeCost();
            if (!ResourceTypeExtensions::EnoughResource(ResourceType::Gems, price)) {
                problem = "the finish costs " + std::to_string(price) + " Gems";
            } else {
                upgrades->ForceFinishUpgrade(workshop);
                profile->Gems().SetValue(profile->Gems().Value() - price);
                Line("Workshop finished now for " + std::to_string(price) + " Gems, level " +
                     std::to_string(workshop->Level()));
            }
        } catch (const std::exception& e) {
            problem = e.what();
        }
        if (!problem.empty()) {
            Failed("finish Workshop now", problem);
            co_return;
        }
    }

    try {
        const auto written =
            Utility::BsonUtility::FromFiles<Village::MemberList>(village->FileName(), SmartValues::BsonObject<int>::Extension);
        Line("saved " + Digest(written));
    } catch (const std::exception& e) {
        Failed("read the village file back", e.what());
    }
}

}  // namespace content::village
