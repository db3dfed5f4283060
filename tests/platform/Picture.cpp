/*
 * Decodes an image file with stb_image into tightly packed 8-bit RGB. Rows stay in file order, top
 * first; Picture::At does the flip to the engine's bottom-left origin.
 */
#include "tests/platform/Picture.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace atoll_test {

Picture LoadPicture(const std::filesystem::path& path) {
    Picture p;
    int channels = 0;
    // Asking for 3 channels drops alpha.
    unsigned char* data = stbi_load(path.c_str(), &p.width, &p.height, &channels, 3);
    if (data) p.rgb.assign(data, data + static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height) * 3);
    stbi_image_free(data);
    return p;
}

}  // namespace atoll_test
