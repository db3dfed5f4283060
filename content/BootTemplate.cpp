#include "content/BootTemplate.h"

#include "analytics/AppsFlyerWrapper.h"
#include "analytics/LogsHelper.h"
#include "analytics/PlayTimeManager.h"
#include "analytics/SmartLookRecorder.h"
#include "army/ArmyStores.h"
#include "content/catalogues/Catalogues.h"
#include "content/tutorial/TutorialCanvas.h"
#include "engine/scene/GameObject.h"
#include "foundation/core/Routiner.h"
#include "foundation/loading/SceneLoader.h"
#include "foundation/loading/SceneUtils.h"
#include "foundation/profile/PendingRewardPayer.h"
#include "foundation/sound/MainMusicPlayer.h"
#include "shop/IAPController.h"
#ifdef ATOLL_DEVELOPER
#include "content/tools/CheatPanel.h"
#endif

namespace content {

engine::Template BootTemplate() {
    return engine::Template{"BootScripts", [](engine::GameObject& root) {
                                // The routine host first, so the village timers started by the
                                // registry land on it; then the registry, as the others may read
                                // the profile when they wake.
                                root.AddComponent<Quenth::Routiner>();
                                AddScriptables(root);
                                // After the profile, so the clear-data resets the army's files too.
                                root.AddComponent<ArmyStores>();
                                root.AddComponent<PendingRewardPayer>();
                                root.AddComponent<SceneUtils>();
                                root.AddComponent<Quenth::SceneLoader>();
                                root.AddComponent<Analytics::PlayTimeManager>();
                                root.AddComponent<Analytics::MonoWrappers::AppsFlyerWrapper>();
                                root.AddComponent<LogsHelper>();
                                root.AddComponent<SmartLookRecorder>();
                                root.AddComponent<MainMusicPlayer>();
                                tutorial::AddTutorial(root);
                                // After the profile: the store may redeliver a purchase once it is ready.
                                root.AddComponent<IAP::IAPController>();
#ifdef ATOLL_DEVELOPER
                                tools::AddCheatPanel(root);
#endif
                            }};
}

}  // namespace content
