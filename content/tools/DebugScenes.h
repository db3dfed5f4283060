#pragma once
// Two developer scenes after the game's own: "DebugSandbox" (a fixed test base on the battle's
// path finding, with squads dropped and killed at the mouse, an agent that follows it, the time
// keys and the blocked paths drawn in red) and "UnitViewer" (every unit template, its attack,
// walk, side colours and animation controllers).
namespace content::tools {

inline constexpr const char* DebugSandboxSceneName = "DebugSandbox";
inline constexpr const char* UnitViewerSceneName = "UnitViewer";

void BuildDebugSandbox();
void BuildUnitViewer();

}  // namespace content::tools
