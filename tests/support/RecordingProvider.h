#pragma once
// An analytics provider for tests of code that fires records.
#include <string>
#include <vector>

#include "analytics/IAnalyticProvider.h"
#include "analytics/StatEvent.h"
#include "engine/core/Time.h"

namespace atoll_test {

// Always ready; keeps the name of every record and the game time it arrived at.
class RecordingProvider : public Analytics::Providers::IAnalyticProvider {
public:
    bool Inited() const override { return true; }
    void FireEvent(const Analytics::Events::StatEvent& record) override {
        names.push_back(record.EventName());
        times.push_back(engine::Time::time());
    }
    int Fired(const std::string& name) const {
        int n = 0;
        for (const auto& fired : names) n += fired == name;
        return n;
    }
    std::vector<std::string> names;
    std::vector<float> times;
};

}  // namespace atoll_test
