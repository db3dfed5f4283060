// The titan roster, stamina spending and regeneration on an injected wall clock, the stamina
// line. Fixture titan rows: level 0 max 100 and 10 h for a full bar (attack 300, period 2, health
// 850), level 1 max 100 with 0 h, level 2 max 200 with 10 h.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "battle/skills/Titan.h"
#include "battle/skills/TitanRegeneration.h"
#include "battle/skills/TitanStaminaPanel.h"
#include "battle/units/BattleHooks.h"
#include "engine/core/Clock.h"
#include "engine/core/Time.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/Resources.h"
#include "engine/ui/Text.h"
#include "foundation/config/Configs.h"
#include "foundation/config/TitanStorage.h"
#include "foundation/save/BsonUtility.h"
#include "tests/support/TestSupport.h"

namespace {

// Tests how titan stamina is spent, regained, stored and shown, using a runtime with small scenes
// and a fake wall clock. A case first writes the roster file and the last-session mark, then loads
// a scene, whose components pick them up as they start. It plays frames and compares the stamina
// in memory, the stamina in the file and the stored mark. Loading another scene ends the current
// one, which is how the cases check what is kept on leaving.
constexpr float Rate = 100.0f / 10.0f / 60.0f / 60.0f;  // max 100 in 10 h, a second

// Owns the runtime, the clock and the temporary data folder of one case, and clears the static
// state around them. The flags and files a case needs must be set before Load.
class TitansWorld {
public:
    static constexpr float Dt = 0.02f;
    static constexpr std::int64_t StepMicros = 20'000;  // the wall clock keeps step with the frames

    TitansWorld() {
        // The fake clock is installed before the runtime exists, so nothing reads the real time
        // during boot.
        engine::Clock::SetWall(clock);
        // Drops tables cached by an earlier test, so that this world reads the fixture rows.
        Configs::Reset();
        engine::RuntimeOptions options;
        options.dataDir = temp.path();
        options.resourcesDir = std::filesystem::path(ATOLL_TEST_DIR) / "skills" / "fixtures";
        runtime = std::make_unique<engine::Runtime>(options);
        auto& world = runtime->world();
        world.RegisterScene("Empty", [](engine::Scene&) {});
        // The home scene and the battle scene both hold the roster and the regeneration.
        for (const char* name : {"Home", "Game"})
            world.RegisterScene(name, [this](engine::Scene&) {
                auto& titans = engine::GameObject::Create("Titans");
                titans.AddComponent<TitanStorage>();
                // The flags are read when a scene loads and not when it is registered, so a case
                // can still change them after construction.
                if (regeneration) titans.AddComponent<TitanRegeneration>();
                if (titanInScene) engine::GameObject::Create("FireTitan").AddComponent<Titan>();
            });
        // Booting into an empty scene leaves the case time to write its roster and mark before any
        // titan component starts.
        runtime->Boot("Empty");
    }
    ~TitansWorld() {
        // The runtime goes first, while its components can still reach the fake clock and the
        // configs as they shut down.
        runtime.reset();
        engine::Clock::SetWall(nullptr);
        Configs::Reset();
        engine::Resources::SetRoot({});
    }

    engine::DateTime Now() const { return engine::DateTime::FromUnixMicros(clock->UtcNowMicros()); }
    // A roster of one titan, as a file written in an earlier session.
    void Roster(float stamina, int level = 0) {
        auto titan = std::make_shared<TitanData>(UnitType::FireTitan);
        // The level must be set before the stamina, which is clamped to the level's maximum: 200
        // fits level 2 but would be cut to 100 at level 0.
        titan->level = level;
        titan->SetStamina(stamina);
        Utility::BsonUtility::ToFiles(TitanStorage::_bsonName, TitanStorage::TitanList{titan}, ".bson");
    }
    void Mark(const std::string& text) { engine::PlayerPrefs::SetString(TitanRegeneration::LastSessionKey, text); }
    void MarkSecondsAgo(double seconds) { Mark(TitanRegeneration::FormatMark(Now().AddSeconds(-seconds))); }
    std::string StoredMark() const { return engine::PlayerPrefs::GetString(TitanRegeneration::LastSessionKey); }
    void Load(const char* scene) {
        runtime->world().LoadScene(scene);
        // One frame lets the new scene's components start. The wall clock is not moved here, so a
        // mark set during loading still equals Now().
        runtime->Step(Dt);
    }
    // Real seconds of frames; the wall clock moves with them.
    void Play(float seconds) {
        // Adding 0.5 rounds to the nearest frame count, since 1.1 / 0.02 may come out just below
        // 55 and would lose a frame.
        for (int i = 0; i < static_cast<int>(seconds / Dt + 0.5f); ++i) {
            // The clock moves before the step, so the frame already sees the time at its end.
            clock->Set(clock->UtcNowMicros() + StepMicros);
            runtime->Step(Dt);
        }
    }
    std::filesystem::path File() const { return temp.path() / "titans_all.bson"; }
    std::string ReadFile() const {
        std::ifstream in(File());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void WriteFile(const std::string& text) const { std::ofstream(File()) << text; }
    // Counts by prefix because the tests don't know the suffix a file gets when it is moved aside.
    int FilesLike(const std::string& prefix) const {
        int n = 0;
        for (const auto& entry : std::filesystem::directory_iterator(temp.path()))
            n += entry.path().filename().string().starts_with(prefix);
        return n;
    }
    float Stamina() { return TitanStorage::Instance().GetTitan(0)->Stamina(); }
    // What the file holds now.
    float SavedStamina() {
        // Reads the file again and not the storage, so a change that was never saved shows up.
        auto list = Utility::BsonUtility::FromFiles<TitanStorage::TitanList>(TitanStorage::_bsonName, ".bson");
        return list.at(0)->Stamina();
    }

    bool regeneration = true;
    bool titanInScene = false;
    std::shared_ptr<engine::FakeWallClock> clock = std::make_shared<engine::FakeWallClock>();
    atoll_test::TempDir temp{"atoll-titans"};
    // Capturing begins before the runtime is built, so the counts of warnings and errors include
    // those from boot.
    atoll_test::LogCapture log;
    std::unique_ptr<engine::Runtime> runtime;
};

// The name also becomes the test's name, so it must be unique and hold only letters, digits and
// underscores.
struct TitanCase {
    const char* name;
    std::function<void(TitansWorld&)> run;
};

class TitansTest : public ::testing::TestWithParam<TitanCase> {};

TEST_P(TitansTest, Case) {
    // Each case gets a new world, so no roster, mark or log entry passes from one case to the
    // next.
    TitansWorld world;
    GetParam().run(world);
}

const TitanCase cases[] = {
    {"StaminaIsClampedAndEveryAssignmentAnnounced",
     [](TitansWorld&) {
         // The maximum of 100 comes from the fixture tables, so this case needs the world even
         // though it never uses the argument.
         TitanData titan(UnitType::FireTitan);
         int changes = 0;
         titan.OnStaminaChanged.Add([&] { ++changes; });
         titan.SetStamina(-5);
         EXPECT_EQ(titan.Stamina(), 0.0f);
         EXPECT_EQ(changes, 1);
         titan.SetStamina(250);
         EXPECT_EQ(titan.Stamina(), 100.0f);
         EXPECT_EQ(changes, 2);
     }},
    {"ANewTitanIsFull", [](TitansWorld&) { EXPECT_EQ(TitanData(UnitType::FireTitan).Stamina(), 100.0f); }},
    {"ABattleOf95sSpends95FromTheSceneStart",
     [](TitansWorld& w) {
         // With regeneration off, the spending is the only thing that changes the stamina.
         w.regeneration = false;
         w.titanInScene = true;
         w.Roster(200, 2);
         w.Load("Game");
         w.Play(95.0f);
         BattleHooks::OnGameEnd().Invoke();
         // One point a second: 200 - 95 = 105. The tolerance allows for a frame or two of 0.02 s
         // at either end.
         EXPECT_NEAR(w.Stamina(), 105.0f, 0.05f);
         // The file is read with no frame in between, so the result must be saved while the end
         // event is being handled.
         EXPECT_NEAR(w.SavedStamina(), 105.0f, 0.05f);
     }},
    {"AtSpeed2TheSameRealTimeSpendsTwice",
     [](TitansWorld& w) {
         w.regeneration = false;
         w.titanInScene = true;
         w.Roster(200, 2);
         w.Load("Game");
         // Spending follows scaled game time: 95 real seconds at speed 2 cost 190 and leave 10 of
         // 200.
         engine::Time::SetTimeScale(2.0f);
         w.Play(95.0f);
         BattleHooks::OnGameEnd().Invoke();
         EXPECT_NEAR(w.Stamina(), 10.0f, 0.1f);
     }},
    {"TheRoutinePaysMaxOverHoursEverySecond",
     [](TitansWorld& w) {
         w.Roster(50);
         w.Load("Home");
         EXPECT_EQ(w.Stamina(), 50.0f);
         w.Play(1.1f);
         // Only one whole second fits into 1.1 s, so a single payment of 100 / 36000, about
         // 0.0028, is due.
         EXPECT_NEAR(w.Stamina(), 50.0f + Rate, 1e-5f);
     }},
    {"FiveHoursClosedAdd50",
     [](TitansWorld& w) {
         w.Roster(20);
         w.MarkSecondsAgo(5 * 3600);
         w.Load("Home");
         // 100 in 10 h is 10 an hour, so 5 h add 50 to the 20.
         EXPECT_NEAR(w.Stamina(), 70.0f, 1e-3f);
         // The mark moves up to the present, or the same five hours would be paid again at the
         // next start.
         EXPECT_EQ(w.StoredMark(), TitanRegeneration::FormatMark(w.Now()));
     }},
    {"AMarkWithAnOffsetReadsAsTheSameMoment",
     [](TitansWorld& w) {
         w.Roster(20);
         // Writes the moment five hours ago as local time two hours ahead of UTC: at 12:00 UTC it
         // reads 09:00+02:00, which is 07:00 UTC. The first 19 characters are date and time
         // without fraction or zone.
         w.Mark(w.Now().AddHours(-5).AddHours(2).ToIsoString().substr(0, 19) + "+02:00");
         w.Load("Home");
         EXPECT_NEAR(w.Stamina(), 70.0f, 1e-3f);
     }},
    {"AClockSetBackPaysAndTakesNothingAndKeepsTheMark",
     [](TitansWorld& w) {
         w.Roster(20);
         const std::string ahead = TitanRegeneration::FormatMark(w.Now().AddHours(1));
         w.Mark(ahead);
         w.Load("Home");
         // Three seconds don't reach a mark one hour ahead, so the elapsed time stays negative and
         // nothing may be paid or taken.
         w.Play(3.0f);
         EXPECT_EQ(w.Stamina(), 20.0f);
         w.Load("Empty");
         // Leaving the scene must not pull the mark back, or the hour up to it would be paid again
         // once the clock is right.
         EXPECT_EQ(w.StoredMark(), ahead);
     }},
    {"TheFirstStartPaysNothingAndSetsTheMark",
     [](TitansWorld& w) {
         w.Roster(20);
         w.Load("Home");
         EXPECT_EQ(w.Stamina(), 20.0f);
         EXPECT_EQ(w.StoredMark(), TitanRegeneration::FormatMark(w.Now()));
     }},
    {"NoHoursFillsAtOnceOnceTimePassed",
     [](TitansWorld& w) {
         w.Roster(20, 1);
         w.MarkSecondsAgo(0);
         w.Load("Home");
         // No time has passed since the mark, so even a titan with 0 h to fill gets nothing yet.
         // The first paid second then fills it to 100 without dividing by the zero hours.
         EXPECT_EQ(w.Stamina(), 20.0f);
         w.Play(1.1f);
         EXPECT_EQ(w.Stamina(), 100.0f);
     }},
    {"AnUnreadableMarkCountsAsNow",
     [](TitansWorld& w) {
         w.Roster(20);
         w.Mark("sometime last week");
         w.Load("Home");
         EXPECT_EQ(w.Stamina(), 20.0f);
         EXPECT_EQ(w.StoredMark(), TitanRegeneration::FormatMark(w.Now()));
         // The bad text is reported once and replaced by a valid mark, so the next start can count
         // from it.
         EXPECT_EQ(w.log.Count(engine::LogType::Warning), 1);
     }},
    {"ASceneChangePaysNoSecondTwice",
     [](TitansWorld& w) {
         w.Roster(20);
         w.MarkSecondsAgo(10);
         w.Load("Home");
         // Both stretches end on half a second, so the part not yet paid by the routine must be
         // settled or carried over when the scene changes.
         w.Play(5.5f);
         w.Load("Game");
         w.Play(2.5f);
         w.Load("Empty");
         // 10 s before, 8 s of play: every second paid once.
         EXPECT_NEAR(w.SavedStamina(), 20.0f + 18.0f * Rate, 1e-4f);
     }},
    {"WithoutATitanNothingHappens",
     [](TitansWorld& w) {
         // An hour is owed but there is no roster file, so the payment has to cope with an empty
         // list.
         w.MarkSecondsAgo(3600);
         w.Load("Home");
         w.Play(2.0f);
         EXPECT_TRUE(TitanStorage::Instance().Titans().empty());
         EXPECT_EQ(w.log.Count(engine::LogType::Error), 0);
     }},
    {"ACorruptRosterIsMovedAsideAndReadsEmpty",
     [](TitansWorld& w) {
         w.WriteFile("{ this is not a roster");
         w.MarkSecondsAgo(3600);
         w.Load("Home");
         w.Play(1.1f);
         EXPECT_TRUE(TitanStorage::Instance().Titans().empty());
         // The damaged file is kept under a new name and not deleted, and exactly one such copy is
         // made.
         EXPECT_EQ(w.FilesLike("titans_all.bson.corrupt-"), 1);
     }},
    {"ARecordNoTitanCanHaveIsMendedInPlace",
     [](TitansWorld& w) {
         w.Roster(20);
         std::string text = w.ReadFile();
         const auto swap = [&text](const std::string& from, const std::string& to) {
             // If the text is not found, replace gets npos and throws, so a change in the file's
             // format fails here and does not pass unnoticed.
             text.replace(text.find(from), from.size(), to);
         };
         swap("\"type\": 20", "\"type\": 3");
         swap("\"_stamina\": 20.0", "\"_stamina\": -7.0");
         w.WriteFile(text);
         w.Load("Home");
         ASSERT_EQ(TitanStorage::Instance().Titans().size(), 1u);
         EXPECT_EQ(TitanStorage::Instance().GetTitan(0)->type, UnitType::FireTitan);
         // The record is repaired and stays in the roster, yet the file as it was is still set
         // aside. Two bad fields in one record give a single warning.
         EXPECT_EQ(w.FilesLike("titans_all.bson.corrupt-"), 1);
         EXPECT_EQ(w.log.Count(engine::LogType::Warning), 1);
     }},
    {"GetTitan1OfOneTitanThrows",
     [](TitansWorld& w) {
         w.Roster(20);
         w.Load("Home");
         EXPECT_THROW(TitanStorage::Instance().GetTitan(1), std::out_of_range);
     }},
    {"PowerOfBothPhases",
     [](TitansWorld&) {
         const TitanConfig record = Configs::Instance().GetTitan(UnitType::FireTitan, 0);
         EXPECT_EQ(record.GetPower(0), 110.0f);
         EXPECT_EQ(record.GetPower(1), 210.0f);
     }},
    {"TheStaminaLineRoundsHalvesToEven",
     [](TitansWorld&) {
         EXPECT_EQ(TitanStaminaPanel::StaminaText(50.4f, 100.0f), "Titan: 50/100");
         // 50.5 lies halfway and goes to the even 50, where rounding halves up would give 51; 51.5
         // goes to 52 either way.
         EXPECT_EQ(TitanStaminaPanel::StaminaText(50.5f, 100.0f), "Titan: 50/100");
         EXPECT_EQ(TitanStaminaPanel::StaminaText(51.5f, 100.0f), "Titan: 52/100");
     }},
};

INSTANTIATE_TEST_SUITE_P(Titans, TitansTest, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<TitanCase>& info) { return std::string(info.param.name); });

// The home screen's line: hidden without a titan, shown once one is added, following titan 0.
TEST(TitanStaminaPanelTest, HidesWithoutATitanAndFollowsTitanZero) {
    TitansWorld w;
    // The scene function runs later, during Load, so the panel is handed out through this captured
    // reference.
    engine::Ref<engine::GameObject> panel;
    w.runtime->world().RegisterScene("Panel", [&panel](engine::Scene&) {
        auto& storage = engine::GameObject::Create("Titans").AddComponent<TitanStorage>();
        auto& object = engine::GameObject::Create("Panel");
        panel = &object;
        auto& text = object.AddComponent<engine::Text>();
        auto& line = object.AddComponent<TitanStaminaPanel>();
        // Both references are set while the scene is being built, before the panel's first frame.
        line._titanStorage = &storage;
        line._staminaText = &text;
    });
    w.Load("Panel");
    ASSERT_TRUE(panel);
    EXPECT_FALSE(panel->activeSelf());

    // No frame runs between this and the checks, so the panel must react to the storage's event
    // directly, and must keep listening while it is inactive.
    TitanStorage::Instance().AddTitan(std::make_shared<TitanData>(UnitType::FireTitan));
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(panel->GetComponent<engine::Text>()->text(), "Titan: 100/100");
    // This change reaches the text at once too, so adding the titan must also have made the panel
    // follow its stamina.
    TitanStorage::Instance().GetTitan(0)->SetStamina(37.4f);
    EXPECT_EQ(panel->GetComponent<engine::Text>()->text(), "Titan: 37/100");
}

}  // namespace
