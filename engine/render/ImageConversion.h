#pragma once
// Texture to PNG bytes in memory (8-bit RGBA, top row first), for uploads that carry a picture
// without touching the disk.
#include <cstdint>
#include <vector>

#include "engine/render/Texture2D.h"

namespace engine {

// Nothing for a texture without area; a texture without pixels encodes as transparent black.
std::vector<std::uint8_t> EncodeToPNG(const Texture2D& texture);

}  // namespace engine
