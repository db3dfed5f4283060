#pragma once
// The tutorial's scene singleton, as far as the screens and the profile need it: the slots
// that scene components fill when they start (scenario steps reach them through these), and
// whether the whole tutorial counts as finished. Running scenarios is the tutorial's own part.
#include "engine/core/Object.h"
#include "engine/storage/PlayerPrefs.h"
#include "foundation/core/Singleton.h"

class ScreensScroll;
class ProgressVisualizer;
class VillageController;
class ShipInfo;
class CardCollectionController;
class Decks;

class TutorialExecutor : public Quenth::Singleton<TutorialExecutor> {
public:
    static constexpr const char* ClassName = "TutorialExecutor";
    static constexpr const char* CompleteTutorialKey = "complete_tutorial";

    // Filled by those components only when the scene already has an executor.
    engine::Ref<::ScreensScroll> ScreensScroll;
    engine::Ref<::ProgressVisualizer> ProgressVisualizer;
    engine::Ref<::VillageController> VillageController;
    engine::Ref<::ShipInfo> ShipInfo;
    engine::Ref<::CardCollectionController> CardCollectionController;
    engine::Ref<::Decks> Decks;

    // Read from the store every time: the tutorial's last action sets it to 1.
    bool IsTutorialCompleted() const { return TutorialCompletedPreference(); }
    // The same without an executor, for code that must not make one.
    static bool TutorialCompletedPreference() { return engine::PlayerPrefs::GetInt(CompleteTutorialKey, 0) == 1; }
};
