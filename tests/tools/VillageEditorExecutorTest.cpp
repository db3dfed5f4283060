// The village editor's form and files over a temporary data folder and the shipped missions:
// names, saves read back by the campaign's reader, the resources left alone, backups, a broken
// stored file, mission stepping, ranges and every way Send can go (a fake poster).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "campaign/MissionFile.h"
#include "engine/core/Random.h"
#include "engine/storage/Files.h"
#include "engine/storage/Resources.h"
#include "tests/village/VillageFixture.h"
#include "tools/editor/MissionFiles.h"
#include "tools/editor/VillageEditorExecutor.h"
#include "village/VillageDigest.h"

namespace {

using VillageEditor::VillageEditorExecutor;
using services::WebhookResult;

// Stands in for the webhook poster. The editor owns the poster it gets from posterFactory, so what
// the test sets and reads lives in a Record that both share.
class FakePoster : public VillageEditor::IMissionPoster {
public:
    // The test sets refusal and busy to steer Send; Post fills in the rest. done is kept uncalled,
    // so the test decides when an answer comes and which one.
    struct Record {
        std::string refusal;
        bool busy = false;
        int posts = 0;
        std::vector<services::WebhookAttachment> files;
        std::function<void(const WebhookResult&)> done;
    };
    explicit FakePoster(std::shared_ptr<Record> r) : r_(std::move(r)) {}
    std::string Refusal() const override { return r_->refusal; }
    bool Busy() const override { return r_->busy; }
    // Accepts every post and ignores the text that goes with it; the attachments and the callback
    // are kept.
    bool Post(std::string, std::vector<services::WebhookAttachment> files, std::function<void(const WebhookResult&)> done) override {
        ++r_->posts;
        r_->files = std::move(files);
        r_->done = std::move(done);
        return true;
    }

private:
    std::shared_ptr<Record> r_;
};

class VillageEditorExecutorTest : public village_test::VillageFixture {
protected:
    void SetUp() override {
        VillageFixture::SetUp();
        Boot(false);
        record = std::make_shared<FakePoster::Record>();
    }
    // Builds the executor by hand, without the scene. The root stays inactive until the fields are
    // wired and the poster factory is set, so the component does not become active with these
    // references missing; one frame then runs before the test gets it.
    VillageEditorExecutor& Editor() {
        engine::GameObject& root = engine::GameObject::Create("Editor");
        root.SetActive(false);
        auto& e = root.AddComponent<VillageEditorExecutor>();
        for (auto* field : {&e._nameFile, &e._name, &e._index, &e._logs, &e._boards, &e._treasures, &e._coins, &e._rating,
                            &e._requiredLevel, &e._chapter, &e._description, &e._lowerRange, &e._upperRange})
            *field = &engine::GameObject::Create("Field", root.transform()).AddComponent<engine::InputField>();
        e._isPve = &engine::GameObject::Create("Pve", root.transform()).AddComponent<engine::Toggle>();
        // PVE is the default, so files land in Villages/PVE unless a test flips the toggle;
        // setting it without notifying leaves listeners out of the set-up.
        e._isPve->SetIsOnWithoutNotify(true);
        e._mainCameraContainer = &engine::GameObject::Create("MainRig", root.transform());
        e._screenshotCameraContainer = &engine::GameObject::Create("ShotRig", root.transform());
        e._screenshotCameraContainer->SetActive(false);
        e.posterFactory = [r = record] { return std::make_unique<FakePoster>(r); };
        root.SetActive(true);
        Frames(1);
        return e;
    }
    std::string Stored(const std::string& name, const char* kind = "PVE") const {
        return Read("Villages/" + std::string(kind) + "/" + name + ".txt");
    }
    bool Logged(const std::string& prefix) const {
        for (const auto& [t, m] : log.lines)
            if (m.rfind(prefix, 0) == 0) return true;
        return false;
    }
    std::shared_ptr<FakePoster::Record> record;
};

TEST_F(VillageEditorExecutorTest, TheFirstStartMakesTheFoldersAndAnEmptyForm) {
    VillageEditorExecutor& e = Editor();
    EXPECT_TRUE(Logged("[Editor] started, folders created"));
    EXPECT_TRUE(std::filesystem::is_directory(Path("Villages/PVE")));
    EXPECT_TRUE(std::filesystem::is_directory(Path("Villages/PVP")));
    for (const auto* f : {&e._nameFile, &e._name, &e._index, &e._logs, &e._chapter}) EXPECT_EQ((*f)->text(), "0");
    EXPECT_EQ(e._description->text(), "Text");
    EXPECT_TRUE(e.village()->VillageMembers().empty());

    // With one of the two folders gone, the next start still reports them present and does not
    // make PVP again, so a missing PVP folder alone does not count as a first start.
    std::filesystem::remove(Path("Villages/PVP"));
    Restart(false);
    Editor();
    EXPECT_TRUE(Logged("[Editor] started, folders present"));
    EXPECT_FALSE(std::filesystem::exists(Path("Villages/PVP")));
}

TEST_F(VillageEditorExecutorTest, OnlyPlainShortNamesAreReadOrWritten) {
    VillageEditorExecutor& e = Editor();
    // The length is given because a string built from the literal alone would end at the zero byte
    // and test just "a".
    const std::string nul("a\0b", 3);
    // Covers an empty name, the dot names, both kinds of slash, control characters and 65
    // characters, one more than the 64 accepted below.
    for (const std::string& bad : {std::string(""), std::string("."), std::string(".."), std::string("../x"), std::string("a/b"),
                                   std::string("a\\b"), nul, std::string(65, 'n'), std::string("tab\there")}) {
        e._nameFile->SetText(bad);
        e.SaveByName();
        e.LoadByName();
        EXPECT_TRUE(MissionFiles::NameRefusal(bad).has_value()) << bad;
    }
    // The scan is recursive because "../x" taken from Villages/PVE would land in Villages, beside
    // the two folders; the check for x.txt covers one level higher.
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Path("Villages"))) files += entry.is_regular_file();
    EXPECT_EQ(files, 0u);
    EXPECT_FALSE(std::filesystem::exists(Path("x.txt")));

    for (const std::string& good : {std::string("12"), std::string("boss 3"), std::string(64, 'n')}) {
        e._nameFile->SetText(good);
        e.SaveByName();
        EXPECT_FALSE(Stored(good).empty()) << good;
    }
}

TEST_F(VillageEditorExecutorTest, ASavedMissionReadsBackThroughTheCampaignReader) {
    VillageEditorExecutor& e = Editor();
    // Generate also fills the name and index fields, which is why SaveByName writes 12.txt and the
    // index reads back as 12 with neither set here.
    e.Generate("12");
    const auto members = e.village()->VillageMembers();
    ASSERT_FALSE(members.empty());
    e._logs->SetText("150");
    e._chapter->SetText("2");
    e._description->SetText("Sandy \"bay\"\nsecond line");
    e.SaveByName();
    const std::string bytes = Stored("12");
    const auto data = MissionFile::Read("12.txt", bytes);
    ASSERT_TRUE(data);
    // Reading and writing again must give the same bytes, so what the editor saves is already in
    // the form MissionFile::Write produces.
    EXPECT_EQ(MissionFile::Write(*data), bytes);
    EXPECT_EQ(data->logs, 150);
    EXPECT_EQ(data->chapter, 2);
    EXPECT_EQ(data->index, 12);
    EXPECT_EQ(data->description, "Sandy \"bay\"\nsecond line");
    ASSERT_TRUE(data->members);
    EXPECT_EQ(VillageDigest::Of(*data->members), VillageDigest::Of(members));
    for (const auto& m : *data->members) {
        const auto text = VillageDigest::MemberText(*m);
        EXPECT_NE(text.find('@'), std::string::npos);
    }
    EXPECT_TRUE(Logged("[Editor] saved Villages/PVE/12.txt: " + std::to_string(members.size()) + " members, digest "));
}

TEST_F(VillageEditorExecutorTest, NumberFieldsThatAreNotNumbersSaveAsZeroWithAWarning) {
    VillageEditorExecutor& e = Editor();
    e._nameFile->SetText("7");
    e._coins->SetText("lots");
    // "12.5" is refused as a whole, not cut to 12. The field saves as 0, like the word above, and
    // the save still goes through.
    e._rating->SetText("12.5");
    e.SaveByName();
    const auto data = MissionFile::Read("7.txt", Stored("7"));
    ASSERT_TRUE(data);
    EXPECT_EQ(data->coins, 0);
    EXPECT_EQ(data->rating, 0);
    EXPECT_TRUE(Logged("[Editor] coins \"lots\" is not a whole number"));
    EXPECT_TRUE(Logged("[Editor] rating \"12.5\" is not a whole number"));
}

TEST_F(VillageEditorExecutorTest, AReplacedFileIsKeptAsBakAndThePvpToggleWritesElsewhere) {
    VillageEditorExecutor& e = Editor();
    e._nameFile->SetText("5");
    e.SaveByName();
    const std::string first = Stored("5");
    e._logs->SetText("99");
    e.SaveByName();
    EXPECT_EQ(Read("Villages/PVE/5.txt.bak"), first);
    EXPECT_NE(Stored("5"), first);

    e._isPve->SetIsOn(false);
    e.SaveByName();
    EXPECT_FALSE(Stored("5", "PVP").empty());
}

TEST_F(VillageEditorExecutorTest, SavingIsRefusedWhenTheDataFolderLiesInsideTheResources) {
    VillageEditorExecutor& e = Editor();
    // Makes the test's own temporary folder the resource root, so the editor's data now lies
    // inside it and the save has to stop before it writes.
    engine::Resources::SetRoot(temp.path());
    e._nameFile->SetText("3");
    e.SaveByName();
    EXPECT_FALSE(std::filesystem::exists(Path("Villages/PVE/3.txt")));
    EXPECT_TRUE(Logged("[Editor] not saved: the data folder lies inside the resources"));
}

TEST_F(VillageEditorExecutorTest, LoadReadsTheStoredFileFirstThenTheShippedOne) {
    VillageEditorExecutor& e = Editor();
    e._nameFile->SetText("12");
    e.LoadByName();
    EXPECT_TRUE(Logged("[Editor] loaded 12 from shipped: "));
    const auto shipped = e.village()->VillageMembers().size();
    EXPECT_GT(shipped, 0u);

    // Empties the village under the same name, so the load after the save can be told apart by its
    // 0 members: the stored file wins over the shipped one.
    e.CreateNew(false, "12");
    e.SaveByName();  // an empty mission 12 shadows the shipped one
    EXPECT_TRUE(Logged("[Editor] 12.txt shadows the shipped mission"));
    e.LoadByName();
    EXPECT_TRUE(Logged("[Editor] loaded 12 from stored: 0 members"));
    EXPECT_EQ(e._nameFile->text(), "12");

    e._nameFile->SetText("no such mission");
    e.LoadByName();
    EXPECT_EQ(e._nameFile->text(), "no such mission");  // nothing changed
}

TEST_F(VillageEditorExecutorTest, SteppingLoadsOrGeneratesButNeverOverABrokenFile) {
    VillageEditorExecutor& e = Editor();
    e._nameFile->SetText("40");
    e.Increment();
    EXPECT_EQ(e._nameFile->text(), "41");
    EXPECT_EQ(e._index->text(), "41");
    EXPECT_TRUE(Logged("[Editor] generated 41 seed "));

    std::filesystem::create_directories(Path("Villages/PVE"));
    // The next step reaches 42, where a file exists but cannot be parsed. Stepping must neither
    // load it nor generate over it, or its text would be lost; the village and the file's bytes
    // both stay as they were.
    Write("Villages/PVE/42.txt", "{ not a mission");
    const auto before = VillageDigest::Of(e.village()->VillageMembers());
    e.Increment();
    EXPECT_EQ(VillageDigest::Of(e.village()->VillageMembers()), before);
    EXPECT_EQ(Read("Villages/PVE/42.txt"), "{ not a mission");
    EXPECT_TRUE(Logged("[Editor] 42.txt does not read as a mission"));

    // Stepping does not go below 0, and a name that is not a number is left alone.
    e._nameFile->SetText("0");
    e.Decrement();
    EXPECT_EQ(e._nameFile->text(), "0");
    e._nameFile->SetText("x");
    e.Increment();
    EXPECT_EQ(e._nameFile->text(), "x");
}

TEST_F(VillageEditorExecutorTest, OneSeedGivesOneVillage) {
    VillageEditorExecutor& e = Editor();
    // Generate draws from the engine's random stream, which moves on with use, so the seed is set
    // again before each run. Seed 8 shows that the digest does change with the village.
    engine::Random::InitState(7);
    e.Generate("12");
    const auto a = VillageDigest::Of(e.village()->VillageMembers());
    engine::Random::InitState(7);
    e.Generate("12");
    EXPECT_EQ(VillageDigest::Of(e.village()->VillageMembers()), a);
    engine::Random::InitState(8);
    e.Generate("12");
    EXPECT_NE(VillageDigest::Of(e.village()->VillageMembers()), a);
    e.Generate("no row");
    EXPECT_TRUE(Logged("[Editor] CampaignGeneration has no row no row"));
}

TEST_F(VillageEditorExecutorTest, ARangeIsBoundedAndSavesEachMission) {
    VillageEditorExecutor& e = Editor();
    // In turn: an empty range, a reversed one, one that spans 101 missions, and a bound that is
    // not a number.
    const std::pair<const char*, const char*> refused[] = {{"5", "5"}, {"6", "5"}, {"0", "101"}, {"a", "3"}};
    for (const auto& [lower, upper] : refused) {
        e._lowerRange->SetText(lower);
        e._upperRange->SetText(upper);
        e.GenerateRange();
    }
    EXPECT_FALSE(std::filesystem::exists(Path("Villages/PVE/5.txt")));
    // The lower bound is included and the upper is not: 2 to 4 saves 2 and 3, though the log line
    // names 4.
    e._lowerRange->SetText("2");
    e._upperRange->SetText("4");
    e.GenerateRange();
    EXPECT_FALSE(Stored("2").empty());
    EXPECT_FALSE(Stored("3").empty());
    EXPECT_FALSE(std::filesystem::exists(Path("Villages/PVE/4.txt")));
    EXPECT_TRUE(Logged("Generated and saved mission from with id 2 to 4"));
}

TEST_F(VillageEditorExecutorTest, SendPostsTheFileOrSaysWhyNot) {
    VillageEditorExecutor& e = Editor();
    record->refusal = "no webhook URL (webhook.url)";
    e.Send();
    EXPECT_TRUE(Logged("[Editor] no webhook URL (webhook.url): nothing posted"));

    record->refusal = "";
    // The refusal is cleared first, so this failure comes from the missing file alone, and no post
    // is counted.
    e._nameFile->SetText("nothing here");
    e.Send();
    EXPECT_TRUE(Logged("[Editor] post failed: no stored or shipped nothing here.txt"));
    EXPECT_EQ(record->posts, 0);

    e._nameFile->SetText("12");
    e.SaveByName();
    e.Send();
    e.Send();  // ignored while the first runs
    // Send swaps the camera rigs at once and finishes over the frames that follow, when the post
    // is made and the main rig comes back. The second Send falls in between, hence a single post.
    EXPECT_FALSE(e._mainCameraContainer->activeSelf());
    EXPECT_TRUE(e._screenshotCameraContainer->activeSelf());
    Frames(3);
    EXPECT_TRUE(e._mainCameraContainer->activeSelf());
    EXPECT_FALSE(e._screenshotCameraContainer->activeSelf());
    ASSERT_EQ(record->posts, 1);
    ASSERT_EQ(record->files.size(), 1u);  // headless: nothing draws, the file goes alone
    EXPECT_EQ(record->files[0].name, "12.txt");
    EXPECT_EQ(record->files[0].bytes, Stored("12"));
    EXPECT_TRUE(Logged("[Editor] nothing draws here: 12.txt goes without a picture"));

    // Answers are given by hand through the kept callback; calling it twice tries both outcomes
    // after one post.
    record->done(WebhookResult{WebhookResult::Status::Posted, 204, "chat.example.com", ""});
    EXPECT_TRUE(Logged("[Editor] posted 12.txt: HTTP 204"));
    record->done(WebhookResult{WebhookResult::Status::Failed, 500, "chat.example.com", "post to chat.example.com answered HTTP 500"});
    EXPECT_TRUE(Logged("[Editor] post failed: post to chat.example.com answered HTTP 500"));

    // A busy poster makes Send give up, so the count stays at 1 even after frames in which a post
    // would have been made.
    record->busy = true;
    e.Send();
    Frames(3);
    EXPECT_EQ(record->posts, 1);
}

}  // namespace
