#pragma once
// Every scene of the game, registered by name in build order, and the scene the game opens with.
namespace engine {
class World;
}

namespace content {

void RegisterScenes(engine::World& world);
const char* FirstScene();

}  // namespace content
