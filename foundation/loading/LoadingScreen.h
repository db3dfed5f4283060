#pragma once
// The loading scene's component: asks once for privacy consent, creates the boot objects,
// picks the first real scene from the player's first-start flag, loads it in the background
// behind a progress bar and an animated "LOADING" label, and reports the game's start.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"

namespace engine {
class AsyncOperation;
class Button;
class GameObject;
class Slider;
class Text;
}  // namespace engine

class LoadingScreen : public engine::Component {
public:
    static constexpr const char* PrivacyAcceptedKey = "privacy_accepted";
    static constexpr float FadeDuration = 0.5f;

    // Editor data.
    std::vector<std::string> tips;
    engine::Ref<engine::Slider> progressBar;
    engine::Ref<engine::Text> _text;
    engine::Template bootScripts;
    float progressBarSmoothTime = 0.3f;
    std::string privacyUrl;
    engine::Ref<engine::GameObject> privacyWindow;
    engine::Ref<engine::Button> privacyAccept;
    engine::Ref<engine::Button> readPrivacy;

    static bool IsPrivacyAccepted();
    // A launch that asks for a scene (a battle from the command line) opens it in place of the
    // one the first-start flag picks; empty goes back to the flag.
    static void SetFirstSceneOverride(std::string scene);
    void ShowPrivacyWindow(std::function<void()> onAccepted, std::function<void()> onReadInvoked);
    void HidePrivacyWindow(std::function<void()> onComplete);

    engine::Routine Load();
    engine::Routine LoadText();

    float progress() const { return progress_; }
    // The background load once it has begun (tests watch its progress).
    std::shared_ptr<const engine::AsyncOperation> loadOperation() const { return operation_; }

protected:
    void Start() override;
    void Update() override;

private:
    void Accept();

    const std::array<std::string, 3> _loadings{"LOADING.", "LOADING..", "LOADING..."};
    float progress_ = 0.0f;
    float velocity_ = 0.0f;
    bool accepted_ = false;
    std::shared_ptr<engine::AsyncOperation> operation_;
};
