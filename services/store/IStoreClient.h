#pragma once
// The app store as the game sees it: consumable products by id, an initialisation answered
// ready or failed, purchases by id, deliveries that the listener answers Complete (granted,
// consume it) or Pending (keep it), failures and refunds. Every answer reaches the listener on
// the main thread, on a frame after the call that caused it, and only after the store reported
// itself ready (nothing is delivered to a listener that does not exist yet).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace services {

enum class InitializationFailureReason { Unavailable, NoProductsAvailable, AppNotKnown };
enum class PurchaseFailureReason {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown,
};
enum class ProcessingResult { Complete, Pending };

std::string_view ReasonName(InitializationFailureReason reason);
std::string_view ReasonName(PurchaseFailureReason reason);

// A decimal amount held exactly, in millionths of the currency unit.
struct DecimalPrice {
    std::int64_t micros = 0;
    // Invariant text with no group separators and no trailing zeros past the cents: "4.99", "5", "0.5".
    std::string ToInvariantString() const;
    static std::optional<DecimalPrice> Parse(std::string_view text);
    bool operator==(const DecimalPrice&) const = default;
};

struct StoreProduct {
    std::string id;
    std::string localizedPriceString;  // "$0.99", as the store shows it
    DecimalPrice localizedPrice;
    std::string isoCurrencyCode;       // "USD"
    std::string transactionID;         // of the last purchase delivered for it; empty before
};

// One paid purchase handed to the listener. The receipt proves it to whoever validates it; it
// is never logged or written anywhere in the clear.
struct PurchaseDelivery {
    std::string productId;
    std::string transactionId;
    std::string receipt;
};

struct ReceiptCheck {
    bool valid = false;
    std::string why;  // why not, for the log; never the receipt itself
};

// Store-specific operations beyond the common ones.
class IStoreExtensions {
public:
    virtual ~IStoreExtensions() = default;
};

class IStoreClient;

class IStoreListener {
public:
    virtual ~IStoreListener() = default;
    virtual void OnInitialized(std::shared_ptr<IStoreClient> controller, std::shared_ptr<IStoreExtensions> extensions) = 0;
    virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
    // Complete consumes the purchase; Pending keeps it with the store, which delivers it again
    // later (after ConfirmPendingPurchase it does not).
    virtual ProcessingResult ProcessPurchase(const PurchaseDelivery& purchase) = 0;
    virtual void OnPurchaseFailed(const std::string& productId, PurchaseFailureReason reason) = 0;
    // The store took the request but has not decided it (a payment waiting for approval).
    virtual void OnPurchaseDeferred(const std::string& productId, const std::string& transactionId) = 0;
    // The money of a paid purchase went back to the player.
    virtual void OnPurchaseRefunded(const std::string& productId, const std::string& transactionId) = 0;
};

class IStoreClient {
public:
    virtual ~IStoreClient() = default;

    // Once; the answer comes on a later frame. The listener is held weakly: answers to one that
    // is gone are dropped.
    virtual void Initialize(std::vector<std::string> productIds, std::weak_ptr<IStoreListener> listener) = 0;
    virtual bool Ready() const = 0;
    // Empty before the store is ready.
    virtual const std::vector<StoreProduct>& Products() const = 0;
    virtual const StoreProduct* Product(std::string_view productId) const = 0;
    // The transaction id the request goes under when the store names one at once; nothing when it
    // was refused (the failure still reaches the listener).
    virtual std::optional<std::string> InitiatePurchase(const std::string& productId) = 0;
    // Consumes a purchase the listener answered Pending and has granted since.
    virtual void ConfirmPendingPurchase(const std::string& transactionId) = 0;
    // Whether the delivery is a real, paid, not yet consumed purchase of that product.
    virtual ReceiptCheck ValidateReceipt(const PurchaseDelivery& purchase) const = 0;
};

}  // namespace services
