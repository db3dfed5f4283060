/*
 * Plays both the shop and the payment side of in-app purchases, with a journal as the memory
 * between runs. Initialize picks the products and loads the journal, then BecomeReady opens the
 * store and settles what the journal left open. A purchase goes from InitiatePurchase to Decide,
 * and from there to Deliver, Fail or a deferred notice. Listener calls go through Post, except
 * those BecomeReady makes from inside a posted answer. A delivered purchase stays open in the
 * journal until Consume records it as confirmed.
 */
#include "services/store/LocalStoreClient.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <random>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "services/settings/MainThreadQueue.h"
#include "services/settings/ServiceSettings.h"

namespace services {
namespace {

// Amounts are in millionths of a dollar, so 990'000 stands for 0.99; the shown text is given
// separately and must be kept in step by hand.
StoreProduct Pack(std::string id, std::string shown, std::int64_t micros) {
    return StoreProduct{std::move(id), std::move(shown), DecimalPrice{micros}, "USD", {}};
}

std::string Lower(std::string text) {
    // The lambda takes an unsigned char because std::tolower is undefined for negative values,
    // which a plain char can hold.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// A missing key and a value that is not a string both give an empty string, so a badly formed
// receipt fails a comparison instead of throwing.
std::string Text(const nlohmann::json& json, const char* key) {
    const auto found = json.find(key);
    return found != json.end() && found->is_string() ? found->get<std::string>() : std::string();
}

}  // namespace

const std::vector<StoreProduct>& LocalStoreClient::Catalogue() {
    static const std::vector<StoreProduct> packs{
        Pack("crystalls_small_pack", "$0.99", 990'000),
        Pack("crystalls_medium_pack", "$4.99", 4'990'000),
        Pack("crystalls_big_pack", "$9.99", 9'990'000),
    };
    return packs;
}

LocalStoreClient::Outcome LocalStoreClient::OutcomeInForce() {
    const std::string word = Lower(ServiceSettings::GetOr(OutcomeSetting, "complete"));
    if (word == "complete") return Outcome::Complete;
    if (word == "fail") return Outcome::Fail;
    if (word == "cancel") return Outcome::Cancel;
    if (word == "pending") return Outcome::Pending;
    engine::Debug::LogWarning("[LocalStoreClient] {0} \"{1}\" is not complete, fail, cancel or pending; complete is used",
                              OutcomeSetting, word);
    return Outcome::Complete;
}

void LocalStoreClient::Post(std::string transactionId, Answer answer) {
    // The answer holds only a weak handle, so a queued answer does not keep the client alive and
    // is dropped once the client is gone.
    auto run = [self = weak_from_this(), transactionId = std::move(transactionId), answer = std::move(answer)] {
        auto client = self.lock();
        if (!client) return;
        // The slot is freed before the listener is called, so the listener can start its next
        // purchase from inside the callback. Answers with an empty id, or for a transaction
        // replayed from the journal, leave another request's slot alone.
        if (!transactionId.empty() && client->inFlight_ == transactionId) client->inFlight_.reset();
        if (auto listener = client->listener_.lock()) answer(*client, *listener);
    };
    // Without a current runtime the answer runs before Post returns, so callers must have their
    // state complete before they post.
    if (engine::Runtime::HasCurrent()) MainThreadQueue::Inbox()->Post(std::move(run));
    else run();
}

void LocalStoreClient::Initialize(std::vector<std::string> productIds, std::weak_ptr<IStoreListener> listener) {
    if (initializing_) {
        engine::Debug::LogError("[LocalStoreClient] The store is initialised once; a second initialisation is ignored");
        return;
    }
    // Nothing sets this back to false, so a failed initialisation also uses up the one attempt.
    initializing_ = true;
    listener_ = std::move(listener);
    if (!ServiceSettings::GetFlag(AvailableSetting, true)) {
        Post({}, [](LocalStoreClient&, IStoreListener& to) { to.OnInitializeFailed(InitializationFailureReason::Unavailable); });
        return;
    }
    journal_.Load();
    // Product searches products_ even before the store is ready, which is how an id asked for
    // twice is added once. Ids outside the catalogue are left out with a warning, and the others
    // still go on sale.
    for (const std::string& id : productIds) {
        const auto& all = Catalogue();
        const auto found = std::find_if(all.begin(), all.end(), [&](const StoreProduct& p) { return p.id == id; });
        if (found == all.end()) engine::Debug::LogWarning("[LocalStoreClient] The store sells no product {0}", id);
        else if (!Product(id)) products_.push_back(*found);
    }
    if (products_.empty()) {
        Post({}, [](LocalStoreClient&, IStoreListener& to) {
            to.OnInitializeFailed(InitializationFailureReason::NoProductsAvailable);
        });
        return;
    }
    Post({}, [](LocalStoreClient& client, IStoreListener& to) { client.BecomeReady(to); });
}

void LocalStoreClient::BecomeReady(IStoreListener& listener) {
    // Set before the callback, so the listener can already list products and start a purchase from
    // within OnInitialized.
    ready_ = true;
    auto self = shared_from_this();
    // Both arguments are this one object, which implements IStoreClient and IStoreExtensions.
    listener.OnInitialized(self, self);
    // What the journal left open is settled only now, so nothing reaches a listener before it knows the store.
    const Outcome outcome = OutcomeInForce();
    // Confirmed, failed and refunded transactions match neither branch and stay as they are. With
    // the outcome at pending, undecided requests are left for DecidePending or a later start.
    for (const std::string& id : journal_.Order()) {
        const StoreJournal::Transaction* tx = journal_.Find(id);
        if (tx->PaidUnconsumed()) Deliver(id);
        else if (tx->Undecided() && outcome != Outcome::Pending) Decide(*tx, outcome);
    }
}

const std::vector<StoreProduct>& LocalStoreClient::Products() const {
    // The function returns a reference, so the empty answer needs an object that outlives the
    // call.
    static const std::vector<StoreProduct> none;
    return ready_ ? products_ : none;
}

const StoreProduct* LocalStoreClient::Product(std::string_view productId) const {
    const auto found = std::find_if(products_.begin(), products_.end(), [&](const StoreProduct& p) { return p.id == productId; });
    return found == products_.end() ? nullptr : &*found;
}

std::string LocalStoreClient::NewTransactionId() const {
    // The sequence keeps ids in order; the random part keeps them unique if the journal is lost.
    std::random_device device;
    // The longest text is 6 characters for the prefix, 20 for the largest 64-bit count, 1 dash, 8
    // hex digits and the terminator, 36 in all. With four requests in the journal the next id
    // starts with "local-000005-".
    char text[40];
    std::snprintf(text, sizeof text, "local-%06zu-%08x", journal_.Requests() + 1, static_cast<unsigned>(device()));
    return text;
}

std::optional<std::string> LocalStoreClient::InitiatePurchase(const std::string& productId) {
    if (!ready_) {
        // The refusals before a request is recorded pass an empty transaction id, so they cannot
        // free the slot of a purchase that is still in flight.
        Fail(productId, {}, PurchaseFailureReason::PurchasingUnavailable);
        return std::nullopt;
    }
    if (inFlight_) {
        Fail(productId, {}, PurchaseFailureReason::ExistingPurchasePending);
        return std::nullopt;
    }
    const StoreProduct* product = Product(productId);
    if (!product) {
        Fail(productId, {}, PurchaseFailureReason::ProductUnavailable);
        return std::nullopt;
    }
    StoreJournal::Transaction request;
    request.id = NewTransactionId();
    request.product = product->id;
    request.price = product->localizedPrice;
    request.currency = product->isoCurrencyCode;
    // The request is recorded before it is decided, so a stop between the two leaves an undecided
    // transaction that the next start can settle.
    if (!journal_.Append(StoreJournal::Event::Requested, request)) {
        Fail(productId, {}, PurchaseFailureReason::Unknown);
        return std::nullopt;
    }
    // Must come before Decide: when answers run at once, Post clears the slot inside that call,
    // and setting it afterwards would block later purchases.
    inFlight_ = request.id;
    Decide(*journal_.Find(request.id), OutcomeInForce());
    return request.id;
}

void LocalStoreClient::Decide(const StoreJournal::Transaction& transaction, Outcome outcome) {
    const std::string id = transaction.id;
    const std::string product = transaction.product;
    switch (outcome) {
        case Outcome::Complete:
            // The payment has to be in the journal before Deliver, whose answer drops a
            // transaction that is not marked paid.
            if (journal_.Append(StoreJournal::Event::Paid, transaction)) Deliver(id);
            else Fail(product, id, PurchaseFailureReason::Unknown);
            return;
        case Outcome::Fail:
        case Outcome::Cancel: {
            const auto reason = outcome == Outcome::Fail ? PurchaseFailureReason::PaymentDeclined : PurchaseFailureReason::UserCancelled;
            journal_.Append(StoreJournal::Event::Failed, transaction, ReasonName(reason));
            Fail(product, id, reason);
            return;
        }
        case Outcome::Pending:
            // Nothing is written, so the transaction stays undecided. Posting with its id still
            // frees the slot, so a deferred purchase does not hold up the next one.
            Post(id, [product, id](LocalStoreClient&, IStoreListener& to) { to.OnPurchaseDeferred(product, id); });
            return;
    }
}

void LocalStoreClient::Fail(const std::string& productId, std::string transactionId, PurchaseFailureReason reason) {
    Post(std::move(transactionId), [productId, reason](LocalStoreClient&, IStoreListener& to) { to.OnPurchaseFailed(productId, reason); });
}

void LocalStoreClient::Deliver(const std::string& transactionId) {
    // The transaction is looked up again when the answer runs, so the receipt and the consumption
    // follow the journal as it is then, not as it was when the delivery was queued.
    Post(transactionId, [transactionId](LocalStoreClient& client, IStoreListener& to) {
        const StoreJournal::Transaction* tx = client.journal_.Find(transactionId);
        if (!tx || !tx->paid) return;
        for (StoreProduct& product : client.products_)
            if (product.id == tx->product) product.transactionID = tx->id;
        const PurchaseDelivery delivery{tx->product, tx->id, client.ReceiptOf(*tx)};
        // Any result other than Complete leaves the purchase paid and open. It then waits for
        // ConfirmPendingPurchase, or is delivered again at the next start.
        if (to.ProcessPurchase(delivery) == ProcessingResult::Complete) client.Consume(transactionId);
    });
}

void LocalStoreClient::Consume(const std::string& transactionId) {
    const StoreJournal::Transaction* tx = journal_.Find(transactionId);
    // Confirming twice, or confirming after a refund, writes nothing, so a repeated delivery that
    // ends in Complete adds no second line.
    if (tx && tx->PaidUnconsumed()) journal_.Append(StoreJournal::Event::Confirmed, *tx);
}

void LocalStoreClient::ConfirmPendingPurchase(const std::string& transactionId) { Consume(transactionId); }

// ValidateReceipt reads these same five keys, so a renamed key must change in both places.
std::string LocalStoreClient::ReceiptOf(const StoreJournal::Transaction& transaction) const {
    nlohmann::ordered_json receipt;
    receipt["Store"] = StoreName;
    receipt["TransactionID"] = transaction.id;
    receipt["ProductID"] = transaction.product;
    receipt["Price"] = transaction.price.ToInvariantString();
    receipt["Currency"] = transaction.currency;
    return receipt.dump();
}

ReceiptCheck LocalStoreClient::ValidateReceipt(const PurchaseDelivery& purchase) const {
    // With exceptions off, unreadable text gives a discarded value, which is not an object and so
    // is refused on the next line.
    const auto receipt = nlohmann::json::parse(purchase.receipt, nullptr, false);
    if (!receipt.is_object()) return {false, "the receipt cannot be read"};
    if (Text(receipt, "Store") != StoreName) return {false, "the receipt is not from this store"};
    if (Text(receipt, "TransactionID") != purchase.transactionId) return {false, "the receipt is for another transaction"};
    if (Text(receipt, "ProductID") != purchase.productId) return {false, "the receipt is for another product"};
    // Up to here the receipt is only compared with the delivery it came with; from here the
    // journal decides. A receipt must be checked before its purchase is confirmed, since a
    // consumed transaction is refused.
    const StoreJournal::Transaction* tx = journal_.Find(purchase.transactionId);
    if (!tx) return {false, "the store knows no such transaction"};
    if (tx->product != purchase.productId) return {false, "the transaction was for another product"};
    if (!tx->paid) return {false, "the transaction is not paid"};
    if (tx->refunded) return {false, "the transaction was refunded"};
    if (tx->confirmed) return {false, "the transaction was consumed before"};
    const auto price = DecimalPrice::Parse(Text(receipt, "Price"));
    if (!price || *price != tx->price || Text(receipt, "Currency") != tx->currency)
        return {false, "the receipt's price is not what was paid"};
    return {true, {}};
}

// Returns false for an unknown or already decided transaction. Passing Pending is accepted and
// only reports the deferral again.
bool LocalStoreClient::DecidePending(const std::string& transactionId, Outcome outcome) {
    const StoreJournal::Transaction* tx = journal_.Find(transactionId);
    if (!tx || !tx->Undecided()) return false;
    Decide(*tx, outcome);
    return true;
}

bool LocalStoreClient::Redeliver(const std::string& transactionId) {
    const StoreJournal::Transaction* tx = journal_.Find(transactionId);
    // Consumed and refunded purchases pass this test too, so the listener can receive one it has
    // already handled; ValidateReceipt is what turns those down.
    if (!tx || !tx->paid) return false;
    Deliver(transactionId);
    return true;
}

bool LocalStoreClient::Refund(const std::string& transactionId) {
    const StoreJournal::Transaction* tx = journal_.Find(transactionId);
    if (!tx || !tx->paid || tx->refunded) return false;
    // The refund is recorded before the listener hears of it, and a failed write sends no notice.
    // A consumed purchase can be refunded as well, since only paid and refunded are tested.
    if (!journal_.Append(StoreJournal::Event::Refunded, *tx)) return false;
    const std::string product = tx->product;
    Post({}, [product, transactionId](LocalStoreClient&, IStoreListener& to) { to.OnPurchaseRefunded(product, transactionId); });
    return true;
}

}  // namespace services
