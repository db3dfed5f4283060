#pragma once
// A record of a timed process (construction or upgrade) kept for old data; the game creates
// none, but its remaining-time rule is fixed.
#include <cstdint>

#include "engine/core/DateTime.h"

namespace Quenth {

enum class ProcessType { Construction = 0, Upgrade = 1 };

struct TimeProcess {
    engine::DateTime start = engine::DateTime::Now();
    float duration = 0.0f;  // seconds
    ProcessType processType = ProcessType::Construction;
    std::int32_t shipIndex = 0;

    // Only the seconds field (0..59, with the span's sign) of start + duration - now, as the
    // record always reported it; a whole remaining minute reads as 0.
    float TimeUntilCompletion() const;
};

}  // namespace Quenth
