#pragma once
// The village editor's scene: the island, a light, the turning camera rig and a top-down
// screenshot rig, and "EditorCanvas" with the mission form, the palettes, the selection and
// random-squad panels, the info panels, the power labels and the touch surface. Laid out
// along the left edge of a canvas 1920 units high, so it fits a portrait phone and a landscape
// window alike.
namespace content::tools {

inline constexpr const char* EditorCanvasName = "EditorCanvas";

void BuildVillageEditor();

}  // namespace content::tools
