/*
 * Pins down how lesson text becomes a scenario, and what is refused, ignored with a warning or
 * given a default. Most tests pass JSON to Read and look at the result, which holds either the
 * scenario or a place and a reason, next to a list of warnings. ReadFile is tested for what it
 * adds, the log lines that name the file. Larger lessons come from the fixtures folder, small ones
 * are written inline, and one table holds the refusals with their exact wording of the place.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/TestSupport.h"
#include "tutorial/ScenarioReader.h"
#include "tutorial/TutorialIdConverter.h"
#include "tutorial/TutorialScenario.h"
#include "tutorial/TutorialStep.h"
#include "tutorial/conditions/ScenarioCondition.h"

#include <nlohmann/json.hpp>

using namespace Tutorial::Scenario;
using namespace Tutorial::Scenario::Actions;
using namespace Tutorial::Conditions;

namespace atoll_test {
namespace {

// A fixture that cannot be opened comes back as empty text, so the test stops at its check for a
// scenario.
std::string Fixture(const std::string& name) {
    std::ifstream in(std::string(ATOLL_TEST_DIR) + "/fixtures/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Only these two names count as scenes; the refusals for "Gmae" and "X" in the table below rely on
// that.
ScenarioReader::Options Scenes() {
    ScenarioReader::Options options;
    options.sceneExists = [](const std::string& name) { return name == "StartScene" || name == "Game"; };
    return options;
}

// A lesson of one step holding `step` (the text of the step object).
std::string OneStep(const std::string& step) { return R"({"Id": "L", "Steps": [)" + step + "]}"; }

TEST(ScenarioReaderTest, TheLevelRewardLessonReadsAsItIsBuiltInCode) {
    ScenarioReader::Result r = ScenarioReader::Read(Fixture("GetRewardLevelTutorial.json"), Scenes());
    ASSERT_TRUE(r.scenario) << r.where << ": " << r.why;
    const TutorialScenario& s = *r.scenario;
    EXPECT_EQ(s.Id, TutorialId("GetRewardLevelTutorial"));
    EXPECT_FALSE(s.RequiredToPass);
    // Records that the text leaves out are null, so each one is asserted before its fields are
    // read.
    ASSERT_TRUE(s.StartCondition && s.StartCondition->CurrentScene);
    EXPECT_EQ(s.StartCondition->CurrentScene->SceneName, "StartScene");
    ASSERT_TRUE(s.SkipCondition && s.SkipCondition->ActivityObject);
    EXPECT_EQ(s.SkipCondition->ActivityObject->ElementId, "newlevelpanel");
    EXPECT_FALSE(s.SkipCondition->ActivityObject->RequiredActivity);
    // Both this flag and IsBlock are compared with the lesson's own values, since a missed key
    // would leave the default without any error.
    EXPECT_FALSE(s.CompleteCondition);
    EXPECT_FALSE(s.SkipFinalize);
    ASSERT_EQ(s.Steps.size(), 4u);
    ASSERT_TRUE(s.Steps[0]->BlockUIButtons);
    EXPECT_EQ(*s.Steps[0]->BlockUIButtons->ElementsId, std::vector<std::string>{"newlevelpanel"});
    EXPECT_TRUE(s.Steps[0]->BlockUIButtons->IsBlock);
    ASSERT_TRUE(s.Steps[1]->Wait);
    EXPECT_EQ(s.Steps[1]->Wait->Seconds, 5.0f);
    const auto& highlight = s.Steps[2]->ShowHighlight;
    ASSERT_TRUE(highlight);
    EXPECT_EQ(highlight->ElementId, "levelup.button.close");
    EXPECT_EQ(highlight->Mode, UI::Highlights::HighlightMode::Box);
    EXPECT_TRUE(highlight->WaitClick && highlight->WaitAppear && highlight->Whiten);
    EXPECT_EQ(highlight->Arrow, UI::Highlights::ArrowDirection::BottomRight);
    EXPECT_TRUE(highlight->WithArrow) << "an absent key keeps its default";
    EXPECT_TRUE(s.Steps[3]->HideHighlight);
    // A misspelled key inside a record would only warn, so an empty list shows that each key in
    // the fixture was understood.
    EXPECT_TRUE(r.warnings.empty());
}

TEST(ScenarioReaderTest, EveryKeyOfEveryRecordIsRead) {
    ScenarioReader::Result r = ScenarioReader::Read(Fixture("EveryKey.json"), Scenes());
    ASSERT_TRUE(r.scenario) << r.where << ": " << r.why;
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(r.warnings.empty()) << r.warnings.front();
    const TutorialStep& step = *r.scenario->Steps[0];
    // Walks the key tables themselves, so a key added to a step or a condition makes this test
    // fail until EveryKey.json uses it.
    for (const auto& key : TutorialStep::Keys()) EXPECT_TRUE(key.get(step)) << key.name;
    for (const auto& key : ScenarioCondition::Keys()) EXPECT_TRUE(key.get(*r.scenario->StartCondition)) << key.name;
    // From here on, samples of the different kinds of value: an enum by name, an id, a negative
    // fraction, a vector, a nested step and lists of steps.
    EXPECT_EQ(r.scenario->StartCondition->BuildingCountAndLevel->BuildingType, BuildingType::Shipyard);
    EXPECT_EQ(r.scenario->StartCondition->TutorialCompleted->TutorialId, TutorialId("FirstLesson"));
    EXPECT_EQ(step.ShowHighlight->OffsetSize.y, -0.25f);
    EXPECT_EQ(step.AnimateCamera->FocusPosition, engine::Vector3(1, 0, -2));
    EXPECT_TRUE(step.AnimateCamera->CompleteAction && step.AnimateCamera->CompleteAction->HideDialog);
    EXPECT_EQ(step.SelectUnit->unitType, "Pirate");
    EXPECT_EQ(step.Repeat->TODO->size(), 1u);
    EXPECT_EQ(r.scenario->SkipFinalize->size(), 2u);
}

TEST(ScenarioReaderTest, KeysMatchExactlyThenInAnyCaseAndEnumsByNameOrNumber) {
    struct Case {
        const char* step;
        UI::Highlights::HighlightMode mode;
    };
    // The first three ways to write the mode all mean Box, the number 1 being its value. The last
    // case changes the letters' case in the action key, the field keys and the enum name at once.
    for (const Case& c : {Case{R"({"ShowHighlight": {"ElementId": "a", "Mode": "box"}})", UI::Highlights::HighlightMode::Box},
                          Case{R"({"ShowHighlight": {"ElementId": "a", "Mode": 1}})", UI::Highlights::HighlightMode::Box},
                          Case{R"({"ShowHighlight": {"ElementId": "a", "Mode": "Box"}})", UI::Highlights::HighlightMode::Box},
                          Case{R"({"showhighlight": {"elementid": "a", "MODE": "CIRCLE"}})", UI::Highlights::HighlightMode::Circle}}) {
        ScenarioReader::Result r = ScenarioReader::Read(OneStep(c.step));
        ASSERT_TRUE(r.scenario) << c.step << " " << r.where << ": " << r.why;
        ASSERT_TRUE(r.scenario->Steps[0]->ShowHighlight) << c.step;
        // Checked apart from the mode, since a key that failed to match would leave the mode at
        // its default, which could look right.
        EXPECT_EQ(r.scenario->Steps[0]->ShowHighlight->ElementId, "a") << c.step;
        EXPECT_EQ(r.scenario->Steps[0]->ShowHighlight->Mode, c.mode) << c.step;
    }
}

TEST(ScenarioReaderTest, UnknownKeysOfARecordAreIgnoredWithAWarningNamingThePlace) {
    // The extra keys sit in the file object, in an Or and in an action, where they are ignored. In
    // a step or a condition an unknown key refuses the file instead, as the table of bad files
    // shows.
    const std::string text = R"({"Id": "L", "Author": "me", "StartCondition": {"Or": {"Condition1": {}, "Note": 1}},
        "Steps": [{"Wait": {"Seconds": 2, "Secnds": 3}}]})";
    ScenarioReader::Result r = ScenarioReader::Read(text);
    ASSERT_TRUE(r.scenario) << r.where << ": " << r.why;
    EXPECT_EQ(r.scenario->Steps[0]->Wait->Seconds, 2.0f);
    // The whole list is compared, so the order counts as well: file first, then the start
    // condition, then the steps.
    EXPECT_EQ(r.warnings, (std::vector<std::string>{"file: unknown key \"Author\" ignored",
                                                     "StartCondition.Or: unknown key \"Note\" ignored",
                                                     "step 1 Wait: unknown key \"Secnds\" ignored"}));

    // Created after the first reading, so it catches only what ReadFile logs.
    LogCapture log;
    ASSERT_TRUE(ScenarioReader::ReadFile("Lesson", text));
    // The third warning, with the file's name in front; at() throws if fewer were logged.
    EXPECT_EQ(log.Of(engine::LogType::Warning).at(2), "scenario file Lesson: step 1 Wait: unknown key \"Secnds\" ignored");
}

TEST(ScenarioReaderTest, NullIsAbsentForRecordsListsAndTextsButNotForPlainValues) {
    // Null is put where a record, a list or a text may be left out. Where one is required, as with
    // Id or the file's Steps, null is refused; so is null for a bool or a float. The table of bad
    // files holds those cases.
    ScenarioReader::Result r = ScenarioReader::Read(
        R"({"Id": "L", "StartCondition": null, "SkipFinalize": null,
            "Steps": [{"ShowDialog": {"Text": null}, "Wait": null, "If": {"IfCondition": {}, "Steps": [{}], "ElseSteps": null}}]})");
    ASSERT_TRUE(r.scenario) << r.where << ": " << r.why;
    EXPECT_FALSE(r.scenario->StartCondition);
    EXPECT_FALSE(r.scenario->SkipFinalize);
    EXPECT_FALSE(r.scenario->Steps[0]->ShowDialog->Text);
    EXPECT_FALSE(r.scenario->Steps[0]->Wait);
    // The If itself loads, so a null ElseSteps means no else branch, not an error.
    EXPECT_FALSE(r.scenario->Steps[0]->If->ElseSteps);
}

TEST(ScenarioReaderTest, IdsAreTextComparedExactly) {
    ScenarioReader::Result r = ScenarioReader::Read(R"({"Id": "Intro ", "Steps": [{}]})");
    ASSERT_TRUE(r.scenario);
    // The space at the end is kept, so ids are neither trimmed nor matched loosely; a lesson that
    // refers to this one has to write the same space.
    EXPECT_NE(r.scenario->Id, TutorialId("Intro"));
    EXPECT_EQ(r.scenario->Id, TutorialId("Intro "));
    // Write returns JSON text, not the bare id: the quotes around it are part of the result, and
    // the one inside is escaped.
    EXPECT_EQ(TutorialIdConverter::Write(TutorialId("a\"b")), "\"a\\\"b\"");
    EXPECT_EQ(TutorialIdConverter::Read(nlohmann::json("x")), TutorialId("x"));
    // A JSON null becomes the empty default id here, while the reader refuses a lesson whose Id is
    // null.
    EXPECT_EQ(TutorialIdConverter::Read(nlohmann::json()), TutorialId());
    // Numbers are not turned into text; the same rule refuses "Id": 7 in a lesson.
    EXPECT_THROW(TutorialIdConverter::Read(nlohmann::json(3)), std::invalid_argument);
    EXPECT_EQ(TutorialIdTypeConverter::ConvertTo(TutorialIdTypeConverter::ConvertFrom("y")), "y");
    EXPECT_TRUE(TutorialIdTypeConverter::CanConvertFrom(typeid(std::string)));
    EXPECT_FALSE(TutorialIdTypeConverter::CanConvertFrom(typeid(int)));
}

// Wraps the inner text depth times: depth 2 with "[" and "]" around "x" gives "[[x]]". With depth
// 0 the inner text comes back alone.
std::string Nested(int depth, const std::string& open, const std::string& close, const std::string& inner) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += open;
    text += inner;
    for (int i = 0; i < depth; ++i) text += close;
    return text;
}

TEST(ScenarioReaderTest, BadFilesAreRefusedNamingWhereAndWhy) {
    struct Case {
        const char* name;
        std::string text;
        // Empty means that the place is not compared for this case.
        std::string where;
        std::string why;  // the start of the reason
    };
    const std::string deepSteps =
        OneStep(Nested(16, R"({"Repeat": {"Repeats": 1, "TODO": [)", "]}}", "{}"));  // 17 steps deep
    std::string deepStepsWhere = "step 1";
    for (int i = 0; i < 16; ++i) deepStepsWhere += " Repeat.TODO 1";
    // Sixteen Or records around an empty condition make seventeen conditions, one more than
    // allowed.
    const std::string deepConditions =
        R"({"Id": "L", "Steps": [{}], "StartCondition": )" + Nested(16, R"({"Or": {"Condition1": )", "}}", "{}") + "}";
    // Places join record names with dots and count list entries from 1. The numbers sit just past
    // a limit: 4294967296 is 2^32 and would wrap to 0 in 32 bits, and -2147483649 is one below the
    // smallest int. 1e400 is too large even for a double and is refused for the file as a whole,
    // while 1e39 fits a double but not a float and is refused at its field.
    const Case cases[] = {
        {"not JSON", "{\"Id\": ", "", "not valid JSON"},
        {"not an object", "[1, 2]", "file", "expected one object"},
        {"no Id", R"({"Steps": [{}]})", "Id", "missing"},
        {"null Id", R"({"Id": null, "Steps": [{}]})", "Id", "missing"},
        {"Id as a number", R"({"Id": 7, "Steps": [{}]})", "Id", "expected an id as text"},
        {"no Steps", R"({"Id": "L"})", "Steps", "missing"},
        {"null Steps", R"({"Id": "L", "Steps": null})", "Steps", "null"},
        {"empty Steps", R"({"Id": "L", "Steps": []})", "Steps", "empty"},
        {"a null step", OneStep("{}, null"), "step 2", "a null step"},
        {"unknown action key", OneStep(R"({"Wiat": {}})"), "step 1", "unknown action key \"Wiat\""},
        {"unknown condition key", R"({"Id": "L", "Steps": [{}], "StartCondition": {"Or": {"Condition1": {"CurentScene": {}}}}})",
         "StartCondition.Or.Condition1", "unknown condition key \"CurentScene\""},
        {"nested null step", OneStep(R"({}, {}, {"Repeat": {"Repeats": 1, "TODO": [{}, null]}})"), "step 3 Repeat.TODO 2", "a null step"},
        {"While without condition", OneStep(R"({"While": {"Steps": [{}]}})"), "step 1 While.WhileCondition", "missing"},
        {"While without steps", OneStep(R"({"While": {"WhileCondition": {}}})"), "step 1 While.Steps", "missing"},
        {"If without condition", OneStep(R"({"If": {"Steps": [{}]}})"), "step 1 If.IfCondition", "missing"},
        {"Repeat without TODO", OneStep(R"({"Repeat": {"Repeats": 2}})"), "step 1 Repeat.TODO", "missing"},
        {"scene name missing", OneStep(R"({"WaitScene": {}})"), "step 1 WaitScene.LoadedSceneName", "missing"},
        {"scene not in the game", OneStep(R"({"LoadScene": {"SceneName": "Gmae"}})"), "step 1 LoadScene.SceneName",
         "no scene named \"Gmae\""},
        {"condition scene unknown", R"({"Id": "L", "Steps": [{}], "SkipCondition": {"CurrentScene": {"SceneName": "X"}}})",
         "SkipCondition.CurrentScene.SceneName", "no scene named"},
        {"element id missing", OneStep(R"({"ShowHighlight": {"Mode": "Box"}})"), "step 1 ShowHighlight.ElementId", "missing"},
        {"element ids missing", OneStep(R"({"BlockUIButtons": {"IsBlock": true}})"), "step 1 BlockUIButtons.ElementsId", "missing"},
        {"a null id", OneStep(R"({"BlockUIButtons": {"ElementsId": ["a", null]}})"), "step 1 BlockUIButtons.ElementsId 2",
         "expected an id as text"},
        {"int with a fraction", OneStep(R"({"Repeat": {"Repeats": 1.5, "TODO": [{}]}})"), "step 1 Repeat.Repeats",
         "a whole number with a fraction"},
        {"int beyond 32 bits", OneStep(R"({"EnsureLevel": {"Level": 4294967296}})"), "step 1 EnsureLevel.Level", "a whole number beyond"},
        {"negative beyond 32 bits", OneStep(R"({"EnsureLevel": {"Level": -2147483649}})"), "step 1 EnsureLevel.Level", "a whole number beyond"},
        {"text for an int", OneStep(R"({"EnsureLevel": {"Level": "2"}})"), "step 1 EnsureLevel.Level", "expected a whole number"},
        {"non-finite float", OneStep(R"({"Wait": {"Seconds": 1e400}})"), "file", "a number beyond any float"},
        {"float beyond float", OneStep(R"({"Wait": {"Seconds": 1e39}})"), "step 1 Wait.Seconds", "not a finite number"},
        {"null for a bool", OneStep(R"({"PauseGame": {"IsPause": null}})"), "step 1 PauseGame.IsPause", "expected true or false"},
        {"null for a float", OneStep(R"({"Wait": {"Seconds": null}})"), "step 1 Wait.Seconds", "expected a number"},
        {"enum name no member", OneStep(R"({"ShowDialog": {"Placement": "Middle"}})"), "step 1 ShowDialog.Placement",
         "\"Middle\" names no member"},
        {"enum number no member", OneStep(R"({"ShowDialog": {"Placement": 12}})"), "step 1 ShowDialog.Placement", "12 names no member"},
        {"a record as text", OneStep(R"({"Wait": "soon"})"), "step 1 Wait", "expected an object"},
        {"steps nested 17 deep", deepSteps, deepStepsWhere, "steps nested deeper than 16"},
        {"conditions nested 17 deep", deepConditions, "", "conditions nested deeper than 16"},
        {"deep JSON", Nested(200, "[", "]", ""), "file", "nested deeper than 128 levels"},
        {"over 1 MB", R"({"Id": "L", "Steps": [{}], "Pad": ")" + std::string(1024 * 1024, 'x') + "\"}", "file", "larger than 1 MB"},
    };
    // The last two cases fail on limits for the text as a whole: 200 brackets against 128 levels,
    // and a padding of 1 MB that already exceeds the size with the lesson around it. "Pad" as an
    // unknown key would only have given a warning.
    for (const Case& c : cases) {
        ScenarioReader::Result r = ScenarioReader::Read(c.text, Scenes());
        EXPECT_FALSE(r.scenario) << c.name;
        if (!c.where.empty()) {
            EXPECT_EQ(r.where, c.where) << c.name;
        }
        // Compares the start of the reason only, so the table need not repeat details such as what
        // was found instead.
        EXPECT_EQ(r.why.rfind(c.why, 0), 0u) << c.name << ": " << r.why;
    }
}

TEST(ScenarioReaderTest, ARefusedFileIsLoggedAsAnErrorNamingTheFile) {
    LogCapture log;
    EXPECT_FALSE(ScenarioReader::ReadFile("Broken", OneStep(R"({"Wait": {"Seconds": "two"}})")));
    // One error for each refused file; asserted, because the next line reads the first entry.
    ASSERT_EQ(log.Of(engine::LogType::Error).size(), 1u);
    // The one place where the full line is compared: file name, place, reason and the kind of
    // value that was found.
    EXPECT_EQ(log.Of(engine::LogType::Error)[0], "scenario file Broken refused: step 1 Wait.Seconds: expected a number, found text");
}

TEST(ScenarioReaderTest, ARepeatOfZeroNeedsNoStepsAndWholeFloatsCountAsWholeNumbers) {
    ScenarioReader::Result r = ScenarioReader::Read(OneStep(R"({"Repeat": {"Repeats": 0}, "EnsureLevel": {"Level": 3.0}})"));
    ASSERT_TRUE(r.scenario) << r.where << ": " << r.why;
    EXPECT_EQ(r.scenario->Steps[0]->EnsureLevel->Level, 3);
    EXPECT_FALSE(r.scenario->Steps[0]->Repeat->TODO);
}

}  // namespace
}  // namespace atoll_test
