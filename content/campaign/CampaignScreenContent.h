#pragma once
// The home scene's campaign parts: the campaign overlay (map, progress bar and chest,
// briefing), the level-up panel above the header, and the XP button of the level track.
#include "engine/math/Vector2.h"
#include "engine/scene/Template.h"

namespace engine {
class Component;
class GameObject;
class Transform;
}  // namespace engine
class CampaignScreen;
class CardCollectionController;
class Header;
class LevelRewardPanel;
namespace content::shell {
struct HomeParts;
}

namespace content::campaign {

inline constexpr const char* ScreenPath = "StartCanvas/CampaignScreen";
inline constexpr const char* MapPlacesPath = "StartCanvas/CampaignScreen/Map/Content/Picture";
inline constexpr const char* ProgressPath = "StartCanvas/CampaignScreen/Progress";
inline constexpr const char* BriefingPath = "StartCanvas/CampaignScreen/Briefing";
inline constexpr const char* LevelUpPath = "StartCanvas/Overlays/LevelUp/NewLevelPanel";
inline constexpr int PlaceCount = 8;
// The places on the map picture, as fractions of it, along the winding path from the beach.
inline constexpr engine::Vector2 Places[PlaceCount] = {{0.30f, 0.07f}, {0.68f, 0.17f}, {0.36f, 0.28f}, {0.72f, 0.39f},
                                                       {0.30f, 0.50f}, {0.66f, 0.61f}, {0.34f, 0.72f}, {0.62f, 0.83f}};
// The button's parts drawn in known colours, for the window test.
inline constexpr engine::Vector2 MissionButtonSize{230.0f, 230.0f};

engine::Template MissionButtonTemplate();

// The overlay under `canvas`, drawn between the screens and the header, hidden. The card list
// and the chest drop window come later (LinkCampaign).
CampaignScreen& BuildCampaignScreen(engine::Transform& canvas, Header* header);
void LinkCampaign(CampaignScreen& screen, CardCollectionController* cards, engine::Component* chestDrop);

// The level-up panel under `overlays` (above the header and the bar), hidden.
LevelRewardPanel& BuildLevelUpPanel(engine::Transform& overlays, CardCollectionController* cards, engine::Component* chestDrop);

// The home scene's hooks: the overlay in place of the stand-in, then the links, the level-up
// panel and the level track's XP button once the screens exist.
void BuildHomeCampaign(shell::HomeParts& parts, engine::Transform& canvas);
void FinishHomeCampaign(shell::HomeParts& parts);

}  // namespace content::campaign
