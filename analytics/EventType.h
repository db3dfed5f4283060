#pragma once
// The category of an analytics record. No record uses Village.
#include "foundation/enums/EnumText.h"

namespace Analytics::Events {

enum class EventType : int {
    Transition = 0,
    Purchase = 1,
    Opening = 2,
    Units = 3,
    Battle = 4,
    Progress = 5,
    Interface = 6,
    Village = 7,
    Tutorial = 8,
};

}  // namespace Analytics::Events

template <>
struct EnumNames<Analytics::Events::EventType> {
    static constexpr std::array<std::string_view, 9> names{"Transition", "Purchase", "Opening", "Units",   "Battle",
                                                           "Progress",   "Interface", "Village", "Tutorial"};
};
