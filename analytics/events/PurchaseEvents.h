/*
 * Defines the purchase records, each with a single parameter of its own beside the common ones.
 * PurchaseEvent fixes the category, and the concrete type supplies the key, the value and the
 * event name.
 */
#pragma once
// Purchase records. Only the nickname change is fired; the others are kept for the services'
// dashboards, which already know their names.
#include <string>

#include "analytics/events/GemsId.h"
#include "analytics/StatEvent.h"
#include "foundation/enums/ChestType.h"

namespace Analytics::Events::Purchase {

class PurchaseEvent : public StatEvent {
protected:
    PurchaseEvent() : StatEvent(EventType::Purchase) {}
};

class NicknameChangeEvent : public PurchaseEvent {
public:
    explicit NicknameChangeEvent(const std::string& nickname) { AddParameter("Nickname", nickname); }
    std::string EventName() const override { return "Nickname change"; }
};

class BoardsPurchaseEvent : public PurchaseEvent {
public:
    // The amount is kept as an integer, exactly as passed, with no range check.
    explicit BoardsPurchaseEvent(int boards) { AddParameter("Boards", boards); }
    std::string EventName() const override { return "Boards purchase"; }
};

class ChestPurchaseEvent : public PurchaseEvent {
public:
    explicit ChestPurchaseEvent(Enums::ChestType chest) { AddParameter("Chest", chest); }
    std::string EventName() const override { return "Chest purchase"; }
};

class CoinsPurchaseEvent : public PurchaseEvent {
public:
    explicit CoinsPurchaseEvent(int coins) { AddParameter("Coins", coins); }
    std::string EventName() const override { return "Coins purchase"; }
};

class CrystalsPurchaseEvent : public PurchaseEvent {
public:
    // The pack is stored as an enumeration member: the small pack goes out as
    // "crystalls_small_pack" in text and plain JSON, and as 0 in the tagged form.
    explicit CrystalsPurchaseEvent(GemsId pack) { AddParameter("Crystals", pack); }
    std::string EventName() const override { return "Crystals purchase"; }
};

}  // namespace Analytics::Events::Purchase
