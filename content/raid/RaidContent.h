#pragma once
// The battle flow's editor data: what the "Game" scene adds to its island (the sea, the orbit
// camera's rig, the full-screen touch surface, the landing zone, the two decks and their gun,
// the flight curve, the countdowns and the HUD with its result panels), the opponent search
// scene, and the list of base scenes.
#include <memory>

#include "campaign/BaseList.h"
#include "engine/scene/Template.h"

namespace content::raid {

inline constexpr int StartCountdownSeconds = 5;
inline constexpr int BattleCountdownSeconds = 180;
inline constexpr int SearchSeconds = 5;

// Call after the island: it finds the island's camera and base generator by name.
void AddBattleFlow();
// The deck gun: a barrel, a collider on "ShipDeckGun" as the barrel's child, a muzzle and smoke.
engine::Template DeckGunTemplate();
// The opponent search: a label, the cancel button and the wait.
void BuildSelectionEnemy();
// Holds "Game".
std::shared_ptr<BaseList> MakeBaseList();

}  // namespace content::raid
