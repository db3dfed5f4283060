#pragma once
// Fits its own rect to the screen's safe area (the part clear of notches and rounded corners),
// once when it starts. The panel spans the safe area when its parent covers the whole screen.
#include "engine/scene/Component.h"

class SafeAreaFitter : public engine::Component {
public:
    // Applies the fit now; Start calls it once.
    void Fit();

protected:
    void Start() override { Fit(); }
};
