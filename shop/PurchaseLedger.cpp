/*
 * Turns the saved JSON list of transactions into marks and back. Read builds a separate object
 * from the preference, Of and Mark work on that object, and a change reaches the preference only
 * when Store is called. Text that Read cannot fully understand is set aside whole.
 */
#include "shop/PurchaseLedger.h"

#include <algorithm>
#include <array>
#include <unordered_map>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"

namespace IAP {
namespace {

// Indexed by State, so the order must match the enum: "refunded" is at 2, as is State::Refunded.
// Read searches from the second slot, since None is not a mark to be saved.
constexpr std::array<std::string_view, 4> kStates{"", "granted", "refunded", "voided"};

std::string UtcStamp() {
    const engine::DateTime now = engine::DateTime::UtcNow();
    return fmt::format("{:04}{:02}{:02}T{:02}{:02}{:02}Z", now.Year(), now.Month(), now.Day(), now.Hour(), now.Minute(),
                       now.Second());
}

}  // namespace

PurchaseLedger PurchaseLedger::Read() {
    PurchaseLedger ledger;
    if (!engine::PlayerPrefs::HasKey(Key)) return ledger;
    const std::string text = engine::PlayerPrefs::GetString(Key);
    // With exceptions off, malformed text gives a discarded value, which is not an array and so
    // counts as unreadable.
    const auto json = nlohmann::json::parse(text, nullptr, false);
    bool readable = json.is_array();
    if (readable) {
        // By id, so a long list reads in one pass; a repeated id keeps its last mark.
        std::unordered_map<std::string, std::size_t> at;
        for (const auto& item : json) {
            const auto tx = item.find("tx");
            const auto state = item.find("state");
            const auto known = state != item.end() && state->is_string()
                                   ? std::find(kStates.begin() + 1, kStates.end(), state->get<std::string>())
                                   : kStates.end();
            // One bad entry rejects the whole list; the entries gathered so far are dropped at the
            // final return.
            if (tx == item.end() || !tx->is_string() || tx->get<std::string>().empty() || known == kStates.end()) {
                readable = false;
                break;
            }
            const auto mark = static_cast<State>(known - kStates.begin());
            // For A granted, B granted, A refunded, the result is A refunded, B granted: a repeat
            // changes the mark but keeps the first position.
            const auto [slot, fresh] = at.try_emplace(tx->get<std::string>(), ledger.entries_.size());
            if (fresh) ledger.entries_.push_back(Entry{slot->first, mark});
            else ledger.entries_[slot->second].state = mark;
        }
        if (ledger.entries_.size() > MaxEntries)
            ledger.entries_.erase(ledger.entries_.begin(), ledger.entries_.end() - static_cast<std::ptrdiff_t>(MaxEntries));
    }
    if (readable) return ledger;
    // Kept, not thrown away: it may be the only record of what was paid out.
    std::string aside = std::string(Key) + ".unreadable-" + UtcStamp();
    // A second copy within the same second gets "-2", then "-3", so no earlier copy is
    // overwritten.
    for (int n = 2; engine::PlayerPrefs::HasKey(aside); ++n) aside = std::string(Key) + ".unreadable-" + UtcStamp() + "-" + std::to_string(n);
    engine::PlayerPrefs::SetString(aside, text);
    engine::PlayerPrefs::DeleteKey(Key);
    engine::PlayerPrefs::Save();
    engine::Debug::LogError("[IAP] The ledger of granted purchases cannot be read; it is kept as \"{0}\" and read as empty", aside);
    return PurchaseLedger();
}

PurchaseLedger::State PurchaseLedger::Of(std::string_view transactionId) const {
    const auto found = std::find_if(entries_.rbegin(), entries_.rend(), [&](const Entry& e) { return e.transactionId == transactionId; });
    return found == entries_.rend() ? State::None : found->state;
}

void PurchaseLedger::Mark(const std::string& transactionId, State state) {
    const auto found = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.transactionId == transactionId; });
    if (found != entries_.end()) {
        found->state = state;
        return;
    }
    entries_.push_back(Entry{transactionId, state});
    // Oldest entries are at the front: adding to a full list makes 1001, so one is erased.
    if (entries_.size() > MaxEntries) entries_.erase(entries_.begin(), entries_.begin() + static_cast<std::ptrdiff_t>(entries_.size() - MaxEntries));
}

void PurchaseLedger::Store() const {
    nlohmann::json list = nlohmann::json::array();
    // The two name and value pairs become one JSON object per entry.
    for (const Entry& entry : entries_) list.push_back({{"tx", entry.transactionId}, {"state", kStates[static_cast<std::size_t>(entry.state)]}});
    engine::PlayerPrefs::SetString(Key, list.dump());
}

}  // namespace IAP
