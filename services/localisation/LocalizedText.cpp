/*
 * Stores the term and writes its looked-up text into the sibling Text; an object without a Text is
 * left alone.
 */
#include "services/localisation/LocalizedText.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "services/localisation/Localisation.h"

namespace services {

void LocalizedText::SetTerm(std::string term) {
    _term = std::move(term);
    Refresh();
}

void LocalizedText::Refresh() {
    if (auto* text = GetComponent<engine::Text>()) text->SetText(Localisation::GetTranslation(_term));
}

}  // namespace services
