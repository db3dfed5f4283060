// Squad portraits in the home scene, drawn by a stub device that keeps each pass it is asked to
// draw: one render per squad, the pedestal's level label, a titan without pedestal, nothing but
// the Portraits layer in the picture, a squad size without formation, and the headless tile.
#include <gtest/gtest.h>

#include <sstream>

#include "army/SpriteBaker.h"
#include "engine/platform/Graphics.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/storage/Resources.h"
#include "tests/army/CardScreenFixture.h"

namespace army_test {
namespace {

// Takes the place of a graphics device. The baker asks it to render a camera and then to read the
// pixels back; it draws nothing, but reports success and keeps what the tests look at.
class PassRecorder : public engine::IRenderBackend {
public:
    void Render(const engine::FrameDrawList&) override {}
    bool RenderCamera(const engine::CameraPass& pass, const engine::LightingState&) override {
        // The pass is lent for the duration of the call, so the texts and colours are copied out.
        // Opaque and transparent meshes go into one list, because the tests ask whether a colour
        // was drawn and not in which queue.
        Pass kept;
        for (const auto& text : pass.texts) kept.texts.push_back(text.text);
        for (const auto* list : {&pass.opaque, &pass.transparent})
            for (const auto& mesh : *list) kept.colours.push_back(mesh.color);
        kept.layerMask = pass.camera ? pass.camera->cullingMask : 0;
        passes.push_back(kept);
        return true;
    }
    bool ReadPixels(const engine::RenderTexture& source, engine::Texture2D& out) override {
        // The texture has the size of the render target, so the portrait's width and height can be
        // checked although no pixel was drawn.
        out = engine::Texture2D(source.width, source.height, "read back");
        return true;
    }
    bool CaptureScreenshot(const std::string&) override { return false; }

    struct Pass {
        std::vector<std::string> texts;
        std::vector<engine::Color> colours;
        int layerMask = 0;
    };
    // One entry per rendered camera, in order, so its size is the number of renders and shows
    // whether the cache was used.
    std::vector<Pass> passes;
};

class SpriteBakerTest : public CardScreenFixture {
protected:
    // The home scene comes first because the runtime and the baker are taken from it. The device
    // is set before a portrait is asked for; without one the baker takes its tile path.
    void Open(bool withDevice = true) {
        OpenHome();
        if (withDevice) runtime->System<engine::Graphics>().SetBackend(device);
        baker = &SpriteBaker::Instance();
    }
    // The device is taken out while the runtime still exists, before the base fixture tears down.
    void TearDown() override {
        runtime->System<engine::Graphics>().SetBackend(nullptr);
        CardScreenFixture::TearDown();
    }
    // Owned jointly with Graphics, so a test can read the recorded passes while the device is
    // installed.
    std::shared_ptr<PassRecorder> device = std::make_shared<PassRecorder>();
    SpriteBaker* baker = nullptr;
};

// Portraits are kept by unit and level: the second request returns the same sprite and adds no
// pass, while level 5 adds one. The label shows level + 1, so level 4 reads "5". The camera's mask
// has the portraits bit and no other.
TEST_F(SpriteBakerTest, EachSquadIsRenderedOnceAndItsPedestalShowsTheLevel) {
    Open();
    const UnitAndLevel pirate{UnitType::Pirate, 4};
    auto first = baker->GetSquadSprite(pirate);
    auto again = baker->GetSquadSprite(pirate);
    ASSERT_TRUE(first);
    EXPECT_EQ(first, again);
    ASSERT_EQ(device->passes.size(), 1u);
    const auto& texts = device->passes[0].texts;
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "5"), 1) << "the pedestal's label";
    EXPECT_EQ(device->passes[0].layerMask, 1 << Layers::PortraitsNumber);
    EXPECT_EQ(first->texture->width, SpriteBaker::PortraitWidth);
    EXPECT_EQ(first->texture->height, SpriteBaker::PortraitHeight);
    // Another level is another portrait.
    baker->GetSquadSprite({UnitType::Pirate, 5});
    EXPECT_EQ(device->passes.size(), 2u);
}

// A level 0 squad would be labelled "1", so finding no such text means that the titan got no
// pedestal. The Bone Hounds of the same level are the counter-check that the label would be found
// if it were there.
TEST_F(SpriteBakerTest, ATitanStandsWithoutPedestalAsOneModel) {
    Open();
    ASSERT_TRUE(baker->GetSquadSprite({UnitType::FireTitan, 0}));
    ASSERT_EQ(device->passes.size(), 1u);
    const auto& titan = device->passes[0].texts;
    EXPECT_EQ(std::count(titan.begin(), titan.end(), "1"), 0) << "no pedestal's level label";
    baker->GetSquadSprite({UnitType::BoneHound, 0});
    const auto& squad = device->passes[1].texts;
    EXPECT_EQ(std::count(squad.begin(), squad.end(), "1"), 1) << "a squad stands on its pedestal";
}

// The magenta object stands exactly where the baker renders but is not put on the portraits layer.
// It must be kept out by the camera's layer mask, not by its distance.
TEST_F(SpriteBakerTest, OnlyThePortraitsLayerIsInThePicture) {
    Open();
    const engine::Color magenta(1.0f, 0.0f, 1.0f, 1.0f);
    engine::GameObject& intruder = engine::GameObject::Create("Intruder");
    intruder.transform().SetPosition(baker->_renderPosition);
    intruder.AddComponent<engine::MeshRenderer>().SetMaterial(std::make_shared<engine::Material>("Intruder", magenta));
    baker->GetSquadSprite({UnitType::Pirate, 0});
    ASSERT_EQ(device->passes.size(), 1u);
    for (const engine::Color& c : device->passes[0].colours) EXPECT_FALSE(c == magenta);
    // Without this the loop above would pass on a pass that drew nothing.
    EXPECT_FALSE(device->passes[0].colours.empty());
}

// Rewrites the unit table so that a Bone Hound squad has a size no formation exists for, then
// checks that the failed request leaves no trace: no cached portrait, no render and no object in
// the world.
TEST_F(SpriteBakerTest, ASquadSizeWithoutFormationLeavesAndCachesNothing) {
    // Bone Hounds two to a squad.
    std::vector<engine::TextAsset> tables = engine::Resources::LoadAllText("Configs");
    std::string units;
    for (const auto& t : tables)
        if (t.name == "UnitParameters") units = t.text;
    std::stringstream in(units), out;
    std::string line;
    std::vector<std::string> header;
    // Row 0 supplies the column names, so the two numbers are found by name and not by a fixed
    // position.
    for (int row = 0; std::getline(in, line); ++row) {
        std::vector<std::string> cells;
        std::stringstream split(line);
        // Splitting at commas drops an empty last cell, so a row can come out shorter than the
        // header. The loop that edits cells is therefore bounded by both lengths.
        for (std::string cell; std::getline(split, cell, ',');) cells.push_back(cell);
        if (row == 0) header = cells;
        // The comma in the prefix ties the match to the whole first cell; a longer name with the
        // same beginning does not match.
        if (line.rfind("uBoneHound,", 0) == 0)
            for (std::size_t i = 0; i < header.size() && i < cells.size(); ++i)
                if (header[i] == "BaseNumberInSquad" || header[i] == "MaxNumberInSquad") cells[i] = "2";
        std::string joined;
        for (std::size_t i = 0; i < cells.size(); ++i) joined += (i ? "," : "") + cells[i];
        // The line break goes before each row except the first, so no empty row is added at the
        // end.
        out << (row ? "\n" : "") << joined;
    }
    // Has to come before Open, so that the home scene starts with the changed table.
    UseTables({{"UnitParameters", out.str()}});
    Open();
    // Counted just before the request, so objects that belong to the scene itself do not matter.
    const int objects = static_cast<int>(runtime->world().ObjectCount());
    EXPECT_THROW(baker->GetSquadSprite({UnitType::BoneHound, 0}), std::out_of_range);
    EXPECT_TRUE(baker->unitsTextures.empty());
    EXPECT_TRUE(device->passes.empty());
    EXPECT_EQ(static_cast<int>(runtime->world().ObjectCount()), objects);
}

// With no device the baker still returns a sprite, named after the unit and the shown level, 4 + 1
// = 5. It goes through the same cache, so a second request gives the same object.
TEST_F(SpriteBakerTest, WithoutADeviceThePortraitIsALabelledTileKeptAlike) {
    Open(false);
    auto tile = baker->GetSquadSprite({UnitType::Pirate, 4});
    ASSERT_TRUE(tile);
    EXPECT_EQ(tile, baker->GetSquadSprite({UnitType::Pirate, 4}));
    EXPECT_NE(tile->name.find("Pirate"), std::string::npos) << tile->name;
    EXPECT_NE(tile->name.find("5"), std::string::npos) << tile->name;
}

}  // namespace
}  // namespace army_test
