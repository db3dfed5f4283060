// The village editor in a real window, played by --autoplay editor: the cheat panel that opens it,
// the picture after Generate
// shows the island with its models beside the form, and the post to a loopback webhook carries
// the saved mission file byte for byte and a 1024 x 1024 top-down picture of the island.
#ifdef ATOLL_HAVE_WINDOW
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/platform/Pictures.h"
#include "tests/platform/TestDisplay.h"
#include "tests/support/WebhookServer.h"

namespace atoll_test {
namespace {

namespace fs = std::filesystem;
using engine::Color32;

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void Keep(const fs::path& picture, const std::string& name) {
    if (const char* keep = std::getenv("ATOLL_TEST_PICTURES"))
        fs::copy_file(picture, fs::path(keep) / name, fs::copy_options::overwrite_existing);
}

TEST(VillageEditorWindow, GenerateShowsTheIslandAndSendPostsTheSavedFileWithItsPicture) {
    if (!EnsureDisplay()) GTEST_SKIP() << "no X server could be started";
    const fs::path dir = TempPictureDir();
    WebhookServer server;
    ASSERT_TRUE(server.Start(dir, 204, ""));
    const std::string url = "http://127.0.0.1:" + std::to_string(server.port) + "/api/webhooks/42/secret";
    const fs::path shots = dir / "shots";
    const fs::path data = dir / "data";
    const GameRun run = RunGame("--autoplay editor --seed 7 --frames 6000 --size 540x960 --screenshot-dir " + shots.string() +
                                    " --data-dir " + data.string(),
                                "ASAN_OPTIONS=detect_leaks=0 ATOLL_WEBHOOK_URL=" + url);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    for (const char* line : {"[Cheats] panel shown", "[Editor] generated 12 seed 7", "[Editor] saved Villages/PVE/12.txt",
                             "[Editor] posted 12.txt, 12.png: HTTP 204", "[Editor] finished in \"VillageEditor\" with 0 failed steps"})
        EXPECT_NE(run.output.find(line), std::string::npos) << line << "\n" << run.output;
    EXPECT_EQ(run.output.find("FAILED"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("secret"), std::string::npos) << "the webhook's token is never logged";

    // The cheat panel over the home screen: its rows of buttons in their colours.
    const fs::path cheats = shots / "cheat-panel.png";
    const Picture panel = LoadPicture(cheats);
    ASSERT_EQ(panel.width, 540) << run.output;
    Keep(cheats, "VillageEditorCheatPanel.png");
    EXPECT_GT(panel.Count(0, 500, 540, 960, Color32(64, 153, 77, 255), 30), 1500) << "the green buttons";

    // The island after Generate: sand and models in the view beside the form, the form itself.
    const fs::path generated = shots / "editor-generated.png";
    const Picture p = LoadPicture(generated);
    ASSERT_EQ(p.width, 540) << run.output;
    ASSERT_EQ(p.height, 960);
    Keep(generated, "VillageEditorGenerated.png");
    EXPECT_GT(p.DistinctColours(), 40u) << "models and labels, not flat panels";
    EXPECT_GT(p.Count(270, 320, 540, 960, Color32(230, 204, 140, 255), 40), 2000) << "the island's sand in the view";
    EXPECT_GT(p.Count(0, 400, 250, 960, Color32(237, 219, 173, 255), 20), 2000) << "the form's fields";

    const auto received = server.Received();
    ASSERT_TRUE(received) << run.output;
    const auto& parts = (*received)["parts"];
    ASSERT_EQ(parts.size(), 3u) << received->dump();
    EXPECT_EQ(parts[0]["name"], "payload_json");
    EXPECT_EQ(parts[1]["filename"], "12.txt");
    EXPECT_EQ(Base64Decode(parts[1]["bytes"]), ReadAll(data / "Villages" / "PVE" / "12.txt")) << "the saved bytes";
    EXPECT_EQ(parts[2]["filename"], "12.png");
    const fs::path island = dir / "12.png";
    {
        std::ofstream out(island, std::ios::binary);
        out << Base64Decode(parts[2]["bytes"]);
    }
    const Picture top = LoadPicture(island);
    Keep(island, "VillageEditorPosted.png");
    EXPECT_EQ(top.width, 1024);
    EXPECT_EQ(top.height, 1024);
    EXPECT_GT(top.Count(312, 312, 712, 712, Color32(230, 204, 140, 255), 40), 20000) << "the island from above";
    fs::remove_all(dir);
}

}  // namespace
}  // namespace atoll_test
#endif
