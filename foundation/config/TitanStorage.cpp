#include "foundation/config/TitanStorage.h"

#include <stdexcept>
#include <string>

TitanStorage::TitanStorage() : titans(std::make_unique<SmartValues::BsonObject<TitanList>>(_bsonName, TitanList{})) {}

const TitanStorage::TitanList& TitanStorage::Titans() { return titans->Value(); }

std::shared_ptr<TitanData> TitanStorage::GetTitan(int index) {
    const TitanList& list = titans->Value();
    if (index < 0 || static_cast<std::size_t>(index) >= list.size())
        throw std::out_of_range("[TitanStorage] No titan at index " + std::to_string(index));
    return list[static_cast<std::size_t>(index)];
}

int TitanStorage::AddTitan(std::shared_ptr<TitanData> titan) {
    TitanList& list = titans->Value();
    list.push_back(std::move(titan));
    titans->Save();
    OnTitanAdded.Invoke();
    return static_cast<int>(list.size()) - 1;
}

void TitanStorage::Save() { titans->Save(); }
