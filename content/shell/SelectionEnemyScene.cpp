// The opponent search scene until the search exists: a title and a Cancel button home.
#include "content/SceneBuilders.h"
#include "content/UIBuild.h"
#include "content/shell/ShellArt.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/loading/SceneLoader.h"
#include "ui/ButtonAnimator.h"

namespace content {

// Lays a full-screen panel, a title and one button on a new canvas. Nothing here starts a search
// or a timer, so the Cancel button is the one exit this builder makes.
void BuildSelectionEnemyScene(engine::Scene&) {
    ui::EventSystem();
    engine::GameObject& canvas = ui::Canvas("SelectionCanvas");
    ui::Panel("Background", canvas.transform(), {0.0f, 0.0f}, {1.0f, 1.0f}, shell::Night);
    ui::Label("Title", canvas.transform(), {0.0f, 0.6f}, {1.0f, 0.72f}, "Looking for an opponent", 80.0f).SetColor(shell::Sand);
    engine::Button& cancel = ui::Button("Cancel", canvas.transform(), {0.3f, 0.3f}, {0.7f, 0.37f}, shell::Alarm, "Cancel");
    cancel.gameObject().AddComponent<ButtonAnimator>();
    // Captures nothing, so the listener holds no pointer into the scene that the load replaces.
    cancel.onClick.AddPersistentListener([] { Quenth::SceneLoader::Instance().LoadScene(StartSceneName); });
}

}  // namespace content
