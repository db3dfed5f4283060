/*
 * Flips a switch on a left click and keeps a group of them exclusive. Clicks and calls from code
 * end in one setter, which stores the state, shows or hides the check graphic, has the group
 * switch the others off and then raises the event. A toggle is in its group's list only while
 * enabled; a disabled one just remembers the group.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.Get()) old->Unregister(*this);
    group_ = Ref<ToggleGroup>(group);
    if (group && isActiveAndEnabled()) {
        group->Register(*this);
        // A toggle that joins while on wins: the others that are on go off.
        if (isOn_) group->NotifyToggleOn(*this);
    }
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = group_.Get()) g->Register(*this);
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    if (ToggleGroup* g = group_.Get()) g->Unregister(*this);
}

void Toggle::OnPointerClick(PointerEventData& data) {
    if (data.button != PointerEventData::InputButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::Set(bool on, bool notify) {
    if (on == isOn_) return;
    ToggleGroup* g = group_.Get();
    // The last toggle on in a group that may not be empty stays on.
    if (!on && g && isActiveAndEnabled() && !g->allowSwitchOff && g->ActiveToggles().size() == 1 && isOn_) return;
    // Stored before the group is told, so listeners of the toggles going off already see this one
    // on; its own event comes last.
    isOn_ = on;
    if (Graphic* check = graphic.Get()) check->SetEnabled(on);
    if (on && g && isActiveAndEnabled()) g->NotifyToggleOn(*this, notify);
    if (notify) onValueChanged.Invoke(isOn_);
}

void ToggleGroup::Register(Toggle& t) {
    for (auto& r : toggles_)
        if (r.Get() == &t) return;
    toggles_.emplace_back(t);
}

void ToggleGroup::Unregister(Toggle& t) {
    // Entries of destroyed toggles go in the same pass.
    std::erase_if(toggles_, [&](const Ref<Toggle>& r) { return !r || r.Get() == &t; });
}

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (auto& r : toggles_)
        if (Toggle* t = r.Get(); t && t->isOn()) out.push_back(t);
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    const bool old = allowSwitchOff;
    // Lifted for the loop, or Set would refuse to turn off the last one on.
    allowSwitchOff = true;
    for (Toggle* t : ActiveToggles()) {
        if (notify) t->SetIsOn(false);
        else t->SetIsOnWithoutNotify(false);
    }
    allowSwitchOff = old;
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify) {
    const bool old = allowSwitchOff;
    allowSwitchOff = true;
    // A copy, as listeners called in the loop may enable or disable toggles and so change the
    // list.
    auto snapshot = toggles_;
    for (auto& r : snapshot)
        if (Toggle* t = r.Get(); t && t != &toggle && t->isOn()) {
            if (notify) t->SetIsOn(false);
            else t->SetIsOnWithoutNotify(false);
        }
    allowSwitchOff = old;
}

}  // namespace engine
