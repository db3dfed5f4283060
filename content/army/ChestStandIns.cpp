/*
 * Fills and shows simple chest popups: one asks before a purchase, one lists the reward, and one
 * waits between the two. The confirm popup runs the action it was given when the buy button is
 * pressed. The opening overlay pauses, schedules its own removal and then passes the reward to the
 * drop window it was handed.
 */
#include "content/army/ChestStandIns.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "foundation/config/Configs.h"
#include "foundation/profile/PlayerData.h"

namespace content::army {

void ChestConfirmStandIn::SelectChest(Enums::ChestType chestType, std::function<void()> action) {
    auto profile = PlayerData::Registered();
    // Without a registered profile or a level value, the chest is looked up for level 0.
    const int level = profile && profile->Level().HasValue() ? profile->Level().Value() : 0;
    try {
        const auto row = Configs::Instance().GetChest(chestType, level);
        if (auto* title = _title.Get()) title->SetText(row->name);
        if (auto* text = _text.Get())
            text->SetText("Cards\nx " + std::to_string(row->count) + "\n" + std::to_string(row->price) + " Coins");
    } catch (const std::exception& e) {
        engine::Debug::LogError("[ChestConfirmStandIn] {0}", std::string(e.what()));
        // Leaves before the button is rebound or the popup shown, so a failed lookup cannot offer
        // a purchase.
        return;
    }
    if (auto* buy = _buyButton.Get()) {
        // Clears the listener of the previous call; otherwise one press would also buy the chest
        // selected before.
        buy->onClick.RemoveAllListeners();
        buy->onClick.AddListener(*this, [this, action = std::move(action)] {
            if (action) action();
            gameObject().SetActive(false);
        });
    }
    gameObject().SetActive(true);
}

void ChestDropStandIn::InformUserAboutUnits(Enums::ChestType, const ChestReward& units) {
    std::string lines;
    for (const auto& [type, count] : units)
        lines += (lines.empty() ? "" : "\n") + std::string(EnumName(type)) + " x" + std::to_string(count);
    if (auto* cards = _cards.Get()) cards->SetText(lines);
    gameObject().SetActive(true);
}

void ChestOpeningStandIn::VisualizeOpening(const ChestReward& openedUnits, Enums::ChestType chestType, engine::Transform&,
                                           engine::Ref<engine::Component> chestDrop) {
    StartRoutine(Play(openedUnits, chestType, chestDrop));
}

// The reward is taken by value because the routine goes on after VisualizeOpening has returned,
// when the caller's reference may be gone.
engine::Routine ChestOpeningStandIn::Play(ChestReward reward, Enums::ChestType chestType,
                                          engine::Ref<engine::Component> chestDrop) {
    co_await engine::Seconds(PauseSeconds);
    // Removed at the end of the frame: this routine still runs on it.
    engine::Destroy(gameObject());
    // If the target is gone or is not an IChestDrop, the cast gives null and no window opens.
    if (auto* drop = dynamic_cast<IChestDrop*>(chestDrop.Get())) drop->InformUserAboutUnits(chestType, reward);
}

engine::Template ChestOpeningTemplate() {
    return engine::Template{"AnimatedChest", [](engine::GameObject& root) {
                                engine::UI::MakeRect(root);
                                root.AddComponent<ChestOpeningStandIn>();
                            }};
}

}  // namespace content::army
