/*
 * Fills the panel from one reward pack in a single pass: the stars, the amounts, the rating, and
 * then which holders and rows are visible. A holder is hidden when its amount is 0, so its text
 * may be set without being seen. The update only turns the effect while it is switched on.
 */
#include "battle/flow/WinPanel.h"

#include <cstdlib>

#include <fmt/format.h>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/loading/GameStartType.h"
#include "foundation/profile/PlayerData.h"

namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

template <class C>
void ShowObjectOf(const engine::Ref<C>& component, bool shown) {
    if (component) component->gameObject().SetActive(shown);
}

void Amount(const engine::Ref<engine::Text>& label, int amount) {
    if (label) label->SetText(fmt::format("+{0}", amount));
}

}  // namespace

// The sign is written apart from the absolute value, so -8 gives "(-8)" without a double minus; 0
// gives "(+0)".
std::string WinPanel::EloChangeText(int change) { return fmt::format("({0}{1})", change < 0 ? "-" : "+", std::abs(change)); }

void WinPanel::SetResourcesAndActivate(const ResourcePack& pack) {
    gameObject().SetActive(true);
    ShowObjectOf(_goToNextBattleButton, GameStartType::SavedGameType() == GameType::Usual);

    // A star and its empty place exclude each other: with 2 stars of 3, indices 0 and 1 show the
    // star and index 2 the place. The list of places may be shorter than the list of stars.
    for (std::size_t i = 0; i < _stars.size(); ++i) {
        const bool filled = static_cast<int>(i) < pack.stars;
        ShowObjectOf(_stars[i], filled);
        if (i < _starPlaces.size()) ShowObjectOf(_starPlaces[i], !filled);
    }

    Amount(_boardsText, pack.boards);
    Amount(_coinsText, pack.coins);
    Amount(_gemsText, pack.gems);
    Amount(_xpText, pack.xp);
    Amount(_logsText, pack.logs);
    Amount(_treasuryText, pack.treasures);

    if (_eloText)
        if (const auto profile = PlayerData::Registered()) _eloText->SetText(std::to_string(profile->Elo().Value()));
    if (_eloAdded) {
        _eloAdded->SetText(EloChangeText(pack.elo));
        // A change of 0 takes the loss colour, but the label is hidden below in that case.
        _eloAdded->SetColor(pack.elo > 0 ? _addEloColor : _substractEloColor);
    }

    Show(_boardsHolder, pack.boards != 0);
    Show(_coinsHolder, pack.coins != 0);
    Show(_gemsHolder, pack.gems != 0);
    Show(_xpHolder, pack.xp != 0);
    Show(_logsHolder, pack.logs != 0);
    Show(_treasuryHolder, pack.treasures != 0);
    ShowObjectOf(_eloAdded, pack.elo != 0);
    Show(_eloHolder, pack.elo != 0);
    // A row shows while either of its amounts does, so a paid amount is never hidden.
    Show(coinsAndBoardsHolder, pack.coins != 0 || pack.boards != 0);
    Show(ratingAndXpHolder, pack.elo != 0 || pack.xp != 0);
    Show(treasuresAndLogsHolder, pack.treasures != 0 || pack.logs != 0);
}

void WinPanel::Update() {
    if (!_vfxOn || !_vfx) return;
    // Scaled by the frame's time, so the speed does not depend on the frame rate: a frame of 0.02
    // seconds turns it by 0.6.
    _vfx->transform().Rotate(engine::Vector3(0.0f, 0.0f, 30.0f * engine::Time::deltaTime()), engine::Space::Self);
}
