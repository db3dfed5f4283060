/*
 * Keeps purchase transactions as an append-only file of events and rebuilds their state by
 * replaying it. Load splits the file into lines, reads each with ScanFlat or else the full JSON
 * parser, and hands the fields to Apply. Apply holds the rules for which event may follow which,
 * and Append runs the same rules on a copy before it writes. The map in memory changes only after
 * a new line has been synced, so it does not run ahead of the file. Load should come before the
 * first Append, because it also finds out whether the file ends in a complete line.
 */
#include "services/store/StoreJournal.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/storage/Files.h"

namespace services {
namespace {

// The order must match StoreJournal::Event, because names and values are turned into each other by
// index: "paid" is at 1, as is Event::Paid.
constexpr std::array<std::string_view, 5> kEvents{"requested", "paid", "confirmed", "failed", "refunded"};

std::optional<StoreJournal::Event> EventFromName(std::string_view name) {
    for (std::size_t i = 0; i < kEvents.size(); ++i)
        if (kEvents[i] == name) return static_cast<StoreJournal::Event>(i);
    return std::nullopt;
}

// Holds views only, so the file's text or the parser's strings must outlive it. Set ignores other
// keys, such as "reason" and "utc", which the replay does not need.
struct Fields {
    std::string_view event, tx, product, price, currency;
    void Set(std::string_view key, std::string_view value) {
        if (key == "event") event = value;
        else if (key == "tx") tx = value;
        else if (key == "product") product = value;
        else if (key == "price") price = value;
        else if (key == "currency") currency = value;
    }
};

// The form the journal writes: a flat object of plain strings without escapes. Anything else
// (escapes, numbers, nesting, damage) is left to the full parser.
bool ScanFlat(std::string_view s, Fields& out) {
    std::size_t i = 0;
    const auto space = [&] {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\r')) ++i;
    };
    const auto text = [&](std::string_view& value) {
        if (i >= s.size() || s[i] != '"') return false;
        const std::size_t start = ++i;
        const void* quote = std::memchr(s.data() + start, '"', s.size() - start);
        if (!quote) return false;
        const std::size_t end = static_cast<std::size_t>(static_cast<const char*>(quote) - s.data());
        // A backslash may mean that the quote just found is an escaped one and not the end of the
        // string, so the line goes to the full parser.
        if (std::memchr(s.data() + start, '\\', end - start)) return false;
        value = s.substr(start, end - start);
        i = end + 1;
        return true;
    };
    space();
    if (i >= s.size() || s[i++] != '{') return false;
    space();
    // An empty object counts as read; Apply then refuses it for naming no known event.
    if (i < s.size() && s[i] == '}') {
        ++i;
        space();
        return i == s.size();
    }
    for (;;) {
        std::string_view key, value;
        if (!text(key)) return false;
        space();
        if (i >= s.size() || s[i++] != ':') return false;
        space();
        if (!text(value)) return false;
        out.Set(key, value);
        space();
        if (i >= s.size()) return false;
        const char c = s[i++];
        if (c == '}') {
            space();
            return i == s.size();
        }
        if (c != ',') return false;
        // After a comma the loop demands another key, so a trailing comma fails here and the full
        // parser has the last word.
        space();
    }
}

}  // namespace

std::string_view StoreJournal::EventName(Event event) { return kEvents[static_cast<std::size_t>(event)]; }

std::filesystem::path StoreJournal::Path() { return engine::Files::PersistentDataPath() / RelativePath; }

// The map's transparent hash lets a string_view be looked up without building a string. The
// pointer stays good while other transactions are added, since map nodes do not move, but Load
// clears them.
const StoreJournal::Transaction* StoreJournal::Find(std::string_view id) const {
    const auto it = transactions_.find(id);
    return it == transactions_.end() ? nullptr : &it->second;
}

std::string StoreJournal::Apply(const Line& line) {
    const auto event = EventFromName(line.event);
    if (!event) return "it names no known event";
    if (line.tx.empty()) return "it names no transaction";
    // Parsed for each event but used only by requested and paid; the other events go by the
    // transaction id alone.
    const auto price = DecimalPrice::Parse(line.price);
    auto it = transactions_.find(line.tx);
    if (*event == Event::Requested) {
        if (it != transactions_.end()) return "its transaction was requested before";
        if (line.product.empty() || !price) return "it lacks the product or its price";
        Transaction made;
        made.id = std::string(line.tx);
        made.product = std::string(line.product);
        made.price = *price;
        made.currency = std::string(line.currency);
        // The id goes into the order first, because the next line moves the transaction away.
        order_.push_back(made.id);
        transactions_.emplace(made.id, std::move(made));
        return {};
    }
    if (it == transactions_.end()) return "its transaction was never requested";
    Transaction& tx = it->second;
    switch (*event) {
        case Event::Paid:
            if (!tx.Undecided()) return "its transaction was decided before";
            // The payment must repeat the product and price of its request, so a line changed to
            // another amount does not make the purchase paid.
            if (line.product != tx.product || !price || *price != tx.price) return "it does not match its request";
            tx.paid = true;
            return {};
        case Event::Confirmed:
            if (!tx.PaidUnconsumed()) return "its transaction is not paid and open";
            tx.confirmed = true;
            return {};
        case Event::Failed:
            if (!tx.Undecided()) return "its transaction was decided before";
            tx.failed = true;
            return {};
        case Event::Refunded:
            // Confirmed is not tested, so a refund may follow consumption; a second refund is
            // refused.
            if (!tx.paid || tx.refunded) return "its transaction is not paid or was refunded before";
            tx.refunded = true;
            return {};
        // Handled before the switch; the case is here so that the switch names each event.
        case Event::Requested:
            break;
    }
    return {};
}

void StoreJournal::Skip(std::size_t number, std::string_view why) {
    ++skipped_;
    engine::Debug::LogWarning("[LocalStoreClient] {0} line {1} is skipped: {2}", RelativePath, number, why);
}

void StoreJournal::Load() {
    // Everything is reset first, so a second Load replays the file from nothing instead of
    // refusing its requests as repeated.
    transactions_.clear();
    order_.clear();
    skipped_ = 0;
    endsWithNewline_ = true;
    const auto file = Path();
    const auto read = engine::Files::ReadAllText(file);
    if (!read) {
        // A file that exists but cannot be read is reported, while a missing one is the normal
        // first start and passes silently.
        if (engine::Files::Exists(file))
            engine::Debug::LogError("[LocalStoreClient] {0} cannot be read; the store starts with no purchases", file.string());
        return;
    }
    const std::string_view all = *read;
    // If the last write stopped halfway, the text ends without a newline. Append then starts with
    // one, so the new event is not glued to the torn line and lost with it.
    endsWithNewline_ = all.empty() || all.back() == '\n';
    std::size_t number = 0;
    // For the text "a\nb" the first line ends at 1 and start becomes 2; the second has no newline,
    // ends at 3, and start becomes 4, which stops the loop. A newline at the very end yields no
    // extra empty line.
    for (std::size_t start = 0; start < all.size();) {
        std::size_t end = all.find('\n', start);
        const bool last = end == std::string_view::npos;
        if (last) end = all.size();
        const std::string_view text = all.substr(start, end - start);
        start = end + 1;
        ++number;
        // Blank lines are passed over without a warning but still counted, so the numbers in
        // warnings match a text editor's.
        if (text.find_first_not_of(" \t\r") == std::string_view::npos) continue;
        Fields fields;
        std::array<std::string, 5> owned;  // the full parser's values, when it is needed
        if (!ScanFlat(text, fields)) {
            const auto json = nlohmann::json::parse(text, nullptr, false);
            if (json.is_discarded()) {
                Skip(number, last ? "it is torn (the file ends inside it)" : "it is not JSON");
                continue;
            }
            if (!json.is_object()) {
                Skip(number, "it is not a JSON object");
                continue;
            }
            const char* keys[] = {"event", "tx", "product", "price", "currency"};
            for (std::size_t k = 0; k < owned.size(); ++k) {
                const auto found = json.find(keys[k]);
                // A value of another type stays empty, so a line whose "tx" is a number is skipped
                // for naming no transaction.
                if (found != json.end() && found->is_string()) owned[k] = found->get<std::string>();
            }
            // Replaces all five fields, including those ScanFlat had set before it gave up.
            fields = Fields{owned[0], owned[1], owned[2], owned[3], owned[4]};
        }
        const std::string why = Apply(Line{fields.event, fields.tx, fields.product, fields.price, fields.currency});
        if (!why.empty()) Skip(number, why);
    }
}

// Returns true only after the line is written and synced. The reason goes into the file for a
// reader and plays no part in the replay.
bool StoreJournal::Append(Event event, const Transaction& transaction, std::string_view reason) {
    // Checked on a copy first, so a line that would not replay is never written.
    const std::string price = transaction.price.ToInvariantString();
    const Line line{EventName(event), transaction.id, transaction.product, price, transaction.currency};
    {
        // One transaction is enough for the trial, as Apply looks at no other. A second paid event
        // for the same id is refused here, before the file is touched.
        StoreJournal dry;
        if (const Transaction* known = Find(transaction.id)) {
            dry.transactions_.emplace(known->id, *known);
        }
        if (const std::string why = dry.Apply(line); !why.empty()) {
            engine::Debug::LogError("[LocalStoreClient] {0} of {1} is not written: {2}", EventName(event), transaction.id, why);
            return false;
        }
    }
    nlohmann::ordered_json json;
    json["event"] = EventName(event);
    json["tx"] = transaction.id;
    json["product"] = transaction.product;
    json["price"] = price;
    json["currency"] = transaction.currency;
    if (!reason.empty()) json["reason"] = reason;
    json["utc"] = engine::DateTime::UtcNow().ToIsoString();
    std::string whole = endsWithNewline_ ? std::string() : std::string("\n");
    // The replace handler swaps bytes that are not valid UTF-8 for a replacement character, where
    // the default one would throw.
    whole += json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    whole += '\n';

    const auto file = Path();
    engine::Files::CreateDirectory(file.parent_path());
    const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    bool ok = fd >= 0;
    std::size_t done = 0;
    while (ok && done < whole.size()) {
        // A write may take only part of the data: if 100 of 150 bytes go out, done becomes 100 and
        // the next round sends the other 50. An interrupted call is repeated, and a result of zero
        // counts as failure so the loop cannot spin.
        const ssize_t n = ::write(fd, whole.data() + done, whole.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) ok = false;
        else done += static_cast<std::size_t>(n);
    }
    // The store's record must survive a crash right after the call, as a server's would.
    ok = ok && ::fdatasync(fd) == 0;
    // Saved before close, which may overwrite errno, so the message gives the error of the failed
    // step.
    const int error = errno;
    if (fd >= 0) ::close(fd);
    if (!ok) {
        if (done > 0) endsWithNewline_ = false;  // a part went out: the next line starts afresh
        engine::Debug::LogError("[LocalStoreClient] Cannot append to {0}: {1}", file.string(), std::strerror(error));
        return false;
    }
    endsWithNewline_ = true;
    // The result can be ignored because the trial run accepted this same line against the same
    // transaction.
    Apply(line);
    return true;
}

}  // namespace services
