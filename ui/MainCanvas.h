#pragma once
// The home scene's main canvas, for widgets that turn rect sizes into screen pixels with its
// scale factor.
#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "foundation/core/Singleton.h"

class MainCanvas : public Quenth::Singleton<MainCanvas> {
public:
    static constexpr const char* ClassName = "MainCanvas";

    engine::Canvas* Canvas() const { return canvas_.Get(); }

    void Awake() override {
        // Cached before the registration, so even a turned-away second instance has it.
        canvas_ = gameObject().GetComponent<engine::Canvas>();
        Singleton::Awake();
    }

private:
    engine::Ref<engine::Canvas> canvas_;
};
