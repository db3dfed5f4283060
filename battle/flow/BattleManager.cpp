/*
 * Drives a battle through three one-way flags: started, over and leaving. Awake hooks the first
 * shot and the countdowns to StartBattle and CheckForResult, and Start adds entity removals.
 * CheckForResult asks BattleResultProvider and passes a decided result to EndGame, which sets its
 * flag before anything else and then runs separate guarded steps. The results panel follows from a
 * delayed routine. LeaveUnfought is the other way out and excludes both a start and a result.
 */
#include "battle/flow/BattleManager.h"

#include <exception>
#include <functional>

#include <nlohmann/json.hpp>

#include "analytics/Analytic.h"
#include "analytics/PlayTimeManager.h"
#include "analytics/events/BattleEvents.h"
#include "battle/flow/BattleResultProvider.h"
#include "battle/flow/BattleTimer.h"
#include "battle/flow/Decks.h"
#include "battle/flow/UIManager.h"
#include "battle/units/Entities.h"
#include "campaign/Campaign.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/PlayerPrefs.h"
#include "foundation/loading/GameStartType.h"
#include "foundation/loading/SceneLoader.h"
#include "foundation/profile/PendingReward.h"
#include "foundation/profile/PlayerData.h"
#include "foundation/sound/MainMusicPlayer.h"

namespace {

// Read from the saved game type at each call, so nothing here caches the mode.
bool IsCampaign() { return GameStartType::SavedGameType() == GameType::Campaign; }

// One step of the end sequence: a failure is logged and the steps after it still run.
void Step(const std::function<void()>& step) {
    try {
        step();
    } catch (...) {
        engine::Debug::LogException(std::current_exception());
    }
}

nlohmann::ordered_json LevelParameters(const BattleManager::AppMetricaData& data) {
    nlohmann::ordered_json p;
    p["level_number"] = data.lvlNumber;
    p["level_name"] = data.lvlName;
    p["level_count"] = data.lvlCount;
    p["level_random"] = data.lvlRandom;
    p["level_type"] = data.levelType;
    return p;
}

void ReportLevelEvent(const std::string& name, const nlohmann::ordered_json& parameters) {
    // The level service may be absent, in which case the event is dropped. Otherwise the buffer is
    // sent at once and does not wait for later events.
    if (const auto& level = Analytics::Analytic::Services().level) {
        level->ReportEvent(name, parameters);
        level->SendEventsBuffer();
    }
}

}  // namespace

Analytics::SpotType BattleManager::BattleType() const {
    return IsCampaign() ? Analytics::SpotType::Campaign : Analytics::SpotType::Arena;
}

void BattleManager::Awake() {
    Singleton::Awake();
    // A duplicate must stop here, or it would replace the registered lifecycle and subscribe a
    // second set of handlers.
    if (IsDuplicate()) return;
    BattleHooks::SetLifecycle(BQInterfaces::Handle<IBattleLifecycle>(static_cast<IBattleLifecycle*>(this)));
    // In the creation step, before any start step: a start countdown of 0 s starts the battle
    // inside the timer's own start.
    const engine::Ref<BattleManager> self(this);
    // These events are static and can outlive this object, so the handlers hold a Ref and test it
    // before calling in.
    Decks::OnAnyGunShot().Add([self] {
        if (self) self->StartBattle();
    });
    ::BattleTimer::OnBattleStarted().Add([self] {
        if (self) self->StartBattle();
    });
    ::BattleTimer::OnBattleTimeEnd().Add([self] {
        if (self) self->CheckForResult();
    });
}

void BattleManager::Start() {
    if (Quenth::Entities::InstanceExists())
        Quenth::Entities::Instance().OnEntityRemoved.Add(*this, [this](const Quenth::Entities::Entity&) { CheckForResult(); });
    if (Analytics::PlayTimeManager::InstanceExists()) Analytics::PlayTimeManager::Instance().SetSpotType(BattleType());
}

void BattleManager::StartBattle() {
    // Both the first shot and the start countdown lead here, and whichever comes first wins. The
    // later call must not count the battle twice or overwrite its start time.
    if (battleStarted_ || gameOver_ || leaving_) return;
    battleStarted_ = true;
    const bool campaign = IsCampaign();
    const int index = GameStartType::CampaignMapIndex();
    // A campaign battle reports its map index. Other modes report a stored running number, which
    // falls back to that index until one has been saved.
    _appMetricaData.lvlNumber = campaign ? index : engine::PlayerPrefs::GetInt(LvlNumberKey, index);
    if (campaign) {
        // This is the last mission completed before this battle, and the name stays empty when
        // there is none.
        const auto last = Campaign::LastCompletedCampaign();
        _appMetricaData.lvlName = last ? last->name : std::string();
    } else {
        _appMetricaData.lvlName = "arena";
    }
    _appMetricaData.lvlCount = engine::PlayerPrefs::GetInt(LvlCountKey, 0);
    _appMetricaData.lvlRandom = false;
    _appMetricaData.levelType = campaign ? "campaign" : "normal";
    _appMetricaData.startTime = engine::Time::realtimeSinceStartup();
    // The record keeps the count from before this battle while the store gets the next one: a
    // first battle reports 0 and saves 1.
    engine::PlayerPrefs::SetInt(LvlCountKey, _appMetricaData.lvlCount + 1);
    engine::PlayerPrefs::Save();
    ReportLevelEvent("level_start", LevelParameters(_appMetricaData));
    Analytics::Analytic::FireEvent(Analytics::Events::Battle::StartBattleEvent(BattleType()));
}

void BattleManager::CheckForResult() {
    if (gameOver_ || leaving_) return;
    std::optional<BattleResult> result;
    // An undecided battle leaves the result empty and changes nothing, so this can be asked after
    // every removal.
    if (BattleResultProvider::HasResult(result) && result) EndGame(*result, false);
}

void BattleManager::EndGame(BattleResult battleResult, bool leave) {
    if (gameOver_ || leaving_) {
        engine::Debug::LogWarning("[BattleManager] The battle has ended already; a further {0} is ignored.", leave ? "give-up" : "result");
        return;
    }
    const BattleResult copy = battleResult;
    // Set before any step runs. Stopping units or a listener of the end events may lead back to
    // CheckForResult, which must then return at once.
    gameOver_ = true;
    result_ = copy;
    // Both: a start countdown that ended later would start a decided battle.
    if (auto* timer = BattleTimer()) timer->StopAllTimers();
    const GameType type = GameStartType::SavedGameType();
    const bool campaign = type == GameType::Campaign;
    const bool win = copy.winner == Side::Friend;
    const int index = GameStartType::CampaignMapIndex();

    // Has to come before the mission is looked up for analytics below, so that a mission just won
    // is the one reported.
    Step([&] {
        // Progress only moves forward: a replayed mission leaves it where it was.
        if (win && campaign && index > Campaign::LastCompletedCampaignIndex()) Campaign::SetLastCompletedCampaignIndex(index);
    });
    Step([&] {
        const auto payment = copy.reward.Payment();
        // A reward with nothing to pay out leaves the pending store untouched.
        if (payment == PendingReward::Amounts{}) return;
        if (const auto profile = PlayerData::Registered()) PendingReward::Store(*profile, payment);
    });
    Step([] { OnGameEnd().InvokeGuarded(); });
    Step([&] { OnGameEndResult().InvokeGuarded(copy.winner); });
    Step([] {
        if (Quenth::Entities::InstanceExists()) Quenth::Entities::Instance().StopAllEntities();
    });
    Step([&] {
        if (!MainMusicPlayer::InstanceExists()) return;
        if (win) MainMusicPlayer::Instance().SetWinMusic();
        else MainMusicPlayer::Instance().SetDefeatMusic();
    });

    // Null outside the campaign, and also while no mission has been completed; the steps below
    // check for that.
    const auto lastMission = campaign ? Campaign::LastCompletedCampaign() : nullptr;
    const std::string status = win ? "win" : "lose";
    Step([&] {
        Analytics::Events::TextParameters data;
        data["type"] = std::string(EnumName(type));
        if (campaign) {
            data["campaign"] = std::to_string(Campaign::LastCompletedCampaignIndex());
            data["level"] = lastMission ? std::to_string(lastMission->chapter) : std::string("0");
        }
        data["status"] = status;
        Analytics::Analytic::FireAppsflyer(Analytics::Events::ParameterEvent(Analytics::Events::EventType::Progress, "progress", data));
    });
    // Worked example for the second value: index 2 in chapter 1 gives (2 + 1) * (1 + 1) = 6.
    Step([&] {
        if (!lastMission) return;
        using Status = Analytics::Analytic::ProgressionStatus;
        Analytics::Analytic::FireBbProgress(Status::Complete, "Campaign_Complete", std::to_string(lastMission->index));
        Analytics::Analytic::FireBbProgress(Status::Complete, "Level_Complete",
                                            std::to_string((lastMission->index + 1) * (lastMission->chapter + 1)));
    });
    // Reuses the record filled by StartBattle, so both level events carry the same number, name
    // and count. The time is cut to whole seconds, 93.8 becoming 93. A give-up is reported here as
    // "leave", while the progress event above still says win or lose.
    Step([&] {
        auto parameters = LevelParameters(_appMetricaData);
        parameters["time"] = static_cast<int>(engine::Time::realtimeSinceStartup() - _appMetricaData.startTime);
        parameters["result"] = leave ? "leave" : status;
        ReportLevelEvent("level_finish", parameters);
    });
    Step([&] { Analytics::Analytic::FireEvent(Analytics::Events::Battle::FinishBattleEvent(BattleType(), win, copy.reward.elo)); });
    // Only the usual mode advances the stored number, after a win or a loss alike: 7 becomes 8. It
    // comes after the finish event, which reports the number the battle started with.
    Step([&] {
        if (type != GameType::Usual) return;
        engine::PlayerPrefs::SetInt(LvlNumberKey, engine::PlayerPrefs::GetInt(LvlNumberKey, index) + 1);
        engine::PlayerPrefs::Save();
    });
    StartRoutine(ShowResultsAfterDelay(copy));
}

engine::Routine BattleManager::ShowResultsAfterDelay(BattleResult result) {
    // Real seconds keep the delay the same at any game speed, even when game time is stopped.
    co_await engine::RealSeconds(battleResultsShowDelay);
    // Looked up only after the wait, since the HUD may have gone in the meantime.
    if (!Quenth::UIManager::InstanceExists()) co_return;
    auto& hud = Quenth::UIManager::Instance();
    hud.ShowBattleResults(result);
    hud.SetTimerPanelVisible(false);
    hud.DisableCancelButton();
}

void BattleManager::LeaveUnfought() {
    if (gameOver_ || leaving_) return;
    // From here on StartBattle, CheckForResult and EndGame all refuse, so no level event, reward
    // or result panel can follow.
    leaving_ = true;
    engine::Debug::LogError("[BattleManager] Nothing to deploy: the battle is not fought and the game goes home.");
    if (auto* timer = BattleTimer()) timer->StopAllTimers();
    StartRoutine(LeaveAfterFirstFrame());
}

engine::Routine BattleManager::LeaveAfterFirstFrame() {
    // Lets the current frame finish, so the scene is not replaced while its objects are still
    // going through their start steps.
    co_await engine::NextFrame();
    Quenth::SceneLoader::Instance().LoadScene("StartScene");
}
