#pragma once
// Clip a subtree to this object's rect: children outside it are neither drawn nor hit.
// Mask clips by the object's graphic (showMaskGraphic decides whether that graphic is drawn);
// RectMask2D clips by the rect alone.
#include "engine/scene/Component.h"

namespace engine {

class IClipper {
public:
    virtual ~IClipper() = default;
};

class Mask : public Component, public IClipper {
public:
    bool showMaskGraphic = true;
};

class RectMask2D : public Component, public IClipper {};

}  // namespace engine
