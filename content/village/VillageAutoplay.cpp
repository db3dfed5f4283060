/*
 * Plays one visit to the village by simulated taps and logs how each step went. It prints a digest
 * of the loaded village, opens the village tab, buys a building in the shop, waits for the
 * construction, taps the finished model and reads the save file back. A watcher component logs
 * menus and selections alongside. Steps report trouble as FAILED lines: a missing village or tab
 * ends the routine, while a failed purchase or construction still leads on to the file check.
 */
#include "content/village/VillageAutoplay.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIScript.h"
#include "foundation/profile/PlayerData.h"
#include "foundation/save/BsonUtility.h"
#include "ui/UIConfirmMenu.h"
#include "village/BuilderController.h"
#include "village/Prop.h"
#include "village/RandomSquad.h"
#include "village/Squad.h"
#include "village/Village.h"
#include "village/VillageController.h"
#include "village/VillageDigest.h"
#include "village/ui/UIBuildingCard.h"
#include "village/ui/UIVillageManager.h"
#include "shop/UIExchangeResource.h"

namespace content::village {
namespace {

using UI::UIVillage::UIVillageManager;

constexpr const char* Tag = "[Village]";
// Guards against a step that never comes; a construction of the first buildings takes seconds.
constexpr float StepTimeout = 20.0f;
// Ten minutes of real time, since WaitFor counts unscaled seconds.
constexpr float ConstructionTimeout = 600.0f;
// The village is one of the home screens: its tab in the bottom bar, then the strip's slide.
constexpr const char* VillageTabPath = "StartCanvas/BottomBar/Buttons/Village";
constexpr float TabSlideSeconds = 0.8f;

void Line(const std::string& text) { engine::Debug::Log("{0} {1}", Tag, text); }
void Failed(const std::string& step, const std::string& why) { engine::Debug::Log("{0} FAILED {1}: {2}", Tag, step, why); }

// The loaded, final and saved lists go through this same function, so their log lines can be
// compared directly.
std::string Digest(const Village::MemberList& members) { return VillageDigest::Hex(VillageDigest::Of(members)); }

// A member of another kind, or a null one, fails the four casts and is called "member".
std::string TypeName(const std::shared_ptr<IVillageMember>& member) {
    if (auto building = std::dynamic_pointer_cast<Building>(member)) return std::string(EnumName(building->BuildingType()));
    if (auto squad = std::dynamic_pointer_cast<Squad>(member)) return std::string(EnumName(squad->UnitType()));
    if (auto prop = std::dynamic_pointer_cast<Prop>(member)) return std::string(EnumName(prop->PropType()));
    if (std::dynamic_pointer_cast<RandomSquad>(member)) return "RandomSquad";
    return "member";
}

// Prints each managed menu as it opens, and each selection, for as long as the run lasts.
class VillageWatcher : public engine::Component {
protected:
    // Compares each menu with its state a frame ago and prints only the change from closed to
    // open.
    void Update() override {
        if (!UIVillageManager::InstanceExists()) {
            // Without the manager the remembered state is dropped, so menus of the next one are
            // printed afresh and its controller is subscribed to.
            shown_.clear();
            controller_.Reset();
            return;
        }
        UIVillageManager& menus = UIVillageManager::Instance();
        const auto& list = menus.Menus();
        // New entries start as closed, so a menu that is already open when first seen still gets
        // its line.
        shown_.resize(list.size(), false);
        for (std::size_t i = 0; i < list.size(); ++i) {
            const bool open = list[i] && list[i]->activeInHierarchy();
            if (open && !shown_[i]) Line("menu " + list[i]->name() + " shown");
            shown_[i] = open;
        }
        VillageController* controller = menus._villageController.Get();
        // The handler is added once per controller; without the comparison each frame would add
        // another and selections would print many times.
        if (controller && controller_.Get() != controller) {
            controller_ = controller;
            controller->OnBuildingSelected.Add(*this, [](const std::shared_ptr<IVillageMember>& member) {
                if (member) Line("selected " + TypeName(member));
            });
        }
    }

private:
    std::vector<bool> shown_;
    engine::Ref<VillageController> controller_;
};

// A tap at the centre of a shown interface object, as a finger would make it.
bool TapObject(engine::GameObject* object, const std::string& step) {
    if (!object || !object->activeInHierarchy()) {
        Failed(step, "it is not shown");
        return false;
    }
    engine::UIScript::TapAt(engine::UIScript::ScreenCentre(*object));
    return true;
}

engine::Routine Frames(int count) {
    for (int i = 0; i < count; ++i) co_await engine::NextFrame();
}

// Until `done` holds or `seconds` of real time pass; answers through `held`. The caller keeps
// `done` alive: it is named in the caller's frame, which waits for this one.
engine::Routine WaitFor(const std::function<bool()>& done, float seconds, bool* held) {
    // Unscaled time, so a paused or slowed game does not stretch the limit.
    const float deadline = engine::Time::unscaledTime() + seconds;
    const std::function<bool()> over = [done, deadline] { return done() || engine::Time::unscaledTime() >= deadline; };
    // The wait ends for either reason, so the condition is asked once more afterwards; one that
    // comes true just at the deadline still counts as held.
    co_await engine::Until(over);
    *held = done();
}

// Null counts as not shown, so callers can pass a reference that may have died.
bool Shown(const engine::Component* component) { return component && component->gameObject().activeInHierarchy(); }

// Once the dialog shows, a tap on its button; `tapped` tells whether both came. The caller
// names what it passes, so nothing here is a temporary of its co_await.
engine::Routine TapInDialog(engine::Component* dialog, const engine::Ref<engine::Button>& button, const std::string& step, bool* tapped) {
    *tapped = false;
    // The dialog may be null or may close while waiting. It then does not count as shown, and the
    // step fails after StepTimeout.
    const engine::Ref<engine::Component> dialogRef(dialog);
    const std::function<bool()> open = [dialogRef] { return Shown(dialogRef.Get()); };
    bool shown = false;
    co_await WaitFor(open, StepTimeout, &shown);
    if (!shown) {
        Failed(step, "the dialog did not open");
        co_return;
    }
    if (!TapObject(button ? &button->gameObject() : nullptr, step)) co_return;
    // Gives the click a few frames to take effect, because the callers read balances and the added
    // building right after this returns.
    co_await Frames(3);
    *tapped = true;
}

// The building shop, one purchase through taps. Answers the building added, or none.
engine::Routine BuyFirstOffer(const std::shared_ptr<Village>& village, std::shared_ptr<Building>* bought) {
    auto profile = PlayerData::Registered();
    if (!UIVillageManager::InstanceExists() || !profile) {
        Failed("open the shop", "no village screen");
        co_return;
    }
    UIVillageManager& menus = UIVillageManager::Instance();
    BuilderController* shop = menus._builderController.Get();
    engine::GameObject* build = menus._lowerButtons ? &menus._lowerButtons->transform().Find("Build")->gameObject() : nullptr;
    if (!shop || !TapObject(build, "open the shop")) co_return;
    bool held = false;
    // Every waited condition is named: temporaries inside a co_await expression are destroyed
    // twice by some compilers.
    const engine::Ref<BuilderController> shopRef(*shop);
    const std::function<bool()> shopOpen = [shopRef] { return shopRef && shopRef->gameObject().activeInHierarchy(); };
    co_await WaitFor(shopOpen, StepTimeout, &held);
    if (!held) {
        Failed("open the shop", "the shop did not open");
        co_return;
    }
    co_await Frames(2);  // the cards are laid out
    std::vector<BuildingType> offer = shop->AvaliableBuildings();
    // Barracks do not count as an offer: if they are the only type left, the routine says there is
    // nothing to build and closes the shop.
    offer.erase(std::remove(offer.begin(), offer.end(), BuildingType::Barracks), offer.end());
    if (offer.empty() || shop->Cards().empty() || !shop->Cards().front()) {
        Line("nothing to build");
        menus.CloseMenu();
        co_return;
    }
    UIBuildingCard* card = shop->Cards().front().Get();
    const BuildingType type = card->BuildingType();
    // Both balances are read before the first tap, so the later differences show what the exchange
    // did: 50 Gems before and 45 after are logged as 5 spent.
    const int gemsBefore = profile->Gems().Value();
    const int boardsBefore = profile->Boards().Value();
    std::shared_ptr<Building> added;
    const engine::EventToken token = village->OnMemberAdded.Add([&added](const std::shared_ptr<IVillageMember>& member) {
        // Keeps the first building and ignores later ones. Other members cast to null, so they
        // leave the place free.
        if (!added) added = std::dynamic_pointer_cast<Building>(member);
    });
    // The handler writes to the local `added`, so it must be gone before that local is. The
    // destructor covers each early co_return, and as `unsubscribe` is declared after `added`, it
    // is destroyed first. Its own shared pointer keeps the village alive for the removal.
    struct Unsubscribe {
        std::shared_ptr<Village> village;
        engine::EventToken token;
        ~Unsubscribe() { village->OnMemberAdded.Remove(token); }
    } unsubscribe{village, token};

    if (!TapObject(&card->gameObject(), "tap the " + std::string(EnumName(type)) + " card")) co_return;
    co_await Frames(3);
    // The exchange dialog is expected only when Boards are short. With 60 Boards and a price of
    // 100 it has to be answered before the confirmation; with 100 or more the confirmation comes
    // at once.
    if (boardsBefore < BuilderController::Price(type)) {
        auto* exchange = dynamic_cast<UIExchangeResource*>(menus._exchangeResourceMenu.Get());
        const engine::Ref<engine::Button> buy = exchange ? exchange->_buyButton : engine::Ref<engine::Button>();
        const std::string buyStep = "buy the missing Boards";
        co_await TapInDialog(exchange, buy, buyStep, &held);
        if (!held) co_return;
        // Zero or less means the button was tapped but the exchange did not go through.
        const int spent = gemsBefore - profile->Gems().Value();
        if (spent <= 0) {
            Failed("buy the missing Boards", "no Gems were spent");
            co_return;
        }
        Line("exchanged " + std::to_string(spent) + " Gems for " + std::to_string(profile->Boards().Value() - boardsBefore) + " Boards");
    }
    UIConfirmMenu* confirm = menus.UIConfirmMenu();
    const engine::Ref<engine::Button> yes = confirm ? confirm->_confirmButton : engine::Ref<engine::Button>();
    const std::string confirmStep = "confirm the purchase";
    co_await TapInDialog(confirm, yes, confirmStep, &held);
    if (!held) co_return;
    // The handler above fills this in during the frames TapInDialog waits after its tap.
    if (!added) {
        Failed("confirm the purchase", "no building was added");
        co_return;
    }
    const auto cell = added->Position();
    Line("added " + std::string(EnumName(type)) + " at (" + std::to_string(cell.x) + ", " + std::to_string(cell.y) + "), level " +
         std::to_string(added->Level()));
    *bought = added;
}

}  // namespace

engine::Routine VillageAutoplay(AutoplayChain& chain) {
    auto profile = PlayerData::Registered();
    auto village = profile ? profile->Village() : nullptr;
    if (!village) {
        Failed("load", "no player village");
        co_return;
    }
    Line("loaded " + Digest(village->VillageMembers()));
    // The callback holds the village by shared pointer, so it can still be read when the chain
    // calls back, and the digest includes what later routines changed.
    chain.AtQuit([village] { Line("final " + Digest(village->VillageMembers())); });
    chain.gameObject().AddComponent<VillageWatcher>();
    co_await Frames(1);  // the watcher sees the menus as they are now

    if (!engine::UIScript::Tap(VillageTabPath)) {
        Failed("open the village screen", "no village tab");
        co_return;
    }
    // Taps are aimed at screen positions, so the strip must have come to rest before the next one.
    co_await engine::Seconds(TabSlideSeconds);

    // Stays empty when nothing was bought, and the construction and selection steps are then
    // skipped.
    std::shared_ptr<Building> bought;
    co_await BuyFirstOffer(village, &bought);
    if (bought) {
        const std::string name(EnumName(bought->BuildingType()));
        bool built = false;
        // A raw pointer is enough: `bought` lives in this routine's frame and holds the building
        // through the wait.
        const Building* building = bought.get();
        // The level is below 0 while the building is under construction; 0 is the first one that
        // stands.
        const std::function<bool()> standing = [building] { return building->Level() >= 0; };
        co_await WaitFor(standing, ConstructionTimeout, &built);
        if (!built) {
            Failed("build " + name, "the construction did not finish");
        } else {
            Line(name + " reached level " + std::to_string(bought->Level()));
            co_await Frames(2);  // the new level's model stands
            engine::GameObject* model = bought->Visualization();
            // Aims one unit above the model's origin. A point that cannot be tapped is reported
            // apart from a tap that was made but selected nothing, which is checked three frames
            // later.
            if (!model || !engine::UIScript::TapWorld(model->transform().position() + engine::Vector3(0.0f, 1.0f, 0.0f))) {
                Failed("tap the " + name, "its model is not on the screen");
            } else {
                co_await Frames(3);
                // Compares the object itself, so selecting another building of the same type
                // counts as a failure.
                if (!UIVillageManager::InstanceExists() || UIVillageManager::Instance().LastSelectedMember() != bought)
                    Failed("tap the " + name, "it was not selected");
            }
        }
    }

    // Nothing is saved here: the digest shows what the game itself has written to the file by now.
    // A missing or unreadable file throws, and the catch turns that into a FAILED line so that it
    // does not escape the routine.
    try {
        const auto written =
            Utility::BsonUtility::FromFiles<Village::MemberList>(village->FileName(), SmartValues::BsonObject<int>::Extension);
        Line("saved " + Digest(written));
    } catch (const std::exception& e) {
        Failed("read the village file back", e.what());
    }
}

}  // namespace content::village
