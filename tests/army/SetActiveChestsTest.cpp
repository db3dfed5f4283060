// The toggle that switches a panel's chest buttons on and off.
#include "tests/army/ArmyFixture.h"

#include "army/SetActiveChests.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UI.h"

namespace army_test {
namespace {

// Builds a panel with two chest buttons and a toggle, then checks that SetInteractables copies the
// toggle's state to the buttons.
class SetActiveChestsTest : public ArmyFixture {};

TEST_F(SetActiveChestsTest, EveryButtonFollowsTheToggle) {
    Boot();
    auto& panel = engine::GameObject::Create("Chests");
    auto& setter = panel.AddComponent<SetActiveChests>();
    std::vector<engine::Button*> buttons;
    for (const char* name : {"SmallBox", "LargeBox"}) {
        auto& chest = engine::UI::CreateUIObject(name, &panel.transform());
        buttons.push_back(&chest.AddComponent<engine::Button>());
        // The setter is given the ChestButton, while the checks read the Button on the same
        // object.
        setter._chestsButton.push_back(&chest.AddComponent<ChestButton>());
    }
    setter._chestsButton.push_back(nullptr);  // a button gone with its object is skipped
    auto& toggle = engine::UI::CreateUIObject("Toggle", &panel.transform()).AddComponent<engine::Toggle>();
    setter._toggle = &toggle;

    // The toggle has not been switched on yet, so this pass must disable the buttons. The call is
    // repeated after SetIsOn because the test does not rely on the toggle to trigger it.
    setter.SetInteractables();
    for (auto* button : buttons) EXPECT_FALSE(button->interactable());
    toggle.SetIsOn(true);
    setter.SetInteractables();
    for (auto* button : buttons) EXPECT_TRUE(button->interactable());
}

}  // namespace
}  // namespace army_test
