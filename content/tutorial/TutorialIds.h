#pragma once
// The ids by which lessons find what they point at: a fixed id on a widget or a model, or a
// marker over a widget whose owner formats a rule id. Lesson files name these exact texts.
#include <string>

#include "foundation/enums/BuildingType.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine
class ResourcesMarker;

namespace content::tutorial {

// A fixed id ("village.build") on the object.
void MarkId(engine::GameObject& object, const std::string& id);
// The filler's object is listed under the id its owner formats.
void MarkRule(engine::Component& filler);
inline constexpr const char* CollectRule = "village.collect.{0}";

// A collect marker: "village.collect.<Resource>", whatever it collects at the time.
void MarkCollect(ResourcesMarker& marker);
// A building model: "<scene>.building.<Type>", with a bobbing arrow the lessons can start.
void MarkBuilding(engine::GameObject& model, const std::string& scene, BuildingType type);

}  // namespace content::tutorial
