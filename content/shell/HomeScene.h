#pragma once
// The home scene ("StartScene"): the strip of five screens with its parallax background, the
// header, the bottom bar, the badges and the overlays (level track, campaign stand-in, name
// dialog), under the canvas "StartCanvas".
namespace content::shell {

void BuildHomeScene();

}  // namespace content::shell
