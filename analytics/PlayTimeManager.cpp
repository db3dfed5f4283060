/*
 * Keeps a saved total plus the clock value at which the current stretch began; play time is the
 * sum of the total and the stretch. Update compares whole minutes with the last seen value and, on
 * a change, saves first and then reports. SavePlaytime folds the stretch into the total, while
 * place time is kept under one key per place. EnsureLoaded must run before any write, so the
 * public steps that save call it first.
 */
#include "analytics/PlayTimeManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "analytics/Analytic.h"
#include "analytics/ParameterEvent.h"
#include "analytics/events/ProgressEvents.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/runtime/Runtime.h"
#include "engine/storage/PlayerPrefs.h"

namespace Analytics {

namespace {
constexpr const char* SecondsKey = "playtimeSeconds";
constexpr const char* OldMinutesKey = "playtime";

std::function<double()>& clockSource() {
    static std::function<double()> clock;
    return clock;
}

std::string SpotKey(SpotType spot) { return "spotTime" + std::string(EnumName(spot)); }

// Totals stop at the int range instead of wrapping: a saved total near the top (a damaged or
// hand-edited file) must not turn negative, or overflow, as time is added.
int Saturated(double seconds) {
    // Clamping happens in double, before the cast, because converting an out-of-range double to
    // int is undefined. For example 59.9 gives 59 and -3 gives 0.
    return static_cast<int>(std::clamp(std::floor(seconds), 0.0, static_cast<double>(std::numeric_limits<int>::max())));
}

// A saved count below zero cannot be: it is read as 0, with a warning.
int ReadCount(const char* key) {
    const int read = engine::PlayerPrefs::GetInt(key, 0);
    if (read >= 0) return read;
    engine::Debug::LogWarning("[PlayTimeManager] The saved \"{0}\" was {1}, which cannot be; it counts from 0", key, read);
    return 0;
}
}  // namespace

const std::vector<int> PlayTimeManager::TrackMinutes{1, 2, 3, 4, 5, 10, 15, 30, 45, 60, 90, 120, 180, 240, 300};

PlayTimeManager::PlayTimeManager() {
    OnTrackPlaytimeMinute.Add([](int) {});
}

void PlayTimeManager::SetClock(std::function<double()> clock) { clockSource() = std::move(clock); }

double PlayTimeManager::Clock() {
    if (clockSource()) return clockSource()();
    return engine::Time::realtimeSinceStartup();
}

void PlayTimeManager::Awake() {
    Singleton::Awake();
    if (IsDuplicate()) return;
    EnsureLoaded();
}

void PlayTimeManager::EnsureLoaded() {
    if (loaded_) return;
    // Set before the work, because SavePlaytime below calls back into this method while the flag
    // is false.
    loaded_ = true;
    using engine::PlayerPrefs;
    _playtimeStartValue = ReadCount(SecondsKey);
    if (_playtimeStartValue == 0) {
        // The older key holds minutes: 90 becomes 5400 seconds. It is read only when the seconds
        // key is missing or not above zero.
        _playtimeStartValue = Saturated(static_cast<double>(ReadCount(OldMinutesKey)) * 60.0);
        // Also folds in the seconds since the app started: the stretch still begins at 0.
        SavePlaytime();
        // Deleted only after the new total has been saved, so stopping between the two steps does
        // not lose it.
        PlayerPrefs::DeleteKey(OldMinutesKey);
        PlayerPrefs::Save();
    }
    _playtimeStartTime = Clock();
    // Minutes already played count as seen, so the first Update does not report them as new.
    _lastPlaytimeMinutes = PlaytimeMinutes();
}

int PlayTimeManager::PlaytimeSeconds() const {
    // A total of 100 and a stretch of 25.7 seconds give 125, which PlaytimeMinutes turns into 2.
    return Saturated(static_cast<double>(_playtimeStartValue) + std::floor(Clock() - _playtimeStartTime));
}

int PlayTimeManager::PlaytimeMinutes() const { return PlaytimeSeconds() / 60; }

float PlayTimeManager::GetSpotTime() const {
    return _spotTimeStartValue + static_cast<float>(Clock() - _spotTimeStartTime);
}

void PlayTimeManager::Update() {
    EnsureLoaded();
    const int minutes = PlaytimeMinutes();
    if (minutes == _lastPlaytimeMinutes) return;
    // Saving also updates the last seen minute, so the next frame does not report this one again.
    SavePlaytime();
    Analytic::FireEvent(Events::Progress::PlayTimeEvent(minutes));
    // Minutes in the list get a second record named after them: 10 sends "playtime10" as well,
    // while 7 sends only the general one.
    if (std::find(TrackMinutes.begin(), TrackMinutes.end(), minutes) != TrackMinutes.end())
        Analytic::FireEvent(Events::ParameterEvent(Events::EventType::Progress, "playtime" + std::to_string(minutes)));
    OnTrackPlaytimeMinute.Invoke(minutes);
}

void PlayTimeManager::SavePlaytime() {
    if (!loaded_) {
        EnsureLoaded();  // which saves when it migrates; the save below then adds nothing
    }
    using engine::PlayerPrefs;
    const double now = Clock();
    _playtimeStartValue = Saturated(static_cast<double>(_playtimeStartValue) + std::floor(now - _playtimeStartTime));
    // The stretch restarts here because its seconds are now in the total; leaving the old start
    // would count them twice.
    _playtimeStartTime = now;
    _lastPlaytimeMinutes = PlaytimeMinutes();
    PlayerPrefs::SetInt(SecondsKey, _playtimeStartValue);
    // The place's start values stay as they are, so repeated saves do not add up: 30 saved and
    // entered at 100 gives 42 at 112 and 45 at 115.
    if (_currentSpotType != SpotType::None)
        PlayerPrefs::SetFloat(SpotKey(_currentSpotType), _spotTimeStartValue + static_cast<float>(now - _spotTimeStartTime));
    PlayerPrefs::Save();
}

void PlayTimeManager::SetSpotType(SpotType spot) {
    EnsureLoaded();
    if (spot == _currentSpotType) return;
    // Must come before the switch, so the elapsed time is stored under the place being left.
    SavePlaytime();
    _currentSpotType = spot;
    _spotTimeStartValue = engine::PlayerPrefs::GetFloat(SpotKey(spot), 0.0f);
    _spotTimeStartTime = Clock();
}

PlayTimeManager::RecordValues PlayTimeManager::ReadForRecords() {
    if (!engine::Runtime::HasCurrent()) return {};
    PlayTimeManager& tracker = Instance();
    return {tracker.PlaytimeMinutes(), tracker.CurrentSpotType()};
}

}  // namespace Analytics
