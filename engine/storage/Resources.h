#pragma once
// The read-only resource root: the shipped data/ folder. Text assets are files with the
// extensions .txt, .csv, .json; they are addressed by path without extension ("Configs/Units").
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct TextAsset {
    std::string name;  // file name without extension
    std::string text;
};

class Resources {
public:
    // $ATOLL_RESOURCES, else data/ beside the executable, else the source tree's data/.
    static std::filesystem::path DefaultRoot();
    // The reference stays valid after a later SetRoot; an empty root goes back to the default.
    static const std::filesystem::path& Root();
    static void SetRoot(const std::filesystem::path& root);

    // The text asset at `path` without extension, tried as .txt, then .csv, then .json; nothing
    // when absent. Paths are relative to the root; ".." segments and absolute paths are refused
    // (nothing, and an error in the log).
    static std::optional<TextAsset> LoadText(std::string_view path);
    // Every text asset directly in `folder` ("" is the root), ordered by file name in byte order;
    // "a.csv" and "a.txt" both appear, in that order. Other extensions are skipped.
    static std::vector<TextAsset> LoadAllText(std::string_view folder);
};

}  // namespace engine
