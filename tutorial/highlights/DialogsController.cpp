/*
 * Types a translated text into one of the placed bubbles. Show turns the layer on, picks the
 * bubble by its placement and starts the Type routine, which on each frame rewrites the label with
 * the hiding tag further along. A tap during typing only sets a flag that the routine reads on its
 * next pass; a later tap raises OnHide and leaves the hiding to the listeners. _placement points
 * into _placements, so that vector must not grow or shrink once a bubble has been shown.
 */
#include "tutorial/highlights/DialogsController.h"

#include <cmath>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "services/localisation/Localisation.h"

namespace {

// The shown text of a term; a missing translation shows the term itself, with one warning.
std::string Translate(const std::string& term) {
    std::string text;
    if (!services::Localisation::TryGetTranslation(term, text) || text.empty()) {
        static std::set<std::string> warned;
        if (!term.empty() && warned.insert(term).second)
            engine::Debug::LogWarning("[DialogsController] no translation of the term \"{0}\"", term);
        text = term;
    }
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        // compare shortens its range at the end of the text, so a tail such as "<n" is unequal and
        // is copied as it is.
        if (text.compare(i, 3, "<n>") == 0) {
            out += '\n';
            i += 3;
        } else {
            out += text[i++];
        }
    }
    return out;
}

}  // namespace

int DialogsController::VisibleLength(const std::string& text) {
    return static_cast<int>(engine::RichText::VisibleOffsets(text).size());
}

std::string DialogsController::WithHiddenFrom(const std::string& text, int shown) {
    const auto offsets = engine::RichText::VisibleOffsets(text);
    if (shown < 0) shown = 0;
    if (static_cast<std::size_t>(shown) >= offsets.size()) return text;
    std::string out = text;
    // The whole text stays in the label, so line breaks do not shift while typing: "abc" with 1
    // shown becomes "a<alpha=#00>bc".
    out.insert(offsets[static_cast<std::size_t>(shown)], HiddenTag);
    return out;
}

void DialogsController::Awake() {
    Singleton<DialogsController>::Awake();
    if (IsDuplicate()) return;
    _placementsDict.clear();
    // emplace keeps the first entry when two share a placement.
    for (std::size_t i = 0; i < _placements.size(); ++i) _placementsDict.emplace(_placements[i].Placement, i);
    gameObject().SetActive(false);
}

DialogsController::DialogPlacementData* DialogsController::Placement(::DialogPlacement placement) {
    auto it = _placementsDict.find(placement);
    return it == _placementsDict.end() ? nullptr : &_placements[it->second];
}

void DialogsController::Show(::DialogPlacement placement, const std::string& term, bool hideOnClick) {
    gameObject().SetActive(true);
    _hideOnClick = hideOnClick;
    if (engine::CanvasGroup* group = _canvasGroup.Get()) {
        group->blocksRaycasts = hideOnClick;
        group->interactable = hideOnClick;
    }
    const std::string text = Translate(term);
    DialogPlacementData* bubble = Placement(placement);
    if (!bubble) return;
    const int length = VisibleLength(text);
    // The time grows evenly with the length: at 0.5 s per ten characters, 25 of them take 0.5 * 2
    // + 0.5 * 0.5 = 1.25 s.
    const float time = _tweenTimePer10 * static_cast<float>(length / 10) + _tweenTimePer10 * (static_cast<float>(length % 10) / 10.0f);
    bubble->ShowTweened(text, *this, time);
    _placement = bubble;
}

void DialogsController::Hide() {
    if (_placement) _placement->Hide();
    gameObject().SetActive(false);
}

// Hide leaves _hideOnClick as it was, so the flag counts only while the layer is active.
bool DialogsController::AwaitsTap() const { return gameObject().activeInHierarchy() && _hideOnClick; }

void DialogsController::OnPointerClick(engine::PointerEventData&) {
    if (!_placement) return;
    if (_placement->IsTweening) {
        _placement->Completed();
        return;
    }
    if (_hideOnClick) OnHide.InvokeGuarded();
}

void DialogsController::DialogPlacementData::ShowTweened(const std::string& message, engine::Component& host, float time) {
    if (engine::GameObject* object = Object.Get()) object->SetActive(true);
    if (engine::Text* label = Message.Get()) label->SetText(message);
    _toPrint = message;
    // Cleared before the routine starts, or a tap on the previous text would finish this one at
    // once.
    _forceCompleteTween = false;
    IsTweening = true;
    host.StartRoutine(Type(this, time, ++_typing));
}

void DialogsController::DialogPlacementData::Show(const std::string& message) {
    if (engine::GameObject* object = Object.Get()) object->SetActive(true);
    if (engine::Text* label = Message.Get()) label->SetText(message);
    _toPrint = message;
    IsTweening = false;
}

void DialogsController::DialogPlacementData::Completed() {
    // Cleared here and not left to the routine, so a second tap in the same frame already counts
    // as one on a finished bubble.
    IsTweening = false;
    _forceCompleteTween = true;
}

void DialogsController::DialogPlacementData::Hide() {
    if (engine::GameObject* object = Object.Get()) object->SetActive(false);
}

engine::Routine DialogsController::Type(DialogPlacementData* data, float time, unsigned run) {
    // A copy, because a newer ShowTweened replaces _toPrint while this routine is still suspended.
    const std::string full = data->_toPrint;
    const int length = VisibleLength(full);
    float elapsed = 0.0f;
    int shown = 0;
    for (;;) {
        if (data->_typing != run) co_return;
        if (engine::Text* label = data->Message.Get()) label->SetText(WithHiddenFrom(full, shown));
        // An empty text has a time of 0 and ends here on the first pass, before the division by
        // time below.
        if (elapsed >= time || data->_forceCompleteTween) {
            if (engine::Text* label = data->Message.Get()) label->SetText(full);
            data->IsTweening = false;
            co_return;
        }
        co_await engine::EndOfFrame();
        // Real time: the typing goes on during a tutorial pause.
        elapsed += engine::Time::unscaledDeltaTime();
        // With 20 characters over 1 s, 0.33 s gives floor(6.6) = 6.
        shown = static_cast<int>(std::floor(elapsed / time * static_cast<float>(length)));
    }
}
