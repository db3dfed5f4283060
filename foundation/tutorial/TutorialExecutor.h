#pragma once
// The tutorial's boot object: it loads the lessons the player has not completed, runs at most one
// at a time step by step, and records each completion. Screens and battle components hand
// themselves to it through the slots below when they come alive, so that lessons reach them
// without searching the scene. Its operations live with the tutorial; this header stays here so
// that every lower layer can fill a slot or ask whether the tutorial is finished.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Template.h"
#include "engine/storage/PlayerPrefs.h"
#include "foundation/core/Singleton.h"
#include "foundation/tutorial/TutorialId.h"
#include "foundation/tutorial/TutorialLocks.h"
#include "foundation/tutorial/TutorialStallGuard.h"

class ScreensScroll;
class ProgressVisualizer;
class VillageController;
class ShipInfo;
class CardCollectionController;
class CampaignScreen;
class LevelRewardPanel;
class Decks;
class PlayerData;

namespace engine {
class Button;
class Image;
class Material;
class Toggle;
}  // namespace engine

namespace Tutorial::Scenario {
class TutorialScenario;
}

// What lessons read of the titan skill button.
class ITitanSkillButton {
public:
    virtual bool SkillLoaded() const = 0;

protected:
    ~ITitanSkillButton() = default;
};

// A slot for a component known to the tutorial by an interface: `slot = this` from the
// component; reads as empty once the component is destroyed.
template <class I>
class InterfaceSlot {
public:
    template <class C>
    InterfaceSlot& operator=(C* component) {
        _owner = component;
        _api = component;
        return *this;
    }
    I* Get() const { return _owner ? _api : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    I* operator->() const { return Get(); }

private:
    engine::Ref<engine::Object> _owner;
    I* _api = nullptr;
};

class TutorialExecutor : public Quenth::Singleton<TutorialExecutor> {
public:
    using ScenarioPtr = std::shared_ptr<Tutorial::Scenario::TutorialScenario>;

    static constexpr const char* ClassName = "TutorialExecutor";
    static constexpr const char* CompleteTutorialKey = "complete_tutorial";
    static constexpr const char* TutorialStepKey = "tutorial_step";
    static constexpr const char* ScenariesFolder = "Tutorial/Scenaries";
    static constexpr const char* RewardLevelTutorialId = "GetRewardLevelTutorial";
    static constexpr const char* LandingUnitsTutorialId = "LandingUnitsTutorial";
    // Real seconds a lesson may wait for what cannot come before it is abandoned.
    static constexpr float StallSeconds = 60.0f;

    // Registration slots: each component stores itself here only when an executor exists.
    engine::Ref<::ProgressVisualizer> ProgressVisualizer;
    engine::Ref<::CampaignScreen> CampaignScreen;
    engine::Ref<::ScreensScroll> ScreensScroll;
    engine::Ref<::ShipInfo> ShipInfo;
    engine::Ref<::Decks> Decks;
    engine::Ref<::CardCollectionController> CardCollectionController;
    engine::Ref<::LevelRewardPanel> LevelRewardPanel;
    std::vector<engine::Ref<engine::Button>> blockedButtons;
    std::vector<engine::Ref<engine::Toggle>> blockedToggles;
    std::vector<engine::Ref<engine::Image>> blockedImages;
    engine::Ref<::VillageController> VillageController;
    InterfaceSlot<ITitanSkillButton> GiantsSkillButton;

    // Editor data.
    std::shared_ptr<engine::Material> grayscaleMat;
    engine::Template GlowTemplate;
    engine::Ref<engine::Image> LockerInput;

    bool IsLockHideDialog = false;
    bool IsLockRepeater = false;

    // What lessons switched elsewhere in the game, and how to put it back.
    TutorialLocks Locks;

    // Read from the store every time; creates nothing.
    static bool IsTutorialCompleted() { return TutorialCompletedPreference(); }
    static bool TutorialCompletedPreference() { return engine::PlayerPrefs::GetInt(CompleteTutorialKey, 0) == 1; }

    // The lessons of "Tutorial/Scenaries" the player has not completed, in file-name order.
    void LoadFromResources();
    // At the head of the pending list; a running lesson goes on without its highlight and dialog.
    void ForceInsertScenario(ScenarioPtr tutorialScenario);
    // The level-up panel asks for its lesson ("GetRewardLevelTutorial") pointing at the reward of
    // that level index; the lesson is built in code, never shipped as a file.
    void RequestRewardLevelTutorial(int levelIndex);
    // Every lesson counts as completed and the tutorial stops; everything it switched is put back.
    void SkipAllTutorials();
    // Completes the running lesson at once (the end of its skip path).
    void CompleteScenario();

    // Raised as a lesson starts, as each action starts (its step "3" or "3.2" and its key), as a
    // lesson completes (skipped: through its skip condition) and when one is abandoned.
    engine::Event<const TutorialId&> OnScenarioStarted;
    engine::Event<const TutorialId&, const std::string&, const std::string&> OnActionStarted;
    engine::Event<const TutorialId&, bool> OnScenarioCompleted;
    engine::Event<const TutorialId&, const std::string&, const std::string&, const std::string&> OnScenarioAbandoned;

    bool Initialized() const { return _initialized; }
    std::size_t PendingCount() const { return _scenaries.size(); }
    const std::vector<ScenarioPtr>& Pending() const { return _scenaries; }
    const ScenarioPtr& CurrentScenario() const { return _currentScenario; }
    // A lesson runs, or a pending one may start now (what the headless player waits out).
    bool Busy();

    // For the actions and the lesson routines.
    TutorialStallGuard& Stall() { return _stall; }
    // The step that is starting its actions, and the action being started.
    const TutorialStallGuard::Place& CurrentPlace() const { return _place; }
    void SetCurrentPlace(TutorialStallGuard::Place place) { _place = std::move(place); }
    // Opens a stall ticket for the lesson of `place` (the running one when it names none).
    TutorialStallGuard::Ticket OpenWait(TutorialStallGuard::WaitKind kind, std::string what,
                                        TutorialStallGuard::Place place);
    // Called by a step for each action it starts.
    void ReportActionStarted(const std::string& step, const std::string& key);
    // The lesson of `place` cannot go on (an action failed): abandoned on the next frame step,
    // if it is still the running one.
    void RequestAbandon(const TutorialStallGuard::Place& place, std::string why);
    // Whether the player can act at all: input on, and not every touch swallowed by the locker
    // or the darkening with nothing there to tap.
    bool PlayerCanAct() const;
    // The time scale is at 0 because a lesson set it so.
    bool TimeFrozenByTutorial() const;
    // The lesson the switches of an action belong to.
    const void* LockOwner() const { return _currentScenario.get(); }

    // Where scenario files come from ("Tutorial/Scenaries" of the resources by default).
    std::string scenariesFolder = ScenariesFolder;

protected:
    void Start() override;
    void Update() override;

private:
    void CompleteCurrentScenario();
    bool IsCompleted(const Tutorial::Scenario::TutorialScenario& scenario);
    void ReportCompleted(const TutorialId& id);
    engine::Routine FinalizeSkip();
    static void Log(const std::string& text);
    void Abandon(const TutorialStallGuard::Place& place, const std::string& why);
    void StopLessonRoutines();
    void AfterLesson(const Tutorial::Scenario::TutorialScenario& scenario);
    int StepNumber(const TutorialId& id);

    std::vector<ScenarioPtr> _scenaries;
    bool _initialized = false;
    ScenarioPtr _currentScenario;
    std::shared_ptr<::PlayerData> _playerData;

    TutorialStallGuard _stall;
    TutorialStallGuard::Place _place;
    struct AbandonRequest {
        TutorialStallGuard::Place place;
        std::string why;
    };
    std::optional<AbandonRequest> _abandonRequest;
};
