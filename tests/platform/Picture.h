#pragma once
// PNG pictures the window tests take, read back with pixels addressed as the engine does
// (origin bottom-left), and a colour comparison with a tolerance.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/math/Color32.h"

namespace atoll_test {

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    // Engine pixels: origin bottom-left.
    engine::Color32 At(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(height - 1 - y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
        return {rgb[i], rgb[i + 1], rgb[i + 2], 255};
    }
    std::size_t DistinctColours() const {
        std::set<unsigned> seen;
        for (std::size_t i = 0; i + 2 < rgb.size(); i += 3) seen.insert(rgb[i] << 16 | rgb[i + 1] << 8 | rgb[i + 2]);
        return seen.size();
    }
};

// Empty when the file does not read as a picture.
Picture LoadPicture(const std::filesystem::path& path);

inline testing::AssertionResult Near(engine::Color32 got, engine::Color32 want, int tolerance = 12) {
    if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance && std::abs(got.b - want.b) <= tolerance)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "got (" << int(got.r) << "," << int(got.g) << "," << int(got.b) << ") want ("
                                       << int(want.r) << "," << int(want.g) << "," << int(want.b) << ")";
}

}  // namespace atoll_test
