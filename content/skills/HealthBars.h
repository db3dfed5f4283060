#pragma once
// The battle's health bars as an editor would set them up: the bar template, the spawner put
// on unit and building templates (after their statistics) and the canvas of "Game".
#include "engine/scene/Template.h"

namespace engine {
class GameObject;
}

namespace content::skills {

// A thin dark bar with a horizontal fill, hidden until its object is first hit.
const engine::Template& HealthBarTemplate();
// Adds the spawner to a unit or building template root; its bar floats `offset` above it.
void AddHealthBar(engine::GameObject& root, float offset);
// The canvas all bars live under, drawn beneath the battle interface.
engine::GameObject& BuildHealthBarCanvas();

}  // namespace content::skills
