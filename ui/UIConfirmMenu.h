#pragma once
// The one yes/no dialog of a scene. Callers fill it with SetText and SetActions and show it by
// activating its object; their actions hide it again. Each choice is taken once.
#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "foundation/core/Singleton.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class UIConfirmMenu : public Quenth::Singleton<UIConfirmMenu> {
public:
    static constexpr const char* ClassName = "UIConfirmMenu";

    engine::Ref<engine::Text> _menuName;
    engine::Ref<engine::Text> _description;
    engine::Ref<engine::Button> _confirmButton;
    engine::Ref<engine::Button> _cancelButton;
    engine::Ref<engine::Button> _invisibleButton;  // the full-screen backdrop behind the dialog
    engine::Ref<engine::Text> _cancel;
    engine::Ref<engine::Text> _confirm;

    void SetText(const std::string& menuName, const std::string& description);
    // The backdrop counts as cancel. A tap unbinds all three buttons before the action runs, so
    // an action that asks a further question keeps the buttons it binds.
    void SetActions(std::function<void()> onCancel, std::function<void()> onConfirm);
    void SetCustomButtonText(const std::string& cancel, const std::string& confirm);
    void SetDefaultButtonText();
    // Only the listeners added by code; the editor's stay.
    void ClearAllListeners();

    void Awake() override;

protected:
    void OnDisable() override { SetDefaultButtonText(); }
};
