/*
 * Assembles the lesson as a TutorialScenario of four steps, with one condition for its start and
 * one for its skip. Both conditions name the same scene, and the block step and the skip condition
 * share one panel id, so each id is written once as a constant. Every call builds a new object, so
 * a caller may change its copy.
 */
#include "tutorial/RewardLevelTutorial.h"

#include "foundation/tutorial/TutorialExecutor.h"
#include "tutorial/TutorialStep.h"
#include "tutorial/conditions/Conditions.h"
#include "tutorial/conditions/ScenarioCondition.h"

namespace Tutorial::Scenario {

std::shared_ptr<TutorialScenario> BuildRewardLevelTutorial() {
    using namespace Actions;
    using namespace Conditions;
    constexpr const char* kHome = "StartScene";
    constexpr const char* kPanel = "newlevelpanel";

    auto lesson = std::make_shared<TutorialScenario>();
    lesson->Id = TutorialId(TutorialExecutor::RewardLevelTutorialId);
    lesson->RequiredToPass = false;

    lesson->StartCondition = std::make_shared<ScenarioCondition>();
    lesson->StartCondition->CurrentScene = std::make_shared<CurrentSceneCondition>();
    lesson->StartCondition->CurrentScene->SceneName = kHome;

    lesson->SkipCondition = std::make_shared<ScenarioCondition>();
    auto closed = std::make_shared<ActivityObjectCondition>();
    closed->ElementId = kPanel;
    closed->SceneName = kHome;
    // False asks for the panel to be inactive, so the skip is tied to the panel being gone.
    closed->RequiredActivity = false;
    lesson->SkipCondition->ActivityObject = closed;

    auto block = std::make_shared<TutorialStep>();
    block->BlockUIButtons = std::make_shared<BlockUIButtonsAction>();
    block->BlockUIButtons->ElementsId = Ids{kPanel};
    block->BlockUIButtons->IsBlock = true;

    auto wait = std::make_shared<TutorialStep>();
    wait->Wait = std::make_shared<WaitAction>();
    wait->Wait->Seconds = 5.0f;

    auto point = std::make_shared<TutorialStep>();
    point->ShowHighlight = std::make_shared<ShowHighlightAction>();
    point->ShowHighlight->ElementId = "levelup.button.close";
    point->ShowHighlight->Mode = UI::Highlights::HighlightMode::Box;
    point->ShowHighlight->WaitClick = true;
    // Lets the step wait for the button to appear instead of relying on it being there already.
    point->ShowHighlight->WaitAppear = true;
    point->ShowHighlight->Arrow = UI::Highlights::ArrowDirection::BottomRight;
    point->ShowHighlight->Whiten = true;

    auto hide = std::make_shared<TutorialStep>();
    hide->HideHighlight = std::make_shared<HideHighlightAction>();

    // The order carries the lesson: the block must stand before the wait to cover its five
    // seconds, and the highlight is hidden only after the step that waits for the click.
    lesson->Steps = {block, wait, point, hide};
    return lesson;
}

}  // namespace Tutorial::Scenario
