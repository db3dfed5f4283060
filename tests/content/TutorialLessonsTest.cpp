// The shipped lessons against the shipped game: each reads, names what its scenes hold and the
// texts that exist, gives exactly what the next purchase costs, and keeps the rules every lesson
// follows (its scene and the lesson before, a highlight waits for its tap and is hidden next,
// every lock it sets is cleared before it ends).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "army/CardCollectionController.h"
#include "army/UnitCollectionController.h"
#include "content/army/ArmyTemplates.h"
#include "content/raid/RaidContent.h"
#include "content/tutorial/TutorialIds.h"
#include "content/village/VillageTemplates.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/Resources.h"
#include "foundation/assets/BuildingsInfo.h"
#include "foundation/config/Configs.h"
#include "foundation/loading/GameStartType.h"
#include "foundation/tutorial/AbstractIdFiller.h"
#include "foundation/tutorial/RuleIdFiller.h"
#include "services/localisation/Localisation.h"
#include "tests/foundation/loading/LoadingFixture.h"
#include "tutorial/ScenarioReader.h"
#include "tutorial/TutorialScenario.h"
#include "tutorial/TutorialStep.h"
#include "tutorial/conditions/Conditions.h"
#include "tutorial/conditions/ScenarioCondition.h"
#include "tutorial/highlights/IdMarker.h"

namespace atoll_test {
namespace {

namespace fs = std::filesystem;
using Tutorial::Scenario::StepList;
using Tutorial::Scenario::TutorialScenario;
using Tutorial::Scenario::TutorialStep;
using Tutorial::Conditions::ScenarioCondition;

// Reads the shipped lesson files once for the whole suite, then checks them mostly as data,
// without playing them. Walk and AllConditions flatten the nested steps and conditions so that a
// test can look at each one through a callback. For element ids the game itself is started:
// markers are gathered from the home scene, the battle scene and run-time templates, and Known
// matches each id a lesson names against them. This list gives the expected order, and its
// positions are the lesson indexes used by the tests.
const std::vector<std::string> kPlayOrder{"WelcomeTutorial",      "BuildWorkshopTutorial", "CollectBoardsTutorial",
                                          "FirstChestTutorial",   "ShipSquadsTutorial",    "LandingUnitsTutorial",
                                          "FirstRaidTutorial"};

// Every step of a list and of the lists its actions hold, depth first, in file order.
void Walk(const StepList& steps, const std::function<void(const TutorialStep&, const StepList&, std::size_t)>& visit) {
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const TutorialStep& step = *steps[i];
        // The visitor gets the step's own list and index, so it can look at the neighbour in the
        // same list, as the highlight test does with i + 1.
        visit(step, steps, i);
        if (step.If) {
            // Both branches are visited and no condition is evaluated, so the order is that of the
            // file, not of a play-through.
            if (step.If->Steps) Walk(*step.If->Steps, visit);
            if (step.If->ElseSteps) Walk(*step.If->ElseSteps, visit);
        }
        if (step.Repeat && step.Repeat->TODO) Walk(*step.Repeat->TODO, visit);
        if (step.While && step.While->Steps) Walk(*step.While->Steps, visit);
        // A single step is wrapped in a list of one. For the visitor it is thus at index 0 of a
        // list of size 1, with no step after it.
        if (step.AnimateCamera && step.AnimateCamera->CompleteAction) Walk({step.AnimateCamera->CompleteAction}, visit);
    }
}

void Conditions(const ScenarioCondition* c, const std::function<void(const ScenarioCondition&)>& visit) {
    // Lets callers pass an absent condition straight in, and ends the recursion.
    if (!c) return;
    visit(*c);
    // An Or is itself visited as a condition before its two sides are.
    if (c->Or) {
        Conditions(c->Or->Condition1.get(), visit);
        Conditions(c->Or->Condition2.get(), visit);
    }
}

// Every condition a lesson holds: its own three and those of its If, While and highlights.
void AllConditions(const TutorialScenario& lesson, const std::function<void(const ScenarioCondition&)>& visit) {
    Conditions(lesson.StartCondition.get(), visit);
    Conditions(lesson.CompleteCondition.get(), visit);
    Conditions(lesson.SkipCondition.get(), visit);
    Walk(lesson.Steps, [&](const TutorialStep& s, const StepList&, std::size_t) {
        if (s.If) Conditions(s.If->IfCondition.get(), visit);
        if (s.While) Conditions(s.While->WhileCondition.get(), visit);
        if (s.ShowHighlight) Conditions(s.ShowHighlight->Until.get(), visit);
    });
}

// The element ids a lesson names.
std::vector<std::string> NamedIds(const TutorialScenario& lesson) {
    // May hold the same id more than once, which costs only a repeated lookup.
    std::vector<std::string> ids;
    auto add = [&](const std::optional<std::string>& id) {
        if (id) ids.push_back(*id);
    };
    Walk(lesson.Steps, [&](const TutorialStep& s, const StepList&, std::size_t) {
        if (s.ShowHighlight) add(s.ShowHighlight->ElementId);
        if (s.ActivityObject) add(s.ActivityObject->ElementId);
        if (s.AnimatedElementArmy) add(s.AnimatedElementArmy->ElementId);
        if (s.StopAnimatedElement) add(s.StopAnimatedElement->ElementId);
        if (s.AnimatedTH) add(s.AnimatedTH->ElementId);
        if (s.BlockCardDrag) add(s.BlockCardDrag->ElementId);
        if (s.AddedUnitsInShip) add(s.AddedUnitsInShip->UnitId);
        if (s.SetActiveObjects && s.SetActiveObjects->ElementsId)
            for (const auto& id : *s.SetActiveObjects->ElementsId) ids.push_back(id);
        if (s.BlockUIButtons && s.BlockUIButtons->ElementsId)
            for (const auto& id : *s.BlockUIButtons->ElementsId) ids.push_back(id);
    });
    // Conditions can wait on an element too, so their ids need a marker just as those of the steps
    // do.
    AllConditions(lesson, [&](const ScenarioCondition& c) {
        if (c.ActivityObject) add(c.ActivityObject->ElementId);
    });
    return ids;
}

// What a rule's "{0}" may stand for.
std::set<std::string> Arguments(const std::string& rule) {
    // Stays empty for a rule not listed here, and then no id can match that rule. A new rule in
    // the content has to be added below before lessons may use it.
    std::set<std::string> values;
    auto names = [&values](auto members) {
        for (auto m : members) values.insert(std::string(EnumName(m)));
    };
    if (rule == "shop.card.{0}") names(EnumValues<BuildingType>());
    if (rule == "cards.card.{0}") names(EnumValues<UnitType>());
    // The argument has three parts, type, level and index, as in "Pirate.0.35". That makes 10 x 36
    // = 360 values for each unit type.
    if (rule == "barracks.card.{0}")
        for (UnitType type : EnumValues<UnitType>())
            for (int level = 0; level < 10; ++level)
                for (int i = 0; i < 36; ++i) values.insert(std::string(EnumName(type)) + "." + std::to_string(level) + "." + std::to_string(i));
    if (rule == content::tutorial::CollectRule) values = {"Boards", "Coins"};
    if (rule == "bottombar.{0}" || rule == "battle.gun.{0}" || rule == "progress.card.{0}")
        for (int i = 0; i < 10; ++i) values.insert(std::to_string(i));
    return values;
}

class TutorialLessonsTest : public LoadingFixture {
protected:
    // Runs once before the first test of the suite. The tests share the lessons and must not
    // change them.
    static void SetUpTestSuite() {
        const fs::path folder = fs::path(ATOLL_SOURCE_DIR) / "data" / "Tutorial" / "Scenaries";
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(folder)) files.push_back(entry.path());
        // A directory is listed in no fixed order. Sorting by name gives play order because the
        // names begin with a padded number.
        std::sort(files.begin(), files.end());
        Tutorial::Scenario::ScenarioReader::Options options;
        // Only these two scene names count as existing when the lessons are read.
        options.sceneExists = [](const std::string& name) { return name == "StartScene" || name == "Game"; };
        for (const fs::path& file : files) {
            std::ifstream in(file, std::ios::binary);
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            // A lesson that does not read is kept as null, so the lessons and their file names
            // stay in step and a test can name the file at fault.
            lessons().push_back(Tutorial::Scenario::ScenarioReader::ReadFile(file.filename().string(), text, options));
            names().push_back(file.filename().string());
        }
    }
    // A static inside the function is built on first use, so it is ready whenever the suite's
    // set-up or a test asks for it.
    static std::vector<std::shared_ptr<TutorialScenario>>& lessons() {
        static std::vector<std::shared_ptr<TutorialScenario>> all;
        return all;
    }
    static std::vector<std::string>& names() {
        static std::vector<std::string> all;
        return all;
    }

    // Fixed ids and rules of every marker under the live scenes and the templates made at run time.
    void Gather(engine::GameObject& root) {
        // Inactive objects are included, since much of what a lesson points at is hidden until
        // later.
        for (auto* marker : root.GetComponentsInChildren<UI::Highlights::IdMarker>(true)) {
            // A linked filler wins over one on the marker's own object. With neither, both casts
            // below give null and the marker adds nothing.
            auto* filler = marker->_idFiller ? marker->_idFiller.Get() : marker->GetComponent<UI::Highlights::AbstractIdFiller>();
            // A rule is stored as a pattern, because its argument is filled in only while the game
            // runs.
            if (auto* rule = dynamic_cast<UI::Highlights::RuleIdFiller*>(filler))
                rules.insert(rule->_rule);
            else if (auto* fixed = dynamic_cast<UI::Highlights::StaticIdFiller*>(filler))
                fixed_.insert(fixed->_id);
        }
        // The card lists give their cards' markers their rules when they make them.
        for (auto* list : root.GetComponentsInChildren<CardCollectionController>(true)) rules.insert(list->cardRule);
        for (auto* list : root.GetComponentsInChildren<UnitCollectionController>(true)) rules.insert(list->cardRule);
    }
    void GatherScene() {
        for (engine::GameObject* root : engine::SceneManager::GetActiveScene().GetRootGameObjects()) Gather(*root);
        // Objects that outlive a scene change sit in their own scene and would be missed by
        // looking at the active one alone.
        for (engine::GameObject* root : runtime->world().PersistentScene().GetRootGameObjects()) Gather(*root);
    }
    void GatherTemplate(const engine::Template& made) {
        // Markers are found on live objects, so the template has to be instantiated first. The
        // copy is left in the scene.
        engine::GameObject& object = engine::Instantiate(made);
        Gather(object);
    }
    bool Known(const std::string& id) const {
        if (fixed_.count(id)) return true;
        for (const std::string& rule : rules) {
            // The rule is split around its placeholder: "bottombar.{0}" gives the head
            // "bottombar." and an empty tail, so the id "bottombar.3" leaves "3" as its argument.
            const std::size_t at = rule.find("{0}");
            if (at == std::string::npos) continue;
            const std::string head = rule.substr(0, at), tail = rule.substr(at + 3);
            // The length is tested first. It keeps head and tail from overlapping in a short id,
            // and keeps the subtraction for the tail from going below zero.
            if (id.size() < head.size() + tail.size() || id.compare(0, head.size(), head) != 0 ||
                id.compare(id.size() - tail.size(), tail.size(), tail) != 0)
                continue;
            // Fitting the pattern is not enough: "bottombar.12" fails because the arguments listed
            // for that rule stop at 9.
            if (Arguments(rule).count(id.substr(head.size(), id.size() - head.size() - tail.size()))) return true;
        }
        return false;
    }

    std::set<std::string> fixed_;
    std::set<std::string> rules;
};

TEST_F(TutorialLessonsTest, TheSevenLessonsReadInPlayOrder) {
    // Fatal, because the loop uses one index for both lists.
    ASSERT_EQ(lessons().size(), kPlayOrder.size());
    for (std::size_t i = 0; i < lessons().size(); ++i) {
        ASSERT_TRUE(lessons()[i]) << names()[i] << " does not read";
        EXPECT_EQ(lessons()[i]->Id.Value, kPlayOrder[i]) << names()[i];
        // The first file must begin with "01-". A tenth would begin with "10-", without the
        // padding.
        EXPECT_EQ(names()[i].substr(0, 3), (i < 9 ? "0" : "") + std::to_string(i + 1) + "-");
    }
}

TEST_F(TutorialLessonsTest, EveryNamedIdIsMarkedInTheContentAndEveryTextExists) {
    playFirstSession = false;
    beforeFirstFrame = [] { engine::PlayerPrefs::SetInt(LoadingScreen::PrivacyAcceptedKey, 1); };
    Start();
    ASSERT_TRUE(RunUntil([&] { return ActiveScene() == "StartScene"; }));
    Frames(2);
    // The home scene is gathered before the battle scene replaces it. Both add to the same sets,
    // so an id may come from either.
    GatherScene();
    if (auto buildings = Scriptables::GetScriptable<BuildingsInfo>())
        for (BuildingType type : EnumValues<BuildingType>()) GatherTemplate(buildings->GetTemplate(type, 0));
    GatherTemplate(content::army::AnimatedChestTemplate());
    GatherTemplate(content::village::UIBuildingCardTemplate());
    GatherTemplate(content::army::SquadCardTemplate(true));
    GatherTemplate(content::village::MarkerTemplate());
    GatherTemplate(content::raid::DeckGunTemplate());
    // Set before the load, so that the battle scene comes up as the tutorial's.
    GameStartType::SetSavedGameType(GameType::Tutorial);
    engine::SceneManager::LoadScene("Game");
    ASSERT_TRUE(RunUntil([&] { return ActiveScene() == "Game"; }));
    Frames(3);
    GatherScene();

    for (const auto& lesson : lessons()) {
        ASSERT_TRUE(lesson);
        for (const std::string& id : NamedIds(*lesson)) EXPECT_TRUE(Known(id)) << lesson->Id.Value << " names '" << id << "'";
        Walk(lesson->Steps, [&](const TutorialStep& s, const StepList&, std::size_t) {
            // Leaves only the callback, so the walk goes on to the next step.
            if (!s.ShowDialog) return;
            std::string text;
            // Three things can fail here: no text key, no translation for the key, or a
            // translation that is empty.
            EXPECT_TRUE(s.ShowDialog->Text && services::Localisation::TryGetTranslation(*s.ShowDialog->Text, text) && !text.empty())
                << lesson->Id.Value << " shows '" << s.ShowDialog->Text.value_or("") << "'";
        });
    }
}

TEST_F(TutorialLessonsTest, EachStartsInItsSceneAfterTheLessonBefore) {
    for (std::size_t i = 0; i < lessons().size(); ++i) {
        ASSERT_TRUE(lessons()[i]);
        const auto& start = lessons()[i]->StartCondition;
        SCOPED_TRACE(kPlayOrder[i]);
        ASSERT_TRUE(start && start->CurrentScene && start->CurrentScene->SceneName);
        // The first lesson has no predecessor, so only its scene is checked.
        if (i == 0) continue;
        ASSERT_TRUE(start->TutorialCompleted && start->TutorialCompleted->TutorialId);
        EXPECT_EQ(start->TutorialCompleted->TutorialId->Value, kPlayOrder[i - 1]);
    }
}

TEST_F(TutorialLessonsTest, AHighlightWaitsForItsTapAndIsHiddenInTheNextStep) {
    for (const auto& lesson : lessons()) {
        ASSERT_TRUE(lesson);
        Walk(lesson->Steps, [&](const TutorialStep& s, const StepList& list, std::size_t i) {
            if (!s.ShowHighlight) return;
            SCOPED_TRACE(lesson->Id.Value + " " + s.ShowHighlight->ElementId.value_or(""));
            // Either form of waiting will do: a tap, or a condition that ends the highlight.
            EXPECT_TRUE(s.ShowHighlight->WaitClick || s.ShowHighlight->Until);
            // Guards the access to the next step. Failing here leaves the callback for this step
            // only, and the walk continues.
            ASSERT_LT(i + 1, list.size()) << "a highlight is the last step of its list";
            EXPECT_TRUE(list[i + 1]->HideHighlight);
        });
        // The game's own waits never darken the screen.
        Walk(lesson->Steps, [&](const TutorialStep& s, const StepList&, std::size_t) {
            if (s.Repeat || s.CheckBattleEnd || s.While) {
                EXPECT_FALSE(s.ShowHighlight) << lesson->Id.Value;
            }
        });
    }
}

// A tapped bubble stays until hidden, so one in another place would show both.
TEST_F(TutorialLessonsTest, ABubbleIsHiddenBeforeOneInAnotherPlaceShows) {
    for (const auto& lesson : lessons()) {
        ASSERT_TRUE(lesson);
        // Walk would run nested lists together, so this check recurses by itself: each list starts
        // with no bubble shown, and what a branch shows is tracked within that branch. It is a
        // std::function because it has to call itself.
        std::function<void(const StepList&)> check = [&](const StepList& steps) {
            std::optional<DialogPlacement> shown;
            for (const auto& step : steps) {
                if (step->ShowDialog) {
                    // A second bubble in the same place may follow without a hide between them;
                    // only a change of place needs one.
                    EXPECT_TRUE(!shown || *shown == step->ShowDialog->Placement)
                        << lesson->Id.Value << " shows " << step->ShowDialog->Text.value_or("") << " beside another bubble";
                    shown = step->ShowDialog->Placement;
                }
                // Looked at after the show, so a step holding both counts as ending with no
                // bubble.
                if (step->HideDialog) shown.reset();
                if (step->If) {
                    if (step->If->Steps) check(*step->If->Steps);
                    if (step->If->ElseSteps) check(*step->If->ElseSteps);
                }
            }
        };
        check(lesson->Steps);
    }
}

TEST_F(TutorialLessonsTest, EveryLockALessonSetsIsClearedBeforeItEnds) {
    for (const auto& lesson : lessons()) {
        ASSERT_TRUE(lesson);
        // Keeps the last value set for each lock in file order. Set to true and later to false
        // counts as cleared, and a lock that a lesson never touches has no entry.
        std::map<std::string, bool> last;
        Walk(lesson->Steps, [&](const TutorialStep& s, const StepList&, std::size_t) {
            if (s.LockInput) last["LockInput"] = s.LockInput->IsLocked;
            if (s.LockInputReceivers) last["LockInputReceivers"] = s.LockInputReceivers->IsLocked;
            if (s.LockCanvasInput) last["LockCanvasInput"] = s.LockCanvasInput->IsLock;
            if (s.LockCamera) last["LockCamera"] = s.LockCamera->Lock;
            if (s.LockMoveToScreen) last["LockMoveToScreen"] = s.LockMoveToScreen->IsLock;
            if (s.BlockCardInfo) last["BlockCardInfo"] = s.BlockCardInfo->IsBlock;
            if (s.BlockShipUnitMenu) last["BlockShipUnitMenu"] = s.BlockShipUnitMenu->IsBlock;
            if (s.BlockHideDialogs) last["BlockHideDialogs"] = s.BlockHideDialogs->IsLock;
            if (s.PauseGame) last["PauseGame"] = s.PauseGame->IsPause;
            if (s.LockRepeat) last["LockRepeat"] = s.LockRepeat->IsLock;
            // The element's id is part of the key, so stopping one element does not count for
            // another.
            if (s.AnimatedTH) last["AnimatedTH " + s.AnimatedTH->ElementId.value_or("")] = s.AnimatedTH->IsStart;
            // Each button is tracked by itself: blocking two and freeing one leaves the other
            // reported.
            if (s.BlockUIButtons && s.BlockUIButtons->ElementsId)
                for (const auto& id : *s.BlockUIButtons->ElementsId) last["BlockUIButtons " + id] = s.BlockUIButtons->IsBlock;
        });
        for (const auto& [lock, on] : last) EXPECT_FALSE(on) << lesson->Id.Value << " leaves " << lock << " set";
    }
}

TEST_F(TutorialLessonsTest, TheGivenAmountsAreExactlyWhatTheNextPurchaseCosts) {
    Configs& configs = Configs::Instance();
    // The workshop and chest prices come from the game's configs, so changing a price there
    // without changing the lesson fails this test.
    const std::map<ResourceType, int> prices{
        {ResourceType::Boards, configs.GetConfigParameterInt("Workshop", "0", "COST")},
        {ResourceType::Coins, configs.GetConfigParameterInt("Chests", 1, 6)},
        // The Workshop turns one Log into one Board; the marker shows at 10.
        {ResourceType::Logs, 10},
    };
    // Makes sure that row 1 is still the small chest. If the rows moved, the price above would
    // belong to another chest.
    ASSERT_EQ(configs.GetConfigParameter("Chests", 1, 0), "SmallBox");
    std::set<ResourceType> given;
    for (const auto& lesson : lessons()) {
        ASSERT_TRUE(lesson);
        Walk(lesson->Steps, [&](const TutorialStep& s, const StepList&, std::size_t) {
            if (!s.EnsureCurrency) return;
            const ResourceType type = s.EnsureCurrency->ResourceType;
            // Has to come before the lookup, since at() throws for a resource that has no price
            // here.
            ASSERT_TRUE(prices.count(type)) << lesson->Id.Value << " gives " << EnumName(type);
            EXPECT_EQ(s.EnsureCurrency->RequiredResourceCount, prices.at(type)) << lesson->Id.Value << " " << EnumName(type);
            given.insert(type);
        });
    }
    // Each of the priced resources must be given by at least one lesson, so dropping a gift is
    // noticed as well as a wrong amount.
    EXPECT_EQ(given.size(), prices.size());
}

TEST_F(TutorialLessonsTest, TheShipLessonEnsuresTwoPiratesFirstAndUnitTypesReadExactly) {
    // Index 4 is ShipSquadsTutorial in the play order.
    const auto& ship = lessons()[4];
    ASSERT_TRUE(ship && !ship->Steps.empty());
    // Looks at the very first step, so the cards are there before any later step of the lesson
    // asks for them.
    const auto& first = ship->Steps.front()->EnsureUnitToCardCollection;
    ASSERT_TRUE(first);
    EXPECT_EQ(first->RequiredUnitType, UnitType::Pirate);
    EXPECT_EQ(first->RequiredCount, 2);
    for (const auto& lesson : lessons())
        Walk(lesson->Steps, [&](const TutorialStep& s, const StepList&, std::size_t) {
            if (!s.SelectUnit) return;
            ASSERT_TRUE(s.SelectUnit->unitType);
            const std::string& text = *s.SelectUnit->unitType;
            // A unit may be given by its exact enum name, such as "Pirate", or by a number in
            // digits. A misspelt name is neither and fails.
            EXPECT_TRUE(EnumFromName<UnitType>(text) || std::all_of(text.begin(), text.end(), ::isdigit)) << text;
        });
}

TEST_F(TutorialLessonsTest, TheBattlesSetTheirTypesAndLoadOnlyAfterATapAndTheLastCompletesTheTutorial) {
    struct Case {
        // An index into the play order: 5 is LandingUnitsTutorial and 6 is FirstRaidTutorial.
        std::size_t lesson;
        GameType type;
        RewardType reward;
    };
    for (const Case& c : {Case{5, GameType::Tutorial, RewardType::TutorialFirstBattle},
                          Case{6, GameType::TutorialSecond, RewardType::TutorialSecondBattle}}) {
        const auto& lesson = lessons()[c.lesson];
        ASSERT_TRUE(lesson);
        SCOPED_TRACE(lesson->Id.Value);
        bool tapped = false, typed = false, loaded = false;
        // Goes through the top-level steps only, in order. The flags form a chain: a tapped
        // dialog, then the battle's type, then the load, so a step that comes too early finds the
        // flag before it still false.
        for (const auto& step : lesson->Steps) {
            if (step->ShowDialog && step->ShowDialog->WaitClick) tapped = true;
            if (step->SetGameBattleType) {
                EXPECT_TRUE(tapped) << "the type is set before the player agreed";
                EXPECT_EQ(step->SetGameBattleType->GameType, c.type);
                // The reward must be set in the same step as the battle type, so the two cannot
                // drift apart.
                ASSERT_TRUE(step->SetRewardType);
                EXPECT_EQ(step->SetRewardType->RewardType, c.reward);
                typed = true;
            }
            if (step->LoadScene) {
                EXPECT_TRUE(typed) << "\"Game\" loads before its type is set";
                EXPECT_EQ(step->LoadScene->SceneName, "Game");
                loaded = true;
            }
        }
        // Without this, a lesson that never loads a battle would pass, since the checks in the
        // loop would not run.
        EXPECT_TRUE(loaded);
    }
    bool completes = false;
    // The flag gathers over the whole walk, so the completing step may sit anywhere in the last
    // lesson, even inside a branch.
    Walk(lessons().back()->Steps, [&](const TutorialStep& s, const StepList&, std::size_t) { completes |= static_cast<bool>(s.CompleteTutorial); });
    EXPECT_TRUE(completes);
}

}  // namespace
}  // namespace atoll_test
