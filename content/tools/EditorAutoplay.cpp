/*
 * Plays the village editor through a chain of short input scripts and logs how many steps failed.
 * Each script is a coroutine that runs to its end before the next one starts and adds its failures
 * to one shared counter. The editor is looked up again after the waits rather than kept, because
 * it may have gone in between. The control paths are built from object names, so they depend on
 * the names the cheat panel and the editor scene give their objects.
 */
#include "content/tools/EditorAutoplay.h"

#include <functional>
#include <memory>
#include <string>

#include <fmt/format.h>

#include "content/AutoplayChain.h"
#include "content/SceneBuilders.h"
#include "content/tools/CheatPanel.h"
#include "content/tools/EditorScene.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/UIScript.h"
#include "tools/editor/VillageEditorExecutor.h"

namespace content::tools {
namespace {

constexpr const char* Tag = "Editor";
// The answer of a post may take the client's whole minute.
constexpr float PostTimeout = 65.0f;

// Starts with the object's own name and puts each parent's name in front until there is no parent,
// giving "Canvas/Palettes/Buildings/Cards/Card" for a card five levels deep. Siblings with the
// same name get the same path.
std::string PathOf(const engine::GameObject& object) {
    std::string path = object.name();
    for (const engine::Transform* up = object.transform().parent(); up; up = up->parent()) path = up->gameObject().name() + "/" + path;
    return path;
}

// Steps through the script player with the editor's tag; adds its failures to the count.
engine::Routine Script(std::string text, std::shared_ptr<int> failures) {
    std::string error;
    auto script = engine::UIScript::Parse(text, &error);
    if (!script) {
        // A text that does not parse runs none of its steps and counts as one failure.
        engine::Debug::Log("[{0}] FAILED script: {1}", Tag, error);
        ++*failures;
        co_return;
    }
    engine::UIScriptPlayer& player = engine::UIScriptPlayer::Play(std::move(*script));
    player.tag = Tag;
    engine::Ref<engine::UIScriptPlayer> ref(player);
    // A player that was destroyed also ends the wait, which would otherwise never finish; its
    // failures are then not added.
    std::function<bool()> done = [ref] { return !ref || ref->finished(); };
    co_await engine::Until(done);
    if (ref) {
        *failures += ref->failures();
        engine::Destroy(ref->gameObject());
    }
}

// Gives null both when no object has this name and when it lacks the component, so callers need
// one test.
VillageEditor::VillageEditorExecutor* Editor() {
    engine::GameObject* host = engine::GameObject::Find("VillageEditorExecutor");
    return host ? host->GetComponent<VillageEditor::VillageEditorExecutor>() : nullptr;
}

}  // namespace

engine::Routine EditorAutoplay(AutoplayChain&) {
    auto failures = std::make_shared<int>(0);
    // The prefixes end in a slash, so "{0}Editor" in a script becomes
    // "CheatCanvas/Panel/Buttons/Editor".
    const std::string panel = std::string(CheatCanvasName) + "/Panel/Buttons/";
    const std::string form = std::string(EditorCanvasName) + "/Form/";
    const std::string buttons = form + "Buttons/";

    // The panel, then the editor; the panel closes again so the form can be reached.
    co_await Script(fmt::format("key F1\nwaitfor {0}Editor\nshot cheat-panel\ntap {0}Editor\nwaitfor {1}\nkey F1\nframes 2", panel,
                                form + "NameFileRow"),
                    failures);
    VillageEditor::VillageEditorExecutor* editor = Editor();
    if (!editor) {
        engine::Debug::Log("[{0}] FAILED open: no village editor in \"{1}\"", Tag, engine::SceneManager::GetActiveScene().name());
        // Every later step needs the editor, so the run ends here without the closing summary.
        co_return;
    }
    co_await Script(fmt::format("tap {0}NameFileRow/NameFile\ntype 12\ntap {1}Generate\nframes 2\nshot editor-generated", form, buttons),
                    failures);

    editor = Editor();
    // The conditional yields a temporary vector, which the const reference keeps alive to the end
    // of the coroutine. A missing editor or storage gives an empty list and so an empty path
    // below.
    const auto& cards = editor && editor->_storage ? editor->_storage->Cards() : std::vector<engine::Ref<UI::UIVillage::StoreCard>>{};
    const std::string firstCard = !cards.empty() && cards.front() ? PathOf(cards.front()->gameObject()) : std::string();
    if (firstCard.empty()) {
        engine::Debug::Log("[{0}] FAILED place: the building palette has no card", Tag);
        ++*failures;
    } else {
        co_await Script("tap " + firstCard, failures);
    }
    co_await Script(fmt::format("key W\ntap {0}Save\ntap {0}Create\ntap {0}Load\ntap {0}Send", buttons), failures);

    // The post runs beside the game; its answer is logged when it comes.
    editor = Editor();
    // Unscaled time keeps the limit at 65 real seconds even when the game is paused or slowed.
    const float deadline = engine::Time::unscaledTime() + PostTimeout;
    std::function<bool()> answered = [deadline] {
        VillageEditor::VillageEditorExecutor* e = Editor();
        return !e || !e->Posting() || engine::Time::unscaledTime() > deadline;
    };
    co_await engine::Until(answered);
    // The wait can end in three ways: the post finished, the editor went away or the deadline
    // passed. Only an editor that is still posting counts as a failure here.
    if ((editor = Editor()) && editor->Posting()) {
        engine::Debug::Log("[{0}] FAILED send: no answer within {1:.0f} s", Tag, PostTimeout);
        ++*failures;
    }
    co_await Script(fmt::format("tap {0}Increment\nframes 2", buttons), failures);
    engine::Debug::Log("[{0}] finished in \"{1}\" with {2} failed steps", Tag, engine::SceneManager::GetActiveScene().name(), *failures);
}

}  // namespace content::tools
