// The name dialog: the length rule in UTF-16 units, control characters, the current name, the
// price with too few and exactly enough Gems, and the rule label's blink.
#include <gtest/gtest.h>

#include <optional>

#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "foundation/input/IExchangeResource.h"
#include "tests/ui/HomeFixture.h"
#include "ui/UIChangePlayerName.h"

namespace atoll_test {
namespace {

using UI::UIChangePlayerName;

// Records what the Gems exchange was asked for.
class ExchangeStub : public engine::Component, public IExchangeResource {
public:
    // The action is not run, only noted. Both flags stay set once a call has brought an action or
    // a description, so a false one covers every call so far.
    void SetDescription(ResourceType type, int count, std::function<void()> action, std::optional<std::string> description) override {
        asked.push_back({type, count});
        withAction = withAction || static_cast<bool>(action);
        withDescription = withDescription || description.has_value();
    }
    std::vector<std::pair<ResourceType, int>> asked;
    bool withAction = false, withDescription = false;
};

class UIChangePlayerNameTest : public HomeFixture {
protected:
    void SetUp() override {
        HomeFixture::SetUp();
        canvas = &PixelCanvas("Canvas");
        Profile();
        engine::GameObject& go = Box("NameDialog", canvas->transform(), 0, 0, 1080, 600);
        // Switched off while the fields are filled in, so that whatever the dialog does on waking
        // finds its input, label and exchange in place.
        go.SetActive(false);
        dialog = &go.AddComponent<UIChangePlayerName>();
        input = &Box("Input", engine::UI::Rect(go), 0, 400, 1080, 100).AddComponent<engine::InputField>();
        rule = &Box("Rule", engine::UI::Rect(go), 0, 300, 1080, 100, false).AddComponent<engine::Text>();
        rule->SetColor(kNormal);
        exchange = &engine::GameObject::Create("Exchange").AddComponent<ExchangeStub>();
        dialog->_playerNameInput = input;
        dialog->_requireText = rule;
        dialog->_exchangeResource = exchange;
        go.SetActive(true);
    }
    bool Red() const { return rule->color() == engine::Color::red(); }

    static constexpr engine::Color kNormal{0.9f, 0.8f, 0.6f, 1.0f};
    UIChangePlayerName* dialog = nullptr;
    engine::InputField* input = nullptr;
    engine::Text* rule = nullptr;
    ExchangeStub* exchange = nullptr;
};

// The rows set the limits at 5 and 14 units. Twelve letters and a palm are 12 + 2 = 14 and pass,
// though they take 16 bytes; thirteen letters and a palm are 15 and fail, though they are 14
// characters. The default name fails because each round makes it the current one.
TEST_F(UIChangePlayerNameTest, TheRuleCountsUtf16UnitsAndRefusesControlCharacters) {
    const std::string palm = "\xF0\x9F\x8C\xB4";  // outside the basic plane: two units
    const struct {
        std::string name;
        bool passes;
    } cases[] = {
        {"Abcd", false},
        {"Abcde", true},
        {"Abcdefghijklmn", true},
        {"Abcdefghijklmno", false},
        {"Abcdefghijklm" + palm, false},  // 14 characters, 15 units
        {"Abcdefghijkl" + palm, true},    // 13 characters, 14 units
        {"Île de Sable", true},
        {"Abc\x01" "defg", false},
        {"Abcdefg\x7F", false},
        {"Abc\xC3", false},  // cut in the middle of a character
        {PlayerData::DefaultPlayerName, false},
    };
    for (const auto& c : cases) {
        // A passing name costs 50 Gems, renames the profile and closes the dialog, so each round
        // puts all three back. After a refusal the dialog is still open and blinking, and the next
        // passing name has to end that blink too.
        profile->Gems().SetValue(100);
        profile->PlayerName().SetValue(PlayerData::DefaultPlayerName);
        dialog->gameObject().SetActive(true);
        input->SetText(c.name);
        dialog->CheckPlayerName();
        EXPECT_EQ(profile->Gems().Value(), c.passes ? 50 : 100) << c.name;
        if (c.passes) {
            EXPECT_EQ(profile->PlayerName().Value(), c.name);
        }
        EXPECT_EQ(dialog->Blinking(), !c.passes) << c.name;
        EXPECT_EQ(dialog->gameObject().activeSelf(), !c.passes) << "the dialog closes itself after a change: " << c.name;
    }
    // Four rows pass, and the refused ones must report nothing.
    EXPECT_EQ(provider->Fired("Nickname change"), 4);
}

TEST_F(UIChangePlayerNameTest, WithExactlyTheCostTheChangeLeavesNoGemsAndWithLessItOffersTheExchange) {
    // One Gem short of the price. The exchange is asked for the whole 50, not for the missing one,
    // and gets no action to run afterwards, so the name has to be confirmed again.
    profile->Gems().SetValue(49);
    input->SetText("Marlin");
    dialog->CheckPlayerName();
    EXPECT_EQ(exchange->asked, (std::vector<std::pair<ResourceType, int>>{{ResourceType::Gems, 50}}));
    EXPECT_FALSE(exchange->withAction);
    EXPECT_FALSE(exchange->withDescription);
    EXPECT_EQ(profile->Gems().Value(), 49) << "nothing is charged";
    EXPECT_EQ(profile->PlayerName().Value(), PlayerData::DefaultPlayerName);
    EXPECT_TRUE(dialog->gameObject().activeSelf());
    EXPECT_FALSE(dialog->Blinking());

    profile->Gems().SetValue(50);
    // The input still holds the name typed above, so the same check now goes through.
    dialog->CheckPlayerName();
    EXPECT_EQ(profile->Gems().Value(), 0);
    EXPECT_EQ(profile->PlayerName().Value(), "Marlin");
    EXPECT_EQ(engine::PlayerPrefs::GetString("PlayerName", ""), "Marlin") << "written at once";
    EXPECT_EQ(provider->Fired("Nickname change"), 1);
    EXPECT_FALSE(dialog->gameObject().activeSelf());
}

TEST_F(UIChangePlayerNameTest, TheRuleBlinksThreeTimesAndNeverStaysRed) {
    input->SetText("Abc");
    dialog->CheckPlayerName();
    // The first turn to red falls between 0.45 s and 0.55 s. The whole blink lasts about 3 s: 0.45
    // + 2.4 = 2.85 s after the second tap it still runs, and at 3.15 s it is over.
    Seconds(0.45f);
    EXPECT_FALSE(Red());
    Seconds(0.1f);
    EXPECT_TRUE(Red());
    dialog->CheckPlayerName();  // a second tap while red
    Seconds(0.45f);
    EXPECT_TRUE(Red()) << "the new blink keeps the label as it found it until its first turn";
    Seconds(2.4f);
    EXPECT_TRUE(dialog->Blinking()) << "three turns from the second tap";
    Seconds(0.3f);
    EXPECT_FALSE(dialog->Blinking());
    // Were the second tap to remember the colour it met, it would put back red.
    EXPECT_EQ(rule->color(), kNormal) << "the normal colour is the one before the first blink";

    dialog->CheckPlayerName();
    Seconds(0.6f);
    ASSERT_TRUE(Red());
    dialog->gameObject().SetActive(false);  // closed mid-blink
    // No frame runs before this check, so the closing itself must restore the colour.
    EXPECT_EQ(rule->color(), kNormal);
    dialog->gameObject().SetActive(true);
    Seconds(3.5f);
    EXPECT_EQ(rule->color(), kNormal);
}

}  // namespace
}  // namespace atoll_test
