/*
 * Checks the confirm dialog, the tips that open over the safe area, and the report sent when a
 * window opens. The dialog tests hand the menu pairs of callbacks, tap at fixed screen points and
 * compare the list of callbacks that ran. The tip tests activate a hidden tip, let frames pass,
 * then look at the closer placed in the safe area and tap on or beside the tip. Fakes stand in for
 * the screens, the village and the analytics provider, and record the calls they get.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analytics/Analytic.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "foundation/tutorial/TutorialExecutor.h"
#include "tests/foundation/loading/LoadingFixture.h"
#include "tests/ui/ShellUIFixture.h"
#include "ui/ClickableTip.h"
#include "ui/OpenWindowComponent.h"
#include "ui/ShelvesTip.h"
#include "ui/Tip.h"
#include "ui/UIConfirmMenu.h"

namespace atoll_test {
namespace {

using engine::GameObject;

class ConfirmMenuTest : public ShellUIFixture {
protected:
    void SetUp() override {
        ShellUIFixture::SetUp();
        // The menu's references are filled in before construction ends. Nothing in this SetUp
        // hides the dialog, so the first test's check that it starts hidden is about the menu
        // itself.
        runtime->world().BeginConstruction();
        GameObject& dialog = Box("Dialog", Root(), 0, 0, 1080, 1920);
        menu = &dialog.AddComponent<UIConfirmMenu>();
        // This button sits on the dialog itself, which fills 1080 × 1920, so a tap beside the two
        // labelled buttons lands on it.
        menu->_invisibleButton = &dialog.AddComponent<engine::Button>();
        menu->_cancelButton = &LabelledButton(dialog, "Cancel", 100, menu->_cancel);
        menu->_confirmButton = &LabelledButton(dialog, "Confirm", 600, menu->_confirm);
        menu->_menuName = &Box("Title", dialog.transform(), 0, 1500, 1080, 100, false).AddComponent<engine::Text>();
        menu->_description = &Box("Body", dialog.transform(), 0, 1000, 1080, 400, false).AddComponent<engine::Text>();
        runtime->world().EndConstruction();
    }
    // Returns the button and hands its text back through label, so one call fills two fields of
    // the menu. The boxes are 300 × 120 from y = 400: Cancel covers x 100 to 400, Confirm 600 to
    // 900.
    engine::Button& LabelledButton(GameObject& parent, const std::string& name, float x, engine::Ref<engine::Text>& label) {
        GameObject& go = Box(name, parent.transform(), x, 400, 300, 120);
        label = &Box("Text", go.transform(), 0, 0, 300, 120, false).AddComponent<engine::Text>();
        return go.AddComponent<engine::Button>();
    }
    void Show() {
        menu->gameObject().SetActive(true);
        Frames();
    }

    UIConfirmMenu* menu = nullptr;
    std::vector<std::string> ran;
};

TEST_F(ConfirmMenuTest, HiddenUntilShownAndOnlyTheLastActionsRun) {
    EXPECT_FALSE(menu->gameObject().activeSelf());
    EXPECT_EQ(&UIConfirmMenu::Instance(), menu);
    menu->SetActions([&] { ran.push_back("cancel 1"); }, [&] { ran.push_back("confirm 1"); });
    // A second call replaces the first pair, so neither "cancel 1" nor "confirm 1" may run.
    menu->SetActions([&] { ran.push_back("cancel 2"); }, [&] { ran.push_back("confirm 2"); });
    Show();
    Tap({250, 460});  // cancel
    Tap({750, 460});  // confirm, after the choice: nothing
    Tap({540, 1800});  // the backdrop: nothing
    EXPECT_EQ(ran, std::vector<std::string>{"cancel 2"});
}

TEST_F(ConfirmMenuTest, BackdropCancelsAndASecondQuestionKeepsItsButtons) {
    // The confirm action sets a new pair while it is running itself. That pair must survive the
    // clean-up after the choice: the first tap adds "sure?", and the second, at the same point,
    // adds "really".
    menu->SetActions([&] { ran.push_back("cancel"); }, [&] {
        ran.push_back("sure?");
        menu->SetActions([&] { ran.push_back("no"); }, [&] { ran.push_back("really"); });
    });
    Show();
    Tap({750, 460});
    Tap({750, 460});
    menu->SetActions([&] { ran.push_back("backdrop"); }, [&] { ran.push_back("confirm"); });
    Tap({540, 1800});
    EXPECT_EQ(ran, (std::vector<std::string>{"sure?", "really", "backdrop"}));
}

TEST_F(ConfirmMenuTest, CustomLabelsLastUntilTheDialogIsHidden) {
    menu->SetText("Upgrade", "Spend 50 gems?");
    menu->SetCustomButtonText("later", "buy");
    Show();
    EXPECT_EQ(menu->_confirm->text(), "buy");
    EXPECT_EQ(menu->_menuName->text(), "Upgrade");
    // Hiding the dialog drops the custom labels, so the next showing is back at "no" and "yes".
    menu->gameObject().SetActive(false);
    Show();
    EXPECT_EQ(menu->_cancel->text(), "no");
    EXPECT_EQ(menu->_confirm->text(), "yes");
}

// Counts clicks in a variable owned by the test. The pointer has to be set before the tip can be
// tapped and must stay valid while the tip can be.
class CountingTip : public ClickableTip {
public:
    int* clicks = nullptr;
    void OnClick() override { ++*clicks; }
};

class TipTest : public ShellUIFixture {
protected:
    // A 200 × 100 tip centred at (x, 1000) in canvas units, its pivot in the middle.
    GameObject& TipBox(float x) {
        GameObject& go = Box("Tip", Root(), x, 1000, 200, 100);
        engine::UI::Rect(go).SetPivot({0.5f, 0.5f});
        go.SetActive(false);
        return go;
    }
    int SafeAreaChildren() { return static_cast<int>(SafeArea().children().size()); }
};

TEST_F(TipTest, PlainTipClosesOnTheNextTapAnywhere) {
    GameObject& tip = TipBox(540);
    tip.AddComponent<Tip>();
    tip.SetActive(true);
    Frames();
    // An open tip adds one child to the safe area. Its anchors from (0, 0) to (1, 1) stretch it
    // over the whole area, so a tap far from the tip still reaches it.
    ASSERT_EQ(SafeAreaChildren(), 1);
    auto& closer = engine::UI::Rect(SafeArea().GetChild(0)->gameObject());
    EXPECT_EQ(closer.gameObject().name(), "InvisibleButton");
    EXPECT_EQ(closer.anchorMin(), engine::Vector2(0, 0));
    EXPECT_EQ(closer.anchorMax(), engine::Vector2(1, 1));
    Tap({100, 100});
    EXPECT_FALSE(tip.activeSelf());
    EXPECT_EQ(SafeAreaChildren(), 0);
}

TEST_F(TipTest, ClickableTipCopyStaysOnScreenAndTakesItsOwnTap) {
    struct Case {
        float tipX;
        float scale;
        float copyX;
    };
    // The tip is 200 wide and must stay within 1080 pixels. At x = 60 its left edge would be at
    // -40, so the copy moves to 100; at 1050 the right edge would be at 1150, so it moves to 980.
    // At scale 2 half the width is 200 pixels, which is also the smallest centre that fits.
    for (const Case c : {Case{540, 1, 540}, Case{60, 1, 100}, Case{1050, 1, 980}, Case{60, 2, 200}}) {
        SCOPED_TRACE(testing::Message() << c.tipX << " at scale " << c.scale);
        canvas->GetComponent<engine::CanvasScaler>()->scaleFactor = c.scale;
        Frames();
        int clicks = 0;
        GameObject& tip = TipBox(c.tipX);
        tip.AddComponent<CountingTip>().clicks = &clicks;
        tip.SetActive(true);
        Frames();
        // The original is hidden and a copy under the closer is seen in its place. The copy
        // carries no Tip component, so it cannot open as a tip in its turn.
        EXPECT_FALSE(tip.activeSelf());
        ASSERT_EQ(SafeAreaChildren(), 1);
        engine::Transform& closer = *SafeArea().GetChild(0);
        ASSERT_EQ(closer.children().size(), 1u);
        GameObject& copy = closer.GetChild(0)->gameObject();
        EXPECT_NEAR(copy.transform().position().x, c.copyX, 1e-3f);
        EXPECT_EQ(copy.GetComponent<Tip>(), nullptr);
        EXPECT_TRUE(copy.activeInHierarchy());
        // Aims at the copy, because it may have been moved away from where the original was
        // placed.
        Tap(engine::UIScript::ScreenCentre(copy));
        EXPECT_EQ(clicks, 1);
        EXPECT_EQ(SafeAreaChildren(), 0);
        EXPECT_FALSE(tip.activeSelf());
        // The tip points at this pass's clicks variable, so it is destroyed before that goes out
        // of scope.
        engine::DestroyImmediate(tip);
    }
}

TEST_F(TipTest, TapBesideAClickableTipOnlyCloses) {
    int clicks = 0;
    GameObject& tip = TipBox(540);
    tip.AddComponent<CountingTip>().clicks = &clicks;
    tip.SetActive(true);
    Frames();
    Tap({100, 100});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(SafeAreaChildren(), 0);
}

// One object plays all three targets and writes to a single list, so the order of calls across the
// interfaces can be checked too.
class FakeStrip : public engine::Component, public IScreenStrip, public IBuildingSelection, public IBuildingUpgradeMenu {
public:
    std::vector<std::string> calls;
    void MoveToScreen(int index, bool animate) override { calls.push_back("screen " + std::to_string(index) + (animate ? " animated" : "")); }
    void SelectBuilding(BuildingType type) override { calls.push_back("select " + std::string(EnumName(type))); }
    void SetActiveBuildingUpgrade() override { calls.push_back("upgrade"); }
};

TEST_F(TipTest, ShelvesTipShowsOnlyAfterTheTutorialAndLeadsToTheShipyard) {
    auto& targets = GameObject::Create("Targets").AddComponent<FakeStrip>();
    GameObject& tip = TipBox(540);
    auto& shelves = tip.AddComponent<ShelvesTip>();
    shelves._screensScroll = &targets;
    shelves._villageController = &targets;
    shelves._villageManager = &targets;
    tip.SetActive(true);
    Frames();
    // Until the tutorial is marked complete the tip switches itself off again and leaves no closer
    // behind.
    EXPECT_FALSE(tip.activeSelf());
    EXPECT_EQ(SafeAreaChildren(), 0);

    engine::PlayerPrefs::SetInt(TutorialExecutor::CompleteTutorialKey, 1);
    tip.SetActive(true);
    Frames();
    ASSERT_EQ(SafeAreaChildren(), 1);
    Tap({540, 1000});
    // The strip has to slide first, then the building is selected, and the upgrade opens for that
    // selection last.
    EXPECT_EQ(targets.calls, (std::vector<std::string>{"screen 3 animated", "select Shipyard", "upgrade"}));
}

TEST_F(TipTest, OpenWindowReportsEveryOpening) {
    auto recorder = std::make_shared<RecordingProvider>();
    Analytics::Analytic::UseProvidersForTests({recorder});
    GameObject& window = Box("Shop", Root(), 0, 0, 100, 100, false);
    window.SetActive(false);
    window.AddComponent<OpenWindowComponent>()._windowName = "Shop";
    for (int i = 0; i < 2; ++i) {
        // No frame runs between opening and closing, so the report has to be made during the
        // activation itself. Closing adds no entry.
        window.SetActive(true);
        window.SetActive(false);
    }
    EXPECT_EQ(recorder->names, (std::vector<std::string>{"Opened window", "Opened window"}));
    // The providers are set through static calls and would otherwise stay in place for the tests
    // that follow.
    Analytics::Analytic::ResetForTests();
}

}  // namespace
}  // namespace atoll_test
