#pragma once
// The strip across the top of the home scene. Its look follows the screen in view: which of the
// five counters show, whether the settings button shows, whether its background is tinted and
// where its upper-right corner sits. A copy in battle keeps to its own mode.
#include <optional>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine
class ScreensScroll;
class UILevelPanel;
class UIResourcePanel;

class Header : public engine::Component {
public:
    enum class Mode { None, Shop, Standard, Village, Hidden, Campaign, Settings, Battle };

    engine::Ref<UIResourcePanel> _resourcePanel;
    engine::Ref<UILevelPanel> _levelPanel;  // no mode touches it
    engine::Ref<engine::RectTransform> _settingsButton;
    engine::Ref<engine::Image> _background;
    engine::Ref<engine::Image> _blur;
    engine::Ref<ScreensScroll> _screensScroll;
    engine::Vector2 _campaignScreenOffsetMax;
    bool _battleHeader = false;
    const engine::Color _white{19.0f / 255.0f, 123.0f / 255.0f, 158.0f / 255.0f, 0.9f};
    const engine::Color _transp{19.0f / 255.0f, 123.0f / 255.0f, 158.0f / 255.0f, 0.0f};
    static constexpr float ColourSeconds = 0.5f;

    // 0 shop, 1 and 2 standard, 3 village, 4 hidden; any other screen changes nothing.
    void SetScreenMode(int screen);
    void SetDefaultScreenMode();
    void SetShopHeader();
    void SetStandardHeader();
    void SetVillageHeader();
    void HideHeader();
    void SetCampaignHeader();
    void SetSettingsHeader();
    void SetBattleHeader();

    // The mode last set; None before the first.
    Mode CurrentMode() const { return mode_; }
    // The mode a screen of the strip shows.
    static Mode ScreenMode(int screen);
    static const char* ModeName(Mode mode);
    engine::RectTransform* RT();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    struct Look {
        bool tinted, settings, logs, treasures, coins, boards, gems;
    };
    void Apply(Mode mode, const Look& look, engine::Vector2 offsetMax);

    Mode mode_ = Mode::None;
    engine::Ref<engine::RectTransform> rt_;
    std::optional<engine::EventToken> animatedToken_;
};
