#pragma once
// Regains titan 0's stamina over real time, while the game runs and while it is closed: a full
// bar in the "hours for full regeneration" of its record. "LastSession1" holds the UTC moment
// stamina has been credited up to; each credit pays the wall-clock time from that mark to now
// and moves the mark, so no second is paid twice (across scenes and restarts) and neither game
// speed nor pauses change the rate. A clock set back credits nothing until it passes the mark.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/scene/Component.h"
#include "foundation/values/SavedStringValue.h"

class TitanStorage;

class TitanRegeneration : public engine::Component {
public:
    static constexpr const char* LastSessionKey = "LastSession1";

    // ISO 8601 UTC in whole seconds ("2026-12-27T14:05:00Z").
    static std::string FormatMark(const engine::DateTime& utc);
    // What FormatMark writes, ISO text with an offset, or the device texts of older builds
    // (read as local time); none for anything else.
    static std::optional<engine::DateTime> ParseMark(const std::string& text);
    // The stamina a titan gains in `seconds` of real time: max ÷ h ÷ 3600 a second; with h at
    // most 0, the whole bar as soon as any time passed.
    static float Gain(float maxStamina, int hourForFullRegen, double seconds);

    // Pays titan 0 from the mark to now (whole seconds) and moves the mark; writes nothing.
    void Credit();
    // Credit, then the mark to "LastSession1" and, when `file`, the roster to its file.
    void CreditAndWrite(bool file);
    std::optional<engine::DateTime> Mark() const { return mark_; }

    void Start() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    engine::Routine RegenerationRoutine();
    void StartRegeneration();
    TitanStorage* Storage() const;

    engine::RoutineHandle _regenerationRoutine;
    std::unique_ptr<SmartValues::SavedStringValue> _lastSessionTime;
    std::optional<engine::DateTime> mark_;
    engine::Ref<TitanStorage> storage_;
    bool started_ = false;
};
