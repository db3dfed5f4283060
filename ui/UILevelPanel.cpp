/*
 * Draws level, XP, name and rating from the profile registered at the moment of enabling. OnEnable
 * subscribes to the profile's values and also calls each update once by hand, so the panel is
 * right before the first change arrives. profile_ and the three tokens belong together: a token is
 * removed from the same profile it came from, even if another has been registered since.
 */
#include "ui/UILevelPanel.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/config/Configs.h"
#include "foundation/config/SafeParser.h"
#include "foundation/config/TwoDimGrid.h"
#include "foundation/layout/UITweens.h"
#include "foundation/profile/PlayerData.h"
#include "ui/ProgressVisualizer.h"

namespace {

// The XP a level index starts at; none when "ExpLVL" has no such row.
std::optional<int> LevelThreshold(int level) {
    const TwoDimGrid* table = Configs::Instance().FindTable(PlayerData::ExpTable);
    if (!table) return std::nullopt;
    const std::string* cell = table->Find(std::to_string(level), "Exp");
    if (!cell) return std::nullopt;
    return SafeParser::StringToInt(*cell);
}

}  // namespace

void UILevelPanel::Start() {
    if (engine::Button* button = _button.Get()) button->onClick.AddListener(*this, [this] { OnClick(); });
}

void UILevelPanel::OnClick() {
    if (engine::GameObject* campaign = _campaignScreen.Get()) campaign->SetActive(false);
    if (ProgressVisualizer* track = _progressVisualizer.Get()) track->gameObject().SetActive(true);
}

void UILevelPanel::OnEnable() {
    // Drops what an earlier enabling may have left, so that no value gets two handlers.
    Unsubscribe();
    profile_ = PlayerData::Registered();
    if (!profile_) return;
    // The name is drawn as it was typed: markup in a name is text.
    if (engine::Text* name = _playerNameText.Get()) name->SetRichText(false);
    xpToken_ = profile_->Xp().OnValueUpdate.Add(*this, [this](int xp) { UpdateXp(xp); });
    UpdateXp(profile_->Xp().Value());
    nameToken_ = profile_->PlayerName().OnValueUpdate.Add(*this, [this](const std::string& name) { UpdatePlayerName(name); });
    UpdatePlayerName(profile_->PlayerName().Value());
    eloToken_ = profile_->Elo().OnValueUpdate.Add(*this, [this](int elo) { UpdateElo(elo); });
    UpdateElo(profile_->Elo().Value());
}

void UILevelPanel::OnDisable() { Unsubscribe(); }

void UILevelPanel::Unsubscribe() {
    if (profile_) {
        if (xpToken_) profile_->Xp().OnValueUpdate.Remove(*xpToken_);
        if (nameToken_) profile_->PlayerName().OnValueUpdate.Remove(*nameToken_);
        if (eloToken_) profile_->Elo().OnValueUpdate.Remove(*eloToken_);
    }
    xpToken_.reset();
    nameToken_.reset();
    eloToken_.reset();
    // Released last, because the removals above go through it.
    profile_.reset();
}

// The level is an index from 0, while the label counts from 1. If indexes 1 and 2 start at 100 and
// 250 XP, a player at index 1 with 180 XP gets a bar from 100 to 250 that moves to 180, and the
// label reads 2.
void UILevelPanel::UpdateXp(int xp) {
    // profile_ is empty while the panel is disabled, so a direct call then reads the registered
    // profile.
    auto profile = profile_ ? profile_ : PlayerData::Registered();
    const int level = profile && profile->Level().HasValue() ? profile->Level().Value() : 0;
    if (engine::Slider* bar = slider.Get()) {
        const std::optional<int> high = LevelThreshold(level + 1);
        float target = static_cast<float>(xp);
        if (high) {
            bar->SetMaxValue(static_cast<float>(*high));
            // A missing row for the current level lets the bar start at 0.
            bar->SetMinValue(static_cast<float>(LevelThreshold(level).value_or(0)));
        } else {
            // The top level has no next threshold: the bar stands full.
            bar->SetMaxValue(1.0f);
            bar->SetMinValue(0.0f);
            target = 1.0f;
        }
        // An earlier fill still running would fight the new one over the bar's value.
        engine::tween::KillAll(*bar);
        UITweens::Value(*bar, target, XpSeconds);
    }
    if (engine::Text* label = levelText.Get()) label->SetText(std::to_string(level + 1));
}

void UILevelPanel::UpdatePlayerName(const std::string& name) {
    if (engine::Text* label = _playerNameText.Get()) label->SetText(name);
}

void UILevelPanel::UpdateElo(int elo) {
    if (engine::Text* label = _ratingText.Get()) label->SetText(std::to_string(elo));
}
