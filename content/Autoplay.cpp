/*
 * Assembles a short UI script as text, parses it and logs its steps; a parse error is logged and
 * gives an empty script.
 */
#include "content/Autoplay.h"

#include <string>

#include "content/tutorial/TutorialAutoplay.h"
#include "engine/core/Log.h"
#include "foundation/loading/LoadingScreen.h"

namespace content {

engine::UIScript AutoplayScript(bool toBattle) {
    tutorial::PrintTutorialLines();
    std::string text;
    if (!LoadingScreen::IsPrivacyAccepted()) {
        text += "waitfor LoadingCanvas/PrivacyWindow/Accept\n";
        text += "tap LoadingCanvas/PrivacyWindow/Accept\n";
    }
    // The script ends on this wait, and it is the only step once consent is stored.
    text += toBattle ? "waitfor EnemyBaseGenerator\n" : "waitfor StartCanvas\n";
    std::string error;
    auto script = engine::UIScript::Parse(text, &error);
    if (!script) {
        engine::Debug::LogError("[Autoplay] {0}", error);
        return {};
    }
    for (const auto& step : script->steps) engine::Debug::Log("[Autoplay] {0}", step.ToString());
    return *script;
}

}  // namespace content
