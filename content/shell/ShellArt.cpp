/*
 * Draws in code the small striped texture that the home scene's background repeats.
 */
#include "content/shell/ShellArt.h"

#include "engine/math/Color32.h"
#include "engine/render/Texture2D.h"

namespace content::shell {

std::shared_ptr<engine::Texture2D> WavePattern() {
    constexpr int kSize = 64;
    auto texture = std::make_shared<engine::Texture2D>(kSize, kSize, "WavePattern");
    texture->wrapMode = engine::TextureWrapMode::Repeat;
    const engine::Color32 deep(14, 58, 92, 255), shallow(28, 96, 128, 255);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) texture->SetPixel(x, y, ((x + y) / 16) % 2 == 0 ? deep : shallow);
    return texture;
}

}  // namespace content::shell
