#pragma once
// A save file of the army: loaded on first read, falling back to a fresh default for a missing
// or unreadable file, and repaired in memory when it reads but holds what no operation makes.
// A repaired file is first copied aside under the corrupt-file name, so the next save cannot
// destroy what was there. Clearing makes a new default rather than sharing one.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "army/ArmyRules.h"
#include "engine/storage/Files.h"
#include "foundation/save/BsonObject.h"
#include "foundation/values/IClearable.h"
#include "foundation/values/SmartValuesHandler.h"

namespace ArmyFiles {

// What a repair changed, one readable line each.
using RepairLog = std::vector<std::string>;

// A file holding null holds no value at all, which the save format reads as the default.
inline bool HoldsNull(const std::optional<std::string>& text) {
    if (!text) return false;
    const auto first = text->find_first_not_of(" \t\r\n");
    const auto last = text->find_last_not_of(" \t\r\n");
    return first != std::string::npos && text->compare(first, last - first + 1, "null") == 0;
}

// A saved squad that names no unit is to be dropped (false); a level outside 0-9 is clamped.
// `at` says where it was, for the log.
inline bool RepairSquad(UnitAndLevel& squad, const std::string& at, RepairLog& log) {
    if (!EnumIsDefined(squad.unitType)) {
        log.push_back(at + ": squad " + ArmyRules::SquadName(squad) + " names no unit and is dropped");
        return false;
    }
    if (!ArmyRules::IsLevel(squad.level)) {
        const int clamped = squad.level < 0 ? 0 : ArmyRules::MaxLevel;
        log.push_back(at + ": level " + std::to_string(squad.level) + " of " + ArmyRules::UnitName(squad.unitType) +
                      " set to " + std::to_string(clamped));
        squad.level = clamped;
    }
    return true;
}

// Loads `file` unless it is loaded already. A missing file, one holding null, or an unreadable
// one (which the save layer moves aside) takes `makeDefault` when given. A file that reads runs `repair`;
// when that changed anything the file is copied aside and one warning names it and each repair.
// Answers whether a repair was made.
template <class T, class Repair>
bool LoadRepaired(SmartValues::BsonObject<T>& file, const char* owner, Repair&& repair,
                  const std::function<T()>& makeDefault = nullptr) {
    if (file.Loaded()) return false;
    const auto path = Utility::BsonUtility::SavePath(file.Name(), SmartValues::BsonObject<T>::Extension);
    const bool existed = engine::Files::Exists(path);
    const bool none = existed && HoldsNull(engine::Files::ReadAllText(path));
    file.Value();
    if (!existed || none || !engine::Files::Exists(path)) {
        if (makeDefault) file.SetValue(makeDefault());
        return false;
    }
    RepairLog log;
    repair(file.Value(), log);
    if (log.empty()) return false;
    std::string repairs;
    for (const auto& line : log) repairs += (repairs.empty() ? "" : "; ") + line;
    const auto kept = Utility::BsonUtility::CopyAside(path);
    if (kept) {
        engine::Debug::LogWarning("[{0}] The save file {1} was repaired ({2}); the file as read is kept at {3}", owner,
                                  path.string(), repairs, kept->string());
    } else {
        engine::Debug::LogWarning("[{0}] The save file {1} was repaired ({2}); the file as read could not be kept aside",
                                  owner, path.string(), repairs);
    }
    return true;
}

}  // namespace ArmyFiles

template <class T>
class ArmyStore final : public SmartValues::IClearable {
public:
    using Repair = std::function<void(T&, ArmyFiles::RepairLog&)>;

    // Registered for the developer clear-data from the start; the file is not read yet.
    ArmyStore(std::string name, const char* owner, std::function<T()> makeDefault, Repair repair)
        : file_(std::move(name), T{}, false), owner_(owner), makeDefault_(std::move(makeDefault)), repair_(std::move(repair)) {
        SmartValues::SmartValuesHandler::Add(this);
    }
    ~ArmyStore() override { SmartValues::SmartValuesHandler::Remove(this); }
    ArmyStore(const ArmyStore&) = delete;
    ArmyStore& operator=(const ArmyStore&) = delete;

    // The live value, changed in place by the store operations and then saved.
    T& Value() {
        if (!file_.Loaded()) ArmyFiles::LoadRepaired(file_, owner_, repair_, makeDefault_);
        return file_.Value();
    }
    // Throws Utility::BsonFailure when the write fails; OnSaved is then not raised.
    void Save() {
        Value();
        file_.Save();
    }
    void Clear() override {
        file_.SetValue(makeDefault_());
        file_.Save();
    }

    // Raised after every write of the file.
    engine::Event<>& OnSaved() { return file_.OnSaved; }
    const std::string& Name() const { return file_.Name(); }
    bool Loaded() const { return file_.Loaded(); }

private:
    SmartValues::BsonObject<T> file_;
    const char* owner_;
    std::function<T()> makeDefault_;
    Repair repair_;
};
