#pragma once
// The scene singleton owning the saved roster of titans (save file "titans_all"). The list is
// read on first access and read afresh when the singleton starts; every addition is written at
// once.
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "foundation/config/TitanData.h"
#include "foundation/core/Singleton.h"
#include "foundation/save/BsonObject.h"

class TitanStorage : public Quenth::Singleton<TitanStorage> {
public:
    static constexpr const char* ClassName = "TitanStorage";
    static constexpr const char* _bsonName = "titans_all";
    using TitanList = std::vector<std::shared_ptr<TitanData>>;

    TitanStorage();

    // In storage order; empty when none was ever added.
    const TitanList& Titans();
    // Throws std::out_of_range for an index below 0 or not below the count.
    std::shared_ptr<TitanData> GetTitan(int index);
    // Appends, writes the file, raises OnTitanAdded; answers the new index.
    int AddTitan(std::shared_ptr<TitanData> titan);
    // A failed write is logged; the roster in memory stays as it is.
    void Save();

    // False until the singleton has started and read the file afresh.
    bool TitansDeserialized() const { return titansDeserialized_; }

    engine::Event<> OnTitansDeserialized;
    engine::Event<> OnTitanAdded;

    void Start() override;

private:
    TitanList& Read();
    // Mends a file that reads but holds records no titan can have, keeping every index (a
    // temple names its titan by index); the file as read is kept aside.
    void Repair(TitanList& list);

    std::unique_ptr<SmartValues::BsonObject<TitanList>> titans;
    bool checked_ = false;
    bool titansDeserialized_ = false;
};
