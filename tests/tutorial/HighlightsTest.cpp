/*
 * Checks a tutorial overlay that darkens the screen around one element and passes input through to
 * it. The fixture builds a canvas measured in screen pixels, fills it with elements that can be
 * found by id, and highlights one with a single helper. Results are read from the overlay's
 * texture rectangle, from the place and target of its input proxy, and from counters raised by
 * listeners. Input goes straight to the proxy's handlers or, in the last test, through the event
 * system, with frames run in between so that it arrives.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/InputFeed.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/UI.h"
#include "foundation/input/TouchReceiver.h"
#include "foundation/tutorial/AbstractIdFiller.h"
#include "foundation/tutorial/RuleIdFiller.h"
#include "tests/tutorial/TutorialFixture.h"
#include "tutorial/highlights/BoundsProvider.h"
#include "tutorial/highlights/Highlighter.h"
#include "tutorial/highlights/IdMarker.h"
#include "tutorial/highlights/InputHandler.h"
#include "tutorial/highlights/RectPlacement.h"
#include "tutorial/highlights/UiElementsRegistry.h"
#include "ui/ButtonAnimator.h"

using namespace UI::Highlights;
using engine::PointerEventData;
using engine::Vector2;
using engine::Vector3;

namespace atoll_test {
namespace {

// Notes every pointer event it receives.
class Journal : public engine::Component,
                public engine::IPointerClickHandler,
                public engine::IPointerDownHandler,
                public engine::IPointerUpHandler,
                public engine::IBeginDragHandler,
                public engine::IDragHandler,
                public engine::IEndDragHandler {
public:
    // Each handler appends one word, so the list keeps the order of events as well as their number
    // and a test can compare the whole sequence.
    void OnPointerClick(PointerEventData&) override { notes.push_back("click"); }
    void OnPointerDown(PointerEventData&) override { notes.push_back("down"); }
    void OnPointerUp(PointerEventData&) override { notes.push_back("up"); }
    void OnBeginDrag(PointerEventData&) override { notes.push_back("begin"); }
    void OnDrag(PointerEventData&) override { notes.push_back("drag"); }
    void OnEndDrag(PointerEventData&) override { notes.push_back("end"); }
    std::vector<std::string> notes;
};

// Compares the four fields one by one, the tolerance itself still passing; a failure prints both
// rectangles, which a plain EXPECT_TRUE on a bool would not.
testing::AssertionResult Near(const engine::Rect& a, const engine::Rect& b, float tolerance = 0.01f) {
    if (std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance && std::abs(a.width - b.width) <= tolerance &&
        std::abs(a.height - b.height) <= tolerance)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << a << " is not " << b;
}

class HighlightsFixture : public TutorialFixture {
protected:
    // The base fixture and one frame come first, because the highlighter and its click handler are
    // fetched right after and kept as plain pointers.
    void SetUp() override {
        TutorialFixture::SetUp();
        Frames(1);
        highlighter = &Highlighter::Instance();
        highlighter->AddClicked([this] { ++clicked; });
        proxy = highlighter->_clickHandler.Get();
        engine::Canvas& c = engine::UI::CreateCanvas("Scene");
        // Keeps a canvas unit equal to a screen pixel whatever the screen size, so that element
        // sizes can be compared with screen rectangles even after a test resizes the screen.
        c.GetComponent<engine::CanvasScaler>()->uiScaleMode = engine::CanvasScaler::ScaleMode::ConstantPixelSize;
        canvas = &c.transform();
        Frames(1);
    }
    // A UI element with a fixed id covering screen pixels [x, x+w) × [y, y+h).
    engine::GameObject& Element(const std::string& id, float x, float y, float w, float h, engine::Transform* parent = nullptr) {
        engine::GameObject& go = engine::UI::CreateUIObject(id, parent ? parent : canvas);
        auto& rt = engine::UI::Rect(go);
        // With anchors and pivot all at the lower left corner, the anchored position is that
        // corner and the size delta is the full size: 450, 975, 100, 50 covers x 450 to 550 and y
        // 975 to 1025.
        rt.SetAnchors({0, 0}, {0, 0});
        rt.SetPivot({0, 0});
        rt.SetSizeDelta({w, h});
        rt.SetAnchoredPosition({x, y});
        go.AddComponent<engine::Image>();
        go.AddComponent<StaticIdFiller>()._id = id;
        go.AddComponent<IdMarker>();
        return go;
    }
    // The flags are not in the order Highlight takes them: there withArrow comes before block, and
    // the arrow sits between block and unlockDarker. Since they are nearly all bools, the compiler
    // would not notice a swap.
    void Show(const std::string& id, bool wait = false, bool proxied = false, bool block = false, bool unlockDarker = false,
              HighlightMode mode = HighlightMode::Circle, ArrowDirection arrow = ArrowDirection::TopLeft, bool withArrow = true) {
        highlighter->Highlight(id, mode, wait, proxied, withArrow, block, arrow, false, unlockDarker, false, {}, {});
    }
    // A reference to the live rectangle, so it shows the newest highlight; copy it to compare two
    // states.
    const engine::Rect& Uv() const { return highlighter->_shadow->uvRect; }

    Highlighter* highlighter = nullptr;
    // The highlighter's own click handler, borrowed so that tests can call its pointer methods
    // without the event system.
    InputHandler* proxy = nullptr;
    engine::Transform* canvas = nullptr;
    // Raised by the listener added in SetUp, once for each click the highlighter reports; this is
    // separate from the clicks the target gets.
    int clicked = 0;
};

// These suites add nothing to the fixture; they give each group of tests the name of the part it
// covers.
class UiElementsRegistryTest : public HighlightsFixture {};
class HighlighterTest : public HighlightsFixture {};
class InputHandlerTest : public HighlightsFixture {};

TEST_F(UiElementsRegistryTest, TheFirstEnabledOfTwoSameIdsIsFoundThenTheOther) {
    engine::GameObject& first = Element("same", 0, 0, 10, 10);
    engine::GameObject& second = Element("same", 20, 0, 10, 10);
    EXPECT_EQ(&UiElementsRegistry::Get("same")->gameObject(), &first);
    // Disabling takes the first element out of the search, and enabling it again puts it behind
    // the second one, so the creation order is not what decides.
    first.SetActive(false);
    EXPECT_EQ(&UiElementsRegistry::Get("same")->gameObject(), &second);
    first.SetActive(true);
    EXPECT_EQ(&UiElementsRegistry::Get("same")->gameObject(), &second) << "enable order counts";
    second.SetActive(false);
    first.SetActive(false);
    EXPECT_FALSE(UiElementsRegistry::Have("same"));
}

TEST_F(UiElementsRegistryTest, ARuleIdIsFoundOnceItsOwnerFormatsIt) {
    engine::GameObject& card = engine::UI::CreateUIObject("Card", canvas);
    auto& filler = card.AddComponent<RuleIdFiller>();
    filler._rule = "shop.card.{0}";
    card.AddComponent<IdMarker>();
    // The marker is already there but its filler has no id before SetId is called, and a lookup
    // with no id matches it.
    EXPECT_TRUE(UiElementsRegistry::Have(std::nullopt)) << "no id equals no id";
    EXPECT_FALSE(UiElementsRegistry::Have("shop.card.Barracks"));
    // Fills {0} in the rule with the building's name, giving "shop.card.Barracks". The marker was
    // added earlier, so the lookup has to see an id that changes after the marker is in place.
    filler.SetId(BuildingType::Barracks);
    EXPECT_EQ(&UiElementsRegistry::Get("shop.card.Barracks")->gameObject(), &card);
    engine::Destroy(card);
    Frames(1);
    EXPECT_FALSE(UiElementsRegistry::Have("shop.card.Barracks"));
}

TEST_F(HighlighterTest, ACircleOverAButtonPlacesTheHoleTextureOnIt) {
    engine::Screen::SetSize(1000, 2000);
    Frames(1);
    Element("button", 450, 975, 100, 50);
    Frames(1);
    Show("button");
    EXPECT_TRUE(highlighter->Shown());
    // The texture window is the screen size times 1.1 over the button size: 1000 × 1.1 / 100 = 11
    // across and 2000 × 1.1 / 50 = 44 up.
    EXPECT_NEAR(Uv().width, 11.0f, 1e-3f);
    EXPECT_NEAR(Uv().height, 44.0f, 1e-3f);
    // Puts the middle of the texture on the middle of the screen, where this button's centre (500,
    // 1000) lies: x starts at -5, and half of the width 11 further on is 0.5.
    EXPECT_NEAR(Uv().x, 0.5f - 0.5f * 11.0f, 1e-3f);
    EXPECT_NEAR(Uv().y, 0.5f - 0.5f * 44.0f, 1e-3f);
    EXPECT_EQ(highlighter->_shadow->texture, highlighter->_circle);
    // One texture width spans the button's width ÷ 1.1, centred on it.
    const float texturePixels = 1000.0f / Uv().width;
    EXPECT_NEAR(texturePixels, 100.0f / 1.1f, 0.01f);
    // The proxy takes the button's exact rectangle; the factor 1.1 applies to the texture alone.
    EXPECT_TRUE(Near(WorldRect(*dynamic_cast<engine::RectTransform*>(&proxy->transform())), engine::Rect(450, 975, 100, 50)));
    // A second highlight replaces the first without a Clear in between, and the mode picks the
    // other texture.
    Show("button", false, false, false, false, HighlightMode::Box);
    EXPECT_EQ(highlighter->_shadow->texture, highlighter->_box);
}

TEST_F(HighlighterTest, OneArrowShowsForItsDirectionAndNoneForNone) {
    Element("target", 100, 100, 100, 100);
    // Collects the places of all active arrows, so comparing with a list of one also proves that
    // the others are off.
    auto shown = [this] {
        std::vector<ArrowDirection> on;
        for (const ArrowPoint& p : highlighter->_arrowPoints)
            if (p.Object->activeSelf()) on.push_back(p.Place);
        return on;
    };
    Show("target", false, false, false, false, HighlightMode::Circle, ArrowDirection::BottomRight);
    EXPECT_EQ(shown(), std::vector<ArrowDirection>{ArrowDirection::BottomRight});
    Show("target", false, false, false, false, HighlightMode::Circle, ArrowDirection::None);
    EXPECT_TRUE(shown().empty());
    // A direction is given here too, but withArrow = false overrules it.
    Show("target", false, false, false, false, HighlightMode::Circle, ArrowDirection::TopLeft, false);
    EXPECT_TRUE(shown().empty()) << "without an arrow";
}

TEST_F(HighlighterTest, AnUnregisteredIdShowsNothingUnlessItIsWaitedFor) {
    Element("old", 100, 100, 100, 100);
    Show("old");
    ASSERT_TRUE(highlighter->Shown());
    // Without waiting, an id that is not found closes the highlight already on screen and logs an
    // error, instead of leaving the old one up.
    Show("missing");
    EXPECT_FALSE(highlighter->Shown()) << "no dark screen around the old hole";
    EXPECT_TRUE(Logged(engine::LogType::Error, "no element is registered as 'missing'"));

    // With waiting, the overlay opens at once although there is no target yet.
    Show("later", true);
    EXPECT_TRUE(highlighter->Shown());
    EXPECT_FALSE(highlighter->CurrentTarget());
    // The window starts to the right of the texture's 0 to 1 range, so no part of the hole falls
    // on the screen.
    EXPECT_GE(Uv().x, 1.0f) << "dark everywhere while it waits";
    // Some frames pass with nothing to find, so the wait has to last longer than a single look;
    // the element then appears without another call to Highlight.
    Frames(3);
    Element("later", 300, 300, 100, 100);
    Frames(2);
    ASSERT_TRUE(highlighter->CurrentTarget());
    EXPECT_EQ(highlighter->CurrentTarget()->gameObject().name(), "later");
    EXPECT_EQ(proxy->Target()->name(), "later");
}

TEST_F(HighlighterTest, ARebuiltWidgetUnderTheSameIdIsFollowedAndClearHidesEverything) {
    engine::GameObject& first = Element("card", 100, 100, 100, 100);
    Show("card");
    engine::Destroy(first);
    // For this frame no element holds the id. The highlight must survive the gap and take up the
    // new element by itself, as Show is not called again.
    Frames(1);
    engine::GameObject& second = Element("card", 600, 100, 100, 100);
    Frames(1);
    EXPECT_EQ(highlighter->CurrentTarget(), second.GetComponent<IdMarker>());
    EXPECT_EQ(proxy->Target(), &second);
    // The new element stands 500 pixels further right, which proves that the proxy was moved and
    // not just given another target.
    EXPECT_EQ(WorldRect(*dynamic_cast<engine::RectTransform*>(&proxy->transform())).x, 600.0f);
    highlighter->Clear();
    EXPECT_FALSE(highlighter->Shown());
    EXPECT_FALSE(highlighter->CurrentTarget());
}

TEST_F(HighlighterTest, ASceneObjectsHoleHoldsEveryCornerOfItsBoxUnderATurnedCamera) {
    auto& cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject.SetTag("MainCamera");
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    // The camera looks down at a slant on all three axes, so the lowest and highest corners of the
    // box alone need not give its outline on screen; that is why all eight are checked.
    cameraObject.transform().SetPosition(Vector3(8, 9, -10));
    cameraObject.transform().LookAt(Vector3(0, 0, 0));
    auto& building = engine::GameObject::Create("TownHall");
    building.transform().SetPosition(Vector3(1, 0, 2));
    auto& bounds = building.AddComponent<BoundsProvider>();
    bounds._bounds = engine::Bounds(Vector3::zero(), Vector3(4, 6, 3));
    bounds._centerShift = Vector3(0, 3, 0);
    building.AddComponent<StaticIdFiller>()._id = "townhall";
    building.AddComponent<IdMarker>();
    Frames(1);
    Show("townhall", false, true, false, false, HighlightMode::Box);
    Frames(1);
    const engine::Rect hole = WorldRect(*highlighter->_sceneObjHandler);
    const engine::Bounds box = bounds.Bounds();
    // Object position (1, 0, 2) plus bounds centre (0, 0, 0) plus shift (0, 3, 0).
    EXPECT_EQ(box.center, Vector3(1, 3, 2));
    for (int i = 0; i < 8; ++i) {
        // The three bits of i choose min or max for x, y and z: i = 5, binary 101, takes max x,
        // min y and max z, and 0 to 7 covers every corner once.
        const Vector3 corner(i & 1 ? box.max().x : box.min().x, i & 2 ? box.max().y : box.min().y, i & 4 ? box.max().z : box.min().z);
        const Vector3 p = camera.WorldToScreenPoint(corner);
        // Half a pixel of slack on each side allows for rounding.
        EXPECT_GE(p.x, hole.xMin() - 0.5f) << i;
        EXPECT_LE(p.x, hole.xMax() + 0.5f) << i;
        EXPECT_GE(p.y, hole.yMin() - 0.5f) << i;
        EXPECT_LE(p.y, hole.yMax() + 0.5f) << i;
    }
    EXPECT_TRUE(Near(WorldRect(*dynamic_cast<engine::RectTransform*>(&proxy->transform())), hole)) << "the proxy sits on the hole";

    // Without a box or a renderer: a 64 pixel square where the object is.
    auto& marker = engine::GameObject::Create("Flag");
    marker.transform().SetPosition(Vector3(-2, 0, 1));
    marker.AddComponent<StaticIdFiller>()._id = "flag";
    marker.AddComponent<IdMarker>();
    Show("flag", false, true);
    const engine::Rect square = WorldRect(*highlighter->_sceneObjHandler);
    // The projected position must be the middle of the square, not one of its corners.
    const Vector3 at = camera.WorldToScreenPoint(marker.transform().position());
    EXPECT_NEAR(square.width, 64.0f, 0.01f);
    EXPECT_NEAR(square.height, 64.0f, 0.01f);
    EXPECT_NEAR(square.center().x, at.x, 0.01f);
    EXPECT_NEAR(square.center().y, at.y, 0.01f);

    // A renderer's box counts when there is no provider.
    auto& crate = engine::GameObject::Create("Crate");
    crate.transform().SetPosition(Vector3(0, 0.5f, 0));
    crate.transform().SetLocalEulerAngles(Vector3(0, 45, 0));
    crate.AddComponent<engine::MeshRenderer>();
    crate.AddComponent<StaticIdFiller>()._id = "crate";
    crate.AddComponent<IdMarker>();
    Show("crate", false, true);
    const engine::Rect cover = WorldRect(*highlighter->_sceneObjHandler);
    // A top corner of a unit cube centred at (0, 0.5, 0) and turned by 45 degrees: 0.5 + 0.5 = 1
    // up, and half the diagonal, 0.7071, along z. Unturned, the cube would reach only 0.5 along z.
    const Vector3 top = camera.WorldToScreenPoint(Vector3(0, 1, 0.7071f));
    EXPECT_GE(top.y, cover.yMin());
    EXPECT_LE(top.y, cover.yMax() + 0.5f);
}

TEST_F(InputHandlerTest, ClicksAreRoutedByModeButtonAndBlockAsTheTableSays) {
    struct Case {
        const char* name;
        bool withButton;
        bool proxied;
        bool block;
        int targetClicks;  // what the target (its button, its handler or the scene receiver) got
        int reported;      // the highlighter's Clicked
    };
    // Blocking keeps the click from the target in each mode, but the highlighter still reports it,
    // except for a direct target with a button: there the report comes only along with the
    // button's click.
    const Case cases[] = {
        {"direct, button", true, false, false, 1, 1},
        {"direct, button, blocked", true, false, true, 0, 0},
        {"direct, no button", false, false, false, 1, 1},
        {"direct, no button, blocked", false, false, true, 0, 1},
        {"proxied", false, true, false, 1, 1},
        {"proxied, blocked", false, true, true, 0, 1},
    };
    auto& surface = engine::UI::CreateUIObject("Surface", canvas);
    auto& receiver = surface.AddComponent<Quenth::TouchReceiver>();
    int sceneClicks = 0;
    receiver.AddPointerClickListener([&sceneClicks](PointerEventData&) { ++sceneClicks; });
    int index = 0;
    for (const Case& c : cases) {
        // A new id for each case, so that a lookup cannot find the element of an earlier one.
        const std::string id = "element" + std::to_string(index++);
        engine::GameObject& element = Element(id, 100, 100, 100, 100);
        auto& journal = element.AddComponent<Journal>();
        int buttonClicks = 0;
        if (c.withButton) element.AddComponent<engine::Button>().onClick.AddListener([&buttonClicks] { ++buttonClicks; });
        // These two counters outlive a case and are set back here; the button's counter is new in
        // each pass.
        clicked = 0;
        sceneClicks = 0;
        Show(id, false, c.proxied, c.block);
        PointerEventData press;
        press.position = Vector2(150, 150);
        press.pressPosition = Vector2(10, 10);  // far away: the receiver would refuse it as a drag
        // Down, up, click is the order in which an event system delivers a tap.
        proxy->OnPointerDown(press);
        proxy->OnPointerUp(press);
        proxy->OnPointerClick(press);
        // Reads the counter for the route under test: the scene receiver when proxied, the
        // button's onClick when there is one, otherwise the "click" notes of the journal.
        const int got = c.proxied ? sceneClicks : (c.withButton ? buttonClicks : static_cast<int>(std::count(journal.notes.begin(), journal.notes.end(), "click")));
        EXPECT_EQ(got, c.targetClicks) << c.name;
        EXPECT_EQ(clicked, c.reported) << c.name;
        if (!c.proxied) {
            EXPECT_EQ(journal.notes.front(), "down") << c.name << ": presses pass on even when clicks are blocked";
        }
        element.SetActive(false);
    }
}

TEST_F(InputHandlerTest, AClickBrokenByDraggingOffTheButtonIsSwallowed) {
    engine::GameObject& element = Element("animated", 100, 100, 100, 100);
    auto& button = element.AddComponent<engine::Button>();
    auto& animator = element.AddComponent<ButtonAnimator>();
    int clicks = 0;
    button.onClick.AddListener([&clicks] { ++clicks; });
    Show("animated");
    PointerEventData press;
    press.position = Vector2(150, 150);
    proxy->OnPointerDown(press);
    // The break comes between press and release, yet the click event still follows, so the proxy
    // has to remember the break until then.
    animator.OnClickBroken.Invoke();
    proxy->OnPointerUp(press);
    proxy->OnPointerClick(press);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(clicked, 0);
}

TEST_F(InputHandlerTest, HidingTheOverlayEndsADragAndAPressOnTheTarget) {
    engine::GameObject& element = Element("card", 100, 100, 100, 100);
    auto& journal = element.AddComponent<Journal>();
    Show("card");
    PointerEventData data;
    data.position = Vector2(150, 150);
    proxy->OnPointerDown(data);
    proxy->OnBeginDrag(data);
    proxy->OnDrag(data);
    // Neither an end of drag nor a release was sent, so Clear itself has to deliver both, the
    // drag's end before the release, or the card would stay held.
    highlighter->Clear();
    EXPECT_EQ(journal.notes, (std::vector<std::string>{"down", "begin", "drag", "end", "up"})) << "a card can be dragged out of its list";
    EXPECT_FALSE(proxy->Target());
}

TEST_F(InputHandlerTest, ThroughTheEventSystemTheHoleLetsTheButtonBeClickedAndTheRestIsSwallowed) {
    // Created before the play button, so it lies beneath it, and it is large enough to catch both
    // tap positions used below.
    auto& background = Element("background", 0, 0, 1080, 1920).AddComponent<engine::Button>();
    int backgroundClicks = 0;
    background.onClick.AddListener([&backgroundClicks] { ++backgroundClicks; });
    engine::GameObject& element = Element("play", 400, 400, 200, 100);
    auto& play = element.AddComponent<engine::Button>();
    int playClicks = 0;
    play.onClick.AddListener([&playClicks] { ++playClicks; });
    Frames(1);
    Show("play");
    Frames(2);
    // The middle of the play button, which covers 400 to 600 by 400 to 500; the tap at (100, 1500)
    // further down hits only the background.
    engine::InputFeed::Tap(0, Vector2(500, 450));
    Frames(4);
    EXPECT_EQ(playClicks, 1) << "clicked through the hole";
    EXPECT_EQ(clicked, 1);
    engine::InputFeed::Tap(0, Vector2(100, 1500));
    Frames(4);
    EXPECT_EQ(backgroundClicks, 0) << "a tap outside is swallowed by the darkening";
    EXPECT_EQ(clicked, 1);

    // The fifth argument, unlockDarker, is the only change from the first highlight.
    Show("play", false, false, false, true);
    Frames(2);
    engine::InputFeed::Tap(0, Vector2(100, 1500));
    Frames(4);
    EXPECT_EQ(backgroundClicks, 1) << "unlocked, the darkening lets it through";
    engine::InputFeed::Tap(0, Vector2(500, 450));
    Frames(4);
    // The counters run on through the test, so 2 means one more click; the background staying at 1
    // shows that a tap in the hole does not reach both buttons.
    EXPECT_EQ(playClicks, 2) << "the hole still goes through the proxy";
    EXPECT_EQ(clicked, 2);
    EXPECT_EQ(backgroundClicks, 1);
}

}  // namespace
}  // namespace atoll_test
