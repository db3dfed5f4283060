/*
 * Keeps a battle reward in the preferences as seven comma-separated amounts and a step, and adds
 * them to the profile one currency at a time. Store writes the record, Pay runs the writes from
 * the step onward, and PayLeftover does the same after a log line. Read comes before each payment
 * and drops a record whose text or step is malformed.
 */
#include "foundation/profile/PendingReward.h"

#include <cstdint>
#include <exception>
#include <limits>
#include <sstream>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "foundation/profile/PlayerData.h"
#include "foundation/values/IClearable.h"
#include "foundation/values/SmartValuesHandler.h"

namespace {

// The developer clear-data drops a reward still on its way with the values it would go to.
class RecordClearer final : public SmartValues::IClearable {
public:
    RecordClearer() { SmartValues::SmartValuesHandler::Add(this); }
    // The handler was given a raw pointer, so it is taken out again before the object is gone.
    ~RecordClearer() override { SmartValues::SmartValuesHandler::Remove(this); }
    void Clear() override {
        engine::PlayerPrefs::DeleteKey(PendingReward::AmountsKey);
        engine::PlayerPrefs::DeleteKey(PendingReward::StepKey);
    }
};

// The case numbers must match the order of Amounts::InOrder: step 3 means coins in both. A stored
// step carries its number into the next run, so reordering would pay a kept record into the wrong
// currencies.
SmartValues::SavedIntValue& Currency(PlayerData& profile, int write) {
    switch (write) {
        case 0: return profile.Boards();
        case 1: return profile.Logs();
        case 2: return profile.Treasures();
        case 3: return profile.Coins();
        case 4: return profile.Gems();
        case 5: return profile.Xp();
        default: return profile.Elo();
    }
}

int Add(int value, int amount) {
    // The sum is made in 64 bits and then clamped: 2147483000 plus 1000 gives 2147483647 instead
    // of overflowing.
    const std::int64_t sum = static_cast<std::int64_t>(value) + amount;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

}  // namespace

std::string PendingReward::Text(const Amounts& amounts) {
    const auto a = amounts.InOrder();
    // Read takes the amounts back in this order; 5 boards and 20 coins become "5,0,0,20,0,0,0".
    return fmt::format("{},{},{},{},{},{},{}", a[0], a[1], a[2], a[3], a[4], a[5], a[6]);
}

void PendingReward::Store(PlayerData& profile, const Amounts& amounts) {
    if (IsPending()) {
        engine::Debug::LogWarning("[PendingReward] An unpaid battle reward is paid before the next one is kept.");
        // A pending record that does not read is dropped inside Pay, so the keys are free either
        // way.
        Pay(profile);
    }
    // Both keys are set before the one flush, because Read treats amounts without a step as
    // damaged.
    engine::PlayerPrefs::SetString(AmountsKey, Text(amounts));
    engine::PlayerPrefs::SetInt(StepKey, 0);
    engine::PlayerPrefs::Save();
}

bool PendingReward::IsPending() {
    // Every use of the record passes here, so it joins the clear-data set before it matters.
    static RecordClearer clearer;
    return engine::PlayerPrefs::HasKey(AmountsKey);
}

void PendingReward::Drop() {
    engine::PlayerPrefs::DeleteKey(AmountsKey);
    engine::PlayerPrefs::DeleteKey(StepKey);
    engine::PlayerPrefs::Save();
}

std::optional<PendingReward::Record> PendingReward::Read() {
    if (!IsPending()) return std::nullopt;
    const std::string text = engine::PlayerPrefs::GetString(AmountsKey);
    std::istringstream in(text);
    std::array<int, WriteCount> a{};
    bool ok = true;
    for (int i = 0; i < WriteCount && ok; ++i) {
        char comma = ',';
        // A comma is expected before each number but the first; the first mismatch ends the loop.
        if (i > 0) ok = static_cast<bool>(in >> comma) && comma == ',';
        ok = ok && static_cast<bool>(in >> a[i]);
    }
    char rest = 0;
    // Anything but whitespace after the seventh number spoils the record, such as the comma of an
    // eighth field.
    ok = ok && !(in >> rest);
    // A missing step reads as -1, which the range check below refuses.
    const int step = engine::PlayerPrefs::GetInt(StepKey, -1);
    if (!ok || step < 0 || step >= WriteCount) {
        engine::Debug::LogError("[PendingReward] The kept battle reward \"{0}\" at step {1} does not read and is dropped.", text, step);
        Drop();
        return std::nullopt;
    }
    return Record{Amounts{a[0], a[1], a[2], a[3], a[4], a[5], a[6]}, step};
}

bool PendingReward::Pay(PlayerData& profile) {
    const auto record = Read();
    if (!record) return false;
    const auto amounts = record->amounts.InOrder();
    for (int write = record->step; write < WriteCount; ++write) {
        SmartValues::SavedIntValue& currency = Currency(profile, write);
        // With step 3, 20 coins due and 100 in the profile, 120 is stored and the step becomes 4,
        // so a later run resumes at gems.
        const int paid = Add(currency.Value(), amounts[write]);
        // The currency and the mark change in memory together, so whatever flushes first (this
        // write, or a listener's) holds both.
        engine::PlayerPrefs::SetInt(currency.Name(), paid);
        if (write + 1 < WriteCount) {
            engine::PlayerPrefs::SetInt(StepKey, write + 1);
        } else {
            // After the last write no step 7 is stored, since Read would refuse it; the record
            // goes instead.
            engine::PlayerPrefs::DeleteKey(AmountsKey);
            engine::PlayerPrefs::DeleteKey(StepKey);
        }
        try {
            currency.SetValue(paid);
        } catch (...) {
            // A listener's failure: the value is written all the same, and the rest is still due.
            engine::Debug::LogException(std::current_exception());
        }
    }
    return true;
}

void PendingReward::PayLeftover(PlayerData& profile) {
    const auto record = Read();
    if (!record) return;
    // The step counts from 0 and the log from 1, so step 3 shows as write 4 of 7. The amounts
    // shown are the whole record, including those already paid.
    engine::Debug::Log("[PendingReward] Paying a battle reward left unpaid by the last run, from write {0} of {1}: {2}",
                       record->step + 1, WriteCount, Text(record->amounts));
    Pay(profile);
}
