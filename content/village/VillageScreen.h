#pragma once
// The home scene's village screen: the island and the sea, a light and the village camera at
// the scene's root, and under `parent` (a full-screen rect) the village touch surface with its
// controller, the build and store buttons, every village menu with the exchange dialog, the
// progress bars, the collect markers and the flying money. One builder, so the home screens
// can place it in their strip.
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace content::village {

inline constexpr const char* VillageScreenName = "VillageScreen";

// The screen's root rect under `parent`.
engine::GameObject& BuildVillageScreen(engine::Transform& parent);

}  // namespace content::village
