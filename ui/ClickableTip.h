#pragma once
// A tip that also reacts to a tap on itself. While it is shown, the tip's own object is hidden
// and a copy of it, kept on screen, sits on the closer: a tap on the copy runs OnClick and
// closes, a tap anywhere else only closes.
#include <functional>

#include "ui/Tip.h"

class ClickableTip : public Tip {
public:
    class CliclableInvisibleButton;

    virtual void OnClick() = 0;

protected:
    void OnEnable() override;
};

class ClickableTip::CliclableInvisibleButton : public Tip::InvisibleButton {
public:
    class ClickHandler;

    std::function<void()> OnClick;

    Tip* DependentTip() const override { return InvisibleButton::DependentTip(); }
    // Hides the tip and puts its clickable copy on this closer.
    void SetDependentTip(Tip* tip) override;
};

class ClickableTip::CliclableInvisibleButton::ClickHandler : public engine::Component,
                                                             public engine::IPointerClickHandler {
public:
    std::function<void()> OnClick;
    void OnPointerClick(engine::PointerEventData&) override {
        if (auto onClick = OnClick) onClick();
    }
};
