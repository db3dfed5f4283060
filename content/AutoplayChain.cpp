/*
 * Plays a list of tagged routines strictly one after another. Begin creates the host object and
 * hands it the entries, Start launches RunAll, and RunAll awaits each entry, then marks the chain
 * finished and raises onFinished. A headless run then asks the application to quit, and
 * OnApplicationQuit runs the actions stored through AtQuit.
 */
#include "content/AutoplayChain.h"

#include <exception>

#include "content/army/ArmyAutoplay.h"
#include "content/campaign/CampaignAutoplay.h"
#include "content/raid/RaidAutoplay.h"
#include "content/shell/ShellTour.h"
#include "content/shop/ShopAutoplay.h"
#include "content/tutorial/TutorialAutoplay.h"
#ifdef ATOLL_DEVELOPER
#include "content/tools/EditorAutoplay.h"
#endif
#include "content/village/VillageAutoplay.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "foundation/loading/GameStartType.h"

namespace content {

std::vector<AutoplayChain::Entry> AutoplayChain::Routines() {
    // way in (the UI script before the chain) → tutorial follower → village → army →
    // home-shell tour → raid → level-up panels → shop → campaign.
    return {
        {"Tutorial", [](AutoplayChain& chain) { return tutorial::FollowTutorial(chain); }},
        {"Village", [](AutoplayChain& chain) { return village::VillageAutoplay(chain); }},
        {"Army", [](AutoplayChain& chain) { return army::ArmyAutoplay(chain); }},
        {"Autoplay", shell::ShellTour},
        {"Raid", [](AutoplayChain& chain) { return raid::RaidAutoplay(chain); }},
        {"Campaign", [](AutoplayChain& chain) { return campaign::LevelUpAutoplay(chain); }},
        {"Shop", [](AutoplayChain& chain) { return shop::ShopAutoplay(chain); }},
        {"Campaign", [](AutoplayChain& chain) { return campaign::CampaignAutoplay(chain); }},
    };
}

std::vector<AutoplayChain::Entry> AutoplayChain::BattleRoutines() {
    // A saved game type other than Usual gives an empty list, and a chain begun with that finishes
    // without playing anything.
    if (GameStartType::SavedGameType() != GameType::Usual) return {};
    return {{"Raid", [](AutoplayChain&) { return raid::RaidBattle(); }}};
}

std::vector<AutoplayChain::Entry> AutoplayChain::EditorRoutines() {
#ifdef ATOLL_DEVELOPER
    return {{"Editor", [](AutoplayChain& chain) { return tools::EditorAutoplay(chain); }}};
#else
    return {};
#endif
}

AutoplayChain& AutoplayChain::Begin(std::vector<Entry> entries) {
    engine::GameObject& host = engine::GameObject::Create("AutoplayChain");
    // The routines move through several scenes, so the host must survive scene loads or the chain
    // would stop halfway.
    engine::DontDestroyOnLoad(host);
    auto& chain = host.AddComponent<AutoplayChain>();
    // Setting the entries after AddComponent is in time, because Start waits for the object's
    // first frame step.
    chain.entries_ = std::move(entries);
    return chain;
}

void AutoplayChain::Start() { StartRoutine(RunAll()); }

engine::Routine AutoplayChain::RunAll() {
    // The loop holds references into entries_ while suspended, so the list must not change once
    // Begin has filled it.
    for (const Entry& entry : entries_) {
        // A routine reports its own failed steps; this catches what escapes it, so the rest of
        // the chain still plays.
        std::string escaped;
        try {
            co_await entry.run(*this);
        } catch (const std::exception& e) {
            escaped = e.what();
        }
        if (!escaped.empty()) engine::Debug::Log("[{0}] FAILED routine: {1}", entry.tag, escaped);
    }
    // Set before the event is raised, so a listener that asks finished() already gets true.
    finished_ = true;
    engine::Debug::Log("[Autoplay] chain finished");
    onFinished.Invoke();
    if (!engine::Application::isHeadless()) co_return;
    for (int i = 0; i < QuitDelayFrames; ++i) co_await engine::NextFrame();
    engine::Application::Quit();
}

void AutoplayChain::OnApplicationQuit() {
    for (const auto& action : atQuit_) {
        // The try sits inside the loop, so an action that throws is logged and the later ones
        // still run.
        try {
            action();
        } catch (const std::exception& e) {
            engine::Debug::LogException(e);
        }
    }
}

}  // namespace content
