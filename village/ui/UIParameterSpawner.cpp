/*
 * Creates statistic rows in two containers and remembers them for removal. SetActiveParameter
 * finds the icon, SpawnCard makes and counts the row, and the element fills itself. Call
 * ResetParameters before each new set, or the rows are added behind the old ones.
 */
#include "village/ui/UIParameterSpawner.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "foundation/assets/Scriptables.h"
#include "foundation/assets/SpriteList.h"
#include "village/ui/UIParameterElement.h"

namespace UI::UIVillage {

const SpriteList* UIParameterSpawner::Icons() {
    // A found list is kept for later calls, while a miss is tried again next time. Callers turn a
    // null result into an empty sprite.
    if (!_spriteList && Scriptables::Has<SpriteList>()) _spriteList = Scriptables::GetScriptable<SpriteList>();
    return _spriteList.get();
}

void UIParameterSpawner::SetActiveParameter(const std::string& value, const std::string& name, ResourceType icon) {
    const SpriteList* icons = Icons();
    if (UIParameterElement* row = SpawnCard()) row->SetInfo(value, name, icons ? icons->FindResourceSprite(icon) : Sprite{});
}

void UIParameterSpawner::SetActiveParameter(const std::string& value, const std::string& name, Enums::ParameterType icon) {
    const SpriteList* icons = Icons();
    if (UIParameterElement* row = SpawnCard()) row->SetInfo(value, name, icons ? icons->FindParameterSprite(icon) : Sprite{});
}

UIParameterElement* UIParameterSpawner::SpawnCard() {
    // The count is read before it grows: rows 0 and 1 go into the first container, row 2 and later
    // into the second.
    const bool intoFirst = _parameterCount < 2;
    // Runs on each spawn, so the first row of a new set hides the second container and the third
    // brings it back.
    if (_secondParent) _secondParent->SetActive(!intoFirst);
    engine::GameObject* parent = intoFirst ? _firstParent.Get() : _secondParent.Get();
    if (!parent || !_template) {
        engine::Debug::LogError("[UIParameterSpawner] no row template or container");
        return nullptr;
    }
    engine::GameObject& made = engine::Instantiate(_template, &parent->transform());
    auto* row = made.GetComponent<UIParameterElement>();
    _currentCard = row ? engine::Ref<UIParameterElement>(*row) : engine::Ref<UIParameterElement>();
    // An empty reference is stored as well, which keeps the list and the count in step.
    _parameterElements.push_back(_currentCard);
    ++_parameterCount;
    return row;
}

void UIParameterSpawner::ResetParameters() {
    _parameterCount = 0;
    for (auto& row : _parameterElements)
        if (row) engine::Destroy(row->gameObject());
    _parameterElements.clear();
    _currentCard.Reset();
}

}  // namespace UI::UIVillage
