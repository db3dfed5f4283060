#pragma once
// A tooltip shown by activating its object; it closes on the next tap anywhere, through an
// invisible full-screen button that it places under the scene's safe-area root.
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/ui/EventInterfaces.h"

class Tip : public engine::Component {
public:
    class InvisibleButton;

protected:
    void OnEnable() override;
};

// The closer: covers the safe area, transparent but catching touches.
class Tip::InvisibleButton : public engine::Component, public engine::IPointerClickHandler {
public:
    void OnPointerClick(engine::PointerEventData& data) override;
    virtual Tip* DependentTip() const { return dependentTip_.Get(); }
    virtual void SetDependentTip(Tip* tip) { dependentTip_ = tip; }
    // Hides the tip and removes this closer at once.
    void Close();

protected:
    void Awake() override;

private:
    engine::Ref<Tip> dependentTip_;
};
