#pragma once
// The category of an analytics record.
namespace Analytics::Events {

enum class EventType { Transition = 0, Purchase = 1, Opening = 2, Units = 3, Battle = 4, Progress = 5, Interface = 6, Village = 7, Tutorial = 8 };

inline const char* EventTypeName(EventType type) {
    switch (type) {
        case EventType::Transition: return "Transition";
        case EventType::Purchase: return "Purchase";
        case EventType::Opening: return "Opening";
        case EventType::Units: return "Units";
        case EventType::Battle: return "Battle";
        case EventType::Progress: return "Progress";
        case EventType::Interface: return "Interface";
        case EventType::Village: return "Village";
        case EventType::Tutorial: return "Tutorial";
    }
    return "";
}

}  // namespace Analytics::Events
