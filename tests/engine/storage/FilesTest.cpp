/*
 * These tests check Files against a real folder supplied by the storage fixture: whole-file
 * writes, text decoding, listing, name checks, copying and the choice of data folder. Write tests
 * look at the return value, the content and the folder's entries together, so a leftover temporary
 * counts as a failure. Errors are collected in errors_, which tells logged failures from quiet
 * ones. The environment test changes process-wide state and restores it at the end.
 */
#include "engine/storage/Files.h"

#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tests/engine/storage/StorageFixture.h"

using engine::Files;

namespace {

// Writes without going through Files, so a test controls the exact bytes on disk. The stream
// closes on return, before the file is read back.
void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary);
    out << bytes;
}

class FilesTest : public atoll_test::StorageFixture {};

TEST_F(FilesTest, WriteAllTextRoundTripsAndCreatesTheParentFolder) {
    auto file = Dir() / "saves" / "slot.json";
    ASSERT_TRUE(Files::WriteAllText(file, "first"));
    EXPECT_EQ(Files::ReadAllText(file), "first");
    // The length is given because the literal holds a zero byte: 6 + 1 + 8 = 15. Without it the
    // string would end at "second".
    ASSERT_TRUE(Files::WriteAllText(file, std::string("second\0with nul", 15)));
    EXPECT_EQ(Files::ReadAllText(file), std::string("second\0with nul", 15));
    ASSERT_TRUE(Files::WriteAllText(file, ""));
    // An empty file reads as an empty string, which is distinct from the nullopt of a missing one.
    EXPECT_EQ(Files::ReadAllText(file), "");
    EXPECT_EQ(Entries(Dir() / "saves"), std::vector<std::string>{"slot.json"});
    EXPECT_TRUE(errors_.empty());
}

class FailedWriteTest : public atoll_test::StorageFixture,
                        public ::testing::WithParamInterface<Files::FailAt> {};

// Runs once for each step at which a write can be made to fail. The old content must survive all
// of them, so the target may not be touched before the new file is complete.
TEST_P(FailedWriteTest, KeepsTheOldFileLeavesNoTemporaryAndLogs) {
    auto file = Dir() / "prefs.json";
    ASSERT_TRUE(Files::WriteAllText(file, "old"));
    Files::FailNextWriteAt(GetParam());
    EXPECT_FALSE(Files::WriteAllText(file, "new"));
    EXPECT_EQ(Files::ReadAllText(file), "old");
    EXPECT_EQ(Entries(Dir()), std::vector<std::string>{"prefs.json"});
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find(file.string()), std::string::npos) << errors_[0];
    // This is the system's text for EIO, so the log has to carry the cause as well as the path.
    EXPECT_NE(errors_[0].find("Input/output error"), std::string::npos) << errors_[0];

    // One shot: the next write goes through.
    EXPECT_TRUE(Files::WriteAllText(file, "newer"));
    EXPECT_EQ(Files::ReadAllText(file), "newer");
}

INSTANTIATE_TEST_SUITE_P(EachStep, FailedWriteTest,
                         ::testing::Values(Files::FailAt::Write, Files::FailAt::Flush, Files::FailAt::Rename),
                         [](const auto& info) {
                             // The names become part of the test names, which must be unique and
                             // made of letters, digits or underscores.
                             switch (info.param) {
                                 case Files::FailAt::Write: return std::string("Write");
                                 case Files::FailAt::Flush: return std::string("Flush");
                                 case Files::FailAt::Rename: return std::string("Rename");
                                 default: return std::string("None");
                             }
                         });

TEST_F(FilesTest, RealFailureOverAFolderKeepsItAndCleansUp) {
    auto target = Dir() / "taken";
    // Creates "taken" along with its child, so the target is a folder with content, which a file
    // cannot replace.
    ASSERT_TRUE(Files::CreateDirectory(target / "inside"));
    EXPECT_FALSE(Files::WriteAllText(target, "text"));
    EXPECT_EQ(Entries(Dir()), std::vector<std::string>{"taken"});
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find(target.string()), std::string::npos);
}

TEST_F(FilesTest, ConcurrentWritersOfOneFileEachLeaveAWholeVersion) {
    auto file = Dir() / "shared.txt";
    std::vector<std::thread> writers;
    // Each thread writes only its own slot, so no lock is needed. A vector<bool> would pack the
    // slots into shared bytes and make that a data race.
    std::vector<int> ok(8, 0);
    // t is captured by value because the loop changes it while the threads run.
    for (int t = 0; t < 8; ++t)
        writers.emplace_back([&, t] {
            for (int i = 0; i < 20; ++i) ok[t] += Files::WriteAllText(file, std::string(1000, char('a' + t))) ? 1 : 0;
        });
    for (auto& w : writers) w.join();
    for (int count : ok) EXPECT_EQ(count, 20);
    auto text = Files::ReadAllText(file);
    ASSERT_TRUE(text);
    // Each writer repeats a single letter, so any mix of two versions would hold a character
    // different from the first.
    EXPECT_EQ(*text, std::string(1000, (*text)[0]));
    EXPECT_EQ(Entries(Dir()), std::vector<std::string>{"shared.txt"});
}

TEST_F(FilesTest, ReadAllTextHonoursByteOrderMarks) {
    // "Hé €𝄞" in each encoding; the last is a surrogate pair in UTF-16.
    const std::string utf8 = "H\xC3\xA9 \xE2\x82\xAC\xF0\x9D\x84\x9E";
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The UTF-16 cases need their length of 14 because of the zero bytes: 2 for the mark, 8 for
    // four plain units and 4 for the pair.
    const std::vector<Case> cases = {
        {"utf8-plain", utf8},
        {"utf8-bom", "\xEF\xBB\xBF" + utf8},
        {"utf16le", std::string("\xFF\xFE" "H\0\xE9\0 \0\xAC\x20\x34\xD8\x1E\xDD", 14)},
        {"utf16be", std::string("\xFE\xFF" "\0H\0\xE9\0 \x20\xAC\xD8\x34\xDD\x1E", 14)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto file = Dir() / c.name;
        WriteBytes(file, c.bytes);
        EXPECT_EQ(Files::ReadAllText(file), utf8);
    }
}

TEST_F(FilesTest, BrokenUtf16BecomesReplacementCharacters) {
    auto file = Dir() / "broken";
    // The literal is split because A and B are hex digits and would be read into the escapes
    // before them.
    WriteBytes(file, std::string("\xFF\xFE" "A\0\x00\xD8" "B\0" "C", 9));  // lone high surrogate, odd byte
    // Only the lone surrogate is replaced, and the B after it is kept. The final single byte
    // cannot form a unit and becomes a second replacement.
    EXPECT_EQ(Files::ReadAllText(file), "A\xEF\xBF\xBD" "B\xEF\xBF\xBD");
}

TEST_F(FilesTest, MissingFileReadsAsNothingWithoutAnError) {
    EXPECT_EQ(Files::ReadAllText(Dir() / "absent.txt"), std::nullopt);
    EXPECT_FALSE(Files::Exists(Dir() / "absent.txt"));
    EXPECT_TRUE(errors_.empty());
}

TEST_F(FilesTest, ListMatchesPatternsOverRegularFilesInByteOrder) {
    for (const char* name : {"b.json", "a.json", "B.json", "a.txt", "ab.json", "\xC3\xA9.json", ".hidden.json"})
        WriteBytes(Dir() / name, "x");
    // The name fits "*.json", so its absence from the results shows that folders are skipped.
    ASSERT_TRUE(Files::CreateDirectory(Dir() / "dir.json"));

    auto names = [](const std::vector<Files::Path>& paths) {
        std::vector<std::string> out;
        for (const auto& p : paths) out.push_back(p.filename().string());
        return out;
    };
    using V = std::vector<std::string>;
    // By byte value '.' comes before 'B', capitals before small letters, and the UTF-8 lead byte
    // C3 last. No locale is involved.
    EXPECT_EQ(names(Files::List(Dir(), "*.json")),
              (V{".hidden.json", "B.json", "a.json", "ab.json", "b.json", "\xC3\xA9.json"}));
    // A question mark stands for one byte, so the two-byte accented name does not match.
    EXPECT_EQ(names(Files::List(Dir(), "?.json")), (V{"B.json", "a.json", "b.json"}));
    EXPECT_EQ(names(Files::List(Dir(), "a*")), (V{"a.json", "a.txt", "ab.json"}));
    EXPECT_EQ(names(Files::List(Dir(), "*b*n")), (V{"ab.json", "b.json"}));
    EXPECT_EQ(Files::List(Dir() / "missing"), std::vector<Files::Path>{});
}

TEST(FilesPattern, MatchesStarAndQuestionMark) {
    struct Case {
        const char* name;
        const char* pattern;
        bool matches;
    };
    // "abcbd" with "a*bd" needs backtracking: the first b is followed by c, so the star has to
    // grow to "bc". The pattern must also cover the whole name, which rules out "a.jsonx".
    const Case cases[] = {
        {"a", "*", true},       {"", "*", true},          {"", "?", false},
        {"abc", "a?c", true},   {"ac", "a?c", false},     {"aXbXc", "a*b*c", true},
        {"abcbd", "a*bd", true}, {"abcbe", "a*bd", false}, {"a.json", "*.json", true},
        {"a.jsonx", "*.json", false}, {"abc", "abc", true}, {"abc", "ab", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Files::MatchesPattern(c.name, c.pattern), c.matches) << c.name << " ~ " << c.pattern;
}

TEST(FilesSafeName, RejectsSeparatorsDotsAndNul) {
    struct Case {
        // A std::string keeps all three bytes of the name with a zero in it; a C string would be
        // cut to "a" and pass as safe.
        std::string name;
        bool safe;
    };
    // Two dots in a row are refused anywhere in the name, even in "x..y", while a single leading
    // dot is allowed.
    const Case cases[] = {
        {"a", true},     {"a.bson", true}, {"", false},      {".", false},
        {"..", false},   {"a/b", false},   {"a\\b", false},  {"..a", false},
        {"x..y", false}, {".a", true},     {std::string("a\0b", 3), false},
    };
    for (const Case& c : cases) EXPECT_EQ(Files::IsSafeName(c.name), c.safe) << '"' << c.name << '"';
}

TEST_F(FilesTest, PersistentDataPathIsCreatedOnFirstUse) {
    auto folder = Dir() / "nested" / "data";
    Files::SetPersistentDataPath(folder);
    // Checked before the getter is called, since setting the path creates nothing and asking for
    // it does.
    EXPECT_FALSE(std::filesystem::exists(folder));
    EXPECT_EQ(Files::PersistentDataPath(), folder);
    EXPECT_TRUE(std::filesystem::is_directory(folder));
}

TEST_F(FilesTest, CopyMoveAndDelete) {
    auto a = Dir() / "a.txt";
    auto b = Dir() / "b.txt";
    const std::string bom = "\xEF\xBB\xBFtext";
    WriteBytes(a, bom);
    ASSERT_TRUE(Files::Copy(a, b, false));
    EXPECT_EQ(Files::ReadAllText(b), "text");
    EXPECT_FALSE(Files::Copy(a, b, false));  // refuses to overwrite
    EXPECT_EQ(errors_.size(), 1u);
    // The failed move leaves the source where it was, which the next move depends on.
    EXPECT_FALSE(Files::Move(a, Dir() / "sub" / "c.txt"));  // no parent folder
    ASSERT_TRUE(Files::Move(a, Dir() / "c.txt"));
    EXPECT_FALSE(Files::Exists(a));
    EXPECT_TRUE(Files::Delete(Dir() / "c.txt"));
    // Deleting a file that is already gone reports false.
    EXPECT_FALSE(Files::Delete(Dir() / "c.txt"));
    EXPECT_EQ(Entries(Dir()), std::vector<std::string>{"b.txt"});
}

TEST(FilesDefaultPath, FollowsTheEnvironment) {
    struct SavedEnv {
        const char* name;
        std::optional<std::string> value;
    };
    std::vector<SavedEnv> saved;
    for (const char* name : {"ATOLL_DATA_DIR", "XDG_DATA_HOME", "HOME"}) {
        const char* v = std::getenv(name);
        // The value is copied because setenv may invalidate the pointer from getenv. An unset
        // variable is kept apart from an empty one so that it can be unset again.
        saved.push_back({name, v ? std::optional<std::string>(v) : std::nullopt});
    }
    ::setenv("ATOLL_DATA_DIR", "/tmp/atoll-explicit", 1);
    ::setenv("XDG_DATA_HOME", "/tmp/xdg", 1);
    ::setenv("HOME", "/tmp/home", 1);
    // All three variables are set here, so this shows which one wins; each step below takes the
    // current winner away.
    EXPECT_EQ(Files::DefaultPersistentDataPath(), "/tmp/atoll-explicit");
    ::unsetenv("ATOLL_DATA_DIR");
    EXPECT_EQ(Files::DefaultPersistentDataPath(), "/tmp/xdg/atoll");
    ::setenv("XDG_DATA_HOME", "", 1);
    // An empty XDG_DATA_HOME counts as unset, so the choice falls through to HOME.
    EXPECT_EQ(Files::DefaultPersistentDataPath(), "/tmp/home/.local/share/atoll");
    ::unsetenv("HOME");
    EXPECT_EQ(Files::DefaultPersistentDataPath(), std::filesystem::current_path() / ".atoll-data");
    // The checks above are EXPECTs, which carry on after a failure, so this restore still runs for
    // later tests in the process.
    for (const SavedEnv& s : saved) {
        if (s.value) ::setenv(s.name, s.value->c_str(), 1);
        else ::unsetenv(s.name);
    }
}

}  // namespace
