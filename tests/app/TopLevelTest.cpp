// The run's last error boundary: what reaches the top is logged, pending work is saved, and the
// status says the run failed.
#include "app/TopLevel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "engine/scene/World.h"
#include "engine/storage/Files.h"
#include "tests/engine/core/RuntimeFixture.h"

namespace {

// Runs app::RunToTheEnd with a body that throws and with one that returns, and checks what is left
// behind. In the throwing test SavesAtQuit writes a preference from its quit callback. Finding
// that value after the unsaved ones are discarded shows that the callback ran and that the save
// came after it. The returning test expects the status unchanged and a runtime that has not quit.
class SavesAtQuit : public engine::Component {
public:
    void OnApplicationQuit() override { engine::PlayerPrefs::SetInt("savedAtQuit", 1); }
};

class TopLevelTest : public atoll_test::RuntimeFixture {};

}  // namespace

TEST_F(TopLevelTest, AnErrorThatReachesTheTopIsLoggedSavedAndFails) {
    struct Case {
        const char* name;
        void (*raise)();
        const char* logged;
    };
    const Case cases[] = {
        {"std::exception", [] { throw std::runtime_error("broken frame"); }, "broken frame"},
        {"any other value", [] { throw 7; }, "int: 7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case quits its runtime, so the fixture is rebuilt by hand; removing the preferences
        // and log lines keeps the first case from satisfying the second.
        TearDown();
        std::filesystem::remove(dataDir / "prefs.json");
        logs.clear();
        SetUp();
        engine::GameObject::Create("boot").AddComponent<SavesAtQuit>();
        engine::PlayerPrefs::SetInt("pending", 5);
        const int status = app::RunToTheEnd(*runtime, [&]() -> int {
            Frames(1);
            c.raise();
            // Not reached, since both cases throw: the 1 below comes from RunToTheEnd.
            return 0;
        });
        EXPECT_EQ(status, 1);
        EXPECT_TRUE(runtime->hasQuit());
        ASSERT_FALSE(logs.empty());
        bool found = false;
        for (const auto& [type, line] : logs) found = found || (type == engine::LogType::Exception && line.find(c.logged) != std::string::npos);
        EXPECT_TRUE(found);
        // What was pending is on disk: a process that died now would keep it.
        engine::PlayerPrefs::DiscardUnsaved();
        EXPECT_EQ(engine::PlayerPrefs::GetInt("pending", 0), 5);
        EXPECT_EQ(engine::PlayerPrefs::GetInt("savedAtQuit", 0), 1);
    }
}

TEST_F(TopLevelTest, ARunThatEndsNormallyKeepsItsStatus) {
    EXPECT_EQ(app::RunToTheEnd(*runtime, [] { return 0; }), 0);
    EXPECT_EQ(app::RunToTheEnd(*runtime, [] { return 2; }), 2);
    EXPECT_FALSE(runtime->hasQuit());
}
