/*
 * Gathers the event paths as compile-time strings that can be passed straight to AudioManager's
 * calls. The second part of each path, Music, Interface or Battle, is also how the constants are
 * grouped here. A constant may be renamed along with its uses, but its text has to stay equal to
 * the path in the bank, as events are looked up by that text.
 */
#pragma once
// The paths of the sound bank's events; every sound the game plays takes its path from here.
class EventNames {
public:
    // Run as one long-lived instance by MainMusicPlayer, not fired as a one-shot.
    static constexpr const char* Music = "event:/Music/Music";

    // Played by SimpleButtonAudio on pointer down.
    static constexpr const char* Main_Click = "event:/Interface/Main_Click";
    static constexpr const char* Click_Units_Card = "event:/Interface/Click_Units_Card";
    static constexpr const char* Units_Level_Up = "event:/Interface/Units_Level_Up";
    static constexpr const char* Drag_Card = "event:/Interface/Drag_Card";
    static constexpr const char* Drop_Card_Ship = "event:/Interface/Drop_Card_Ship";
    static constexpr const char* Drop_Card = "event:/Interface/Drop_Card";
    static constexpr const char* Chest_Signals = "event:/Interface/Chest_Signals";
    static constexpr const char* Open_Chest = "event:/Interface/Open_Chest";
    static constexpr const char* Card_Whoosh = "event:/Interface/Card_Whoosh";
    static constexpr const char* Cards_Claim = "event:/Interface/Cards_Claim";
    static constexpr const char* Level_Up_Rewards = "event:/Interface/Level_Up_Rewards";
    static constexpr const char* Click_Building = "event:/Interface/Click_Building";
    static constexpr const char* Drop_Building = "event:/Interface/Drop_Building";
    static constexpr const char* Building_Upgrade = "event:/Interface/Building_Upgrade";
    static constexpr const char* Building_Upgrade_Finish = "event:/Interface/Building_Upgrade_Finish";

    // Sits under Battle, unlike the other building sounds, which are under Interface.
    static constexpr const char* Building_Destroy = "event:/Battle/Building_Destroy";
    static constexpr const char* Battle = "event:/Battle/Battle";
    static constexpr const char* Cannon_Shot = "event:/Battle/Cannon_Shot";
    static constexpr const char* Cannon_Change = "event:/Battle/Cannon_Change";
    static constexpr const char* Cannon_Shot_Giant = "event:/Battle/Cannon_Shot_Giant";
    static constexpr const char* Buster_Giant_Appear = "event:/Battle/Buster_Giant_Appear";
    static constexpr const char* Buster_Giant_Attack = "event:/Battle/Buster_Giant_Attack";
};
