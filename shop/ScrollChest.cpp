/*
 * Switches a carousel chest between two states: selecting fills its count and chances, grows the
 * glow and hides its own button, while deselecting shrinks the glow and brings the button back. A
 * tap selects nothing itself and only reports the sibling index.
 */
#include "shop/ScrollChest.h"

#include "army/ChestButton.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/config/ChestConfig.h"
#include "shop/UIShopInfoChance.h"

void ScrollChest::Start() {
    if (engine::Button* button = _selfButton.Get())
        button->onClick.AddListener(*this, [this] { OnClick.InvokeGuarded(transform().GetSiblingIndex()); });
}

void ScrollChest::Select() {
    if (engine::Text* count = _count.Get())
        if (const auto row = ChestButton::RowAtPlayerLevel(_chestType)) count->SetText("x" + std::to_string(row->count));
    if (auto* info = _chestInfo.Get()) info->SetChestType(_chestType);
    ScaleFx(1.0f);
    if (engine::Button* button = _selfButton.Get()) button->gameObject().SetActive(false);
}

void ScrollChest::Deselect() {
    ScaleFx(0.0f);
    if (engine::Button* button = _selfButton.Get()) button->gameObject().SetActive(true);
}

void ScrollChest::ScaleFx(float to) {
    // Stops the running tween first: a Deselect followed at once by a Select would otherwise leave
    // two tweens pulling the same scale.
    _tween.Kill();
    if (engine::GameObject* fx = _fx.Get()) _tween = engine::tween::Scale(fx->transform(), to, FxSeconds);
}
