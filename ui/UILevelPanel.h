#pragma once
// The header's player panel: level, XP bar, rating and name. A tap closes the campaign screen
// and opens the level progress track. While enabled it follows the profile; each enabling
// shows what the profile holds at that moment.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace engine {
class Button;
class GameObject;
class Slider;
class Text;
}  // namespace engine
class PlayerData;
class ProgressVisualizer;

class UILevelPanel : public engine::Component {
public:
    static constexpr float XpSeconds = 0.3f;

    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Text> _ratingText;
    engine::Ref<engine::Text> _playerNameText;
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::GameObject> _campaignScreen;
    engine::Ref<ProgressVisualizer> _progressVisualizer;

    void UpdateXp(int xp);
    void UpdatePlayerName(const std::string& name);
    void UpdateElo(int elo);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Unsubscribe();
    void OnClick();

    std::shared_ptr<PlayerData> profile_;
    std::optional<engine::EventToken> xpToken_, nameToken_, eloToken_;
};
