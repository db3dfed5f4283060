#pragma once
// What the window tests look at: PNG pictures read back with engine pixel coordinates, colour
// comparisons with a tolerance and throw-away folders. Runs of the game are RunGame's.
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/math/Color32.h"
#include "tests/support/TestSupport.h"

namespace atoll_test {

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    // Engine pixels: origin bottom-left.
    engine::Color32 At(int x, int y) const;
    std::size_t DistinctColours() const;
    // How many pixels of the box [x0, x1) x [y0, y1) are near `colour`.
    int Count(int x0, int y0, int x1, int y1, engine::Color32 colour, int tolerance = 12) const;
};

Picture LoadPicture(const std::filesystem::path& path);
std::filesystem::path TempPictureDir();
testing::AssertionResult Near(engine::Color32 got, engine::Color32 want, int tolerance = 12);

// The game run in a window. The leak checker is off: it would report the GL driver's
// allocations, not the game's.
inline GameRun RunGameInWindow(const std::string& arguments) { return RunGame(arguments, "ASAN_OPTIONS=detect_leaks=0"); }

}  // namespace atoll_test
