#pragma once
// The Gem packs in the app store. A boot object that lives for the whole run: at creation it
// starts the store with the three pack ids, and its IAPManager, the store's listener, grants
// each delivered purchase once. Gems are added only for a delivery of a known pack whose
// receipt the store validates, and only after the ledger (PurchaseLedger) shows the transaction
// was not granted before; the purchase is reported Complete once the grant is on disk.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "foundation/core/Singleton.h"
#include "foundation/values/IClearable.h"
#include "services/store/IStoreClient.h"
#include "shop/GemsIdExtensions.h"

namespace IAP {

// Names of the purchase parameters the attribution service expects.
struct AFInAppEvents {
    static constexpr const char* QUANTITY = "af_quantity";
    static constexpr const char* REVENUE = "af_revenue";
    static constexpr const char* CURRENCY = "af_currency";
};

// One grant, as the shop and the headless player see it.
struct GemsGrant {
    GemsId gemsId;
    std::string transactionId;
    int gemsBefore;
    int gemsAfter;
};

class IAPController : public Quenth::Singleton<IAPController> {
public:
    static constexpr const char* ClassName = "IAPController";
    static constexpr const char* FirstPurchaseKey = "first_purchase";

    class IAPManager : public services::IStoreListener, public std::enable_shared_from_this<IAPManager> {
    public:
        // Logs the start and begins the store's initialisation with the manager as listener.
        static std::shared_ptr<IAPManager> Create(std::vector<std::string> products, std::shared_ptr<services::IStoreClient> store,
                                                  engine::Ref<IAPController> owner);

        void OnInitialized(std::shared_ptr<services::IStoreClient> storeController,
                           std::shared_ptr<services::IStoreExtensions> storeExtensions) override;
        void OnInitializeFailed(services::InitializationFailureReason reason) override;
        services::ProcessingResult ProcessPurchase(const services::PurchaseDelivery& purchase) override;
        void OnPurchaseFailed(const std::string& productId, services::PurchaseFailureReason reason) override;
        void OnPurchaseDeferred(const std::string& productId, const std::string& transactionId) override;
        void OnPurchaseRefunded(const std::string& productId, const std::string& transactionId) override;

        // Empty until the store reports success.
        std::shared_ptr<services::IStoreClient> controller;
        std::shared_ptr<services::IStoreExtensions> extensions;

        // The store as started, ready or not.
        const std::shared_ptr<services::IStoreClient>& Store() const { return store_; }
        bool InitializationFailed() const { return failed_; }

    private:
        // The preferences flushed: false (logged) when the grant's write did not reach the disk.
        static bool Persisted(const std::string& transactionId);
        void Grant(GemsId gemsId, const services::PurchaseDelivery& purchase);
        void SendAnalytics(GemsId gemsId, const services::PurchaseDelivery& purchase, bool first) const;

        std::shared_ptr<services::IStoreClient> store_;
        engine::Ref<IAPController> owner_;
        bool failed_ = false;
    };

    // Made at creation.
    std::shared_ptr<IAPManager> Manager;

    // The store's controller: empty before the store is ready, and for good after a failed start.
    services::IStoreClient* Controller() const;
    services::IStoreExtensions* Extension() const;
    // The store product of the pack; none before the store is ready.
    const services::StoreProduct* GetProduct(GemsId gemsId) const;
    bool StoreFailed() const { return Manager && Manager->InitializationFailed(); }
    bool PurchaseInFlight() const { return inFlight_.has_value(); }

    // Starts the store purchase of the pack and gives its transaction id; nothing, logged, before
    // the store is ready or while another purchase waits for its answer. Nothing is granted here.
    std::optional<std::string> InitiatePurchase(GemsId gemsId);

    engine::Event<> OnStoreReady;
    engine::Event<GemsId, const std::string&> OnPurchaseRequested;  // the pack and its transaction id
    engine::Event<services::InitializationFailureReason> OnStoreFailed;
    engine::Event<const GemsGrant&> OnGranted;
    engine::Event<const std::string&> OnPurchaseDeferred;  // the transaction id
    engine::Event<const std::string&, services::PurchaseFailureReason> OnPurchaseFailed;  // product id, why

    // The store the next controller starts; the local store when none is given (tests inject theirs).
    static void UseStoreForNext(std::shared_ptr<services::IStoreClient> store);

    void Awake() override;
    void OnDestroy() override;

private:
    // The developer clear-data makes the next purchase a first one again.
    class FirstPurchaseValue : public SmartValues::IClearable {
    public:
        FirstPurchaseValue();
        ~FirstPurchaseValue() override;
        void Clear() override;
    };

    struct Request {
        std::string transactionId;
        std::string productId;
    };
    // The request in flight ends with the store's answer to it.
    void AnswerArrived(const std::string& transactionId) {
        if (inFlight_ && inFlight_->transactionId == transactionId) inFlight_.reset();
    }
    void RequestFailed(const std::string& productId) {
        if (inFlight_ && inFlight_->productId == productId) inFlight_.reset();
    }

    std::optional<Request> inFlight_;
    std::unique_ptr<FirstPurchaseValue> firstPurchase_;
};

}  // namespace IAP
