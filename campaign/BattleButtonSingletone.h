#pragma once
// Marks the home scene's raid button, so the campaign's raid tip can glow behind it.
#include "engine/core/Object.h"
#include "foundation/core/Singleton.h"

namespace engine {
class Image;
}

class BattleButtonSingletone : public Quenth::Singleton<BattleButtonSingletone> {
public:
    static constexpr const char* ClassName = "BattleButtonSingletone";

    engine::Ref<engine::Image> Image;

    void Awake() override;
};
