#pragma once
// Shows the game's version on its label.
#include <string>

#include "engine/scene/Component.h"

class VersionText : public engine::Component {
public:
    static std::string VersionLine();

protected:
    void Start() override;
};
