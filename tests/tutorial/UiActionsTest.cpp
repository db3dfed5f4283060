/*
 * Plays short JSON lessons through the tutorial executor and checks what their interface actions
 * do to live objects. A test builds elements with fixed ids, inserts a lesson, advances frames or
 * seconds, then looks at the action inside the lesson's step, at the element or at the log. Many
 * lessons end in a long Wait for a reason: once no lesson is left, the executor puts its switches
 * back, which would undo the effect before it could be checked. Elements are found through a
 * registry of ids, so an element that is absent or switched off is a case of its own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "army/SquadCard.h"
#include "army/UIUnitElementsInfo.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UI.h"
#include "foundation/input/TouchReceiver.h"
#include "foundation/tutorial/AbstractIdFiller.h"
#include "tests/tutorial/LessonFixture.h"
#include "tutorial/highlights/AnimatedTH.h"
#include "tutorial/highlights/DialogsController.h"
#include "tutorial/highlights/Highlighter.h"
#include "tutorial/highlights/IdMarker.h"
#include "tutorial/highlights/UiElementsRegistry.h"

using engine::LogType;
using namespace Tutorial::Scenario::Actions;
using UI::Highlights::Highlighter;
using UI::Highlights::UiElementsRegistry;

namespace atoll_test {
namespace {

class UiActionsFixture : public LessonFixture {
protected:
    // The base fixture has to be set up first, as it supplies the executor and the clock that
    // Frames and Seconds drive.
    void SetUp() override {
        LessonFixture::SetUp();
        Frames(1);
        canvas = &engine::UI::CreateCanvas("Scene").transform();
    }
    // An interface element with a fixed id, active.
    engine::GameObject& Element(const std::string& id) {
        // The id is filled in before the marker is added, so the marker has an id to register
        // under.
        engine::GameObject& go = engine::UI::CreateUIObject(id, canvas);
        go.AddComponent<UI::Highlights::StaticIdFiller>()._id = id;
        go.AddComponent<UI::Highlights::IdMarker>();
        return go;
    }
    // A button whose own image and one child image can be greyed.
    engine::Button& ButtonElement(const std::string& id) {
        // Makes two images in all, one on the button itself and one on its Icon child, so a check
        // over Images covers both.
        engine::GameObject& go = Element(id);
        go.AddComponent<engine::Image>();
        engine::GameObject& child = engine::UI::CreateUIObject("Icon", &go.transform());
        child.AddComponent<engine::Image>();
        return go.AddComponent<engine::Button>();
    }
    static std::vector<engine::Image*> Images(engine::GameObject& go) { return go.GetComponentsInChildren<engine::Image>(false); }

    // Parent of what Element creates; null until SetUp has run.
    engine::Transform* canvas = nullptr;
};

// These empty classes share one fixture and give each action a suite name of its own.
class ShowDialogActionTest : public UiActionsFixture {};
class ShowHighlightActionTest : public UiActionsFixture {};
class BlockUIButtonsActionTest : public UiActionsFixture {};
class SetActiveObjectsActionTest : public UiActionsFixture {};
class LockInputActionTest : public UiActionsFixture {};
class LockInputReceiversActionTest : public UiActionsFixture {};
class AnimatedElementArmyActionTest : public UiActionsFixture {};
class AnimatedTHActionTest : public UiActionsFixture {};
class ActivityObjectActionTest : public UiActionsFixture {};
class BlockCardDragActionTest : public UiActionsFixture {};

TEST_F(ShowDialogActionTest, WithoutAWaitForATapItsStepEndsWithTheWaitAndTheBubbleStays) {
    // The dialog has no WaitClick, so it is done after one frame and the 3 s Wait beside it
    // decides when the step ends: not at 2.9 s, but by 3.1 s. The second step keeps the lesson
    // running while the bubble is checked.
    auto lesson = Insert(R"([{"ShowDialog": {"Text": "Tutorial/Test/1"}, "Wait": {"Seconds": 3}}, {"Wait": {"Seconds": 10}}])");
    Frames(1);
    EXPECT_TRUE(lesson->Steps[0]->ShowDialog->IsDone());
    Seconds(2.9f);
    EXPECT_FALSE(lesson->Steps[0]->IsDone());
    Seconds(0.2f);
    EXPECT_TRUE(lesson->Steps[0]->IsDone());
    EXPECT_TRUE(DialogsController::Instance().Current()) << "the bubble stays until hidden";
}

TEST_F(ShowDialogActionTest, ATapToHideEndsItAndItsHandlerLeavesTheDialog) {
    // Handlers are compared with the count at the start, so other listeners on the same shared
    // event do not matter.
    const std::size_t before = DialogsController::Instance().OnHide.Count();
    auto lesson = Insert(R"([{"ShowDialog": {"Text": "Tutorial/Test/1", "WaitClick": true}}])");
    Frames(2);
    EXPECT_EQ(DialogsController::Instance().OnHide.Count(), before + 1);
    EXPECT_FALSE(lesson->Steps[0]->ShowDialog->IsDone());
    // Raising the event by hand stands in for the player's tap on the bubble.
    DialogsController::Instance().OnHide.Invoke();
    Frames(2);
    EXPECT_TRUE(lesson->Steps[0]->ShowDialog->IsDone());
    EXPECT_EQ(DialogsController::Instance().OnHide.Count(), before) << "no handler piles up";
}

TEST_F(ShowDialogActionTest, AnAbandonedLessonLeavesNoHandlerBehind) {
    const std::size_t before = DialogsController::Instance().OnHide.Count();
    Insert(R"([{"ShowDialog": {"Text": "Tutorial/Test/1", "WaitClick": true}, "LockInput": {"IsLocked": true}}])");
    // 62 s takes the lesson past the 60 s wait after which a stuck lesson is abandoned.
    Seconds(62);
    EXPECT_EQ(LinesWith("abandoned"), 1) << "no one can tap the bubble with input off";
    EXPECT_EQ(DialogsController::Instance().OnHide.Count(), before);
    EXPECT_TRUE(engine::EventSystem::current()->enabled()) << "the abandon gives input back";
}

TEST_F(ShowHighlightActionTest, AClickAndThenTheConditionAreBothNeeded) {
    Element("target");
    const std::size_t before = Highlighter::Instance().Clicked.Count();
    // Both WaitClick and Until are set, so the action has two things to wait for.
    auto lesson = Insert(R"([{"ShowHighlight": {"ElementId": "target", "WaitClick": true,
                                                "Until": {"CurrentScene": {"SceneName": "Game"}}}}])");
    Frames(2);
    const auto& action = lesson->Steps[0]->ShowHighlight;
    EXPECT_TRUE(Highlighter::Instance().Shown());
    engine::SceneManager::LoadScene("Game");
    Frames(3);
    EXPECT_FALSE(action->IsDone()) << "the condition alone does not end it";
    // Leaving the Game scene makes the condition false again before the click, so the click is
    // tested by itself. It also shows that a condition met before the click is not remembered.
    engine::SceneManager::LoadScene("Empty");
    Frames(2);
    Highlighter::Instance().Clicked.Invoke();
    Frames(2);
    EXPECT_FALSE(action->IsDone()) << "the click alone does not end it";
    EXPECT_EQ(Highlighter::Instance().Clicked.Count(), before) << "the click handler goes once clicked";
    // The click has been taken, so the condition turning true now ends the action.
    engine::SceneManager::LoadScene("Game");
    Frames(3);
    EXPECT_TRUE(action->IsDone());
}

TEST_F(ShowHighlightActionTest, WaitAppearHoldsUntilTheIdIsRegistered) {
    // The id does not exist yet. The action logs its start and then keeps waiting instead of
    // failing.
    auto lesson = Insert(R"([{"ShowHighlight": {"ElementId": "late", "WaitAppear": true}}])");
    Seconds(1);
    EXPECT_FALSE(lesson->Steps[0]->ShowHighlight->IsDone());
    EXPECT_TRUE(Logged(LogType::Info, "[TUTOR] Highlight late"));
    Element("late");
    Frames(2);
    EXPECT_TRUE(lesson->Steps[0]->ShowHighlight->IsDone());
    // The element appeared after the action began, so the target must have been looked up again
    // once the id was registered.
    EXPECT_EQ(Highlighter::Instance().CurrentTarget(), UiElementsRegistry::Get("late"));
}

TEST_F(BlockUIButtonsActionTest, EachKindOfElementIsSwitchedAsTheTableSays) {
    engine::Button& button = ButtonElement("button");
    engine::GameObject& toggleObject = Element("toggle");
    toggleObject.AddComponent<engine::Image>();
    engine::Toggle& toggle = toggleObject.AddComponent<engine::Toggle>();
    engine::Image& image = Element("image").AddComponent<engine::Image>();
    Element("bare");
    executor->grayscaleMat = std::make_shared<engine::Material>("Grey");
    // Five ids in one action: three kinds that can be switched, one element with nothing to
    // switch, and one id that is not registered. The last two each log an error, and the others
    // are still handled.
    Insert(R"([{"BlockUIButtons": {"ElementsId": ["button", "toggle", "image", "bare", "missing"], "IsBlock": true, "IsGray": true}},
               {"Wait": {"Seconds": 10}}])");
    Frames(2);
    EXPECT_FALSE(button.enabled());
    // The grey material reaches the Icon child as well as the button's own image.
    for (engine::Image* i : Images(button.gameObject())) EXPECT_EQ(i->material, executor->grayscaleMat);
    EXPECT_TRUE(button.gameObject().GetComponent<engine::Image>()->raycastTarget) << "a button with an image is a button only";
    EXPECT_FALSE(toggle.enabled());
    EXPECT_EQ(toggleObject.GetComponent<engine::Image>()->material, nullptr) << "toggles are never greyed";
    EXPECT_FALSE(image.raycastTarget);
    // One entry in each list: an element is filed under a single kind, and "bare" and "missing"
    // leave no entry.
    EXPECT_EQ(executor->blockedButtons.size(), 1u);
    EXPECT_EQ(executor->blockedToggles.size(), 1u);
    EXPECT_EQ(executor->blockedImages.size(), 1u);
    EXPECT_TRUE(Logged(LogType::Error, "[Tutorial BlockUIButtonAction] 'bare' does not contain component Button or Toggle!"));
    EXPECT_TRUE(Logged(LogType::Error, "[Tutorial BlockUIButtonAction] Element 'missing' not found!"));
}

TEST_F(BlockUIButtonsActionTest, UnblockingANeverBlockedButtonEnablesItAndRestoresItsMaterials) {
    engine::Button& button = ButtonElement("button");
    // The button is disabled and given odd materials by the test itself, so the executor holds no
    // record of it.
    button.SetEnabled(false);
    for (engine::Image* i : Images(button.gameObject())) i->material = std::make_shared<engine::Material>("Odd");
    Insert(R"([{"BlockUIButtons": {"ElementsId": ["button"], "IsBlock": false, "IsGray": true}}, {"Wait": {"Seconds": 10}}])");
    Frames(2);
    EXPECT_TRUE(button.enabled());
    // Unblocking sets the materials to null, the default, and does not bring back the "Odd" ones
    // that were there before.
    for (engine::Image* i : Images(button.gameObject())) EXPECT_EQ(i->material, nullptr);
    EXPECT_TRUE(executor->blockedButtons.empty());
}

TEST_F(BlockUIButtonsActionTest, TheEndOfTheTutorialGivesABlockedButtonBack) {
    engine::Button& button = ButtonElement("button");
    executor->grayscaleMat = std::make_shared<engine::Material>("Grey");
    // There is no Wait after the block, so the lesson ends within the three frames and the reset
    // runs.
    Insert(R"([{"BlockUIButtons": {"ElementsId": ["button"], "IsBlock": true, "IsGray": true}}])");
    Frames(3);
    EXPECT_TRUE(Done());
    EXPECT_TRUE(button.enabled()) << "no lesson is left, so every switch is put back";
    for (engine::Image* i : Images(button.gameObject())) EXPECT_EQ(i->material, nullptr);
}

TEST_F(SetActiveObjectsActionTest, AHiddenElementIsShownAgainByALaterStepThoughItLeftTheRegistry) {
    engine::GameObject& panel = Element("panel");
    // The hide runs at once, a second hide of the same id at about 0.5 s, and the show at about 1
    // s. The checks fall between them, at 0.2 s, 0.7 s and 1.3 s.
    auto lesson = Insert(R"([{"SetActiveObjects": {"ElementsId": ["panel"], "SetActive": false, "SceneName": "Empty"}},
                             {"Wait": {"Seconds": 0.5}},
                             {"SetActiveObjects": {"ElementsId": ["panel"], "SetActive": false, "SceneName": "Empty"}},
                             {"Wait": {"Seconds": 0.5}},
                             {"SetActiveObjects": {"ElementsId": ["panel"], "SetActive": true, "SceneName": "Empty"}},
                             {"Wait": {"Seconds": 5}}])");
    Seconds(0.2f);
    EXPECT_FALSE(panel.activeSelf());
    // Switching an element off takes its id out of the registry, so the later show cannot find it
    // there and has to rely on what the earlier hide remembered.
    EXPECT_FALSE(UiElementsRegistry::Have("panel"));
    Seconds(0.5f);
    EXPECT_TRUE(lesson->Steps[2]->SetActiveObjects->IsDone()) << "an id no longer registered is passed over";
    Seconds(0.6f);
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_TRUE(UiElementsRegistry::Have("panel"));
}

TEST_F(SetActiveObjectsActionTest, TheResetShowsWhatWasHiddenAndAnIdNeverHiddenIsSkipped) {
    engine::GameObject& panel = Element("panel");
    engine::GameObject& other = Element("other");
    // It is switched off before a frame has passed, so its id does not get registered.
    other.SetActive(false);
    // The unregistered id stands first in the list, which shows that skipping it does not stop the
    // panel after it from being hidden.
    Insert(R"([{"SetActiveObjects": {"ElementsId": ["other", "panel"], "SetActive": false, "SceneName": "Empty"}}])");
    Frames(3);
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_FALSE(other.activeSelf()) << "an element that was never registered stays as it was";
    // The hide is still in force after the first three frames; the lesson's end and the reset fall
    // within these three.
    Frames(3);
    EXPECT_TRUE(Done());
    EXPECT_TRUE(panel.activeSelf()) << "no lesson is left: the reset shows what the tutorial hid";
    EXPECT_FALSE(other.activeSelf());
}

TEST_F(LockInputActionTest, InputStopsUntilALaterStepTurnsItOnAgain) {
    // Input is off from the first frames until the 1 s Wait is over. The last Wait keeps the
    // lesson alive, so input coming back is the work of the third step and not of the reset at the
    // end.
    auto lesson = Insert(R"([{"LockInput": {"IsLocked": true}}, {"Wait": {"Seconds": 1}}, {"LockInput": {"IsLocked": false}},
                             {"Wait": {"Seconds": 5}}])");
    Frames(2);
    EXPECT_FALSE(engine::EventSystem::current()->enabled());
    Seconds(0.5f);
    EXPECT_FALSE(engine::EventSystem::current()->enabled());
    Seconds(1);
    EXPECT_TRUE(engine::EventSystem::current()->enabled());
    EXPECT_EQ(Running(), "Flow");
}

TEST_F(LockInputReceiversActionTest, TheTouchReceiverIsLockedOrTheMissingOneIsNamed) {
    // No receiver exists yet, so the action can only log the error; the lesson goes on to its
    // Wait.
    Insert(R"([{"LockInputReceivers": {"IsLocked": true}}, {"Wait": {"Seconds": 1}}])");
    Frames(2);
    EXPECT_TRUE(Logged(LogType::Error, "[LockInputReceiversAction] TouchReceiver and KostilReceiver == null"));
    auto& receiver = engine::GameObject::Create("Touch").AddComponent<Quenth::TouchReceiver>();
    // Lets the first lesson's 1 s Wait run out, so that the second one can start and meet the
    // receiver created just above.
    Seconds(1.5f);
    Insert(R"([{"LockInputReceivers": {"IsLocked": true}}, {"Wait": {"Seconds": 1}}])");
    Frames(2);
    // Checked during the second lesson's Wait, before the end of the tutorial could release the
    // lock.
    EXPECT_TRUE(receiver.LockInput());
}

TEST_F(ActivityObjectActionTest, ItWaitsForTheElementAndThenForItsState) {
    // For the first half second the element does not exist, and the action waits without ending.
    auto lesson = Insert(R"([{"ActivityObject": {"ElementId": "panel", "RequiredActivity": false}}])");
    Seconds(0.5f);
    engine::GameObject& panel = Element("panel");
    Frames(2);
    const auto& action = lesson->Steps[0]->ActivityObject;
    // The panel is there but active, while the action asks for an inactive one.
    EXPECT_FALSE(action->IsDone());
    // This also takes the panel out of the registry, as the SetActiveObjects tests show, and the
    // action still has to notice the change.
    panel.SetActive(false);
    Frames(2);
    EXPECT_TRUE(action->IsDone());
}

TEST_F(BlockCardDragActionTest, AnElementWithoutADraggableCardIsNamed) {
    // The element has an id but no card component, so the id is found and the card is not.
    Element("card");
    Insert(R"([{"BlockCardDrag": {"ElementId": "card", "IsBlock": true}}])");
    Frames(2);
    EXPECT_TRUE(Logged(LogType::Error, "[BlockCardDrag] Card with ID: 'card' not found!"));
    // Either outcome is accepted: the lesson may have ended already or still be running. What is
    // fixed is the logged error.
    EXPECT_TRUE(Done() || Running() == "Flow");
}

// A card with its element icon under an icon row, as the card template builds it.
struct ArmyCard {
    // Both pointers refer to scene objects that the struct does not own.
    engine::GameObject* card;
    engine::Transform* iconRow;
};

TEST_F(AnimatedElementArmyActionTest, TheGlowSitsBehindTheIconAndOnlyItIsStopped) {
    // Builds a card whose row holds two children, Frame and then Element. The fields are wired by
    // hand so that the icon can be reached from the card: squad card, then elements info, then the
    // attack image, whose parent is the row.
    auto make = [this](const std::string& id) {
        engine::GameObject& card = Element(id);
        auto& squad = card.AddComponent<SquadCard>();
        engine::GameObject& row = engine::UI::CreateUIObject("Row", &card.transform());
        engine::GameObject& real = engine::UI::CreateUIObject("Frame", &row.transform());
        engine::GameObject& icon = engine::UI::CreateUIObject("Element", &row.transform());
        auto& info = card.AddComponent<UI::UIUnitElementsInfo>();
        info._attackElement = &icon.AddComponent<engine::Image>();
        squad._unitElementsInfo = &info;
        (void)real;
        return ArmyCard{&card, &row.transform()};
    };
    ArmyCard glowing = make("cards.card.Pirate");
    ArmyCard plain = make("cards.card.Militia");
    // The stop for Militia comes first, though that card has no glow, to show that a stop without
    // a start changes neither card wrongly. The stop for Pirate follows.
    Insert(R"([{"AnimatedElementArmy": {"ElementId": "cards.card.Pirate"}}, {"Wait": {"Seconds": 1}},
               {"StopAnimatedElement": {"ElementId": "cards.card.Militia"}},
               {"StopAnimatedElement": {"ElementId": "cards.card.Pirate"}}, {"Wait": {"Seconds": 5}}])");
    Frames(2);
    // The two children plus the glow. It goes in at index 0, which moves Frame to index 1.
    ASSERT_EQ(glowing.iconRow->childCount(), 3);
    EXPECT_EQ(glowing.iconRow->GetChild(1)->gameObject().name(), "Frame") << "the glow is the first child, behind the rest";
    // Past the 1 s Wait, so both stops have run, and Frame is back at index 0.
    Seconds(1.2f);
    EXPECT_EQ(plain.iconRow->childCount(), 2) << "a card without a glow loses nothing";
    EXPECT_EQ(glowing.iconRow->childCount(), 2);
    EXPECT_EQ(glowing.iconRow->GetChild(0)->gameObject().name(), "Frame");
}

TEST_F(AnimatedTHActionTest, TheMarkersArrowStartsAndStops) {
    // A plain scene object outside the canvas; the id filler and marker make it reachable by id
    // just like an interface element.
    engine::GameObject& building = engine::GameObject::Create("Workshop");
    building.AddComponent<UI::Highlights::StaticIdFiller>()._id = "village.building.Workshop";
    building.AddComponent<UI::Highlights::IdMarker>();
    auto& marker = building.AddComponent<Tutorial::AnimatedTH>();
    // The marker needs a template to make its arrow from, and the executor's glow template serves
    // here.
    marker._arrowTemplate = executor->GlowTemplate;
    // The first step leaves IsStart out, which means start; the one after the Wait sets it to
    // false and removes the arrow.
    Insert(R"([{"AnimatedTH": {"ElementId": "village.building.Workshop"}}, {"Wait": {"Seconds": 1}},
               {"AnimatedTH": {"ElementId": "village.building.Workshop", "IsStart": false}}, {"Wait": {"Seconds": 5}}])");
    Frames(2);
    EXPECT_TRUE(marker.Arrow());
    Seconds(1.2f);
    EXPECT_FALSE(marker.Arrow());
}

}  // namespace
}  // namespace atoll_test
