/*
 * Names failure reasons and converts prices between text and whole millionths. The arithmetic is
 * on integers throughout, so no binary rounding enters. Parse takes no sign, so a negative amount
 * can be written but not read back.
 */
#include "services/store/IStoreClient.h"

#include <array>
#include <charconv>

namespace services {

std::string_view ReasonName(InitializationFailureReason reason) {
    // Indexed by the enum's value, so the order must match its declaration; a value outside the
    // range gives "Unknown".
    static constexpr std::array<std::string_view, 3> names{"Unavailable", "NoProductsAvailable", "AppNotKnown"};
    const auto i = static_cast<std::size_t>(reason);
    return i < names.size() ? names[i] : "Unknown";
}

std::string_view ReasonName(PurchaseFailureReason reason) {
    static constexpr std::array<std::string_view, 8> names{
        "PurchasingUnavailable", "ExistingPurchasePending", "ProductUnavailable", "SignatureInvalid",
        "UserCancelled",         "PaymentDeclined",         "DuplicateTransaction", "Unknown"};
    const auto i = static_cast<std::size_t>(reason);
    return i < names.size() ? names[i] : "Unknown";
}

std::string DecimalPrice::ToInvariantString() const {
    constexpr std::int64_t unit = 1'000'000;
    const bool negative = micros < 0;
    // Negating in unsigned arithmetic also works for the smallest int64, whose positive
    // counterpart does not fit in int64.
    const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(micros) : static_cast<std::uint64_t>(micros);
    std::string text = (negative ? "-" : "") + std::to_string(magnitude / unit);
    std::uint64_t fraction = magnitude % unit;
    if (fraction == 0) return text;
    std::string digits = std::to_string(fraction);
    // Restores the leading zeros that to_string drops: 50,000 millionths give "50000", then
    // "050000", and after trimming "0.05". The fraction is not zero here, so the trimming stops at
    // a digit.
    digits.insert(0, 6 - digits.size(), '0');
    while (digits.back() == '0') digits.pop_back();
    return text + "." + digits;
}

std::optional<DecimalPrice> DecimalPrice::Parse(std::string_view text) {
    const std::size_t dot = text.find('.');
    const std::string_view whole = text.substr(0, dot);
    const std::string_view fraction = dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1);
    // Rejects ".5", "5." and more than six decimals, which millionths cannot hold. A second dot
    // lands in the fraction and fails the digit check.
    if (whole.empty() || fraction.size() > 6 || (dot != std::string_view::npos && fraction.empty())) return std::nullopt;
    for (char c : whole)
        if (c < '0' || c > '9') return std::nullopt;
    for (char c : fraction)
        if (c < '0' || c > '9') return std::nullopt;
    std::int64_t units = 0;
    // Twelve digits times a million stay below 10^18, within int64.
    if (whole.size() > 12 || std::from_chars(whole.data(), whole.data() + whole.size(), units).ec != std::errc()) return std::nullopt;
    std::int64_t micros = units * 1'000'000;
    std::int64_t scale = 100'000;
    // Each digit counts a tenth of the one before: "4.99" gives 4,000,000 + 900,000 + 90,000 =
    // 4,990,000.
    for (char c : fraction) {
        micros += (c - '0') * scale;
        scale /= 10;
    }
    return DecimalPrice{micros};
}

}  // namespace services
