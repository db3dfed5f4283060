/*
 * Starts a single music instance on waking and from then on changes only global parameters, so the
 * music moves between moods without restarting. A scene load clears the outcome and picks the mood
 * for the menu or the battle; the public setters move it on during and after a battle.
 */
#include "foundation/sound/MainMusicPlayer.h"

#include "engine/scene/World.h"
#include "foundation/sound/AudioManager.h"
#include "foundation/sound/EventNames.h"

void MainMusicPlayer::Awake() {
    Singleton::Awake();
    // A duplicate leaves before it creates an instance, or a second copy of the music would play.
    if (IsDuplicate()) return;
    _nowPlaying = AudioManager::CreateInstance(EventNames::Music);
    _nowPlaying.Start();
    engine::SceneManager::sceneLoaded().Add(*this, [this](const engine::Scene& scene, engine::LoadSceneMode) { OnSceneLoaded(scene); });
}

void MainMusicPlayer::OnDestroy() {
    // A player that goes away takes its music along, so a new one never plays over it.
    _nowPlaying.Stop();
    _nowPlaying.Release();
    Singleton::OnDestroy();
}

void MainMusicPlayer::OnSceneLoaded(const engine::Scene& scene) {
    // Done for every scene, so a win or defeat never carries over; scenes other than the two below
    // keep their "CombatState".
    DisableWinDefeatParam();
    if (scene.buildIndex() == MainMenuSceneIndex) {
        SetMainMenuMusic();
    } else if (scene.buildIndex() == BattleSceneIndex) {
        SetMusicBeforeShoot();
    }
}

void MainMusicPlayer::SetMainMenuMusic() {
    AudioManager::SetGlobalParameter(_win, 0);
    AudioManager::SetGlobalParameter(_defeat, 0);
    AudioManager::SetGlobalParameter(_paramName, 0);
}

void MainMusicPlayer::SetMusicBeforeShoot() { AudioManager::SetGlobalParameter(_paramName, 1); }
void MainMusicPlayer::SetMusicAfterShoot() { AudioManager::SetGlobalParameter(_paramName, 2); }
void MainMusicPlayer::SetMusicAfterGiant() { AudioManager::SetGlobalParameter(_paramName, 3); }

// "Win" stays at 1 until the next scene load or a call to DisableWinDefeatParam.
void MainMusicPlayer::SetWinMusic() {
    AudioManager::SetGlobalParameter(_paramName, 0);
    AudioManager::SetGlobalParameter(_win, 1);
}

void MainMusicPlayer::SetDefeatMusic() {
    AudioManager::SetGlobalParameter(_paramName, 0);
    AudioManager::SetGlobalParameter(_defeat, 1);
}

void MainMusicPlayer::DisableWinDefeatParam() {
    AudioManager::SetGlobalParameter(_defeat, 0);
    AudioManager::SetGlobalParameter(_win, 0);
}
