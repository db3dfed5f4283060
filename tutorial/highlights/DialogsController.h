#pragma once
// The tutorial's speech bubbles: a localised text typed out, character by character on real
// time, in one of twelve placed bubbles. While a bubble may be tapped away the whole dialog
// layer takes taps; otherwise touches pass through it.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/EventInterfaces.h"
#include "foundation/core/Singleton.h"
#include "tutorial/highlights/DialogPlacement.h"

namespace engine {
class CanvasGroup;
class Component;
class GameObject;
class Text;
}  // namespace engine

class DialogsController : public Quenth::Singleton<DialogsController>, public engine::IPointerClickHandler {
public:
    static constexpr const char* ClassName = "DialogsController";
    // The alpha tag that hides the text after it without moving the layout.
    static constexpr const char* HiddenTag = "<alpha=#00>";

    struct DialogPlacementData {
        engine::Ref<engine::GameObject> Object;
        ::DialogPlacement Placement = ::DialogPlacement::BottomLeft;
        engine::Ref<engine::Text> Message;
        std::string _toPrint;
        bool _forceCompleteTween = false;
        bool IsTweening = false;
        unsigned _typing = 0;  // each typing run; a newer one ends the older

        void ShowTweened(const std::string& message, engine::Component& host, float time);
        void Show(const std::string& message);
        void Completed();
        void Hide();
    };

    // The player tapped a fully typed bubble that may be tapped away.
    engine::Event<> OnHide;

    float _tweenTimePer10 = 0.5f;
    std::vector<DialogPlacementData> _placements;
    engine::Ref<engine::CanvasGroup> _canvasGroup;

    void Show(::DialogPlacement placement, const std::string& term, bool hideOnClick);
    void Hide();
    void OnPointerClick(engine::PointerEventData& data) override;

    bool HideOnClick() const { return _hideOnClick; }
    // Shown, and a tap there hides or completes a bubble.
    bool AwaitsTap() const;
    DialogPlacementData* Placement(::DialogPlacement placement);
    DialogPlacementData* Current() const { return _placement; }

    // Visible characters of a text (UTF-8 code points outside tags).
    static int VisibleLength(const std::string& text);
    // The text with HiddenTag before its visible character `shown` (none past the end).
    static std::string WithHiddenFrom(const std::string& text, int shown);

protected:
    void Awake() override;

private:
    static engine::Routine Type(DialogPlacementData* data, float time, unsigned run);

    std::map<::DialogPlacement, std::size_t> _placementsDict;
    bool _hideOnClick = false;
    DialogPlacementData* _placement = nullptr;
};
