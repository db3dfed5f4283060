/*
 * Declares the panel that shows the counters and hands out a rect for each, with its subscription
 * tied to the component being enabled.
 */
#pragma once
// The header's five currency counters. While enabled they follow the profile's values; each
// enabling writes what the profile holds at that moment.
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine
class PlayerData;

class UIResourcePanel : public engine::Component {
public:
    engine::Ref<engine::Text> _treasuryText, _logsText, _boardsText, _coinsText, _gemsText;
    engine::Ref<engine::RectTransform> _treasury, _logs, _boards, _coins, _gems;

    // Like the four getters after it, this lends a pointer that is null when nothing is assigned.
    engine::RectTransform* Treasury() const { return _treasury.Get(); }
    engine::RectTransform* Logs() const { return _logs.Get(); }
    engine::RectTransform* Boards() const { return _boards.Get(); }
    engine::RectTransform* Coins() const { return _coins.Get(); }
    engine::RectTransform* Gems() const { return _gems.Get(); }

    void UpdateTreasury(int value);
    void UpdateLogs(int value);
    void UpdateBoards(int value);
    void UpdateCoins(int value);
    void UpdateGems(int value);

    void Subscribe();
    void Unsubscribe();

protected:
    void OnEnable() override { Subscribe(); }
    void OnDisable() override { Unsubscribe(); }

private:
    // Held while subscribed, so that Unsubscribe reaches the profile the handlers were added to.
    std::shared_ptr<PlayerData> profile_;
    // Either empty or in the order Treasures, Logs, Boards, Coins, Gems, which Unsubscribe relies
    // on.
    std::vector<engine::EventToken> tokens_;
};
