#pragma once
// Passes the trigger contacts of its object's colliders on to whoever listens.
#include "engine/core/Event.h"
#include "engine/physics/ITriggerListener.h"
#include "engine/scene/Component.h"

namespace Kelmora {

class TriggerHandler : public engine::Component, public engine::ITriggerListener {
public:
    engine::Event<engine::Collider&> OnEnter;
    engine::Event<engine::Collider&> OnExit;
    engine::Event<engine::Collider&> OnStay;

    void OnTriggerEnter(engine::Collider& other) override { OnEnter.InvokeGuarded(other); }
    void OnTriggerStay(engine::Collider& other) override { OnStay.InvokeGuarded(other); }
    void OnTriggerExit(engine::Collider& other) override { OnExit.InvokeGuarded(other); }
};

}  // namespace Kelmora
