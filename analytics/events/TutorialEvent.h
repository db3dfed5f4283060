/*
 * Reports a completed tutorial step; being the category's single record here, it passes the
 * category to StatEvent without a base in between.
 */
#pragma once
// A completed tutorial scenario.
#include <string>

#include "analytics/StatEvent.h"

namespace Analytics::Events::Tutorial {

class TutorialEvent : public StatEvent {
public:
    explicit TutorialEvent(const std::string& step) : StatEvent(EventType::Tutorial) { AddParameter("Step", step); }
    std::string EventName() const override { return "Tutorial step completed"; }
};

}  // namespace Analytics::Events::Tutorial
