/*
 * Loads the pictures that window tests take and answers questions about their pixels. LoadPicture
 * fills a Picture with packed RGB rows, top row first; Count scans a box through At, which flips
 * the row, and judges each pixel with Near.
 */
#include "tests/platform/Pictures.h"

#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <set>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace atoll_test {

engine::Color32 Picture::At(int x, int y) const {
    // Rows are stored top first, so y is flipped: in a 360 x 640 picture (40, 454) is row 185,
    // byte (185 * 360 + 40) * 3 = 199920. Coordinates must lie inside the picture.
    const std::size_t i = (static_cast<std::size_t>(height - 1 - y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2], 255};
}

std::size_t Picture::DistinctColours() const {
    std::set<unsigned> seen;
    // Testing i + 2 against the size keeps an empty picture from underflowing; it yields 0.
    for (std::size_t i = 0; i + 2 < rgb.size(); i += 3) seen.insert(rgb[i] << 16 | rgb[i + 1] << 8 | rgb[i + 2]);
    return seen.size();
}

int Picture::Count(int x0, int y0, int x1, int y1, engine::Color32 colour, int tolerance) const {
    int n = 0;
    // Clipping the box keeps At in range.
    for (int y = std::max(y0, 0); y < std::min(y1, height); ++y)
        for (int x = std::max(x0, 0); x < std::min(x1, width); ++x) n += static_cast<bool>(Near(At(x, y), colour, tolerance));
    return n;
}

Picture LoadPicture(const std::filesystem::path& path) {
    Picture p;
    int channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &p.width, &p.height, &channels, 3);
    if (data) p.rgb.assign(data, data + static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height) * 3);
    stbi_image_free(data);
    return p;
}

std::filesystem::path TempPictureDir() {
    // mkdtemp rewrites the X's in place, so this must be a writable array.
    char tmpl[] = "/tmp/atoll-window-XXXXXX";
    return std::filesystem::path(mkdtemp(tmpl));
}

testing::AssertionResult Near(engine::Color32 got, engine::Color32 want, int tolerance) {
    // Bounds are inclusive and alpha is ignored.
    if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance && std::abs(got.b - want.b) <= tolerance)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "got (" << int(got.r) << "," << int(got.g) << "," << int(got.b) << ") want ("
                                       << int(want.r) << "," << int(want.g) << "," << int(want.b) << ")";
}

}  // namespace atoll_test
