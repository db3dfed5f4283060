#pragma once
// The editor's list of base scenes the opponent search picks from.
#include <string>
#include <vector>

#include "foundation/assets/DataAsset.h"

class BaseList : public DataAsset {
public:
    std::vector<std::string> scenesBasePlayer;

    // A scene drawn from the list (one draw of engine::Random); an empty list logs an error and
    // names the home scene, so the search still goes somewhere.
    std::string GetBaseWithList() const;
};
