#pragma once
// Reports to analytics that its window was opened, every time its object becomes active.
#include <string>

#include "engine/scene/Component.h"

class OpenWindowComponent : public engine::Component {
public:
    std::string _windowName;

protected:
    void OnEnable() override;
};
