// The one place the PNG writer's implementation is compiled; the window's screenshots use it too.
#include "engine/render/ImageConversion.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace engine {

namespace {
// The PNG writer hands over its output in chunks, so each call adds to the end of the vector
// passed as context.
void Append(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}
}  // namespace

std::vector<std::uint8_t> EncodeToPNG(const Texture2D& texture) {
    std::vector<std::uint8_t> png;
    // A texture without area gives an empty result, the same as a failed encode.
    if (texture.width <= 0 || texture.height <= 0) return png;
    const std::size_t w = static_cast<std::size_t>(texture.width), h = static_cast<std::size_t>(texture.height);
    // Starts as transparent black, which is what gets encoded, at full size, when the pixel count
    // doesn't match the dimensions.
    std::vector<std::uint8_t> rgba(w * h * 4, 0);
    if (texture.pixels.size() == w * h) {
        // Textures keep their bottom row first, PNG its top row.
        for (std::size_t y = 0; y < h; ++y)
            for (std::size_t x = 0; x < w; ++x) {
                const Color32 c = texture.pixels[y * w + x];
                // In a texture 2 wide and 3 high, the bottom-right pixel has source index 1 and
                // goes to ((3 - 1 - 0) * 2 + 1) * 4 = byte 20, in the last row.
                std::uint8_t* out = &rgba[((h - 1 - y) * w + x) * 4];
                out[0] = c.r;
                out[1] = c.g;
                out[2] = c.b;
                out[3] = c.a;
            }
    }
    // Rows are tightly packed, so the stride is four bytes per pixel. On failure, chunks already
    // appended are discarded so that no partial PNG is returned.
    if (!stbi_write_png_to_func(&Append, &png, texture.width, texture.height, 4, rgba.data(), texture.width * 4))
        png.clear();
    return png;
}

}  // namespace engine
