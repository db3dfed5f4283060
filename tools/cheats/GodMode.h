#pragma once
// The cheat panel's button actions: profile values, player level, campaign progress, tutorial
// and save-file resets, scene jumps, saved states and the frame-rate overlay. Each operation is
// bound to one panel button with its argument; nothing else calls them.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/InputField.h"

class PlayerData;

namespace SmartValues {
class SavedIntValue;
}

class GodMode : public engine::Component {
public:
    // Preference keys that say the game has been played; ClearData removes them, so the game
    // reads as a fresh install. Consent and settings stay.
    static const std::vector<std::string>& PlayedKeys();
    static constexpr const char* PendingStateFile = "pending_state.txt";

    engine::Ref<engine::InputField> _mapIndexInputField;
    engine::Ref<engine::InputField> _stateName;
    engine::Ref<engine::GameObject> _fpsMonitor;

    void Start() override;

    void AddLogs(int value);
    void AddTreasures(int value);
    void AddCoins(int value);
    void AddBoards(int value);
    void AddGems(int value);
    void AddXP(int value);
    void AddElo(int value);
    void AddLevel(int value);
    void RemoveLevel(int value);
    void ChangeCompletedCampaignIndex(bool increment);
    void TutorialSkip();
    void ClearData();
    void LoadStart();
    void LoadEditor();
    void LoadMap();
    void SaveState();
    // Marks the state for the next start: copied in now, the values in memory would write
    // over it before the game ends.
    void LoadState();
    void ToggleFpsMonitor();

    // At boot, before any save or preference is read (the runtime not yet made): copies in
    // the state LoadState marked, once.
    static bool ApplyPendingState();

    // The last level: the last row of the experience table.
    static int LastLevel();

private:
    PlayerData* Profile();
    void Add(SmartValues::SavedIntValue& value, int amount);
    void SetLevel(int level);

    std::shared_ptr<PlayerData> _playerData;
};
