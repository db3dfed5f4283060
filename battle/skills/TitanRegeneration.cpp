/*
 * Pays titan 0 stamina for the real time since a stored mark. Start reads the mark and waits for
 * the roster if it is not loaded yet; StartRegeneration then pays for the time away and starts a
 * loop that credits about once a second. Pausing, quitting and disabling go through
 * CreditAndWrite, which stores the mark and the roster. Payments all run through Credit, which
 * moves the mark along with them.
 */
#include "battle/skills/TitanRegeneration.h"

#include "engine/core/Log.h"
#include "foundation/config/Configs.h"
#include "foundation/config/TitanStorage.h"
#include "foundation/profile/LastSessionText.h"

namespace {

// The stored text holds whole seconds, so cutting the fraction here keeps the mark the same after
// it is written and read back.
engine::DateTime WholeSecond(const engine::DateTime& utc) {
    return engine::DateTime(utc.Ticks() - utc.Ticks() % engine::TimeSpan::TicksPerSecond, engine::DateTimeKind::Utc);
}

}  // namespace

std::string TitanRegeneration::FormatMark(const engine::DateTime& utc) {
    return WholeSecond(utc.Kind() == engine::DateTimeKind::Utc ? utc : utc.ToUniversalTime()).ToIsoString();
}

std::optional<engine::DateTime> TitanRegeneration::ParseMark(const std::string& text) {
    auto parsed = LastSessionText::Parse(text);
    if (!parsed) return std::nullopt;
    return parsed->Kind() == engine::DateTimeKind::Utc ? *parsed : parsed->ToUniversalTime();
}

float TitanRegeneration::Gain(float maxStamina, int hourForFullRegen, double seconds) {
    if (seconds <= 0.0) return 0.0f;
    if (hourForFullRegen <= 0) return maxStamina;
    // A bar of 100 over 2 hours gives 100 / 2 / 3600, about 0.0139 a second, so 3600 seconds bring
    // 50.
    const float rate = maxStamina / static_cast<float>(hourForFullRegen) / 60.0f / 60.0f;
    return rate * static_cast<float>(seconds);
}

TitanStorage* TitanRegeneration::Storage() const { return storage_.Get(); }

void TitanRegeneration::Start() {
    const engine::DateTime now = WholeSecond(engine::DateTime::UtcNow());
    _lastSessionTime = std::make_unique<SmartValues::SavedStringValue>(LastSessionKey, FormatMark(now));
    mark_ = ParseMark(_lastSessionTime->Value());
    if (!mark_) {
        engine::Debug::LogWarning("[TitanRegeneration] \"{0}\" holds \"{1}\", which is no time; counted as now",
                                  LastSessionKey, _lastSessionTime->Value());
        mark_ = now;
    }
    storage_ = &TitanStorage::Instance();
    // Until this is set CreditAndWrite does nothing, so a pause or disable before Start cannot
    // write a mark that was never read.
    started_ = true;
    if (storage_->TitansDeserialized()) {
        StartRegeneration();
    } else {
        storage_->OnTitansDeserialized.Add(*this, [this] { StartRegeneration(); });
    }
}

void TitanRegeneration::StartRegeneration() {
    CreditAndWrite(false);
    // The roster event may come more than once; this keeps a single loop running.
    if (_regenerationRoutine) StopRoutine(_regenerationRoutine);
    _regenerationRoutine = StartRoutine(RegenerationRoutine());
}

engine::Routine TitanRegeneration::RegenerationRoutine() {
    while (true) {
        co_await engine::Seconds(1.0f);
        Credit();
    }
}

void TitanRegeneration::Credit() {
    if (!mark_) return;
    TitanStorage* storage = Storage();
    // Leaving before the mark moves keeps the time owed until there is a titan 0 to pay.
    if (!storage || storage->Titans().empty()) return;
    const engine::DateTime now = WholeSecond(engine::DateTime::UtcNow());
    // A clock set back pays nothing and takes nothing; the mark waits for the clock.
    if (now < *mark_) return;
    const double elapsed = (now - *mark_).TotalSeconds();
    const auto titan = storage->GetTitan(0);
    const TitanConfig record = Configs::Instance().GetTitan(titan->type, titan->level);
    titan->SetStamina(titan->Stamina() + Gain(record.stamina, record.hourForFullRegen, elapsed));
    mark_ = now;
}

void TitanRegeneration::CreditAndWrite(bool file) {
    if (!started_) return;
    Credit();
    if (mark_ && _lastSessionTime) _lastSessionTime->SetValue(FormatMark(*mark_));
    if (file)
        if (TitanStorage* storage = Storage()) storage->Save();
}

// Going into a pause also saves the roster; coming back credits the time away and stores just the
// mark.
void TitanRegeneration::OnApplicationPause(bool paused) { CreditAndWrite(paused); }

void TitanRegeneration::OnApplicationQuit() { CreditAndWrite(true); }

void TitanRegeneration::OnDisable() { CreditAndWrite(true); }
