/*
 * Plays through the shop by tapping its real buttons and logs each outcome under one tag. Two
 * kinds of step take turns: short UI scripts run by a script player, and direct taps followed by
 * timed waits. The store purchase is judged by the events of the IAP controller, the Boards
 * purchase by the profile's values before and after it. A missing screen or a failed opening
 * script ends the visit, while a failed purchase is only logged, so the run still reaches the
 * closing script that goes home.
 */
#include "content/shop/ShopAutoplay.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <fmt/format.h>

#include "content/AutoplayChain.h"
#include "content/shell/ShellTour.h"
#include "content/shop/ShopScreen.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/UIScript.h"
#include "foundation/enums/EnumText.h"
#include "foundation/profile/PlayerData.h"
#include "shop/IAPController.h"

namespace content::shop {
namespace {

constexpr const char* Tag = "[Shop]";
// The bottom bar's buttons of screens 0 and 2.
constexpr const char* ShopTab = "StartCanvas/BottomBar/Buttons/Shop";
constexpr const char* HomeTab = "StartCanvas/BottomBar/Buttons/Main";
constexpr float SlideSeconds = 0.8f;
constexpr float PopupSeconds = 0.3f;
// The local store answers within a frame or two; this only guards against an answer that never comes.
constexpr float StoreTimeout = 10.0f;
// The pack's tile is named by this value's enum text, so one constant finds both the product and
// its button.
constexpr GemsId Pack = GemsId::crystalls_small_pack;
// Has to be one of ExchangeAmounts, because the tile is looked up by its amount as a name.
constexpr int BoardsTile = 1000;

void Line(const std::string& text) { engine::Debug::Log("{0} {1}", Tag, text); }
void Failed(const std::string& step, const std::string& why) { engine::Debug::Log("{0} FAILED {1}: {2}", Tag, step, why); }

// Walks up the parents and prepends each name, so an object already found can be tapped again
// through its full path.
std::string PathOf(const engine::GameObject& object) {
    std::string path = object.name();
    for (const engine::Transform* up = object.transform().parent(); up; up = up->parent()) path = up->gameObject().name() + "/" + path;
    return path;
}

// UI script steps through the script player, with the shop's tag; `passed` when none failed.
engine::Routine Script(std::string text, std::shared_ptr<bool> passed) {
    *passed = false;
    // A text that does not parse ends the routine with the flag still false, which the caller
    // reads as a failure.
    auto script = engine::UIScript::Parse(text);
    if (!script) co_return;
    engine::UIScriptPlayer& player = engine::UIScriptPlayer::Play(std::move(*script));
    player.tag = "Shop";
    player.RegisterCheck("screen", shell::CheckScreen);
    // The player can go away while this routine is suspended. The Ref is then empty, which ends
    // the wait and leaves the result false.
    engine::Ref<engine::UIScriptPlayer> ref(player);
    std::function<bool()> done = [ref] { return !ref || ref->finished(); };
    co_await engine::Until(done);
    *passed = ref && ref->failures() == 0;
    // The failures are read before this, because the component that counts them goes with the
    // object.
    if (ref) engine::Destroy(ref->gameObject());
}

// Taps the popup's buy button once it shows; false when it never came.
bool TapBuy() {
    engine::GameObject* popup = engine::GameObject::Find(ConfirmName);
    // The path is taken from the popup's actual parents, since it hangs under the overlays or
    // under the shop depending on the links.
    return popup && engine::UIScript::Tap(PathOf(*popup) + "/Box/Buy");
}

}  // namespace

engine::Routine ShopAutoplay(AutoplayChain&) {
    engine::GameObject* screen = engine::UIScript::Find(std::string("StartCanvas/Screens/Shop/") + ShopScreenName);
    if (!screen || !engine::UIScript::Find(ShopTab)) {
        Line("skipped: no shop screen");
        co_return;
    }
    // Shared because Script is a coroutine: it keeps its own copy of the pointer and writes the
    // result after it has been suspended.
    auto passed = std::make_shared<bool>(false);
    // The wait lets the strip come to rest, which the check of screen 0 expects.
    co_await Script(fmt::format("tap {0}\nwait {1}\ncheck screen 0", ShopTab, SlideSeconds), passed);
    if (!*passed) co_return;
    const std::string shop = PathOf(*screen);
    auto profile = PlayerData::Registered();

    // A Gem pack: the store answers on a later frame, and only its delivery brings Gems.
    engine::UIScript::Tap(shop + "/Sections/Gems");
    co_await engine::Seconds(SlideSeconds);
    IAP::IAPController* iap = IAP::IAPController::InstanceExists() ? &IAP::IAPController::Instance() : nullptr;
    const std::string pack(EnumName(Pack));
    // Without a controller or the product, only the pack purchase is skipped; the Boards part
    // still runs.
    if (!iap || !iap->GetProduct(Pack)) {
        Line("gem packs unavailable");
    } else {
        // Held by the handlers as well as by this routine, so the values last as long as either
        // needs them.
        auto requested = std::make_shared<std::string>();
        auto answer = std::make_shared<std::optional<std::string>>();
        engine::GameObject& listener = engine::GameObject::Create("ShopAutoplayListener");
        iap->OnPurchaseRequested.Add(listener, [requested](GemsId id, const std::string& tx) {
            *requested = tx;
            Line(fmt::format("gem pack {0} requested {1}", EnumName(id), tx));
        });
        iap->OnGranted.Add(listener, [answer, requested](const IAP::GemsGrant& grant) {
            // Grants of other transactions are ignored. The id comes from the request event, so
            // that has to arrive before the grant.
            if (grant.transactionId != *requested) return;
            *answer = fmt::format("granted {0} {1}: Gems {2} -> {3}", EnumName(grant.gemsId), grant.transactionId, grant.gemsBefore,
                                  grant.gemsAfter);
        });
        iap->OnPurchaseDeferred.Add(listener, [answer](const std::string& tx) { *answer = fmt::format("purchase {0} pending", tx); });
        iap->OnPurchaseFailed.Add(listener, [answer](const std::string& product, services::PurchaseFailureReason why) {
            *answer = fmt::format("purchase of {0} failed: {1}", product, services::ReasonName(why));
        });
        engine::UIScript::Tap(shop + "/Scroll/Content/Gems/Tiles/" + pack + "/Buy");
        co_await engine::Seconds(PopupSeconds);
        const bool tapped = TapBuy();
        // A fixed point in time, not a countdown: a tap at 12 s gives up after 22 s.
        const float deadline = engine::Time::time() + StoreTimeout;
        auto answered = [answer, deadline] { return answer->has_value() || engine::Time::time() > deadline; };
        if (tapped) co_await engine::Until(answered);
        engine::Destroy(listener);
        // The order matters, as each case takes the earlier ones as passed: the popup opened, then
        // the store was asked, then it answered.
        if (!tapped) Failed("buy " + pack, "the buy popup did not open");
        else if (requested->empty()) Failed("buy " + pack, "the popup asked the store for nothing");
        else if (!answer->has_value()) Failed("buy " + pack, "the store never answered");
        else Line(**answer);
    }

    // Boards for Gems, read back from the profile.
    engine::UIScript::Tap(shop + "/Sections/Boards");
    co_await engine::Seconds(SlideSeconds);
    // Read before the tap, so the differences below belong to this purchase. Without a profile all
    // four values stay 0 and the step is reported as failed.
    const int boards = profile ? profile->Boards().Value() : 0;
    const int gems = profile ? profile->Gems().Value() : 0;
    engine::UIScript::Tap(shop + "/Scroll/Content/Boards/Tiles/" + std::to_string(BoardsTile) + "/Buy");
    co_await engine::Seconds(PopupSeconds);
    const bool tapped = TapBuy();
    co_await engine::Seconds(PopupSeconds);
    const int boardsAfter = profile ? profile->Boards().Value() : 0;
    const int gemsAfter = profile ? profile->Gems().Value() : 0;
    const std::string step = fmt::format("buy Boards x{0}", BoardsTile);
    // Only the exact change in Boards decides: 200 -> 1200 passes, 200 -> 1100 does not. The Gems
    // spent are reported but not compared with a price.
    if (!tapped) Failed(step, "the buy popup did not open");
    else if (boardsAfter - boards != BoardsTile)
        Failed(step, fmt::format("Boards {0} -> {1}, Gems {2} -> {3}", boards, boardsAfter, gems, gemsAfter));
    else
        Line(fmt::format("bought Boards x{0} for {1} Gems: Boards {2} -> {3}, Gems {4} -> {5}", BoardsTile, gems - gemsAfter, boards,
                         boardsAfter, gems, gemsAfter));

    // The picture comes first, since the tap slides the shop away.
    co_await Script(fmt::format("shot shop\ntap {0}\nwait {1}", HomeTab, SlideSeconds), passed);
}

}  // namespace content::shop
