#pragma once
// A clickable widget: raises onClick on a click while active and interactable, or when code
// calls Press().
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    UIEvent<> onClick;

    void OnPointerClick(PointerEventData& data) override;
    // A click from code: the same checks and listeners as a pointer click.
    void Press();
};

}  // namespace engine
