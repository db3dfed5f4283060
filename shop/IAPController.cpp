/*
 * Takes a Gem pack from purchase request to payout. InitiatePurchase keeps the store's transaction
 * as the one request in flight; the store answers through the manager's callbacks, which free that
 * request and raise the controller's events. ProcessPurchase adds the Gems: it checks product,
 * ledger, receipt and profile in that order, then sets the mark, the first-purchase flag and the
 * Gems, and flushes before it reports Complete. Refunds go through the same ledger, so a repeated
 * notice takes nothing twice.
 */
#include "shop/IAPController.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "analytics/Analytic.h"
#include "analytics/ParameterEvent.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "foundation/profile/PlayerData.h"
#include "foundation/values/SmartValuesHandler.h"
#include "services/store/LocalStoreClient.h"
#include "shop/PurchaseLedger.h"

namespace IAP {
namespace {

std::shared_ptr<services::IStoreClient>& NextStore() {
    static std::shared_ptr<services::IStoreClient> next;
    return next;
}

// Stops at the largest int instead of overflowing. The limit is compared after subtracting, so the
// test itself cannot overflow while `added` is not negative: with 100 to add, 2147483547 held
// gives exactly 2147483647, and anything above that gives the same cap.
int AddGems(int held, int added) {
    return held > std::numeric_limits<int>::max() - added ? std::numeric_limits<int>::max() : held + added;
}

// The product as the game-analytics event carries it: never the receipt.
std::string ProductText(const services::StoreProduct& product, const std::string& transactionId) {
    nlohmann::ordered_json json;
    json["id"] = product.id;
    json["localizedPriceString"] = product.localizedPriceString;
    json["localizedPrice"] = product.localizedPrice.ToInvariantString();
    json["isoCurrencyCode"] = product.isoCurrencyCode;
    json["transactionID"] = transactionId;
    return json.dump();
}

}  // namespace

// ---- IAPManager -------------------------------------------------------------------------------

std::shared_ptr<IAPController::IAPManager> IAPController::IAPManager::Create(std::vector<std::string> products,
                                                                            std::shared_ptr<services::IStoreClient> store,
                                                                            engine::Ref<IAPController> owner) {
    auto manager = std::make_shared<IAPManager>();
    // Store and owner are set before Initialize, so a callback finds both however early it comes.
    manager->store_ = std::move(store);
    manager->owner_ = owner;
    engine::Debug::Log("IAP Initialization Begin");
    // Every id is a consumable: each purchase pays out once and is consumed.
    manager->store_->Initialize(std::move(products), manager);
    return manager;
}

void IAPController::IAPManager::OnInitialized(std::shared_ptr<services::IStoreClient> storeController,
                                               std::shared_ptr<services::IStoreExtensions> storeExtensions) {
    engine::Debug::Log("Purchasing Initialization Completed!");
    // Both handles are filled before OnStoreReady fires, because Controller() and Extension() read
    // them.
    controller = std::move(storeController);
    extensions = std::move(storeExtensions);
    if (IAPController* owner = owner_.Get()) owner->OnStoreReady.InvokeGuarded();
}

void IAPController::IAPManager::OnInitializeFailed(services::InitializationFailureReason reason) {
    engine::Debug::LogError("Purchasing Initialization Failed: {0}", services::ReasonName(reason));
    failed_ = true;
    if (IAPController* owner = owner_.Get()) owner->OnStoreFailed.InvokeGuarded(reason);
}

// A failure names the product and not the transaction, so the request is matched by product id. It
// is cleared before the event, so a handler no longer finds a purchase in flight.
void IAPController::IAPManager::OnPurchaseFailed(const std::string& productId, services::PurchaseFailureReason reason) {
    engine::Debug::LogError("Purchase Failed: {0}", services::ReasonName(reason));
    if (IAPController* owner = owner_.Get()) {
        owner->RequestFailed(productId);
        owner->OnPurchaseFailed.InvokeGuarded(productId, reason);
    }
}

// A pending purchase stops blocking other purchases: its request is freed here, and a later
// delivery of the transaction goes through ProcessPurchase like any other.
void IAPController::IAPManager::OnPurchaseDeferred(const std::string& productId, const std::string& transactionId) {
    engine::Debug::Log("[IAP] {0} {1} is pending: nothing is granted until the store decides it", productId, transactionId);
    if (IAPController* owner = owner_.Get()) {
        owner->AnswerArrived(transactionId);
        owner->OnPurchaseDeferred.InvokeGuarded(transactionId);
    }
}

bool IAPController::IAPManager::Persisted(const std::string& transactionId) {
    if (engine::PlayerPrefs::Save()) return true;
    engine::Debug::LogError("[IAP] The grant of {0} is not on disk; the purchase stays open with the store", transactionId);
    return false;
}

services::ProcessingResult IAPController::IAPManager::ProcessPurchase(const services::PurchaseDelivery& purchase) {
    using services::ProcessingResult;
    // Done before the checks, so the request is freed whatever the result below. An older purchase
    // delivered again has another transaction id and leaves the current request alone.
    if (IAPController* owner = owner_.Get()) owner->AnswerArrived(purchase.transactionId);
    const auto gemsId = EnumFromName<GemsId>(purchase.productId);
    if (!gemsId) {
        // Left with the store unanswered: a version that knows the product can still grant it.
        engine::Debug::LogError("[IAP] {0} is not a product of this game; {1} is left with the store, nothing granted",
                                purchase.productId, purchase.transactionId);
        return ProcessingResult::Pending;
    }
    // A working copy: Mark changes only this object until Store writes it back to the preferences.
    PurchaseLedger ledger = PurchaseLedger::Read();
    switch (ledger.Of(purchase.transactionId)) {
        case PurchaseLedger::State::Granted:
        case PurchaseLedger::State::Refunded:
            engine::Debug::Log("[IAP] {0} already granted: confirmed, nothing added", purchase.transactionId);
            // The mark may be only in memory after an earlier flush failed, so the flush is tried
            // again before the store may close the purchase.
            return Persisted(purchase.transactionId) ? ProcessingResult::Complete : ProcessingResult::Pending;
        case PurchaseLedger::State::Voided:
            engine::Debug::LogWarning("[IAP] refused {0}: it was refunded before its grant", purchase.transactionId);
            return ProcessingResult::Pending;
        case PurchaseLedger::State::None:
            break;
    }
    // Comes after the ledger, so a transaction already settled is answered without checking its
    // receipt again.
    const services::ReceiptCheck check = store_->ValidateReceipt(purchase);
    if (!check.valid) {
        engine::Debug::LogWarning("[IAP] refused {0}: {1}", purchase.transactionId, check.why);
        return ProcessingResult::Pending;
    }
    // Checked before anything is marked, so leaving here keeps the transaction out of the ledger
    // and a later delivery can still pay it.
    auto profile = PlayerData::Registered();
    if (!profile) {
        engine::Debug::LogError("[IAP] There is no player profile to grant {0} to; it stays open", purchase.transactionId);
        return ProcessingResult::Pending;
    }
    // A missing key reads as 1, so without a saved flag the purchase counts as the first.
    const int first = engine::PlayerPrefs::GetInt(FirstPurchaseKey, 1);
    const int before = profile->Gems().Value();
    const int after = AddGems(before, GemsIdExtensions::GemsCount(*gemsId));
    // The ledger and the first-purchase flag are set in memory before the Gems, so the Gems' one
    // write carries all three: after a crash either all of them are on disk or none is.
    ledger.Mark(purchase.transactionId, PurchaseLedger::State::Granted);
    ledger.Store();
    if (first == 1) engine::PlayerPrefs::SetInt(FirstPurchaseKey, 0);
    profile->Gems().SetValue(after);
    // After a failed flush the Gems and the mark are still set in memory. Pending keeps the
    // purchase open, and the next delivery in this run meets the Granted mark, so it retries the
    // flush and adds no Gems.
    if (!Persisted(purchase.transactionId)) return ProcessingResult::Pending;
    engine::Debug::Log("[IAP] granted {0} {1}: Gems {2} -> {3}", purchase.productId, purchase.transactionId, before, after);
    SendAnalytics(*gemsId, purchase, first == 1);
    if (IAPController* owner = owner_.Get()) owner->OnGranted.InvokeGuarded(GemsGrant{*gemsId, purchase.transactionId, before, after});
    return ProcessingResult::Complete;
}

void IAPController::IAPManager::SendAnalytics(GemsId gemsId, const services::PurchaseDelivery& purchase, bool first) const {
    using Analytics::Analytic;
    using Analytics::Events::EventType;
    using Analytics::Events::ParameterEvent;
    if (first) {
        Analytic::FireAppsflyer(ParameterEvent(EventType::Purchase, "unique_pu"));
        Analytic::FireBbEvent("unique_purchase", 1.0f);
    }
    // A product the store does not list is still reported, with only its id filled in here.
    services::StoreProduct product;
    if (const services::StoreProduct* listed = store_->Product(purchase.productId)) product = *listed;
    else product.id = purchase.productId;
    Analytics::Events::TextParameters values;
    values["SKU"] = std::string(EnumName(gemsId));
    values["TRANSACTION_ID"] = purchase.transactionId;
    values[AFInAppEvents::QUANTITY] = "1";
    values[AFInAppEvents::REVENUE] = product.localizedPrice.ToInvariantString();
    values[AFInAppEvents::CURRENCY] = product.isoCurrencyCode;
    Analytic::FireAppsflyer(ParameterEvent(EventType::Purchase, "af_purchase", values));
    Analytic::FireBbEvent("purchase", ProductText(product, purchase.transactionId));
}

void IAPController::IAPManager::OnPurchaseRefunded(const std::string& productId, const std::string& transactionId) {
    PurchaseLedger ledger = PurchaseLedger::Read();
    const auto gemsId = EnumFromName<GemsId>(productId);
    switch (ledger.Of(transactionId)) {
        case PurchaseLedger::State::Refunded:
        case PurchaseLedger::State::Voided:
            return;  // taken care of before
        case PurchaseLedger::State::None:
            // Nothing was paid, so no Gems are taken and no profile is needed. The mark makes
            // ProcessPurchase refuse a delivery that arrives later.
            ledger.Mark(transactionId, PurchaseLedger::State::Voided);
            ledger.Store();
            Persisted(transactionId);
            engine::Debug::LogWarning("[IAP] {0} {1} was refunded before its grant: it is never granted", productId, transactionId);
            return;
        case PurchaseLedger::State::Granted:
            break;
    }
    auto profile = PlayerData::Registered();
    if (!profile || !gemsId) {
        engine::Debug::LogError("[IAP] The refund of {0} cannot be taken back: no profile or no such pack", transactionId);
        return;
    }
    const int before = profile->Gems().Value();
    // The balance stops at 0 when the Gems were already spent. For a medium pack, 1300 held
    // becomes 800, but 300 held becomes 0, not -200.
    const int after = std::max(0, before - GemsIdExtensions::GemsCount(*gemsId));
    ledger.Mark(transactionId, PurchaseLedger::State::Refunded);
    ledger.Store();
    profile->Gems().SetValue(after);
    Persisted(transactionId);
    engine::Debug::LogWarning("[IAP] {0} {1} was refunded: Gems {2} -> {3}", productId, transactionId, before, after);
}

// ---- IAPController ----------------------------------------------------------------------------

IAPController::FirstPurchaseValue::FirstPurchaseValue() { SmartValues::SmartValuesHandler::Add(this); }
// The handler was given a pointer to this object, so it must be removed before the object is gone.
IAPController::FirstPurchaseValue::~FirstPurchaseValue() { SmartValues::SmartValuesHandler::Remove(this); }
// Like every saved value's clear: written without a flush.
void IAPController::FirstPurchaseValue::Clear() { engine::PlayerPrefs::SetInt(FirstPurchaseKey, 1); }

void IAPController::UseStoreForNext(std::shared_ptr<services::IStoreClient> store) { NextStore() = std::move(store); }

void IAPController::Awake() {
    Singleton::Awake();
    // A duplicate leaves here before it can start a second store or use up the one handed over.
    if (IsDuplicate()) return;
    firstPurchase_ = std::make_unique<FirstPurchaseValue>();
    // Taken out of the slot, so it serves one controller; the next gets the local store unless
    // another is given.
    std::shared_ptr<services::IStoreClient> store = std::move(NextStore());
    NextStore().reset();
    if (!store) store = services::LocalStoreClient::Create();
    std::vector<std::string> ids;
    // Product ids are the enum's names, which lets ProcessPurchase turn a delivered id back into
    // its pack.
    for (GemsId id : EnumValues<GemsId>()) ids.emplace_back(EnumName(id));
    Manager = IAPManager::Create(std::move(ids), std::move(store), engine::Ref<IAPController>(this));
}

void IAPController::OnDestroy() {
    // The manager goes with the controller; the store then answers no one.
    Manager.reset();
    firstPurchase_.reset();
    Singleton::OnDestroy();
}

services::IStoreClient* IAPController::Controller() const { return Manager ? Manager->controller.get() : nullptr; }
services::IStoreExtensions* IAPController::Extension() const { return Manager ? Manager->extensions.get() : nullptr; }

const services::StoreProduct* IAPController::GetProduct(GemsId gemsId) const {
    services::IStoreClient* store = Controller();
    return store ? store->Product(EnumName(gemsId)) : nullptr;
}

std::optional<std::string> IAPController::InitiatePurchase(GemsId gemsId) {
    services::IStoreClient* store = Controller();
    const std::string id(EnumName(gemsId));
    if (!store) {
        engine::Debug::LogWarning("[IAP] The store is not ready; {0} cannot be bought now", id);
        return std::nullopt;
    }
    if (inFlight_) {
        engine::Debug::LogWarning("[IAP] {0} waits for the store's answer; {1} is not bought now", inFlight_->transactionId, id);
        return std::nullopt;
    }
    auto transaction = store->InitiatePurchase(id);
    if (transaction) {
        // Recorded before the event, so handlers see PurchaseInFlight() as true. It stays until a
        // delivery, deferral or failure matches it; without a transaction nothing is recorded and
        // the player can try again.
        inFlight_ = Request{*transaction, id};
        OnPurchaseRequested.InvokeGuarded(gemsId, *transaction);
    }
    return transaction;
}

}  // namespace IAP
