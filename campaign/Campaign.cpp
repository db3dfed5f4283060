/*
 * Loads the missions on first use into one static State and answers lookups from it. TryLoadMaps
 * fills the folder-order list and the index map, then the sorted copy, then the chapters from that
 * copy. Progress is a separately saved index; the chapter questions join the two by finding the
 * position of the last mission won. The lists share the same mission objects, so comparing
 * pointers works across them.
 */
#include "campaign/Campaign.h"

#include <algorithm>

#include "campaign/MissionFile.h"
#include "engine/core/Log.h"
#include "engine/runtime/EngineSystem.h"
#include "engine/runtime/Runtime.h"
#include "engine/storage/Resources.h"
#include "foundation/campaign/CampaignProgress.h"

namespace {

// Lives in the runtime that loaded the missions; a new runtime (a test's fixture folder, say)
// loads them again.
class CampaignRuntimeSystem : public engine::EngineSystem {
public:
    // The missions are static and would outlive the runtime, so its end clears them.
    ~CampaignRuntimeSystem() override { Campaign::Reset(); }
};

}  // namespace

Campaign::State& Campaign::Loaded() {
    static State state;
    return state;
}

void Campaign::Reset() { Loaded() = State{}; }

void Campaign::TryLoadMaps() {
    State& state = Loaded();
    if (state.mapsLoaded) return;
    state = State{};
    const std::string folder = mapsPath;
    for (engine::TextAsset& asset : engine::Resources::LoadAllText(folder)) {
        std::optional<VillageData> mission = MissionFile::Read(folder + asset.name, asset.text);
        if (!mission) continue;
        auto shared = std::make_shared<const VillageData>(std::move(*mission));
        state.villagesData.push_back(shared);
        // The map keeps the first mission of an index, so GetMap returns that one, while the lists
        // and chapters hold both.
        if (!state.villagesDictionary.emplace(shared->index, shared).second)
            engine::Debug::LogError("[Campaign] Two or more villages share the same index.");
    }
    if (state.villagesData.empty()) engine::Debug::LogError("[Campaign] No mission was found in {0}", folder);
    state.sortedVillagesData = state.villagesData;
    std::stable_sort(state.sortedVillagesData.begin(), state.sortedVillagesData.end(),
                     [](const Mission& a, const Mission& b) { return a->index < b->index; });
    // Walking the sorted list puts each chapter in index order without another sort.
    for (const Mission& mission : state.sortedVillagesData) state.chaptersDictionary[mission->chapter].push_back(mission);
    // Set even when no mission was found, so the folder is not read, nor the error logged, on each
    // call.
    state.mapsLoaded = true;
    if (engine::Runtime::HasCurrent()) engine::Runtime::Current().System<CampaignRuntimeSystem>();
}

Campaign::MissionList Campaign::VillagesData() {
    TryLoadMaps();
    return Loaded().villagesData;
}

Campaign::MissionList Campaign::SortedVillagesData() {
    TryLoadMaps();
    return Loaded().sortedVillagesData;
}

SmartValues::SavedIntValue& Campaign::lastCompletedCampaign() { return CampaignProgress::LastCompletedCampaignIndex(); }

SmartValues::CleanAction<>& Campaign::OnLastCompletedCampaignIndexChange() {
    static SmartValues::CleanAction<> event;
    return event;
}

int Campaign::LastCompletedCampaignIndex() { return lastCompletedCampaign().Value(); }

void Campaign::SetLastCompletedCampaignIndex(int index) {
    lastCompletedCampaign().SetValue(index);
    OnLastCompletedCampaignIndexChange().Invoke();
}

Campaign::Mission Campaign::GetMap(int index) {
    TryLoadMaps();
    const auto& dictionary = Loaded().villagesDictionary;
    auto it = dictionary.find(index);
    return it == dictionary.end() ? nullptr : it->second;
}

Campaign::Mission Campaign::LastCompletedCampaign() { return GetMap(LastCompletedCampaignIndex()); }

Campaign::MissionList Campaign::GetChapter(int index) {
    TryLoadMaps();
    const auto& chapters = Loaded().chaptersDictionary;
    auto it = chapters.find(index);
    return it == chapters.end() ? MissionList{} : it->second;
}

int Campaign::PositionIn(const MissionList& list, const Mission& mission) {
    if (!mission) return -1;
    auto it = std::find(list.begin(), list.end(), mission);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

int Campaign::GetCurrentChapterIndex() {
    TryLoadMaps();
    const MissionList& sorted = Loaded().sortedVillagesData;
    if (sorted.empty()) return 0;
    const Mission last = LastCompletedCampaign();
    const int count = static_cast<int>(sorted.size());
    // One past the last mission won, held to the end of the list. With 10 missions, position 3
    // gives min(3, 8) + 1 = 4, and position 9 gives min(9, 8) + 1 = 9, the last again. A single
    // mission gives min(0, -1) + 1 = 0.
    const int next = last ? std::min(PositionIn(sorted, last), count - 2) + 1 : 0;
    return sorted[static_cast<std::size_t>(next)]->chapter;
}

bool Campaign::IsChapterComplete() {
    const MissionList chapter = GetChapter(std::max(0, GetCurrentChapterIndex() - 1));
    if (chapter.empty()) return false;
    // True when the mission won is the chapter's last: of 5 missions, position 4 gives 4 + 1 = 5.
    // A mission outside the chapter gives -1 + 1 = 0, which no filled chapter matches.
    return static_cast<int>(chapter.size()) == PositionIn(chapter, LastCompletedCampaign()) + 1;
}

bool Campaign::AnyMoreChapters() {
    TryLoadMaps();
    const MissionList& sorted = Loaded().sortedVillagesData;
    const Mission last = LastCompletedCampaign();
    return last && !sorted.empty() && sorted.back() == last;
}

bool Campaign::CurrentCampaignHasBigTitan() {
    const MissionList chapter = GetChapter(0);
    // One mission is left: of 6, position 4 gives 4 + 2 = 6.
    return static_cast<int>(chapter.size()) == PositionIn(chapter, LastCompletedCampaign()) + 2;
}
