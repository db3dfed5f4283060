#pragma once
// The local store's record of every purchase event, one JSON line each in "store/local.jsonl"
// of the data folder: {"event", "tx", "product", "price", "currency", "reason", "utc"}. It stands
// for the store's own servers: read once at start to know which purchases are paid and not yet
// consumed, then appended to (each line synced to disk before the call returns). A line that is
// torn, not JSON, or does not follow from the lines before it is skipped with a warning and
// counts for nothing.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "services/store/IStoreClient.h"

namespace services {

class StoreJournal {
public:
    static constexpr const char* RelativePath = "store/local.jsonl";

    enum class Event { Requested, Paid, Confirmed, Failed, Refunded };
    static std::string_view EventName(Event event);

    struct Transaction {
        std::string id;
        std::string product;
        DecimalPrice price;
        std::string currency;
        bool paid = false;
        bool confirmed = false;
        bool failed = false;
        bool refunded = false;

        bool Undecided() const { return !paid && !failed; }
        bool PaidUnconsumed() const { return paid && !confirmed && !refunded; }
    };

    static std::filesystem::path Path();

    // Reads the file of the data folder in force; a missing file is an empty journal.
    void Load();
    // Writes the line and applies it; false, with an error, when the line could not be made
    // durable (nothing is applied then).
    bool Append(Event event, const Transaction& transaction, std::string_view reason = {});

    const Transaction* Find(std::string_view id) const;
    // Every transaction in the order of its first line.
    const std::vector<std::string>& Order() const { return order_; }
    std::size_t Requests() const { return order_.size(); }
    std::size_t SkippedLines() const { return skipped_; }

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    struct Line {
        std::string_view event, tx, product, price, currency;
    };
    // Empty when the line follows from the journal so far; else why it is skipped.
    std::string Apply(const Line& line);
    void Skip(std::size_t number, std::string_view why);

    std::unordered_map<std::string, Transaction, Hash, std::equal_to<>> transactions_;
    std::vector<std::string> order_;
    std::size_t skipped_ = 0;
    bool endsWithNewline_ = true;
};

}  // namespace services
