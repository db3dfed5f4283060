#pragma once
// What the window tests look at: PNG pictures read back with engine pixel coordinates, colour
// comparisons with a tolerance, throw-away folders, and a run of the game executable.
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/math/Color32.h"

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

struct GameRun {
    int exitCode = -1;  // -1: it did not exit normally
    std::string output;
};
// The game executable of ATOLL_EXE with these arguments, its output and its exit code.
GameRun RunGame(const std::string& arguments);

}  // namespace atoll_test
