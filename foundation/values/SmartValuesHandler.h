#pragma once
// Every clearable saved value, in registration order, so the developer clear-data can reset
// them all at once.
#include <vector>

#include "foundation/values/IClearable.h"

namespace SmartValues {

class SmartValuesHandler {
public:
    // A value is registered once; adding it again changes nothing.
    static void Add(IClearable* clearable);
    // Values unregister when they are destroyed, so the list never holds a dangling pointer.
    static void Remove(IClearable* clearable);
    static void ClearAll();
    static const std::vector<IClearable*>& Clearables();
};

}  // namespace SmartValues
