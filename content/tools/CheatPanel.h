#pragma once
// The cheat panel's boot objects (developer builds): its caller on the boot root, opening on F1
// or a four-finger tap, and the persistent "CheatCanvas" above every scene's canvases with the
// panel (a button per cheat and developer scene), the log console and the frame-rate label.
namespace engine {
class GameObject;
}

namespace content::tools {

inline constexpr const char* CheatCanvasName = "CheatCanvas";
inline constexpr int CheatSortingOrder = 31000;

void AddCheatPanel(engine::GameObject& bootRoot);

}  // namespace content::tools
