#pragma once
// The level progress track: a full-screen overlay listing the player levels as cards, with a
// bar beside them filled up to the player's level. Opening it covers the home screen, scrolls
// to the current level and follows level-ups while it is open.
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"

namespace engine {
class RectTransform;
class ScrollRect;
class Slider;
}  // namespace engine
namespace UI::Elements {
class ScrollHelper;
}
class IProgressCard;
class PlayerData;

class ProgressVisualizer : public engine::Component {
public:
    static constexpr int CardCount = 10;

    engine::Ref<engine::RectTransform> _cardHolder;
    // Makes one level card: an object with a component implementing IProgressCard.
    engine::Template _cardTemplate;
    engine::Ref<engine::ScrollRect> _scrollRect;
    engine::Ref<engine::Slider> _slider;
    engine::Ref<UI::Elements::ScrollHelper> _scrollHelper;
    // List index = the card's level index.
    std::vector<engine::Ref<engine::Component>> _progressCards;

    void UpdateProgress(int level);
    void Scroll();

    IProgressCard* Card(int level) const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine ScrollRoutine();
    int CurrentLevel() const;

    std::shared_ptr<PlayerData> profile_;
    std::optional<engine::EventToken> levelToken_;
};
