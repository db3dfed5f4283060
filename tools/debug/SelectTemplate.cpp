/*
 * Keeps one unit instance on show and lets UI actions change it. Start fills the dropdown in the
 * order of the templates, so a dropdown position is also an index into them. SetTemplate,
 * NextTemplate and PreviousTemplate all end in Show, which replaces the instance; the other
 * actions look up their component in the current instance on each call, so they hold nothing that
 * a replacement could leave dangling.
 */
#include "tools/debug/SelectTemplate.h"

#include "battle/units/SidedMaterials.h"
#include "engine/animation/Animator.h"
#include "engine/scene/World.h"
#include "foundation/enums/EnumText.h"

void SelectTemplate::Start() {
    unitNames_.clear();
    for (const Entry& e : templates) unitNames_.emplace_back(EnumName(e.unitType));
    if (dropdown) {
        dropdown->ClearOptions();
        dropdown->AddOptions(unitNames_);
    }
    if (!templates.empty()) Show(0);
}

void SelectTemplate::Show(std::size_t entry) {
    // The old instance goes first, so an entry out of range or without a template leaves nothing
    // shown. shownEntry_ then keeps its old value and counts only while shown_ is set.
    if (shown_) engine::DestroyImmediate(*shown_);
    shown_.Reset();
    if (entry >= templates.size() || !templates[entry].templateObject) return;
    shownEntry_ = entry;
    shown_ = &engine::Instantiate(templates[entry].templateObject, &transform());
}

void SelectTemplate::SetTemplate() {
    Show(dropdown ? static_cast<std::size_t>(dropdown->value()) : 0);
    if (enemyToggle) enemyToggle->SetIsOnWithoutNotify(false);
    if (walkToggle) walkToggle->SetIsOnWithoutNotify(false);
}

void SelectTemplate::NextTemplate() {
    // An empty list would make the modulo below divide by zero.
    if (!dropdown || templates.empty()) return;
    const int count = static_cast<int>(templates.size());
    dropdown->SetValueWithoutNotify((dropdown->value() + 1) % count);
    SetTemplate();
}

void SelectTemplate::PreviousTemplate() {
    if (!dropdown || templates.empty()) return;
    const int count = static_cast<int>(templates.size());
    // Adding count keeps the sum from going negative: with 4 entries, position 0 gives (0 + 4 - 1)
    // % 4 = 3, the last one.
    dropdown->SetValueWithoutNotify((dropdown->value() + count - 1) % count);
    SetTemplate();
}

void SelectTemplate::AttackAnim() {
    if (!shown_) return;
    if (auto* animator = shown_->GetComponentInChildren<engine::Animator>()) animator->SetTrigger("Attack");
}

void SelectTemplate::SelectAnim() {
    if (!shown_) return;
    if (auto* animator = shown_->GetComponentInChildren<engine::Animator>())
        animator->SetFloat("NormalizedSpeed", walkToggle && walkToggle->isOn() ? 1.0f : 0.0f);
}

void SelectTemplate::SwitchEnemy() {
    if (!shown_) return;
    if (auto* sides = shown_->GetComponentInChildren<FriendMeshSet>())
        sides->SetEnemyStatus(enemyToggle && enemyToggle->isOn() ? Side::Enemy : Side::Friend);
}

void SelectTemplate::NextAnimator() {
    if (animators.empty()) return;
    // The index steps before it is used, so with two or more controllers the first call takes
    // number 1, not 0. It advances even when no Pirate is shown.
    index_ = (index_ + 1) % static_cast<int>(animators.size());
    const auto& controller = animators[static_cast<std::size_t>(index_)];
    // Only the shown Pirate takes it: changing the template would change every later battle.
    if (shown_ && templates[shownEntry_].unitType == UnitType::Pirate)
        if (auto* animator = shown_->GetComponentInChildren<engine::Animator>()) animator->SetRuntimeAnimatorController(controller);
    if (label) label->SetText("Animator controller: " + (controller ? controller->name : std::string()));
}
