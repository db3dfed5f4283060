#pragma once
// An on/off player setting stored as 1 or 0 under its key; read from the store on every get
// (absent reads as on), written without a flush on every set.
#include <string>

#include "engine/core/Event.h"

class BoolSetting {
public:
    explicit BoolSetting(std::string name) : name(std::move(name)) {}

    // Only the integer 1 is on.
    bool Value() const;
    void SetValue(bool enabled);

    const std::string name;
    engine::Event<bool> OnValueChanged;
};
