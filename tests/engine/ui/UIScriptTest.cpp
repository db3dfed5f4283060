/*
 * Runs small text scripts against a live UI and checks what they press, type, log and count as
 * failures. UIScript::Parse turns the text into steps or gives an error naming the line, and
 * UIScriptPlayer::Play starts a player that works through the steps while the test advances
 * frames. A failed step adds to the player's failure count and the script carries on with the next
 * one. Handlers, tags and checks therefore have to be in place before the frames run. The last
 * test stands apart and checks the key names.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UIScript.h"
#include "tests/engine/ui/UIFixture.h"

using namespace engine;

namespace atoll_test {
namespace {

class UIScriptTest : public UIFixture {
protected:
    // The base SetUp comes first because it boots the runtime that the EventSystem object is
    // created in.
    void SetUp() override {
        UIFixture::SetUp();
        GameObject::Create("EventSystem").AddComponent<EventSystem>();
    }
};

TEST_F(UIScriptTest, PlaysTapsDragsAndWaitsByPathAndLogsEachStep) {
    Canvas& canvas = PixelCanvas("Canvas");
    GameObject& privacy = Box("Privacy", canvas.transform(), 0, 0, 1080, 1920);
    GameObject& accept = Box("Accept", UI::Rect(privacy), 400, 100, 280, 100);
    int accepted = 0;
    accept.AddComponent<Button>().onClick.AddListener([&] {
        ++accepted;
        // Hiding the panel takes its child Accept with it, which is what makes the script's second
        // tap on that path fail.
        privacy.SetActive(false);
    });
    Slider& volume = Box("Volume", canvas.transform(), 100, 1000, 400, 40).AddComponent<Slider>();
    // The slider stays hidden until Accept is pressed, so `waitfor` depends on the tap before it
    // having worked.
    volume.gameObject().SetActive(false);
    accept.GetComponent<Button>()->onClick.AddListener([&] { volume.gameObject().SetActive(true); });

    std::string error;
    // The comment line makes no step, leaving five. The slider spans x 100 to 500, so a drag from
    // its middle at 300 by 100 px ends at 400, and (400 - 100) / 400 = 0.75.
    auto script = UIScript::Parse(
        "# first launch\n"
        "tap Canvas/Privacy/Accept\n"
        "waitfor Canvas/Volume\n"
        "drag Canvas/Volume 100,0 5   # to three quarters\n"
        "tap Canvas/Privacy/Accept\n"
        "frames 2\n",
        &error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->steps.size(), 5u);
    UIScriptPlayer& player = UIScriptPlayer::Play(*script);
    // The Ref lets the test ask after the frames whether the player still exists before reading
    // its results.
    Ref<UIScriptPlayer> ref(player);
    Frames(60);
    ASSERT_TRUE(ref);
    EXPECT_TRUE(ref->finished());
    EXPECT_EQ(accepted, 1);
    EXPECT_NEAR(volume.value(), 0.75f, 0.01f);
    EXPECT_EQ(ref->failures(), 1) << "the second tap finds the panel gone";
    int stepLines = 0;
    // Finding the text at position 0 makes this a prefix test; the failed tap has its step line
    // too, hence five.
    for (auto& [type, text] : logs) stepLines += text.rfind("UI script step", 0) == 0;
    EXPECT_EQ(stepLines, 5);
    EXPECT_NE(std::find_if(logs.begin(), logs.end(), [](auto& l) { return l.second.find("drag Canvas/Volume 100,0 5") != std::string::npos; }),
              logs.end());
}

TEST_F(UIScriptTest, RejectsLinesItCannotRead) {
    for (const char* bad : {"tap", "tap at 1;2", "tap world 1,2", "tap world a,0,0", "drag Canvas/List 0,-300 0", "wait soon",
                            "jump Canvas", "frames -1", "key Esc", "key", "check", "shot ../home", "shot a/b", "shot"}) {
        std::string error;
        EXPECT_FALSE(UIScript::Parse(std::string("wait 1\n") + bad, &error)) << bad;
        EXPECT_EQ(error.rfind("line 2:", 0), 0u) << error;
    }
    // `drag` without a frame count takes 10 frames, and the singular `frame` is accepted as well
    // as `frames`.
    auto ok = UIScript::Parse("tap at 10,20\ndrag at 0,0 50,50\nframe 100\n");
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->steps[1].frames, 10);
    EXPECT_EQ(ok->steps[0].ToString(), "tap at 10,20");
    auto world = UIScript::Parse("tap world 2.5,0,-5\n");
    ASSERT_TRUE(world);
    EXPECT_EQ(world->steps[0].ToString(), "tap world 2.5,0,-5");
}

// A world point is tapped where the main camera shows it; one behind the camera, or a scene
// without a main camera, fails the step.
TEST_F(UIScriptTest, TapsAWorldPointWhereTheMainCameraShowsIt) {
    Canvas& canvas = PixelCanvas("Canvas");
    int centre = 0;
    // The 40 px button is centred on (540, 960), the middle of the 1080 × 1920 screen, where the
    // camera below shows the world origin.
    Box("Centre", canvas.transform(), 520, 940, 40, 40).AddComponent<Button>().onClick.AddListener([&] { ++centre; });

    auto script = UIScript::Parse("tap world 0,0,0\n");
    ASSERT_TRUE(script);
    Ref<UIScriptPlayer> without(UIScriptPlayer::Play(*script));
    Frames(10);
    EXPECT_EQ(without->failures(), 1) << "no main camera yet";

    GameObject& eye = GameObject::Create("Eye");
    eye.SetTag("MainCamera");
    // From z = -10 the camera faces the origin, so z = -20 lies behind it.
    eye.transform().SetPosition(Vector3(0, 0, -10));
    eye.AddComponent<Camera>();
    EXPECT_FALSE(UIScript::WorldToScreen(Vector3(0, 0, -20))) << "behind the camera";
    ASSERT_TRUE(UIScript::WorldToScreen(Vector3(0, 0, 0)));
    EXPECT_EQ(*UIScript::WorldToScreen(Vector3(0, 0, 0)), Vector2(540, 960));

    auto both = UIScript::Parse("tap world 0,0,0\ntap world 0,0,-20\n");
    Ref<UIScriptPlayer> with(UIScriptPlayer::Play(*both));
    Frames(10);
    EXPECT_TRUE(with->finished());
    EXPECT_EQ(with->failures(), 1);
    // A single press also shows that the first player, which had no camera, tapped nothing.
    EXPECT_EQ(centre, 1);
}

// A component that notes the frames in which Escape went down.
class EscapeWatch : public Component {
public:
    // There is one entry for each frame that saw the key go down, so a press reported for two
    // frames would give two entries.
    std::vector<long> downs;
    void Update() override {
        if (Input::GetKeyDown(KeyCode::Escape)) downs.push_back(Time::frameCount());
    }
};

TEST_F(UIScriptTest, KeysChecksAndShotsWithATag) {
    EscapeWatch& watch = GameObject::Create("Watch").AddComponent<EscapeWatch>();
    std::string error;
    auto script = UIScript::Parse("key Escape\ncheck even 4\ncheck even 3\ncheck missing\nshot home\n", &error);
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(script->steps[1].ToString(), "check even 4");
    UIScriptPlayer& player = UIScriptPlayer::Play(*script);
    // The tag is set after Play but before any frame, and the first step's log line already
    // carries it.
    player.tag = "Tour";
    std::vector<std::vector<std::string>> calls;
    // The arguments arrive without the check's name, so `check even 4` passes {"4"}. The returned
    // flag decides whether the step fails, and the returned text is logged as it stands.
    player.RegisterCheck("even", [&](const std::vector<std::string>& args) {
        calls.push_back(args);
        const bool even = std::stoi(args.at(0)) % 2 == 0;
        return UICheckResult{even, even ? "[Tour] even" : "[Tour] FAILED check even: odd"};
    });
    Ref<UIScriptPlayer> ref(player);
    Frames(10);
    ASSERT_TRUE(ref && ref->finished());
    ASSERT_EQ(watch.downs.size(), 1u) << "one key down, for one frame";
    EXPECT_EQ(calls, (std::vector<std::vector<std::string>>{{"4"}, {"3"}}));
    // The skipped shot is logged but does not count as a failure.
    EXPECT_EQ(ref->failures(), 2) << "the odd number and the check nobody registered";
    auto logged = [&](const std::string& line) {
        return std::any_of(logs.begin(), logs.end(), [&](auto& l) { return l.second == line; });
    };
    EXPECT_TRUE(logged("[Tour] key Escape"));
    EXPECT_TRUE(logged("[Tour] even"));
    EXPECT_TRUE(logged("[Tour] FAILED check even: odd"));
    EXPECT_TRUE(logged("[Tour] FAILED check missing: no check named 'missing'"));
    EXPECT_TRUE(logged("[Tour] shot home skipped: screenshots need a window and a screenshot folder")) << "headless";
}

// `type` replaces what the focused field holds, as select-all and typing would, through the
// keyboard's text input; with nothing focused the step fails and nothing is typed.
TEST_F(UIScriptTest, TypeReplacesTheFocusedFieldsText) {
    Canvas& canvas = PixelCanvas("Canvas");
    InputField& name = Box("Name", canvas.transform(), 0, 500, 300, 60).AddComponent<InputField>();
    InputField& other = Box("Other", canvas.transform(), 0, 700, 300, 60).AddComponent<InputField>();
    // The text is set before the listener is added, so `changes` holds nothing but what the
    // scripts cause.
    name.SetText("Bayé 0");
    std::vector<std::string> changes;
    name.onValueChanged.AddListener([&](const std::string& s) { changes.push_back(s); });

    struct Case {
        const char* script;
        const char* nameText;   // the field's text afterwards
        int failures;
    };
    // The cases share both fields and run in order, so text and focus carry over from one to the
    // next. The unfocused case has to come first, before any tap gives a field the focus.
    const Case cases[] = {
        {"type 12\n", "Bayé 0", 1},                                   // nothing focused yet
        {"tap Canvas/Name\ntype  boss 3  \n", "boss 3", 0},           // inner spaces kept, a multi-byte letter taken whole
        {"tap Canvas/Name\ntype\n", "", 0},                           // an empty text clears
        {"tap Canvas/Name\ntype 12\ntap Canvas/Other\ntype x\n", "12", 0},  // the next field's typing stays there
    };
    for (const Case& c : cases) {
        std::string error;
        auto script = UIScript::Parse(c.script, &error);
        ASSERT_TRUE(script) << error;
        Ref<UIScriptPlayer> player(UIScriptPlayer::Play(*script));
        Frames(30);
        ASSERT_TRUE(player && player->finished()) << c.script;
        EXPECT_EQ(player->failures(), c.failures) << c.script;
        EXPECT_EQ(name.text(), c.nameText) << c.script;
        EXPECT_EQ(Input::inputString(), "") << "typing lasts one frame";
    }
    EXPECT_EQ(other.text(), "x");
    // The old text goes one character at a time from its end: the first change drops the 0 and
    // leaves the space before it.
    EXPECT_EQ(changes.front(), "Bayé ") << "the typing went through the field as keys";
    EXPECT_EQ(UIScript::Parse("type  boss 3  # the rest\n")->steps[0].ToString(), "type boss 3");
}

TEST(KeyCodeNames, EveryKeyHasANameThatLeadsBackToIt) {
    // The loop covers the whole range from A up to Count, so a new key code without a name stops
    // the test here.
    for (int k = static_cast<int>(KeyCode::A); k < static_cast<int>(KeyCode::Count); ++k) {
        const auto key = static_cast<KeyCode>(k);
        ASSERT_FALSE(KeyName(key).empty()) << k;
        EXPECT_EQ(KeyFromName(KeyName(key)), key) << KeyName(key);
    }
    EXPECT_EQ(KeyName(KeyCode::Alpha7), "Alpha7");
    EXPECT_EQ(KeyName(KeyCode::F12), "F12");
    EXPECT_FALSE(KeyFromName("escape")) << "names match exactly";
    EXPECT_FALSE(KeyFromName("None"));
}

}  // namespace
}  // namespace atoll_test
