#pragma once
// The army's template objects as an editor would make them: the card widgets, the reward
// widgets, the chest opening overlay and its card flight, the shelves' pedestal, the placeholder
// over a place without a ship, the new-ship effect and the shipyard window's card. No art
// ships: everything is flat-coloured tiles, meshes and labels.
#include <memory>

#include "engine/math/Color.h"
#include "engine/scene/Template.h"

namespace engine {
class AnimatorController;
}

namespace content::army {

inline constexpr engine::Color Ink{0.1f, 0.08f, 0.06f, 1.0f};
inline constexpr engine::Color Paper{0.96f, 0.92f, 0.8f, 1.0f};
inline constexpr engine::Color Night{0.08f, 0.12f, 0.2f, 0.92f};
inline constexpr engine::Color Leaf{0.25f, 0.6f, 0.3f, 1.0f};
inline constexpr engine::Color Rust{0.7f, 0.3f, 0.2f, 1.0f};
inline constexpr engine::Color Wood{0.55f, 0.35f, 0.15f, 1.0f};

// A card of the card list or the barracks: draggable, or (the chest and reward cards) not.
engine::Template SquadCardTemplate(bool draggable);
engine::Template BuildingCardTemplate();
engine::Template ResourceCardTemplate();
engine::Template ChestCardTemplate();
engine::Template LevelRewardCardTemplate();
engine::Template AnimatedChestTemplate();
std::shared_ptr<const engine::AnimatorController> CardFlight();
engine::Template PedestalTemplate();
engine::Template SawTemplate();
engine::Template NewShipEffectTemplate();
engine::Template ShipyardCardTemplate();

}  // namespace content::army
