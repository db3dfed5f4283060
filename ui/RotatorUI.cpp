/*
 * Adds each frame's share of the turn: at 90 degrees per second, 0.5 seconds adds 45 degrees.
 */
#include "ui/RotatorUI.h"

#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Transform.h"

void RotatorUI::Update() {
    transform().SetRotation(transform().rotation() *
                            engine::Quaternion::Euler(0.0f, 0.0f, _rotationSpeed * engine::Time::deltaTime()));
}
