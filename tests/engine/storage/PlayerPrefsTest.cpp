/*
 * Exercises the preferences store through its static calls, with a temporary folder as the data
 * path. Most tests set values, call Save and then DiscardUnsaved, which drops the state in memory
 * so that the next read comes from prefs.json; that pair stands in for a restart. Others plant a
 * raw file first and look at what the store makes of it. The store is shared by the whole process,
 * so the fixture resets it around each test.
 */
#include "engine/storage/PlayerPrefs.h"

#include <fstream>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/storage/Files.h"
#include "tests/engine/storage/StorageFixture.h"

using engine::Files;
using engine::PlayerPrefs;

namespace {

class PlayerPrefsTest : public atoll_test::StorageFixture {
protected:
    std::filesystem::path PrefsFile() const { return Dir() / "prefs.json"; }
    // Bypasses the store. The temporary stream closes at the end of the statement, so the bytes
    // are in the file on return.
    void WriteRaw(const std::string& text) { std::ofstream(PrefsFile(), std::ios::binary) << text; }
};

// Holds two-, three- and four-byte UTF-8 sequences plus a quote, a newline and a backslash, which
// JSON must escape.
const std::string kUnicode = "\xC3\xAEle \xE2\x80\x94 \xF0\x9F\x8C\xB4 \"quoted\"\n\\tab";

TEST_F(PlayerPrefsTest, SavedValuesSurviveARestart) {
    // Compared exactly after the trip through the file, hence 0.1f, which has no exact binary
    // form, and values near both ends of the float range.
    const float floats[] = {0.1f, -3.4e38f, 1e-30f, 123456.789f, 0.0f};
    PlayerPrefs::SetInt("gems", -42);
    PlayerPrefs::SetInt("max", 2147483647);
    for (std::size_t i = 0; i < std::size(floats); ++i) PlayerPrefs::SetFloat("f" + std::to_string(i), floats[i]);
    PlayerPrefs::SetString("name", kUnicode);
    PlayerPrefs::SetString("empty", "");
    PlayerPrefs::Save();
    PlayerPrefs::DiscardUnsaved();

    EXPECT_EQ(PlayerPrefs::GetInt("gems"), -42);
    EXPECT_EQ(PlayerPrefs::GetInt("max"), 2147483647);
    for (std::size_t i = 0; i < std::size(floats); ++i)
        EXPECT_EQ(PlayerPrefs::GetFloat("f" + std::to_string(i)), floats[i]) << i;
    EXPECT_EQ(PlayerPrefs::GetString("name"), kUnicode);
    EXPECT_TRUE(PlayerPrefs::HasKey("empty"));
    // A getter returns its default only for a missing key, so a stored empty string must win over
    // "default".
    EXPECT_EQ(PlayerPrefs::GetString("empty", "default"), "");

    // The getters would not notice a changed layout, so the file is parsed too: one object per
    // type, with the keys inside.
    auto doc = nlohmann::json::parse(*Files::ReadAllText(PrefsFile()));
    EXPECT_EQ(doc["int"]["gems"], -42);
    EXPECT_EQ(doc["string"]["name"], kUnicode);
    EXPECT_TRUE(errors_.empty());
}

TEST_F(PlayerPrefsTest, UnsavedChangesAreLostInACrash) {
    PlayerPrefs::SetInt("gems", 5);
    PlayerPrefs::Save();
    PlayerPrefs::SetInt("gems", 6);
    PlayerPrefs::SetString("new", "x");
    PlayerPrefs::DeleteKey("gems");
    // The second value, the new key and the delete all came after the last Save, so the file still
    // says 5.
    PlayerPrefs::DiscardUnsaved();
    EXPECT_EQ(PlayerPrefs::GetInt("gems"), 5);
    EXPECT_FALSE(PlayerPrefs::HasKey("new"));
}

TEST_F(PlayerPrefsTest, EachKeyHasOneType) {
    struct Read {
        int i;
        float f;
        std::string s;
    };
    // The defaults differ from every value stored below, so a default in the result means that
    // getter does not see the key.
    auto read = [] { return Read{PlayerPrefs::GetInt("k", -1), PlayerPrefs::GetFloat("k", -1.0f), PlayerPrefs::GetString("k", "none")}; };
    auto check = [](const Read& got, const Read& want) {
        EXPECT_EQ(got.i, want.i);
        EXPECT_EQ(got.f, want.f);
        EXPECT_EQ(got.s, want.s);
    };
    // The second pass saves and reloads after each set, which would reveal an entry of the old
    // type left behind in the file.
    for (bool restart : {false, true}) {
        SCOPED_TRACE(restart ? "after restart" : "in memory");
        auto settle = [&] {
            if (!restart) return;
            PlayerPrefs::Save();
            PlayerPrefs::DiscardUnsaved();
        };
        PlayerPrefs::SetInt("k", 7);
        settle();
        check(read(), {7, -1.0f, "none"});
        PlayerPrefs::SetFloat("k", 2.5f);
        settle();
        check(read(), {-1, 2.5f, "none"});
        PlayerPrefs::SetString("k", "text");
        settle();
        check(read(), {-1, -1.0f, "text"});
        PlayerPrefs::SetInt("k", 8);
        settle();
        check(read(), {8, -1.0f, "none"});
    }
    auto doc = nlohmann::json::parse(*Files::ReadAllText(PrefsFile()));
    // On a non-const document, operator[] adds a missing member as null, whose size is 0, so the
    // sum holds whether or not empty types are written.
    EXPECT_EQ(doc["int"].size() + doc["float"].size() + doc["string"].size(), 1u);
}

TEST_F(PlayerPrefsTest, HasKeyDeleteKeyAndDeleteAllPersist) {
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetFloat("b", 2.0f);
    PlayerPrefs::SetString("c", "3");
    PlayerPrefs::Save();
    PlayerPrefs::DeleteKey("b");
    PlayerPrefs::DeleteKey("missing");
    EXPECT_TRUE(PlayerPrefs::HasKey("a"));
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    PlayerPrefs::Save();
    PlayerPrefs::DiscardUnsaved();
    EXPECT_TRUE(PlayerPrefs::HasKey("a"));
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    EXPECT_TRUE(PlayerPrefs::HasKey("c"));

    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    // DeleteAll needs a Save like any other change; the reload shows that the file was emptied and
    // not just the memory.
    PlayerPrefs::Save();
    PlayerPrefs::DiscardUnsaved();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_FALSE(PlayerPrefs::HasKey("c"));
}

TEST_F(PlayerPrefsTest, SaveWritesOnlyWhenSomethingChanged) {
    PlayerPrefs::Save();
    EXPECT_FALSE(Files::Exists(PrefsFile()));  // nothing to write yet

    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::Save();
    // With the file gone, its return after a later Save would prove that a write took place.
    ASSERT_TRUE(Files::Delete(PrefsFile()));
    PlayerPrefs::SetInt("a", 1);  // same value: not a change
    PlayerPrefs::Save();
    EXPECT_FALSE(Files::Exists(PrefsFile()));

    EXPECT_TRUE(PlayerPrefs::Save());  // nothing left unsaved

    // A failed save says so and keeps the changes pending for the next one.
    PlayerPrefs::SetInt("a", 2);
    // Arms a single failure at the rename. The first Save returns false, logs one error and leaves
    // no prefs.json; the second finds the change still pending and writes it.
    Files::FailNextWriteAt(Files::FailAt::Rename);
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_FALSE(Files::Exists(PrefsFile()));
    EXPECT_EQ(errors_.size(), 1u);
    EXPECT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::DiscardUnsaved();
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 2);
}

TEST_F(PlayerPrefsTest, CorruptFileIsMovedAsideAndTheStoreStartsEmpty) {
    // In order: a truncated object, a top-level array, a type section that is no object, an empty
    // file and bytes that are not JSON.
    const std::vector<std::string> corrupt = {"{\"int\": {\"a\": 1", "[1, 2]", "{\"int\": 5}", "", "\x01\x02"};
    for (const std::string& text : corrupt) {
        SCOPED_TRACE(text);
        // The previous round leaves a moved file and a fresh one, which would upset the counts
        // below.
        for (const auto& p : Files::List(Dir())) Files::Delete(p);
        warnings_.clear();
        WriteRaw(text);
        PlayerPrefs::DiscardUnsaved();

        EXPECT_FALSE(PlayerPrefs::HasKey("a"));
        auto files = Files::List(Dir());
        ASSERT_EQ(files.size(), 1u);
        EXPECT_TRUE(std::regex_match(files[0].filename().string(),
                                     std::regex(R"(prefs\.json\.corrupt-\d{8}T\d{6}Z)")))
            << files[0];
        EXPECT_EQ(Files::ReadAllText(files[0]), text);
        ASSERT_EQ(warnings_.size(), 1u);
        EXPECT_NE(warnings_[0].find("corrupt"), std::string::npos);

        PlayerPrefs::SetInt("b", 1);
        PlayerPrefs::Save();
        EXPECT_EQ(Files::List(Dir()).size(), 2u);  // the fresh file beside the old one
    }
}

TEST_F(PlayerPrefsTest, TwoCorruptFilesInOneSecondKeepBoth) {
    // Loading is lazy and SetUp has already dropped the state, so the first read picks up this
    // file. The second needs DiscardUnsaved, because by then the store is loaded. The time in the
    // new name stops at seconds, so both files can ask for the same name, and neither may
    // overwrite the other.
    WriteRaw("bad one");
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    WriteRaw("bad two");
    PlayerPrefs::DiscardUnsaved();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    std::vector<std::string> texts;
    for (const auto& p : Files::List(Dir(), "prefs.json.corrupt-*")) texts.push_back(*Files::ReadAllText(p));
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, (std::vector<std::string>{"bad one", "bad two"}));
}

TEST_F(PlayerPrefsTest, WrongTypedEntriesAreSkippedNotFatal) {
    // Five entries do not fit their section: a string, a number beyond 32 bits and a fraction
    // under "int", a null under "float" and a number under "string". Each costs one warning. The
    // whole number 2 is fine as a float, and the unknown section "future" passes without a
    // warning.
    WriteRaw(R"({"int": {"good": 3, "text": "x", "big": 99999999999, "frac": 1.5},
                 "float": {"f": 2, "n": null}, "string": {"s": "ok", "num": 4}, "future": {}})");
    EXPECT_EQ(PlayerPrefs::GetInt("good"), 3);
    EXPECT_EQ(PlayerPrefs::GetFloat("f"), 2.0f);
    EXPECT_EQ(PlayerPrefs::GetString("s"), "ok");
    for (const char* key : {"text", "big", "frac", "n", "num"}) EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
    EXPECT_EQ(warnings_.size(), 5u);
    EXPECT_EQ(Files::List(Dir()).size(), 1u);  // not moved aside
}

TEST_F(PlayerPrefsTest, InvalidUtf8DoesNotStopTheSave) {
    // The byte FF cannot occur in UTF-8 and comes back as U+FFFD, encoded EF BF BD. The literal is
    // split because b is a hex digit and would be read as part of the escape.
    PlayerPrefs::SetString("bad", "a\xFF" "b");
    PlayerPrefs::SetInt("n", 1);
    PlayerPrefs::Save();
    PlayerPrefs::DiscardUnsaved();
    EXPECT_EQ(PlayerPrefs::GetInt("n"), 1);
    EXPECT_EQ(PlayerPrefs::GetString("bad"), "a\xEF\xBF\xBD" "b");
}

TEST_F(PlayerPrefsTest, ChangingTheDataFolderReloads) {
    PlayerPrefs::SetInt("where", 1);
    PlayerPrefs::Save();
    // Without a DiscardUnsaved, the change of path alone must make the store forget 1 and look in
    // the new folder; going back must find 1 again.
    Files::SetPersistentDataPath(Dir() / "other");
    EXPECT_FALSE(PlayerPrefs::HasKey("where"));
    PlayerPrefs::SetInt("where", 2);
    PlayerPrefs::Save();
    EXPECT_TRUE(Files::Exists(Dir() / "other" / "prefs.json"));
    Files::SetPersistentDataPath(Dir());
    EXPECT_EQ(PlayerPrefs::GetInt("where"), 1);
}

TEST_F(PlayerPrefsTest, OffThreadUseDoesNotCorruptTheStore) {
    // The threads write separate keys, so the result does not depend on how they interleave. Each
    // saves at i = 0, 10, 20, 30 and 40; its last value, 49, comes later and relies on the Save
    // after the joins.
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < 50; ++i) {
                PlayerPrefs::SetInt("t" + std::to_string(t) + "-" + std::to_string(i), i);
                if (i % 10 == 0) PlayerPrefs::Save();
            }
        });
    for (auto& th : threads) th.join();
    PlayerPrefs::Save();
    PlayerPrefs::DiscardUnsaved();
    for (int t = 0; t < 4; ++t) EXPECT_EQ(PlayerPrefs::GetInt("t" + std::to_string(t) + "-49", -1), 49);
}

}  // namespace
