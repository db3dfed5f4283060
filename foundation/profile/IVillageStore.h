#pragma once
// Makes the player's village for the profile. The profile is built before the village model,
// so the village subsystem supplies this; the profile only asks for it on the first read.
#include <memory>
#include <string>

class Village;

class IVillageStore {
public:
    virtual ~IVillageStore() = default;
    // The village `name` with its first-start contents enabled; its members live in the save
    // file `name` + "_village_all".
    virtual std::shared_ptr<Village> CreateVillage(const std::string& name) = 0;
};
