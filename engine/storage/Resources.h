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
    static const std::filesystem::path& Root();
    static void SetRoot(const std::filesystem::path& root);

    // The text asset at `path` without extension; nothing when absent.
    static std::optional<TextAsset> LoadText(std::string_view path);
    // Every text asset directly in `folder`, ordered by file name in byte order.
    static std::vector<TextAsset> LoadAllText(std::string_view folder);
};

}  // namespace engine
