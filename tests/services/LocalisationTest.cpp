/*
 * Checks how translation terms turn into text, first with a small inline table and then with the
 * table under the source tree's data folder. Each test starts with the resource root set to that
 * folder and ends by clearing the loaded table and the root, because both are static state that
 * would otherwise reach the next test. The second test follows a term from a plain lookup to a
 * label on a UI object.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/Resources.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "services/localisation/Localisation.h"
#include "services/localisation/LocalizedText.h"

using services::Localisation;

namespace {

class LocalisationTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Debug::SetTerminalOutput(false);
        engine::Resources::SetRoot(std::filesystem::path(ATOLL_SOURCE_DIR) / "data");
    }
    void TearDown() override {
        Localisation::Clear();
        engine::Resources::SetRoot({});
        engine::Debug::SetTerminalOutput(true);
    }
};

TEST_F(LocalisationTest, QuotedFieldsFallbacksAndRepeatedTerms) {
    int warnings = 0;
    // The handler counts warnings only while the load runs; it captures a local by reference, so
    // it is removed before the test goes on.
    auto token = engine::Debug::OnLogMessage().Add([&](const std::string&, const std::string&, engine::LogType t) {
        warnings += t == engine::LogType::Warning;
    });
    const int n = Localisation::LoadFromText(
        "Term,English\r\nHello,Hi\n\"Quote\",\"She said \"\"go\"\", twice\"\nMulti,\"a\nb\"\nEmpty,\n,orphan\nHello,Again\n");
    engine::Debug::OnLogMessage().Remove(token);
    // Four terms count: Hello, Quote, Multi and Empty. The record without a term and the second
    // Hello add nothing, and the first Hello keeps its text.
    EXPECT_EQ(n, 4);
    EXPECT_EQ(Localisation::GetTranslation("Hello"), "Hi");
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(Localisation::GetTranslation("Quote"), "She said \"go\", twice");
    EXPECT_EQ(Localisation::GetTranslation("Multi"), "a\nb");
    EXPECT_EQ(Localisation::GetTranslation("Empty"), "Empty") << "an empty text falls back to the term";
    EXPECT_EQ(Localisation::GetTranslation("Missing/Term"), "Missing/Term");
    EXPECT_TRUE(Localisation::HasTerm("Empty"));
}

TEST_F(LocalisationTest, ShippedTableLoadsAtFirstLookupAndDrivesLabels) {
    // Nothing has called a load function yet, so this lookup itself has to bring the table in.
    EXPECT_EQ(Localisation::GetTranslation("Privacy/Accept"), "Accept");
    EXPECT_EQ(Localisation::GetTranslation("Privacy/Text").find("privacy policy") != std::string::npos, true);
    engine::Runtime rt;
    rt.world().RegisterScene("Empty", [](engine::Scene&) {});
    rt.Boot("Empty");
    engine::GameObject& go = engine::UI::CreateUIObject("Label");
    auto& text = go.AddComponent<engine::Text>();
    auto& loc = go.AddComponent<services::LocalizedText>();
    // No frame runs between this call and the check, so setting the term must write the label's
    // text at once.
    loc.SetTerm("Shop/Title");
    EXPECT_EQ(text.text(), "Shop");
}

}  // namespace
