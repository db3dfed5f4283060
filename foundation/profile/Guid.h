#pragma once
// A new random GUID as text: 32 lowercase hexadecimal digits in groups of 8, 4, 4, 4 and 12,
// joined by hyphens (version 4, from the operating system's entropy, not the game's seeded
// generator, so two devices never share an id).
#include <string>

std::string NewGuidText();
