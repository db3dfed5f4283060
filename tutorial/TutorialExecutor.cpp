// The operations of the tutorial's boot object (declared with the slots in foundation/tutorial).
#include "foundation/tutorial/TutorialExecutor.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <set>
#include <string>

#include "analytics/Analytic.h"
#include "analytics/EventType.h"
#include "analytics/ParameterEvent.h"
#include "analytics/events/TutorialEvent.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/storage/Resources.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "foundation/assets/Scriptables.h"
#include "foundation/camera/CameraController.h"
#include "foundation/profile/PlayerData.h"
#include "foundation/save/BsonUtility.h"
#include "tutorial/RewardLevelTutorial.h"
#include "tutorial/ScenarioReader.h"
#include "tutorial/TutorialScenario.h"
#include "tutorial/conditions/ScenarioCondition.h"
#include "tutorial/highlights/DialogsController.h"
#include "tutorial/highlights/DragPointer.h"
#include "tutorial/highlights/Highlighter.h"

using Tutorial::Scenario::ScenarioReader;
using Tutorial::Scenario::TutorialScenario;

namespace {

constexpr const char* kGameScene = "Game";

// Does nothing when no highlighter exists, so every path that ends a lesson can call it without
// checking first.
void ClearHighlight() {
    if (UI::Highlights::Highlighter::InstanceExists()) UI::Highlights::Highlighter::Instance().Clear();
}

// Hides the dialog whatever IsLockHideDialog says; only CompleteCurrentScenario tests that flag
// before calling.
void HideDialog() {
    if (DialogsController::InstanceExists()) DialogsController::Instance().Hide();
}

// Builds the text that Abandon logs and sends out. The cast drops the fraction, so 12.7 seconds
// spent on "X" reads "waited 12 s for X"; an Existence wait gets no suffix.
std::string StallReason(const TutorialStallGuard::Stalled& stalled) {
    std::string why = "waited " + std::to_string(static_cast<int>(stalled.seconds)) + " s for " + stalled.what;
    switch (stalled.kind) {
        case TutorialStallGuard::WaitKind::Existence: break;
        case TutorialStallGuard::WaitKind::ScaledTime: why += " while the tutorial holds the game paused"; break;
        case TutorialStallGuard::WaitKind::Player: why += " while the player cannot act"; break;
    }
    return why;
}

}  // namespace

void TutorialExecutor::Log(const std::string& text) { engine::Debug::Log("<color=#32a885>[TUTORIAL]</color> " + text); }

// Without player data nothing is loaded here and _initialized is not set. A later call to
// LoadFromResources can still do the loading, because it looks the data up again.
void TutorialExecutor::Start() {
    _playerData = Scriptables::GetScriptable<PlayerData>();
    if (_playerData) LoadFromResources();
    Log("scenaries count: " + std::to_string(_scenaries.size()));
}

// Rebuilds the pending list from the scenario files: read all, repair the completed list if its
// file is gone, then keep only the lessons not yet done.
void TutorialExecutor::LoadFromResources() {
    _scenaries.clear();
    if (!_playerData) _playerData = PlayerData::Registered();
    std::vector<ScenarioPtr> loaded;
    const std::filesystem::path folder = engine::Resources::Root() / scenariesFolder;
    std::error_code ec;
    // The error_code overload reports a failure as false instead of throwing, so a missing folder
    // costs a warning and leaves an empty list.
    if (!std::filesystem::is_directory(folder, ec)) {
        engine::Debug::LogWarning("[TUTORIAL] no scenario folder \"{0}\" in the resources", scenariesFolder);
    } else {
        ScenarioReader::Options options;
        options.sceneExists = [](const std::string& name) { return engine::World::Current().HasScene(name); };
        // A refused file comes back as null and is left out, so one bad file does not keep the
        // others from loading.
        for (const engine::TextAsset& asset : engine::Resources::LoadAllText(scenariesFolder))
            if (auto scenario = ScenarioReader::ReadFile(asset.name, asset.text, options)) loaded.push_back(std::move(scenario));
    }
    if (_playerData) {
        auto& list = _playerData->TutorialIdList();
        list.Value();
        // A completed tutorial whose list was lost must not start again from the first lesson.
        const bool listOnDisk = std::filesystem::exists(Utility::BsonUtility::SavePath(list.Name(), list.Extension), ec);
        // The repair needs all three: no list file on disk, the tutorial marked complete, and at
        // least one lesson read. For a player who has not finished, a missing file is normal and
        // must not mark anything done.
        if (!listOnDisk && IsTutorialCompleted() && !loaded.empty()) {
            for (const auto& scenario : loaded)
                if (!IsCompleted(*scenario)) list.Value().push_back(scenario->Id);
            // A failed save is only logged. The ids are already in the list in memory, so the
            // filter below still drops these lessons for this session.
            try {
                list.Save();
            } catch (const std::exception& e) {
                engine::Debug::LogError("[TUTORIAL] the completed lessons could not be saved: {0}", e.what());
            }
            engine::Debug::LogWarning("[TUTORIAL] the list of completed lessons was missing; the tutorial is complete, so every lesson counts as done");
        }
    }
    // The loaded order is kept, and it matters: Update starts the first lesson in this list that
    // can start.
    for (auto& scenario : loaded)
        if (!IsCompleted(*scenario)) _scenaries.push_back(std::move(scenario));
    _initialized = true;
}

// Without player data no lesson counts as completed.
bool TutorialExecutor::IsCompleted(const TutorialScenario& scenario) {
    if (!_playerData) return false;
    const auto& ids = _playerData->TutorialIdList().Value();
    return std::find(ids.begin(), ids.end(), scenario.Id) != ids.end();
}

// The id is added before the save, so a failed write still leaves the lesson completed in memory.
// An id already present is added again; StepNumber allows for that by counting distinct ids.
void TutorialExecutor::ReportCompleted(const TutorialId& id) {
    if (!_playerData) return;
    auto& list = _playerData->TutorialIdList();
    list.Value().push_back(id);
    try {
        list.Save();
    } catch (const std::exception& e) {
        engine::Debug::LogError("[TUTORIAL] the completed lessons could not be saved: {0}", e.what());
    }
}

// Counts the distinct completed ids together with this one, so the answer is the same before and
// after the id is reported. With A and B done, C gives 3 and B gives 2.
int TutorialExecutor::StepNumber(const TutorialId& id) {
    std::set<std::string> distinct{id.Value};
    if (_playerData)
        for (const auto& done : _playerData->TutorialIdList().Value()) distinct.insert(done.Value);
    return static_cast<int>(distinct.size());
}

// Runs one lesson at a time and makes at most one change per frame: abandon, start or complete.
// The next lesson therefore starts no earlier than the frame after the last one ended.
void TutorialExecutor::Update() {
    if (!_initialized) return;
    if (_abandonRequest) {
        // The request is taken out before it is acted on, so a new one made by a listener of the
        // abandon event is kept. A request whose owner is no longer the current lesson is dropped.
        AbandonRequest request = std::move(*_abandonRequest);
        _abandonRequest.reset();
        if (_currentScenario && request.place.owner == _currentScenario.get()) {
            Abandon(request.place, request.why);
            return;
        }
    }
    if (_currentScenario) {
        // Unscaled time is used because a lesson can set the time scale to zero; scaled time would
        // then stand still and the wait would never run out.
        if (auto stalled = _stall.Tick(_currentScenario.get(), engine::Time::unscaledDeltaTime(), TimeFrozenByTutorial(),
                                       PlayerCanAct(), StallSeconds)) {
            Abandon(stalled->place, StallReason(*stalled));
            return;
        }
    }
    try {
        if (!_currentScenario) {
            for (const ScenarioPtr& scenario : _scenaries) {
                // Abandoned lessons stay in the list and are passed over here. CanStart may throw
                // a ConditionError, which ends the scan for this frame.
                if (scenario->Abandoned || !scenario->CanStart()) continue;
                // The current lesson is set before the event and the routine, since OpenWait,
                // RequestAbandon and ReportActionStarted rely on it. IsDone is cleared first, or a
                // leftover true would complete the lesson on the next frame.
                _currentScenario = scenario;
                scenario->IsDone = false;
                scenario->Skipped = false;
                Log("start scenario " + scenario->Id.Value);
                OnScenarioStarted.InvokeGuarded(scenario->Id);
                StartRoutine(TutorialScenario::Run(scenario, *this));
                break;
            }
        } else if (_currentScenario->IsDone) {
            CompleteCurrentScenario();
        }
    } catch (const Tutorial::Conditions::ConditionError& e) {
        // Asked again on the next frame.
        engine::Debug::LogWarning("[TUTORIAL] {0}", e.what());
    }
}

void TutorialExecutor::CompleteCurrentScenario() {
    // This copy keeps the lesson alive after it leaves both the list and _currentScenario; the
    // calls at the end still use it.
    ScenarioPtr scenario = _currentScenario;
    if (!scenario) return;
    const TutorialId id = scenario->Id;
    const bool reward = id.Value == RewardLevelTutorialId;
    const int complete = engine::PlayerPrefs::GetInt(CompleteTutorialKey, 0);
    const int stored = engine::PlayerPrefs::GetInt(TutorialStepKey, -1);
    const int step = StepNumber(id);
    if (!reward) Analytics::Analytic::FireEvent(Analytics::Events::Tutorial::TutorialEvent(id.Value));
    // Progress is sent only when the step number rises. With -1 stored, the first lesson is step
    // 1, so it is sent and 1 is stored; a later result of 1 sends nothing. The reward lesson never
    // counts here.
    if (complete != 1 && !reward && stored < step) {
        Analytics::Events::TextParameters entries;
        entries["step_name"] = id.Value;
        entries["step"] = std::to_string(step);
        Analytics::Analytic::FireAppsflyer(Analytics::Events::ParameterEvent(Analytics::Events::EventType::Tutorial, "tutorial", entries));
        Analytics::Analytic::FireBbProgress(Analytics::Analytic::ProgressionStatus::Complete, "Tutorial", std::to_string(step));
        engine::PlayerPrefs::SetInt(TutorialStepKey, step);
        engine::PlayerPrefs::Save();
    }
    if (id.Value == LandingUnitsTutorialId && _playerData) _playerData->FirstStart().SetValue(false);
    ClearHighlight();
    if (!IsLockHideDialog) HideDialog();
    Log("complete scenario " + id.Value);
    if (auto it = std::find(_scenaries.begin(), _scenaries.end(), scenario); it != _scenaries.end()) _scenaries.erase(it);
    // The lesson is reported and the current one cleared before the event, so listeners already
    // see it as completed and no longer running.
    ReportCompleted(id);
    _currentScenario.reset();
    AfterLesson(*scenario);
    OnScenarioCompleted.InvokeGuarded(id, scenario->Skipped);
    // Checked after the event, so a lesson inserted by a listener keeps the remaining locks in
    // place. Abandoned lessons also keep the list from being empty.
    if (_scenaries.empty()) Locks.ResetAll();
}

void TutorialExecutor::AfterLesson(const TutorialScenario& scenario) {
    // The hard switches (input off, the locker on, a tutorial time scale) end with their lesson.
    Locks.ReleaseHard(&scenario);
}

// Ends the running lesson at once, without waiting for IsDone; with none running nothing happens.
void TutorialExecutor::CompleteScenario() { CompleteCurrentScenario(); }

// The front place makes this lesson the first one Update tries, but a running lesson is not
// interrupted and CanStart must still agree.
void TutorialExecutor::ForceInsertScenario(ScenarioPtr tutorialScenario) {
    if (!tutorialScenario) return;
    ClearHighlight();
    HideDialog();
    Log("force insert scenario " + tutorialScenario->Id.Value);
    _scenaries.insert(_scenaries.begin(), std::move(tutorialScenario));
}

// The level index goes only into the log; the builder takes no argument.
void TutorialExecutor::RequestRewardLevelTutorial(int levelIndex) {
    Log("level-up lesson for level index " + std::to_string(levelIndex));
    ForceInsertScenario(Tutorial::Scenario::BuildRewardLevelTutorial());
}

void TutorialExecutor::SkipAllTutorials() {
    const std::vector<ScenarioPtr> pending = _scenaries;
    // Pending lessons are reported before the current one completes, so its step number counts
    // them all: with 2 done and 5 pending, the current among them, it is step 7.
    for (const auto& scenario : pending) ReportCompleted(scenario->Id);
    if (_currentScenario) CompleteCurrentScenario();
    Analytics::Analytic::FireAppsflyer(Analytics::Events::ParameterEvent(Analytics::Events::EventType::Tutorial, "tutorial_finish"));
    Analytics::Analytic::FireBbEvent("CompleteTutorial", 1.0f);
    // Set after the current lesson completes, because CompleteCurrentScenario sends no progress
    // once this key is 1.
    engine::PlayerPrefs::SetInt(CompleteTutorialKey, 1);
    engine::PlayerPrefs::Save();
    _currentScenario.reset();
    _initialized = false;
    // A lesson left running could switch things again after they were put back.
    StopLessonRoutines();
    if (UI::Highlights::Highlighter::InstanceExists()) UI::Highlights::Highlighter::Instance().Unsubscribe();
    ClearHighlight();
    HideDialog();
    // Must come after StopLessonRoutines, which would stop this routine too.
    if (gameObject().activeInHierarchy()) StartRoutine(FinalizeSkip());
    _scenaries.clear();
    if (engine::SceneManager::GetActiveScene().name() == kGameScene)
        if (engine::Camera* camera = engine::Camera::main())
            if (auto* controller = camera->GetComponentInParent<Quenth::CameraController>()) controller->IgnorePlayerInput = false;
    for (const auto& button : blockedButtons)
        if (engine::Button* b = button.Get()) b->SetEnabled(true);
    for (const auto& toggle : blockedToggles)
        if (engine::Toggle* t = toggle.Get()) t->SetEnabled(true);
    if (UI::Highlights::DragPointer::InstanceExists()) UI::Highlights::DragPointer::Instance().KillAnimation();
    Locks.ResetAll();
}

// Clears a second time after a short delay, to remove a highlight or dialog shown since the skip.
engine::Routine TutorialExecutor::FinalizeSkip() {
    co_await engine::Seconds(0.2f);
    ClearHighlight();
    HideDialog();
}

// Stops every routine on this object and drops the open waits with them, so the guard does not
// time a wait whose routine is gone.
void TutorialExecutor::StopLessonRoutines() {
    StopAllRoutines();
    _stall.Clear();
}

// Ends a stuck lesson without reporting it completed. The flag keeps it from restarting while this
// object is in the list; a reload from the files can offer it again. The arguments must not live
// in the stall guard or the stored request, and Update passes its own locals.
void TutorialExecutor::Abandon(const TutorialStallGuard::Place& place, const std::string& why) {
    ScenarioPtr scenario = _currentScenario;
    if (!scenario) return;
    const std::string file = scenario->FileName.empty() ? std::string("(built in code)") : scenario->FileName;
    engine::Debug::LogError("[TUTORIAL] scenario file {0}: {1} abandoned at step {2} {3}: {4}", file, scenario->Id.Value,
                            place.step, place.key, why);
    StopLessonRoutines();
    Locks.ResetAll();
    ClearHighlight();
    HideDialog();
    scenario->Abandoned = true;
    _currentScenario.reset();
    OnScenarioAbandoned.InvokeGuarded(scenario->Id, place.step, place.key, why);
}

// Only stores the request for the next Update, because Abandon stops all routines and the caller
// may be one of them. The first request wins until Update takes it.
void TutorialExecutor::RequestAbandon(const TutorialStallGuard::Place& place, std::string why) {
    TutorialStallGuard::Place of = place;
    if (!of.owner) of.owner = _currentScenario.get();
    if (!_abandonRequest) _abandonRequest = AbandonRequest{std::move(of), std::move(why)};
}

TutorialStallGuard::Ticket TutorialExecutor::OpenWait(TutorialStallGuard::WaitKind kind, std::string what,
                                                      TutorialStallGuard::Place place) {
    // A wait without an owner is tied to the current lesson, the one Update hands to the guard.
    if (!place.owner) place.owner = _currentScenario.get();
    return _stall.Open(kind, std::move(what), std::move(place));
}

void TutorialExecutor::ReportActionStarted(const std::string& step, const std::string& key) {
    if (_currentScenario) OnActionStarted.InvokeGuarded(_currentScenario->Id, step, key);
}

// Without an active event system the answer is no. Otherwise a locker or darkening that catches
// touches blocks the player, unless the highlighter or the dialog is itself waiting for a tap.
bool TutorialExecutor::PlayerCanAct() const {
    engine::EventSystem* events = engine::EventSystem::current();
    if (!events || !events->isActiveAndEnabled()) return false;
    const engine::Image* locker = LockerInput.Get();
    const bool lockerCatches = locker && locker->raycastTarget && locker->isActiveAndEnabled();
    using UI::Highlights::Highlighter;
    const Highlighter* highlighter = Highlighter::InstanceExists() ? &Highlighter::Instance() : nullptr;
    const bool darkened = highlighter && highlighter->CatchesEveryTouch();
    if (!lockerCatches && !darkened) return true;
    if (highlighter && highlighter->AwaitsTap()) return true;
    return DialogsController::InstanceExists() && DialogsController::Instance().AwaitsTap();
}

// Both tests are needed: a time scale of zero alone could come from a pause outside the tutorial.
bool TutorialExecutor::TimeFrozenByTutorial() const {
    return engine::Time::timeScale() == 0.0f && Locks.Has(0, "time scale");
}

// True while a lesson runs or one could start now, by the same test as Update. A condition that
// cannot be evaluated counts as busy, since its lesson may still start on a later frame.
bool TutorialExecutor::Busy() {
    if (_currentScenario) return true;
    if (!_initialized) return false;
    try {
        for (const ScenarioPtr& scenario : _scenaries)
            if (!scenario->Abandoned && scenario->CanStart()) return true;
    } catch (const Tutorial::Conditions::ConditionError&) {
        return true;
    }
    return false;
}
