/*
 * Reads a badge's visibility from its object's active flag and picks its scale on every enable,
 * 1.1 with label text and 1 otherwise.
 */
#include "ui/Alert.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

bool Alert::Shown() const { return gameObject().activeSelf(); }

void Alert::OnEnable() {
    const engine::Text* label = text.Get();
    const float scale = label && !label->text().empty() ? LabelledScale : 1.0f;
    transform().SetLocalScale(engine::Vector3(scale, scale, scale));
}
