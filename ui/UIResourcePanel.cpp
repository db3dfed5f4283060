/*
 * Ties five saved profile values to five labels through one table of member functions. Subscribe
 * writes each current value and keeps its event token; Unsubscribe gives the tokens back by
 * position, so both lists have to name the values in the same order. Subscribing twice still
 * leaves one link per value, since the old ones are dropped first.
 */
#include "ui/UIResourcePanel.h"

#include <string>

#include "engine/ui/Text.h"
#include "foundation/profile/PlayerData.h"

namespace {
void Write(const engine::Ref<engine::Text>& label, int value) {
    if (engine::Text* text = label.Get()) text->SetText(std::to_string(value));
}
}  // namespace

void UIResourcePanel::UpdateTreasury(int value) { Write(_treasuryText, value); }
void UIResourcePanel::UpdateLogs(int value) { Write(_logsText, value); }
void UIResourcePanel::UpdateBoards(int value) { Write(_boardsText, value); }
void UIResourcePanel::UpdateCoins(int value) { Write(_coinsText, value); }
void UIResourcePanel::UpdateGems(int value) { Write(_gemsText, value); }

void UIResourcePanel::Subscribe() {
    Unsubscribe();
    profile_ = PlayerData::Registered();
    if (!profile_) return;
    using Update = void (UIResourcePanel::*)(int);
    const std::pair<SmartValues::SavedIntValue*, Update> links[] = {
        {&profile_->Treasures(), &UIResourcePanel::UpdateTreasury}, {&profile_->Logs(), &UIResourcePanel::UpdateLogs},
        {&profile_->Boards(), &UIResourcePanel::UpdateBoards},       {&profile_->Coins(), &UIResourcePanel::UpdateCoins},
        {&profile_->Gems(), &UIResourcePanel::UpdateGems}};
    for (const auto& [value, update] : links) {
        (this->*update)(value->Value());
        // The member pointer is copied into the closure, because the table is gone once Subscribe
        // returns.
        tokens_.push_back(value->OnValueUpdate.Add(*this, [this, update](int v) { (this->*update)(v); }));
    }
}

void UIResourcePanel::Unsubscribe() {
    if (profile_ && tokens_.size() == 5) {
        SmartValues::SavedIntValue* values[] = {&profile_->Treasures(), &profile_->Logs(), &profile_->Boards(), &profile_->Coins(),
                                                &profile_->Gems()};
        // Token i came from value i: the third one, for example, belongs to Boards.
        for (std::size_t i = 0; i < 5; ++i) values[i]->OnValueUpdate.Remove(tokens_[i]);
    }
    tokens_.clear();
    profile_.reset();
}
