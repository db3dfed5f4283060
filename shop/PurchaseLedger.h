#pragma once
// The transactions whose Gems were granted, kept in the preference "granted_purchases" (a JSON
// list, newest last, at most the newest MaxEntries), so each store purchase pays out exactly
// once whatever the store delivers again. A grant is also marked when it is refunded, and a
// refund that came before its grant is marked as void so that purchase is never granted.
//
// Changes are set in memory only; the grant's own write of the Gems flushes them with it.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace IAP {

class PurchaseLedger {
public:
    static constexpr const char* Key = "granted_purchases";
    static constexpr std::size_t MaxEntries = 1000;

    enum class State { None, Granted, Refunded, Voided };

    // The preference as it stands. An unreadable one is copied aside under its own key
    // ("granted_purchases.unreadable-<UTC>"), logged, and read as empty.
    static PurchaseLedger Read();

    State Of(std::string_view transactionId) const;
    // Adds the transaction or changes its mark, dropping the oldest beyond MaxEntries.
    void Mark(const std::string& transactionId, State state);
    // Into the preferences, without a flush.
    void Store() const;
    std::size_t Size() const { return entries_.size(); }

private:
    struct Entry {
        std::string transactionId;
        State state;
    };
    std::vector<Entry> entries_;
};

}  // namespace IAP
