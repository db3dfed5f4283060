/*
 * Writes the application's version once at start; an object without a text component is left
 * alone.
 */
#include "ui/VersionText.h"

#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

std::string VersionText::VersionLine() { return std::string("Game version - v.") + engine::Application::version(); }

void VersionText::Start() {
    if (auto* label = GetComponent<engine::Text>()) label->SetText(VersionLine());
}
