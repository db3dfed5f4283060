#pragma once
// Activates editor-listed scene objects when it is created, in list order.
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

class Initializer : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> objects;

protected:
    void Awake() override {
        for (auto& object : objects)
            if (object) object->SetActive(true);
    }
};
