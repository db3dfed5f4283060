/*
 * Builds the tip's text afresh from the registered profile whenever the tip is enabled; without a
 * profile the text is empty.
 */
#include "campaign/XPTip.h"

#include <algorithm>
#include <stdexcept>

#include "engine/ui/Text.h"
#include "foundation/config/Configs.h"
#include "foundation/helpers/NumberFormat.h"
#include "foundation/profile/PlayerData.h"

namespace {

constexpr int LastLevelIndex = 9;

}  // namespace

std::string XPTip::Describe() {
    auto profile = PlayerData::Registered();
    if (!profile) return {};
    const int level = profile->Level().HasValue() ? profile->Level().Value() : 0;
    int threshold = 0;
    try {
        const int rows = static_cast<int>(Configs::Instance().GetConfigColumn(PlayerData::ExpTable, 1).size());
        // With 10 rows, level 3 reads index 4 and level 9 stays at 9. With no rows the min gives
        // -1, which the outer max lifts to 0.
        threshold = profile->Level().GetIndexedValue(std::max(std::min({level + 1, LastLevelIndex, rows - 1}), 0));
    } catch (const std::out_of_range&) {
        // No thresholds at all: the tip shows 0 for the next level.
    }
    return NumberFormat::N0(profile->Xp().Value()) + "/" + NumberFormat::N0(threshold);
}

void XPTip::OnEnable() {
    Tip::OnEnable();
    if (engine::Text* text = _text.Get()) text->SetText(Describe());
}
