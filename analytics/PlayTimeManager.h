#pragma once
// Counts the player's total play time across runs and the time spent in each place (village,
// campaign battles, other battles), saves both in the preferences store, reports every new
// whole minute to the analytics hub and to its listeners, and gives every analytics record its
// "PlayTime" and "SpotType". Time is the unscaled clock since the app started, so pauses of the
// game count.
#include <functional>
#include <vector>

#include "analytics/SpotType.h"
#include "engine/core/Event.h"
#include "foundation/core/Singleton.h"

namespace Analytics {

class PlayTimeManager : public Quenth::Singleton<PlayTimeManager> {
public:
    static constexpr const char* ClassName = "PlayTimeManager";
    using SpotType = Analytics::SpotType;

    static const std::vector<int> TrackMinutes;

    PlayTimeManager();

    int PlaytimeSeconds() const;
    int PlaytimeMinutes() const;
    float GetSpotTime() const;
    SpotType CurrentSpotType() const { return _currentSpotType; }
    void SetSpotType(SpotType spot);
    void SavePlaytime();

    // Raised with every new whole minute of total play time.
    engine::Event<int> OnTrackPlaytimeMinute;

    void Awake() override;
    void Update() override;

    // What a record built now carries; the tracker is created when absent, and a record built
    // with no runtime running gets 0 minutes and None.
    struct RecordValues {
        int minutes = 0;
        SpotType spot = SpotType::None;
    };
    static RecordValues ReadForRecords();

    // Tests: the clock in seconds since start (nullptr: Time::realtimeSinceStartup).
    static void SetClock(std::function<double()> clock);

private:
    static double Clock();
    // Reads the saved total once, before the first use; the tracker may be asked to switch
    // place before its own start step, and must not write a fresh total over an older one.
    void EnsureLoaded();

    int _playtimeStartValue = 0;
    double _playtimeStartTime = 0.0;
    int _lastPlaytimeMinutes = 0;
    SpotType _currentSpotType = SpotType::None;
    float _spotTimeStartValue = 0.0f;
    double _spotTimeStartTime = -1.0;
    bool loaded_ = false;
};

}  // namespace Analytics
