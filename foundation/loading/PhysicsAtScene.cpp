/*
 * Passes the component's flag to the engine's simulation switch on Awake.
 */
#include "foundation/loading/PhysicsAtScene.h"

#include "engine/physics/Physics.h"

void PhysicsAtScene::Awake() { engine::Physics::SetAutoSimulation(_enablePhysics); }
