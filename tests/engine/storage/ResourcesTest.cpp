/*
 * Tests the loading of text assets, which are named by a path below a root folder and without
 * their extension. The fixture points the root at a temporary folder, Put fills it, and the tests
 * compare what comes back. Many files contain their own name, so the text tells which file was
 * picked. The last test needs no fixture, as it only asks for the default root.
 */
#include "engine/storage/Resources.h"

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/storage/Files.h"
#include "tests/engine/storage/StorageFixture.h"

using engine::Resources;
using engine::TextAsset;

namespace {

class ResourcesTest : public atoll_test::StorageFixture {
protected:
    void SetUp() override {
        StorageFixture::SetUp();
        Resources::SetRoot(Dir());
    }
    void TearDown() override {
        Resources::SetRoot({});
        StorageFixture::TearDown();
    }
    // Creates missing parent folders, so a test can name a nested path directly. Paths are
    // relative to Dir(), even after a test has moved the root.
    void Put(const std::string& relative, const std::string& bytes) {
        auto file = Dir() / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }
    // Joins name and text, as in "a=a.txt", so that one comparison covers order, names and
    // contents.
    static std::vector<std::string> Names(const std::vector<TextAsset>& assets) {
        std::vector<std::string> names;
        for (const auto& a : assets) names.push_back(a.name + "=" + a.text);
        return names;
    }
};

TEST_F(ResourcesTest, LoadAllTextOrdersByFileNameAndKeepsOnlyTextAssets) {
    // Created in reverse order so directory order is unlikely to match by luck.
    for (const char* name : {"c.txt", "b.json", "b.csv", "a.txt", "A.csv", "z.png", "y.bson", "x.TXT", "noext"})
        Put(std::string("Tutorial/Scenaries/") + name, name);
    Put("Tutorial/Scenaries/nested/inner.txt", "inner");
    std::filesystem::create_directories(Dir() / "Tutorial" / "Scenaries" / "dir.txt");

    // Order follows the full file name by byte value, so "A.csv" comes before "a.txt" and "b.csv"
    // before "b.json", and both assets named b are kept. The upper-case extension, the nested file
    // and the folder called dir.txt are left out.
    EXPECT_EQ(Names(Resources::LoadAllText("Tutorial/Scenaries")),
              (std::vector<std::string>{"A=A.csv", "a=a.txt", "b=b.csv", "b=b.json", "c=c.txt"}));
    EXPECT_TRUE(Resources::LoadAllText("Missing").empty());
    EXPECT_TRUE(errors_.empty());
}

TEST_F(ResourcesTest, LoadTextPrefersTxtThenCsvThenJson) {
    struct Case {
        std::vector<const char*> present;
        const char* expected;  // text of the file picked, or nullptr
    };
    const std::vector<Case> cases = {
        {{"Units.json", "Units.csv", "Units.txt"}, "Units.txt"},
        {{"Units.json", "Units.csv"}, "Units.csv"},
        {{"Units.json"}, "Units.json"},
        {{"Units.xml", "Units"}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected ? c.expected : "none");
        // A Units.txt left from the first case would win in all the later ones.
        std::filesystem::remove_all(Dir() / "Configs");
        for (const char* name : c.present) Put(std::string("Configs/") + name, name);
        auto asset = Resources::LoadText("Configs/Units");
        if (!c.expected) {
            EXPECT_FALSE(asset);
            continue;
        }
        ASSERT_TRUE(asset);
        EXPECT_EQ(asset->name, "Units");
        EXPECT_EQ(asset->text, c.expected);
    }
}

TEST_F(ResourcesTest, TextIsReadWithItsByteOrderMark) {
    Put("Configs/Bom.csv", "\xEF\xBB\xBF" "a,b");
    // The length is given because the text contains zero bytes. FF FE marks little-endian UTF-16;
    // 68 00 is h and E9 00 becomes C3 A9 in UTF-8.
    Put("Configs/Wide.txt", std::string("\xFF\xFE" "h\0\xE9\0", 6));
    EXPECT_EQ(Resources::LoadText("Configs/Bom")->text, "a,b");
    EXPECT_EQ(Resources::LoadText("Configs/Wide")->text, "h\xC3\xA9");
    EXPECT_EQ(Names(Resources::LoadAllText("Configs")), (std::vector<std::string>{"Bom=a,b", "Wide=h\xC3\xA9"}));
}

TEST_F(ResourcesTest, PathsLeavingTheRootAreRefused) {
    Put("inside/secret.txt", "secret");
    // Moves the root one level down, so that "inside" becomes an existing folder outside it. The
    // paths below would find a real file, which makes a failure a refusal and not a mere absence.
    Resources::SetRoot(Dir() / "root");
    Put("root/Configs/Units.txt", "units");
    for (const char* path : {"../inside/secret", "Configs/../../inside/secret", ".."}) {
        SCOPED_TRACE(path);
        errors_.clear();
        EXPECT_FALSE(Resources::LoadText(path));
        EXPECT_TRUE(Resources::LoadAllText(path).empty());
        // One error from each of the two calls; a folder that is simply missing logs none.
        EXPECT_EQ(errors_.size(), 2u);
    }
    errors_.clear();
    // Joining an absolute path with the / operator of std::filesystem drops the left side, so the
    // root alone would not hold it back.
    std::string absolute = (Dir() / "inside" / "secret").string();
    EXPECT_FALSE(Resources::LoadText(absolute));
    EXPECT_EQ(errors_.size(), 1u);
    EXPECT_TRUE(Resources::LoadText("Configs/Units"));  // "x..y"-style names are not segments
    Put("root/Configs/a..b.txt", "ok");
    EXPECT_EQ(Resources::LoadText("Configs/a..b")->text, "ok");
}

TEST(ResourcesRoot, EnvironmentOverridesTheDefault) {
    const char* old = std::getenv("ATOLL_RESOURCES");
    // Copied, because changing the environment may invalidate the pointer from getenv.
    std::string saved = old ? old : "";
    ::setenv("ATOLL_RESOURCES", "/tmp/atoll-res", 1);
    EXPECT_EQ(Resources::DefaultRoot(), "/tmp/atoll-res");
    ::unsetenv("ATOLL_RESOURCES");
    EXPECT_EQ(Resources::DefaultRoot().filename(), "data");
    if (old) ::setenv("ATOLL_RESOURCES", saved.c_str(), 1);
}

}  // namespace
