#pragma once
// The campaign: every mission of the resource folder "Villages/PVE/", loaded once for the run
// (once per runtime), ordered by index and grouped by chapter, and the player's progress, the
// saved index of the last mission won, with its change event.
#include <map>
#include <memory>
#include <vector>

#include "campaign/VillageData.h"
#include "foundation/events/CleanAction.h"
#include "foundation/values/SavedIntValue.h"

class Campaign {
public:
    using Mission = std::shared_ptr<const VillageData>;
    using MissionList = std::vector<Mission>;

    static constexpr const char* mapsPath = "Villages/PVE/";

    // Loads the missions unless this runtime already has. A file that is not a mission is
    // skipped with an error; the others load.
    static void TryLoadMaps();
    // Test seam: forgets the missions, so the next use loads them again.
    static void Reset();

    // New lists: in the order the folder gave them, and sorted by index (equal indexes keep
    // that order).
    static MissionList VillagesData();
    static MissionList SortedVillagesData();

    // The saved index (-1 when none is won); reading or setting it loads no mission. Setting
    // stores and flushes it, then raises OnLastCompletedCampaignIndexChange, also for the
    // value it already had.
    static int LastCompletedCampaignIndex();
    static void SetLastCompletedCampaignIndex(int index);
    static SmartValues::SavedIntValue& lastCompletedCampaign();
    static SmartValues::CleanAction<>& OnLastCompletedCampaignIndexChange();

    // The mission of the saved index; none when it names no mission.
    static Mission LastCompletedCampaign();
    static Mission GetMap(int index);
    // The chapter's missions in index order; empty for a chapter without missions.
    static MissionList GetChapter(int index);
    // The chapter of the next mission to play, or of the last one once all are won; 0 without
    // missions.
    static int GetCurrentChapterIndex();
    // The last mission won closes the chapter before the current one (chapter 0 while it is current).
    static bool IsChapterComplete();
    // Every mission is won.
    static bool AnyMoreChapters();
    // The next mission to play is the last of chapter 0: the great titan's.
    static bool CurrentCampaignHasBigTitan();

private:
    struct State {
        bool mapsLoaded = false;
        MissionList villagesData;
        MissionList sortedVillagesData;
        std::map<int, Mission> villagesDictionary;
        std::map<int, MissionList> chaptersDictionary;
    };
    static State& Loaded();
    // The position of a mission in a list by identity; -1 when absent.
    static int PositionIn(const MissionList& list, const Mission& mission);
};
