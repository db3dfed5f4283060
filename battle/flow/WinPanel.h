#pragma once
// A result panel (one for a win, one for a loss): stars, the reward's amounts, the rating before
// the payment with its change, and the rows that hold them. Missing parts are skipped.
#include <vector>

#include "battle/flow/ResourcePack.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class WinPanel : public engine::Component {
public:
    std::vector<engine::Ref<engine::Image>> _stars;
    std::vector<engine::Ref<engine::Image>> _starPlaces;
    engine::Ref<engine::GameObject> _boardsHolder, _coinsHolder, _gemsHolder, _xpHolder, _logsHolder, _treasuryHolder;
    engine::Ref<engine::Text> _boardsText, _coinsText, _gemsText, _xpText, _logsText, _treasuryText;
    engine::Ref<engine::GameObject> _eloHolder;
    engine::Ref<engine::Text> _eloText;
    engine::Ref<engine::Text> _eloAdded;
    engine::Ref<engine::GameObject> coinsAndBoardsHolder, ratingAndXpHolder, treasuresAndLogsHolder;
    engine::Color _addEloColor = engine::Color(0.3f, 0.85f, 0.3f, 1.0f);
    engine::Color _substractEloColor = engine::Color(0.9f, 0.3f, 0.25f, 1.0f);
    engine::Ref<engine::GameObject> _vfx;
    bool _vfxOn = false;
    engine::Ref<engine::Button> _goToNextBattleButton;

    void SetResourcesAndActivate(const ResourcePack& pack);

    // "(+8)", "(-8)".
    static std::string EloChangeText(int change);

protected:
    void Update() override;
};
