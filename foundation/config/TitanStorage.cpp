/*
 * Holds the titan roster over a saved list and checks it once per load before handing it out. The
 * public accessors go through Read, which repairs the list on its first use; Start swaps in a new
 * list object and clears the flag, so the check runs again on the fresh data. Additions and
 * repairs both end in an asynchronous save.
 */
#include "foundation/config/TitanStorage.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "foundation/config/UnitTypeExtensions.h"
#include "foundation/save/BsonUtility.h"

namespace {
std::unique_ptr<SmartValues::BsonObject<TitanStorage::TitanList>> MakeList() {
    return std::make_unique<SmartValues::BsonObject<TitanStorage::TitanList>>(TitanStorage::_bsonName,
                                                                             TitanStorage::TitanList{});
}
}  // namespace

TitanStorage::TitanStorage() : titans(MakeList()) {}

void TitanStorage::Start() {
    titans = MakeList();
    checked_ = false;
    Read();
    // Set before the event, so listeners already see the flag true and the roster repaired.
    titansDeserialized_ = true;
    OnTitansDeserialized.InvokeGuarded();
}

TitanStorage::TitanList& TitanStorage::Read() {
    TitanList& list = titans->Value();
    if (!checked_) {
        checked_ = true;
        Repair(list);
    }
    return list;
}

void TitanStorage::Repair(TitanList& list) {
    bool repaired = false;
    for (auto& titan : list) {
        // Replaced in place, not erased, so later titans keep their indexes. The new titan starts
        // at full stamina and needs no further check.
        if (!titan || !UnitTypeExtensions::IsTitan(titan->type)) {
            titan = std::make_shared<TitanData>(UnitType::FireTitan);
            repaired = true;
            continue;
        }
        const float stamina = titan->Stamina();
        // NaN fails both comparisons, so only isfinite catches it.
        if (!std::isfinite(stamina) || stamina < 0.0f || stamina > titan->MaxStamina()) {
            // SetStamina clamps: with a maximum of 100, 130 becomes 100 and -5 becomes 0. NaN
            // would pass through the clamp, hence the explicit 0.
            titan->SetStamina(std::isfinite(stamina) ? stamina : 0.0f);
            repaired = true;
        }
    }
    if (!repaired) return;
    const auto path = Utility::BsonUtility::SavePath(_bsonName, SmartValues::BsonObject<TitanList>::Extension);
    // The copy has to come before SaveAsync, which overwrites the file.
    const auto aside = Utility::BsonUtility::CopyAside(path);
    engine::Debug::LogWarning("[TitanStorage] The titan file held impossible records; repaired (the file as read is kept as {0})",
                              aside ? aside->string() : std::string("nothing: the copy failed"));
    titans->SaveAsync();
}

const TitanStorage::TitanList& TitanStorage::Titans() { return Read(); }

std::shared_ptr<TitanData> TitanStorage::GetTitan(int index) {
    const TitanList& list = Read();
    if (index < 0 || static_cast<std::size_t>(index) >= list.size())
        throw std::out_of_range("[TitanStorage] No titan at index " + std::to_string(index));
    return list[static_cast<std::size_t>(index)];
}

int TitanStorage::AddTitan(std::shared_ptr<TitanData> titan) {
    TitanList& list = Read();
    list.push_back(std::move(titan));
    titans->SaveAsync();
    OnTitanAdded.InvokeGuarded();
    return static_cast<int>(list.size()) - 1;
}

void TitanStorage::Save() {
    // Loads and repairs a roster nobody has accessed yet before it is written.
    Read();
    titans->SaveAsync();
}
