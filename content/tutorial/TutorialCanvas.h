#pragma once
// The tutorial's boot objects: the executor on the boot root, and the persistent
// "TutorialCanvas" above every scene's canvases, holding (bottom to top) the full-screen input
// locker, the highlight overlay with its proxy and arrows, the twelve dialog bubbles, and the
// drag hand with its six rects.
#include <memory>

#include "engine/scene/Template.h"
#include "tutorial/highlights/HighlightTypes.h"

class TutorialExecutor;

namespace engine {
class GameObject;
class Texture2D;
}  // namespace engine

namespace content::tutorial {

inline constexpr const char* CanvasName = "TutorialCanvas";
inline constexpr int SortingOrder = 30000;

void AddTutorial(engine::GameObject& bootRoot);
// The canvas, persistent, wired into the executor's editor fields.
engine::GameObject& BuildTutorialCanvas(TutorialExecutor& executor);
// Clear inside, dark out to the clamped edges.
std::shared_ptr<engine::Texture2D> MakeHoleTexture(UI::Highlights::HighlightMode mode, int size = 128);
engine::Template GlowTemplate();

}  // namespace content::tutorial
