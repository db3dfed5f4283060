/*
 * Builds one card per level, keeps a bar in step with the player's level and scrolls to the
 * current card. Awake fills the card list, and the other methods read it by level index. Enabling
 * subscribes to level changes, sets the bar, switches the home strip's screen off and starts the
 * scroll; disabling drops the subscription and switches that screen back on. A level change while
 * enabled moves the bar only, without scrolling again.
 */
#include "ui/ProgressVisualizer.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "foundation/profile/PlayerData.h"
#include "foundation/tutorial/RuleIdFiller.h"
#include "foundation/tutorial/TutorialExecutor.h"
#include "ui/IProgressCard.h"
#include "ui/ScreensScroll.h"
#include "ui/ScrollHelper.h"

namespace {
IProgressCard* AsCard(engine::Component* c) { return dynamic_cast<IProgressCard*>(c); }
}  // namespace

void ProgressVisualizer::Awake() {
    if (TutorialExecutor::InstanceExists()) TutorialExecutor::Instance().ProgressVisualizer = this;
    _progressCards.clear();
    if (_cardTemplate && _cardHolder) {
        for (int n = CardCount - 1; n >= 0; --n) {
            engine::GameObject& card = engine::Instantiate(_cardTemplate, _cardHolder.Get());
            engine::Component* part = nullptr;
            for (const auto& c : card.components())
                if (AsCard(c.get())) part = c.get();
            if (IProgressCard* progress = AsCard(part)) {
                progress->SetLevel(n);
                progress->UpdateCardsInfo();
                if (UI::Highlights::RuleIdFiller* filler = progress->CardIdFiller()) filler->SetId(n);
            }
            // Added even when no component implements the card interface, so the other entries
            // keep index equal to level; Card returns null for such an entry.
            _progressCards.emplace_back(part);
        }
    }
    // Built from the top level down, so the holder's children run from level 9 at the top.
    std::reverse(_progressCards.begin(), _progressCards.end());
    if (_cardHolder) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*_cardHolder);
}

void ProgressVisualizer::OnEnable() {
    profile_ = PlayerData::Registered();
    // The token check prevents a second subscription. OnDisable needs both this token and the same
    // profile to remove it.
    if (profile_ && !levelToken_) levelToken_ = profile_->Level().OnValueUpdate.Add(*this, [this](int level) { UpdateProgress(level); });
    UpdateProgress(CurrentLevel());
    if (ScreensScroll::InstanceExists()) ScreensScroll::Instance().SetActiveScreenEnabled(false);
    if (_cardHolder) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*_cardHolder);
    Scroll();
}

void ProgressVisualizer::OnDisable() {
    if (profile_ && levelToken_) profile_->Level().OnValueUpdate.Remove(*levelToken_);
    levelToken_.reset();
    profile_.reset();
    if (ScreensScroll::InstanceExists()) ScreensScroll::Instance().SetActiveScreenEnabled(true);
}

int ProgressVisualizer::CurrentLevel() const {
    // Falls back to the registered profile while none is held; a missing profile or a level
    // without a value counts as 0.
    auto profile = profile_ ? profile_ : PlayerData::Registered();
    return profile && profile->Level().HasValue() ? profile->Level().Value() : 0;
}

IProgressCard* ProgressVisualizer::Card(int level) const {
    if (level < 0 || level >= static_cast<int>(_progressCards.size())) return nullptr;
    return AsCard(_progressCards[static_cast<std::size_t>(level)].Get());
}

// Counts the active cards below the level instead of using the level itself, so hidden cards take
// no room on the bar. With all ten cards active and level 4, the bar runs from 0 to 9 and stands
// at 4.
void ProgressVisualizer::UpdateProgress(int level) {
    int shown = 0, below = 0;
    for (const auto& ref : _progressCards) {
        engine::Component* card = ref.Get();
        if (!card || !card->gameObject().activeSelf()) continue;
        ++shown;
        if (IProgressCard* progress = AsCard(card); progress && progress->Level() < level) ++below;
    }
    if (engine::Slider* bar = _slider.Get()) {
        bar->SetMinValue(0.0f);
        bar->SetMaxValue(static_cast<float>(shown - 1));
        bar->SetValue(static_cast<float>(below));
    }
}

void ProgressVisualizer::Scroll() {
    if (gameObject().activeInHierarchy()) StartRoutine(ScrollRoutine());
}

engine::Routine ProgressVisualizer::ScrollRoutine() {
    // Two frames for the layout to settle.
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    const int last = static_cast<int>(_progressCards.size()) - 1;
    if (last < 0 || !_scrollHelper) co_return;
    // The track has a card per level it can show; a level beyond them stands at the top card.
    const int level = std::clamp(CurrentLevel(), 0, last);
    auto rectOf = [this](int index) -> engine::RectTransform* {
        engine::Component* card = _progressCards[static_cast<std::size_t>(index)].Get();
        return card ? dynamic_cast<engine::RectTransform*>(&card->transform()) : nullptr;
    };
    // Jumps to the card one level below first, so the animated scroll that follows is one short
    // step to the current card. At level 0 both calls aim at the same card.
    if (engine::RectTransform* below = rectOf(std::max(0, level - 1))) _scrollHelper->ScrollToItem(*below, false);
    if (engine::RectTransform* current = rectOf(level)) _scrollHelper->ScrollToItem(*current, true);
}
