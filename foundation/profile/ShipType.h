#pragma once
// The kinds of ships the profile could unlock by level. No kind is named yet: the unlocked
// ships list is always empty and nothing reads it.
enum class ShipType : int {};
