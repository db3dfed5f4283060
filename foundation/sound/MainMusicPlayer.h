#pragma once
// Runs the one music event for the whole run and sets its mood through the bank's global
// parameters: "CombatState" (0 menu, 1 battle before the first shot, 2 after a gun shot, 3
// after a titan shot), "Win" and "Defeat". Scene loads and battle events only move them.
#include "engine/audio/AudioEngine.h"
#include "engine/core/Event.h"
#include "engine/scene/Scene.h"
#include "foundation/core/Singleton.h"

class MainMusicPlayer : public Quenth::Singleton<MainMusicPlayer> {
public:
    static constexpr const char* ClassName = "MainMusicPlayer";
    // Build indexes of the home scene and of the battle scene.
    static constexpr int MainMenuSceneIndex = 1;
    static constexpr int BattleSceneIndex = 3;

    void Awake() override;
    void OnDestroy() override;

    void SetMusicAfterShoot();
    void SetMusicAfterGiant();
    void SetWinMusic();
    void SetDefeatMusic();
    void DisableWinDefeatParam();

    const engine::EventInstance& nowPlaying() const { return _nowPlaying; }

private:
    void SetMainMenuMusic();
    void SetMusicBeforeShoot();
    void OnSceneLoaded(const engine::Scene& scene);

    static constexpr const char* _paramName = "CombatState";
    static constexpr const char* _win = "Win";
    static constexpr const char* _defeat = "Defeat";

    engine::EventInstance _nowPlaying;
};
