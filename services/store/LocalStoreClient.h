#pragma once
// The one store on this machine: no app store can be reached from a desktop, so this client
// sells the three Gem packs itself, at fixed dollar prices, and keeps the store's side of every
// purchase in its journal (StoreJournal). A request is decided by the setting
// "store.local.outcome" in force when it is made: "complete" (paid and delivered), "fail"
// (declined), "cancel" (the player cancelled) or "pending" (reported deferred and left
// undecided). "store.local.available" off makes the initialisation fail as unavailable.
//
// At start it replays the journal: purchases paid and not consumed are delivered again after the
// initialisation, undecided requests are decided by the outcome then in force. A delivery's
// receipt is valid only while the journal holds its transaction as paid and not consumed, for
// that product and price.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "services/store/IStoreClient.h"
#include "services/store/StoreJournal.h"

namespace services {

class LocalStoreClient final : public IStoreClient,
                               public IStoreExtensions,
                               public std::enable_shared_from_this<LocalStoreClient> {
public:
    enum class Outcome { Complete, Fail, Cancel, Pending };

    static constexpr const char* OutcomeSetting = "store.local.outcome";
    static constexpr const char* AvailableSetting = "store.local.available";
    static constexpr const char* StoreName = "LocalStore";

    // Held by a shared_ptr, as its answers reach it through weak handles.
    static std::shared_ptr<LocalStoreClient> Create() { return std::make_shared<LocalStoreClient>(); }
    // What the store sells.
    static const std::vector<StoreProduct>& Catalogue();
    // An unknown word is taken as "complete", with a warning.
    static Outcome OutcomeInForce();

    void Initialize(std::vector<std::string> productIds, std::weak_ptr<IStoreListener> listener) override;
    bool Ready() const override { return ready_; }
    const std::vector<StoreProduct>& Products() const override;
    const StoreProduct* Product(std::string_view productId) const override;
    std::optional<std::string> InitiatePurchase(const std::string& productId) override;
    void ConfirmPendingPurchase(const std::string& transactionId) override;
    ReceiptCheck ValidateReceipt(const PurchaseDelivery& purchase) const override;

    // Test hooks, each answered on a later frame like the store's own answers: decide an
    // undecided request, deliver a paid purchase once more (a double callback), refund a paid one.
    bool DecidePending(const std::string& transactionId, Outcome outcome);
    bool Redeliver(const std::string& transactionId);
    bool Refund(const std::string& transactionId);
    const StoreJournal& Journal() const { return journal_; }
    // The receipt the store hands out with a delivery of the transaction (tests forge with it).
    std::string ReceiptOf(const StoreJournal::Transaction& transaction) const;

private:
    using Answer = std::function<void(LocalStoreClient&, IStoreListener&)>;
    // On a later frame, to the listener if it still exists; the request in flight ends with its answer.
    void Post(std::string transactionId, Answer answer);
    void Decide(const StoreJournal::Transaction& transaction, Outcome outcome);
    void Deliver(const std::string& transactionId);
    void Consume(const std::string& transactionId);
    void Fail(const std::string& productId, std::string transactionId, PurchaseFailureReason reason);
    void BecomeReady(IStoreListener& listener);
    std::string NewTransactionId() const;

    StoreJournal journal_;
    std::weak_ptr<IStoreListener> listener_;
    std::vector<StoreProduct> products_;
    bool initializing_ = false;
    bool ready_ = false;
    std::optional<std::string> inFlight_;
};

}  // namespace services
