/*
 * Carries out cheat actions on the player's profile, the campaign progress and the saved files.
 * Value changes go through Profile, which finds the player data, and Add, which keeps the sum
 * within an int. Level changes are made by setting the experience to that of the wanted row.
 * Loading a saved state takes two steps: LoadState only leaves a marker with the name, and
 * ApplyPendingState copies the files in at the next boot.
 */
#include "tools/cheats/GodMode.h"

#include <algorithm>
#include <charconv>
#include <climits>

#include "campaign/Campaign.h"
#include "campaign/ChapterProgression.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/storage/Files.h"
#include "engine/storage/PlayerPrefs.h"
#include "foundation/assets/Scriptables.h"
#include "foundation/config/Configs.h"
#include "foundation/loading/GameStartType.h"
#include "foundation/profile/PendingReward.h"
#include "foundation/profile/PlayerData.h"
#include "foundation/save/BsonUtility.h"
#include "foundation/tutorial/TutorialExecutor.h"
#include "foundation/values/SmartValuesHandler.h"
#include "village/Village.h"

namespace {

// The whole text must be one number that fits an int: "12" gives 12, while "12a", " 12", "+12" and
// an empty text give nothing.
std::optional<int> WholeNumber(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return value;
}

std::string FieldText(const engine::Ref<engine::InputField>& field) { return field ? field->text() : std::string(); }

}  // namespace

const std::vector<std::string>& GodMode::PlayedKeys() {
    static const std::vector<std::string> keys = {TutorialExecutor::CompleteTutorialKey, TutorialExecutor::TutorialStepKey,
                                                  "first_purchase", "LastSession1", PendingReward::AmountsKey,
                                                  PendingReward::StepKey};
    return keys;
}

void GodMode::Start() { _playerData = Scriptables::GetScriptable<PlayerData>(); }

// Looks again if Start found no profile, and returns null after logging an error, so callers must
// check the result.
PlayerData* GodMode::Profile() {
    if (!_playerData) _playerData = Scriptables::GetScriptable<PlayerData>();
    if (!_playerData) engine::Debug::LogError("[GodMode] No player profile is registered");
    return _playerData.get();
}

void GodMode::Add(SmartValues::SavedIntValue& value, int amount) {
    // Summed in a wider type because an int would overflow: 2147483647 plus 1 is held at
    // 2147483647. A negative amount subtracts.
    const long long sum = static_cast<long long>(value.Value()) + amount;
    value.SetValue(static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX)));
}

void GodMode::AddLogs(int value) {
    if (auto* p = Profile()) Add(p->Logs(), value);
}
void GodMode::AddTreasures(int value) {
    if (auto* p = Profile()) Add(p->Treasures(), value);
}
void GodMode::AddCoins(int value) {
    if (auto* p = Profile()) Add(p->Coins(), value);
}
void GodMode::AddBoards(int value) {
    if (auto* p = Profile()) Add(p->Boards(), value);
}
void GodMode::AddGems(int value) {
    if (auto* p = Profile()) Add(p->Gems(), value);
}
void GodMode::AddXP(int value) {
    if (auto* p = Profile()) Add(p->Xp(), value);
}
void GodMode::AddElo(int value) {
    if (auto* p = Profile()) Add(p->Elo(), value);
}

int GodMode::LastLevel() {
    const auto* table = Configs::Instance().FindTable(PlayerData::ExpTable);
    if (!table) return 0;
    // Rows count from 0, so 51 rows make 50 the last level. The size becomes an int before 1 is
    // taken off, so an empty column gives -1 and then 0, not a huge unsigned number.
    return std::max(0, static_cast<int>(Configs::Instance().GetConfigColumn(PlayerData::ExpTable, 0).size()) - 1);
}

void GodMode::SetLevel(int level) {
    PlayerData* p = Profile();
    if (!p) return;
    // Clamped to the table, so a missing row never sets the experience to 0.
    const int row = std::clamp(level, 0, LastLevel());
    // Only the experience is written; AddLevel and RemoveLevel count from the level the profile
    // then reports.
    p->Xp().SetValue(Configs::Instance().GetConfigParameterInt(PlayerData::ExpTable, std::to_string(row), "Exp"));
}

void GodMode::AddLevel(int value) {
    PlayerData* p = Profile();
    if (!p) return;
    const int level = p->Level().Value();
    // Stopping here keeps experience earned beyond the last row, which SetLevel would cut back to
    // that row's own value.
    if (level >= LastLevel()) return;
    SetLevel(static_cast<int>(std::clamp<long long>(static_cast<long long>(level) + value, INT_MIN, INT_MAX)));
}

void GodMode::RemoveLevel(int value) {
    PlayerData* p = Profile();
    if (!p) return;
    const int level = p->Level().Value();
    // At level 0 the experience is left alone too, rather than being set to the value of row 0.
    if (level <= 0) return;
    SetLevel(static_cast<int>(std::clamp<long long>(static_cast<long long>(level) - value, INT_MIN, INT_MAX)));
}

void GodMode::ChangeCompletedCampaignIndex(bool increment) {
    const auto sorted = Campaign::SortedVillagesData();
    const int last = Campaign::LastCompletedCampaignIndex();
    // This is a position in the sorted list, not a campaign index, since indexes need not follow
    // one another. With indexes 3, 7, 9 and 7 completed last, the position is 1; a step up stores
    // 9 and a step down stores 3. It stays -1 when nothing is completed or the index is not in the
    // list.
    int p = -1;
    for (std::size_t i = 0; i < sorted.size(); ++i)
        if (sorted[i]->index == last) p = static_cast<int>(i);
    // -1 is a valid result and means no completed mission. With an empty list both bounds are -1,
    // so the result is -1 whichever way the step goes.
    const int q = std::clamp(increment ? p + 1 : p - 1, -1, static_cast<int>(sorted.size()) - 1);
    // The chapter chests follow the progress: the chapters now ahead may be rewarded again.
    ChapterProgression::ClearReward();
    Campaign::SetLastCompletedCampaignIndex(q == -1 ? -1 : sorted[static_cast<std::size_t>(q)]->index);
}

void GodMode::TutorialSkip() {
    if (TutorialExecutor::InstanceExists()) TutorialExecutor::Instance().SkipAllTutorials();
}

void GodMode::ClearData() {
    SmartValues::SmartValuesHandler::ClearAll();
    for (const auto& key : PlayedKeys()) engine::PlayerPrefs::DeleteKey(key);
    // The deletions are written out before the village is recreated, and the tutorials are
    // reloaded last, when their keys are already gone.
    engine::PlayerPrefs::Save();
    if (PlayerData* p = Profile()) p->Village()->Recreate();
    if (TutorialExecutor::InstanceExists()) TutorialExecutor::Instance().LoadFromResources();
}

void GodMode::LoadStart() { engine::SceneManager::LoadScene("StartScene"); }

void GodMode::LoadEditor() { engine::SceneManager::LoadScene("VillageEditor"); }

void GodMode::LoadMap() {
    const auto index = WholeNumber(FieldText(_mapIndexInputField));
    if (!index) return;
    // Checked before anything is stored, so a wrong number leaves the saved game type and map
    // index as they were.
    if (!Campaign::GetMap(*index)) {
        engine::Debug::LogError("[GodMode] There is no mission {0}", *index);
        return;
    }
    GameStartType::SetSavedGameType(GameType::Campaign);
    GameStartType::SetCampaignMapIndex(*index);
    engine::SceneManager::LoadScene("Game");
}

void GodMode::SaveState() {
    // Writes the preferances to disk first, because the copy below takes the file and not the
    // values in memory.
    engine::PlayerPrefs::Save();
    const std::string name = FieldText(_stateName);
    if (!Utility::BsonUtility::SaveState(name)) return;
    // The profile lives in the preferences file, so a state carries it too.
    const auto prefs = engine::Files::PersistentDataPath() / "prefs.json";
    if (engine::Files::Exists(prefs))
        engine::Files::Copy(prefs, Utility::BsonUtility::SaveStatesDirectory() / name / "prefs.json", true);
}

void GodMode::LoadState() {
    const std::string name = FieldText(_stateName);
    // The typed name becomes part of a path, so it is checked before it is joined to the folder.
    if (!engine::Files::IsSafeName(name)) {
        engine::Debug::LogError("[GodMode] Refused the state name \"{0}\"", name);
        return;
    }
    const auto folder = Utility::BsonUtility::SaveStatesDirectory() / name;
    std::error_code ec;
    // With an error code this call does not throw; a folder that cannot be read counts as not
    // there.
    if (!std::filesystem::is_directory(folder, ec)) {
        engine::Debug::LogError("[GodMode] There is no saved state {0}", name);
        return;
    }
    if (engine::Files::WriteAllText(Utility::BsonUtility::SaveStatesDirectory() / PendingStateFile, name))
        engine::Debug::Log("State {0} is loaded at the next start", name);
}

bool GodMode::ApplyPendingState() {
    const auto marker = Utility::BsonUtility::SaveStatesDirectory() / PendingStateFile;
    const auto name = engine::Files::ReadAllText(marker);
    if (!name) return false;
    std::error_code ec;
    // The marker goes before the state is loaded, so a state that fails to load is not tried again
    // at each start. An error in removing it is ignored.
    std::filesystem::remove(marker, ec);
    if (!Utility::BsonUtility::LoadState(*name)) return false;
    const auto prefs = Utility::BsonUtility::SaveStatesDirectory() / *name / "prefs.json";
    // A state saved without a preferences file leaves the current one in place.
    if (engine::Files::Exists(prefs)) engine::Files::Copy(prefs, engine::Files::PersistentDataPath() / "prefs.json", true);
    return true;
}

void GodMode::ToggleFpsMonitor() {
    if (_fpsMonitor) _fpsMonitor->SetActive(!_fpsMonitor->activeSelf());
}
