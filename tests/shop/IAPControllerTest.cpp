// The Gem packs: the store started at creation, grants with the four purchase events in order,
// the first-purchase flag, a failed start, unknown products; then the faults a store and a phone
// bring (double deliveries, kills, restarts, refunds, forged receipts, requests in flight, a
// store not ready yet, damaged files), each played on the local store and checked after a
// relaunch from what is on disk.
#include "shop/IAPController.h"

#include <gtest/gtest.h>

#include <fstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Clock.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/Files.h"
#include "engine/storage/PlayerPrefs.h"
#include "foundation/assets/Scriptables.h"
#include "foundation/config/Configs.h"
#include "foundation/profile/PlayerData.h"
#include "services/store/LocalStoreClient.h"
#include "shop/PurchaseLedger.h"
#include "shop/UIShopConfirmMenu.h"
#include "shop/UIShopGemsElement.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/analytics/AnalyticsFixture.h"

namespace {

using IAP::GemsId;
using IAP::IAPController;
using services::LocalStoreClient;

// Writes into the same call list that the attribution fake uses, so PurchaseCalls can check the
// order across both services. Text events log only their name there; the text itself goes to
// texts, because it holds a transaction id that changes from purchase to purchase.
class FakeGame : public services::GameAnalyticsClient {
public:
    explicit FakeGame(atoll_test::Calls calls) : GameAnalyticsClient(false), calls_(std::move(calls)) {}
    void Initialize(const Settings&) override {}
    // A float of 1 is formatted without decimals, which is why the tests look for
    // "game:unique_purchase=1".
    void NewDesignEvent(const std::string& name, float value) override { calls_->push_back(fmt::format("game:{}={}", name, value)); }
    void NewDesignEvent(const std::string& name, const std::string& value) override {
        calls_->push_back("game:" + name);
        texts.push_back(value);
    }
    std::vector<std::string> texts;

private:
    atoll_test::Calls calls_;
};

class IAPControllerTest : public atoll_test::AnalyticsFixture {
protected:
    // fakeGame keeps the concrete type for reading texts, while game is the slot typed by the base
    // fixture. The profile comes last, after the configs and scriptables of an earlier test are
    // gone.
    void SetUp() override {
        AnalyticsFixture::SetUp();
        engine::Clock::SetWall(clock);
        Configs::Reset();
        Scriptables::Forget();
        fakeGame = std::make_shared<FakeGame>(calls);
        game = fakeGame;
        UseFakes();
        NewProfile();
    }
    // controller is a raw pointer that owns nothing, so it is cleared before the runtime goes.
    // Passing nullptr to SetWall takes the fake clock out again for later tests.
    void TearDown() override {
        controller = nullptr;
        store.reset();
        runtime.reset();
        Scriptables::Forget();
        Configs::Reset();
        engine::Clock::SetWall(nullptr);
        AnalyticsFixture::TearDown();
    }
    // Forget comes first so that the new PlayerData is the only one registered. It picks up its
    // values from the stored preferences, which is how a relaunch sees what was saved.
    void NewProfile() {
        Scriptables::Forget();
        profile = std::make_shared<PlayerData>();
        ASSERT_TRUE(Scriptables::Register({profile}));
    }
    // The boot object with a fresh local store; `frames` later the store has answered.
    IAPController& Boot(int frames = 2) {
        store = LocalStoreClient::Create();
        // Must come before AddComponent, since the controller takes its store when it is created.
        // With zero frames a test can subscribe, or try to buy, before the store has answered.
        IAPController::UseStoreForNext(store);
        controller = &engine::GameObject::Create("BootScripts").AddComponent<IAPController>();
        Frames(frames);
        return *controller;
    }
    // A new launch on the same folder; a kill first drops whatever was not flushed.
    void Relaunch(bool kill = true) {
        // Discarding comes before NewProfile, otherwise the new profile would read values that the
        // killed process had not written to disk.
        if (kill) engine::PlayerPrefs::DiscardUnsaved();
        if (controller) {
            engine::Destroy(controller->gameObject());
            controller = nullptr;
            // One frame lets the destruction finish, so the old and the new controller do not live
            // side by side.
            Frames(1);
        }
        NewProfile();
        Boot();
    }
    // The frame after the request is the one that delivers. A request the controller turned down
    // comes back as an empty string.
    std::string Buy(GemsId pack) {
        const auto tx = controller->InitiatePurchase(pack);
        Frames(1);
        return tx.value_or("");
    }
    // Sets how the local store decides purchases. The override outlives Relaunch, so a pending
    // purchase stays pending in the next launch until a test changes the word.
    void Outcome(const std::string& word) { services::ServiceSettings::Override(LocalStoreClient::OutcomeSetting, word); }
    int Gems() { return profile->Gems().Value(); }
    // Counts messages containing the text over the whole test. Relaunch does not clear the logs,
    // so the counts add up across launches.
    int Lines(const std::string& part) const {
        int n = 0;
        for (const auto& [type, message] : logs) n += message.find(part) != std::string::npos;
        return n;
    }
    // The four purchase calls, in the order they went out.
    std::vector<std::string> PurchaseCalls() const {
        // Matches by prefix, so a value after the name does not matter. No name in the list is a
        // prefix of another ("game:purchase" does not match "game:unique_purchase=1"), so a call
        // is added once at most.
        std::vector<std::string> found;
        for (const auto& call : *calls)
            for (const char* name : {"attrA:unique_pu", "game:unique_purchase", "attrA:af_purchase", "game:purchase"})
                if (call.rfind(name, 0) == 0) found.push_back(call);
        return found;
    }
    const services::AttributionClientA::TextMap& LastAfPurchase() const {
        // Walks backwards to find the newest one. The static empty map gives the reference
        // something to point at when there was none; otherwise it points into sent, so read it
        // before the next event goes out.
        for (auto it = attributionA->sent.rbegin(); it != attributionA->sent.rend(); ++it)
            if (it->first == "af_purchase") return it->second;
        static const services::AttributionClientA::TextMap none;
        return none;
    }
    // Reads the file itself, past the values PlayerPrefs holds in memory, so an unsaved change
    // does not show here. Text that is not JSON gives a discarded value instead of an exception.
    nlohmann::json PrefsOnDisk() const {
        std::ifstream in(dataDir / "prefs.json");
        return nlohmann::json::parse(in, nullptr, false);
    }
    // Keeps the lines the predicate accepts, byte for byte. A line that is not JSON reaches it as
    // a discarded value.
    void RewriteJournal(const std::function<bool(const nlohmann::json&)>& keep) {
        std::vector<std::string> kept;
        {
            // Closed by the inner scope before the same path is opened with trunc; truncating
            // first would leave nothing to read.
            std::ifstream in(services::StoreJournal::Path());
            for (std::string line; std::getline(in, line);)
                if (keep(nlohmann::json::parse(line, nullptr, false))) kept.push_back(line);
        }
        std::ofstream out(services::StoreJournal::Path(), std::ios::trunc);
        for (const auto& line : kept) out << line << "\n";
    }

    std::shared_ptr<engine::FakeWallClock> clock = std::make_shared<engine::FakeWallClock>();
    std::shared_ptr<FakeGame> fakeGame;
    std::shared_ptr<PlayerData> profile;
    std::shared_ptr<LocalStoreClient> store;
    IAPController* controller = nullptr;
};

TEST_F(IAPControllerTest, TheFirstMediumPackGrants500AndSendsTheFourEventsInOrder) {
    std::vector<IAP::GemsGrant> grants;
    int ready = 0;
    // No frames yet, so both handlers are in place before the store answers and the ready count
    // can be exact.
    IAPController& iap = Boot(0);
    iap.OnStoreReady.Add([&] { ++ready; });
    iap.OnGranted.Add([&](const IAP::GemsGrant& grant) { grants.push_back(grant); });
    EXPECT_EQ(iap.Controller(), nullptr);
    Frames(1);
    EXPECT_EQ(ready, 1);
    ASSERT_NE(iap.Controller(), nullptr);
    EXPECT_EQ(iap.Extension(), static_cast<services::IStoreExtensions*>(store.get()));
    EXPECT_EQ(iap.GetProduct(GemsId::crystalls_medium_pack)->localizedPriceString, "$4.99");
    EXPECT_EQ(Lines("IAP Initialization Begin"), 1);
    EXPECT_EQ(Lines("Purchasing Initialization Completed!"), 1);

    const std::string tx = Buy(GemsId::crystalls_medium_pack);
    ASSERT_FALSE(tx.empty());
    EXPECT_EQ(Gems(), PlayerData::DefaultGems + 500);
    // The default passed is 1, so reading 0 proves that the purchase wrote the flag.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(IAPController::FirstPurchaseKey, 1), 0);
    EXPECT_EQ(Lines(fmt::format("[IAP] granted crystalls_medium_pack {}: Gems 50 -> 550", tx)), 1);
    ASSERT_EQ(grants.size(), 1u);
    EXPECT_EQ(grants[0].transactionId, tx);
    EXPECT_EQ(grants[0].gemsAfter, 550);
    EXPECT_EQ(PurchaseCalls(), (std::vector<std::string>{"attrA:unique_pu", "game:unique_purchase=1", "attrA:af_purchase", "game:purchase"}));
    // The comparison includes the order of the pairs; the check of the second purchase relies on
    // it when it takes af_revenue at index 3.
    EXPECT_EQ(LastAfPurchase(), (services::AttributionClientA::TextMap{{"SKU", "crystalls_medium_pack"},
                                                                       {"TRANSACTION_ID", tx},
                                                                       {"af_quantity", "1"},
                                                                       {"af_revenue", "4.99"},
                                                                       {"af_currency", "USD"}}));
    const auto product = nlohmann::json::parse(fakeGame->texts.back());
    EXPECT_EQ(product["id"], "crystalls_medium_pack");
    EXPECT_EQ(product["localizedPrice"], "4.99");
    EXPECT_EQ(product["isoCurrencyCode"], "USD");
    EXPECT_EQ(product["transactionID"], tx);
    // The product text goes to analytics, and the receipt must not travel with it.
    EXPECT_EQ(fakeGame->texts.back().find("Receipt"), std::string::npos);
    // All three written by the grant's one flush, before the store heard Complete.
    const auto prefs = PrefsOnDisk();
    EXPECT_EQ(prefs["int"]["Gems"], 550);
    EXPECT_EQ(prefs["int"]["first_purchase"], 0);
    EXPECT_NE(prefs["string"]["granted_purchases"].get<std::string>().find(tx), std::string::npos);
    EXPECT_TRUE(store->Journal().Find(tx)->confirmed);

    // Cleared so that the list below holds only the second purchase's calls: the first-purchase
    // pair must be missing and 550 + 100 gives 650.
    calls->clear();
    const std::string second = Buy(GemsId::crystalls_small_pack);
    EXPECT_EQ(Gems(), 650);
    EXPECT_EQ(PurchaseCalls(), (std::vector<std::string>{"attrA:af_purchase", "game:purchase"}));
    EXPECT_EQ(LastAfPurchase()[3].second, "0.99");
    EXPECT_EQ(grants.size(), 2u);
    for (const auto& text : fakeGame->texts) EXPECT_EQ(text.find(store->StoreName), std::string::npos) << "never the receipt";
    EXPECT_FALSE(second.empty());
}

TEST_F(IAPControllerTest, OnlyAFirstPurchaseFlagOfExactlyOneSendsTheFirstPurchaseEvents) {
    struct Case {
        std::optional<int> flag;  // none: never written
        int firstEvents;
        int after;
    };
    // A missing flag acts like 1: both send the first-purchase pair and end at 0. Other values
    // send no pair and stay as they were, so 2 remains 2 and -1 remains -1.
    for (const Case& c : {Case{std::nullopt, 2, 0}, Case{1, 2, 0}, Case{0, 0, 0}, Case{2, 0, 2}, Case{-1, 0, -1}}) {
        SCOPED_TRACE(c.flag ? std::to_string(*c.flag) : "absent");
        // The round before left its own value, so the key has to go for "absent" to mean absent.
        engine::PlayerPrefs::DeleteKey(IAPController::FirstPurchaseKey);
        if (c.flag) engine::PlayerPrefs::SetInt(IAPController::FirstPurchaseKey, *c.flag);
        // Relaunch without a kill, because a kill would discard the flag just set and not yet
        // saved. The first round has no controller to replace and boots instead.
        if (controller) Relaunch(false);
        else Boot();
        calls->clear();
        Buy(GemsId::crystalls_small_pack);
        const auto sent = PurchaseCalls();
        EXPECT_EQ(static_cast<int>(std::count(sent.begin(), sent.end(), "attrA:unique_pu") +
                                   std::count(sent.begin(), sent.end(), "game:unique_purchase=1")),
                  c.firstEvents);
        // af_purchase and purchase go out every time, so a first purchase makes 2 + 2 = 4 calls
        // and a later one 0 + 2 = 2.
        EXPECT_EQ(sent.size(), static_cast<std::size_t>(c.firstEvents + 2));
        EXPECT_EQ(engine::PlayerPrefs::GetInt(IAPController::FirstPurchaseKey, 1), c.after);
    }
}

TEST_F(IAPControllerTest, AFailedStartIsLoggedWithItsReasonAndLeavesTheControllerEmpty) {
    services::ServiceSettings::Override(LocalStoreClient::AvailableSetting, "false");
    std::vector<services::InitializationFailureReason> failures;
    IAPController& iap = Boot(0);
    // Subscribed before the first frame, as the failure is reported once the frames run.
    iap.OnStoreFailed.Add([&](services::InitializationFailureReason reason) { failures.push_back(reason); });
    Frames(3);
    EXPECT_EQ(Lines("Purchasing Initialization Failed: Unavailable"), 1);
    EXPECT_EQ(failures, (std::vector<services::InitializationFailureReason>{services::InitializationFailureReason::Unavailable}));
    EXPECT_TRUE(iap.StoreFailed());
    EXPECT_EQ(iap.Controller(), nullptr);
    EXPECT_EQ(iap.GetProduct(GemsId::crystalls_small_pack), nullptr);
    // Without a store the request gives no transaction id, and nothing is queued for later.
    EXPECT_FALSE(iap.InitiatePurchase(GemsId::crystalls_small_pack));
    EXPECT_EQ(Gems(), PlayerData::DefaultGems);
}

TEST_F(IAPControllerTest, AProductThisGameDoesNotSellIsLeftWithTheStoreAndNothingIsSent) {
    // An older or newer version sold it: paid, never consumed.
    engine::Files::CreateDirectory(services::StoreJournal::Path().parent_path());
    // Written before Boot so that the store finds it on starting. A requested and a paid line
    // without a confirmed one describe an open purchase, which the store delivers again.
    std::ofstream(services::StoreJournal::Path())
        << R"({"event":"requested","tx":"local-000001-0000abcd","product":"crystalls_mega_pack","price":"19.99","currency":"USD"})" "\n"
        << R"({"event":"paid","tx":"local-000001-0000abcd","product":"crystalls_mega_pack","price":"19.99","currency":"USD"})" "\n";
    Boot(3);
    EXPECT_EQ(Lines("crystalls_mega_pack is not a product of this game"), 1);
    EXPECT_EQ(Gems(), PlayerData::DefaultGems);
    EXPECT_TRUE(PurchaseCalls().empty());
    EXPECT_FALSE(store->Journal().Find("local-000001-0000abcd")->confirmed) << "no answer: it stays open";
    Relaunch();
    EXPECT_EQ(Lines("crystalls_mega_pack is not a product of this game"), 2) << "delivered again at every start";
}

// ---- The fault table --------------------------------------------------------------------------

struct Fault {
    // Also becomes the test's name in the suite, so it must be unique and hold only letters,
    // digits and underscores.
    std::string name;
    // An ASSERT inside a play leaves only that function; the relaunch and the final checks still
    // run.
    std::function<void(class IAPControllerFaultTest&)> play;  // from a ready store and a fresh profile
    int gems;          // on disk after a relaunch
    // Summed over all launches of the case, including the relaunch after the play, so a second
    // grant in a later launch would show.
    int granted;       // "[IAP] granted" lines over the whole case
    int alreadyGranted;
    int refused;
    int bootFrames = 2;  // before the play; 0: the store has not answered yet
};

// GoogleTest finds this by argument lookup and prints the case's name instead of the struct's raw
// bytes.
void PrintTo(const Fault& fault, std::ostream* out) { *out << fault.name; }

// The plays are plain lambdas and not members, so the protected helpers they call are made public
// here.
class IAPControllerFaultTest : public IAPControllerTest, public ::testing::WithParamInterface<Fault> {
public:
    using IAPControllerTest::Buy;
    using IAPControllerTest::Frames;
    using IAPControllerTest::Outcome;
    using IAPControllerTest::Relaunch;
    using IAPControllerTest::RewriteJournal;
    IAPController& Controller() { return *controller; }
    LocalStoreClient& Store() { return *store; }
    PlayerData& Profile() { return *profile; }
    std::filesystem::path Folder() const { return dataDir; }
    // Takes the claimed product and the receipt's product separately so that they can disagree.
    // The receipt is made by the store's own ReceiptOf, but no purchase is entered in the journal.
    services::PurchaseDelivery Forged(const std::string& product, const std::string& tx, const std::string& receiptProduct) {
        services::StoreJournal::Transaction t;
        t.id = tx;
        t.product = receiptProduct;
        t.price = services::DecimalPrice{990'000};
        t.currency = "USD";
        return services::PurchaseDelivery{product, tx, store->ReceiptOf(t)};
    }
};

// The numbers after each play are Gems, granted, already granted, refused and, in one row, the
// boot frames. A fresh profile has 50 Gems and the small pack adds 100, so one grant ends at 150.
const Fault kFaults[] = {
    {"DeliveredTwice",
     [](IAPControllerFaultTest& t) {
         // This delivery grants and takes 50 to 150. The second finds its transaction in the
         // ledger, so it is confirmed with nothing added: 1 granted, 1 already granted.
         const std::string tx = t.Buy(GemsId::crystalls_small_pack);
         t.Store().Redeliver(tx);
         t.Frames(1);
     },
     150, 1, 1, 0},
    {"KilledBetweenGrantAndConfirm",
     [](IAPControllerFaultTest& t) {
         t.Buy(GemsId::crystalls_small_pack);
         // The kill came before the store heard Complete: its confirmation never reached the journal.
         t.RewriteJournal([](const nlohmann::json& line) { return line.value("event", "") != "confirmed"; });
         // The new store finds a paid purchase without a confirmation and delivers it again. The
         // ledger was saved together with the Gems, so the repeat is recognised and the total
         // stays at 150.
         t.Relaunch();
     },
     150, 1, 1, 0},
    {"KilledBeforeTheGrantReachedTheDisk",
     [](IAPControllerFaultTest& t) {
         // Every write of the preferences fails: the grant stays in memory and the purchase open.
         const auto prefs = t.Folder() / "prefs.json";
         const auto saved = engine::Files::ReadAllText(prefs);
         engine::Files::Delete(prefs);
         // A directory under the file's name makes each attempt to write prefs.json fail. The old
         // text was read first so it can be put back.
         engine::Files::CreateDirectory(prefs);
         const auto tx = t.Controller().InitiatePurchase(GemsId::crystalls_small_pack);
         t.Frames(1);
         // The store may hear Complete only after the grant is on disk. As the flush failed, the
         // purchase has to stay open, or the kill would lose a paid pack.
         EXPECT_FALSE(t.Store().Journal().Find(*tx)->confirmed);
         std::filesystem::remove(prefs);
         if (saved) engine::Files::WriteAllText(prefs, *saved);
         // The kill drops the Gems held in memory and the open purchase is delivered again. Only
         // this second attempt logs a grant, hence 1 granted and 0 already granted.
         t.Relaunch();
     },
     150, 1, 0, 0},
    {"RestartedWhilePending",
     [](IAPControllerFaultTest& t) {
         t.Outcome("pending");
         std::string deferred;
         t.Controller().OnPurchaseDeferred.Add([&](const std::string& tx) { deferred = tx; });
         const std::string tx = t.Buy(GemsId::crystalls_small_pack);
         EXPECT_EQ(deferred, tx);
         t.Relaunch();  // still pending: nothing
         // Set before the relaunch, so the next store decides the waiting purchase as complete
         // when it starts.
         t.Outcome("complete");
         t.Relaunch();  // decided now: granted
     },
     150, 1, 0, 0},
    {"RefundedAfterTheGrantWith3GemsLeft",
     [](IAPControllerFaultTest& t) {
         const std::string tx = t.Buy(GemsId::crystalls_small_pack);
         // Most of the pack is spent before the refund. Taking 100 from 3 stops at 0 and does not
         // go to -97.
         t.Profile().Gems().SetValue(3);
         t.Store().Refund(tx);
         t.Frames(1);
         t.Store().Redeliver(tx);  // a late double callback adds nothing back
         t.Frames(1);
     },
     0, 1, 1, 0},
    {"RefundedBeforeTheGrant",
     [](IAPControllerFaultTest& t) {
         t.Outcome("pending");
         const std::string tx = t.Buy(GemsId::crystalls_small_pack);
         // No frame runs between the decision and the refund, so the delivery arrives for a
         // purchase that is already refunded. It is refused and the 50 Gems stay.
         t.Store().DecidePending(tx, LocalStoreClient::Outcome::Complete);
         t.Store().Refund(tx);
         t.Frames(1);
     },
     50, 0, 0, 1},
    {"AReceiptForAnotherProduct",
     [](IAPControllerFaultTest& t) {
         // No frame is run yet: the transaction is known to the store, but its real delivery is
         // still to come.
         const auto tx = t.Controller().InitiatePurchase(GemsId::crystalls_small_pack);
         // The big pack claimed with the small pack's purchase, before the real delivery arrives.
         t.Controller().Manager->ProcessPurchase(t.Forged("crystalls_big_pack", *tx, "crystalls_small_pack"));
         // The real delivery must still be granted, so refusing the forged one may not use up the
         // transaction id: 1 refused, 1 granted, 50 + 100 = 150.
         t.Frames(1);
     },
     150, 1, 0, 1},
    {"AnUnknownTransaction",
     [](IAPControllerFaultTest& t) {
         // Product and receipt agree here; only the transaction is missing from the store's
         // journal, and that alone must be enough to refuse.
         t.Controller().Manager->ProcessPurchase(t.Forged("crystalls_small_pack", "local-000777-cafef00d", "crystalls_small_pack"));
     },
     50, 0, 0, 1},
    {"ABuyWhileOneIsInFlight",
     [](IAPControllerFaultTest& t) {
         ASSERT_TRUE(t.Controller().InitiatePurchase(GemsId::crystalls_small_pack));
         EXPECT_TRUE(t.Controller().PurchaseInFlight());
         // Turned away at the request, so no transaction starts and no "[IAP] refused" line is
         // written; that line is for deliveries. Only the small pack arrives.
         EXPECT_FALSE(t.Controller().InitiatePurchase(GemsId::crystalls_big_pack));
         t.Frames(1);
         EXPECT_FALSE(t.Controller().PurchaseInFlight());
     },
     150, 1, 0, 0},
    {"NotReadyThenReady",
     [](IAPControllerFaultTest& t) {
         // This row boots with 0 frames, so the store has not answered. The failed try must leave
         // nothing behind that blocks the one after the next frame.
         EXPECT_FALSE(t.Controller().InitiatePurchase(GemsId::crystalls_small_pack));
         t.Frames(1);
         EXPECT_TRUE(t.Controller().InitiatePurchase(GemsId::crystalls_small_pack));
         t.Frames(1);
     },
     150, 1, 0, 0, 0},
    {"ATornJournalAndALineThatIsNotJson",
     [](IAPControllerFaultTest& t) {
         // A request that was declined, then a line claiming it paid that the crash cut short.
         engine::Files::CreateDirectory(services::StoreJournal::Path().parent_path());
         // The last line has no closing brace and no newline, like a write cut short. It must not
         // count as paid: the request stays declined, the other bad line is skipped, and the Gems
         // stay at 50.
         std::ofstream(services::StoreJournal::Path(), std::ios::app)
             << "#####\n"
             << R"({"event":"requested","tx":"local-000050-00000001","product":"crystalls_big_pack","price":"9.99","currency":"USD"})" "\n"
             << R"({"event":"failed","tx":"local-000050-00000001","product":"crystalls_big_pack","price":"9.99","currency":"USD"})" "\n"
             << R"({"event":"paid","tx":"local-000050-00000001","product":"crystalls_big_pack","pri)";
         t.Relaunch();
     },
     50, 0, 0, 0},
    {"AnUnreadableLedger",
     [](IAPControllerFaultTest& t) {
         engine::PlayerPrefs::SetString(IAP::PurchaseLedger::Key, "[{\"tx\": 7");
         // Saved, so the damaged text is on disk before the purchase makes the controller read the
         // ledger.
         engine::PlayerPrefs::Save();
         t.Buy(GemsId::crystalls_small_pack);
         bool kept = false;
         const auto prefs = nlohmann::json::parse(*engine::Files::ReadAllText(t.Folder() / "prefs.json"));
         // Searched by prefix since the rest of the key is not fixed here. The unreadable text has
         // to be kept unchanged under its own key while a new ledger starts with just this
         // purchase.
         for (const auto& [key, value] : prefs["string"].items())
             kept = kept || (key.rfind("granted_purchases.unreadable-", 0) == 0 && value == "[{\"tx\": 7");
         EXPECT_TRUE(kept);
         EXPECT_EQ(IAP::PurchaseLedger::Read().Size(), 1u);
     },
     150, 1, 0, 0},
};

TEST_P(IAPControllerFaultTest, GrantsEachPaidPurchaseExactlyOnce) {
    const Fault& fault = GetParam();
    Boot(fault.bootFrames);
    fault.play(*this);
    // Relaunching with a kill means the Gems compared below come from disk and not from memory. It
    // also gives the store one more chance to deliver, which must not grant twice.
    Relaunch();
    Frames(2);
    EXPECT_EQ(Gems(), fault.gems);
    EXPECT_EQ(Lines("[IAP] granted "), fault.granted);
    EXPECT_EQ(Lines("already granted: confirmed, nothing added"), fault.alreadyGranted);
    EXPECT_EQ(Lines("[IAP] refused "), fault.refused);
}

// Uses the fault's name as the test suffix, so a failing case shows by name instead of by index.
INSTANTIATE_TEST_SUITE_P(LocalStore, IAPControllerFaultTest, ::testing::ValuesIn(kFaults),
                         [](const ::testing::TestParamInfo<Fault>& info) { return info.param.name; });

TEST_F(IAPControllerTest, TheDeveloperClearDataMakesTheNextPurchaseAFirstOne) {
    Boot();
    Buy(GemsId::crystalls_small_pack);
    ASSERT_EQ(engine::PlayerPrefs::GetInt(IAPController::FirstPurchaseKey, 1), 0);
    SmartValues::SmartValuesHandler::ClearAll();
    // The default is 0 this time, so reading 1 proves that the clear wrote the flag instead of
    // merely deleting it.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(IAPController::FirstPurchaseKey, 0), 1);
}

// ---- UIShopGemsElement

class UIShopGemsElementTest : public IAPControllerTest {
protected:
    // Builds a tile with only the widgets these tests read. The popup starts inactive, so finding
    // it active later means that BuyResource opened it.
    UIShopGemsElement& Tile(GemsId pack) {
        auto& tile = engine::GameObject::Create("GemsTile").AddComponent<UIShopGemsElement>();
        tile._gemsId = pack;
        tile._gemsCostText = &engine::GameObject::Create("Cost").AddComponent<engine::Text>();
        tile._targetResourceCountText = &engine::GameObject::Create("Amount").AddComponent<engine::Text>();
        popup = &engine::GameObject::Create("Popup").AddComponent<UI::UIShop::UIShopConfirmMenu>();
        popup->_buyButton = &engine::GameObject::Create("Buy").AddComponent<engine::Button>();
        popup->_fullPrice = &engine::GameObject::Create("FullPrice").AddComponent<engine::Text>();
        popup->gameObject().SetActive(false);
        tile._shopConfirmMenu = popup;
        return tile;
    }
    UI::UIShop::UIShopConfirmMenu* popup = nullptr;
};

TEST_F(UIShopGemsElementTest, WaitsForTheStoreThenSellsThePackForItsPriceGrantingOnlyOnDelivery) {
    IAPController& iap = Boot(0);
    // Made while the store is still starting, so the test covers a tile that must fill in its
    // price later by itself.
    UIShopGemsElement& tile = Tile(GemsId::crystalls_small_pack);
    ASSERT_EQ(iap.Controller(), nullptr) << "the store answers on a later frame";
    EXPECT_EQ(UIShopGemsElement::PriceText(GemsId::crystalls_small_pack), UIShopGemsElement::Waiting);
    tile.BuyResource();
    EXPECT_FALSE(popup->gameObject().activeSelf()) << "nothing opens before the store is ready";
    // The texts change without another call to the tile; the frames in which the store answers are
    // enough.
    Frames(2);
    EXPECT_EQ(tile._gemsCostText->text(), "$0.99");
    EXPECT_EQ(tile._targetResourceCountText->text(), "100");
    tile.BuyResource();
    ASSERT_TRUE(popup->gameObject().activeSelf());
    EXPECT_EQ(popup->_fullPrice->text(), "$0.99");
    std::vector<std::string> requested;
    iap.OnPurchaseRequested.Add([&](GemsId, const std::string& tx) { requested.push_back(tx); });
    const int before = Gems();
    // The tap only sends the request. The Gems must be unchanged right after it and rise by 100
    // when the delivery comes in a later frame.
    popup->_buyButton->onClick.Invoke();
    EXPECT_EQ(Gems(), before) << "never at the tap";
    EXPECT_EQ(requested.size(), 1u);
    Frames(2);
    EXPECT_EQ(Gems(), before + 100);
}

TEST_F(UIShopGemsElementTest, AStoreThatFailedToStartLeavesTheTilesUnavailable) {
    services::ServiceSettings::Override(LocalStoreClient::AvailableSetting, "false");
    Boot(0);
    UIShopGemsElement& tile = Tile(GemsId::crystalls_big_pack);
    // The tile has to leave its waiting text once the start has failed, and a tap must still open
    // nothing.
    Frames(3);
    EXPECT_EQ(tile._gemsCostText->text(), UIShopGemsElement::Unavailable);
    tile.BuyResource();
    EXPECT_FALSE(popup->gameObject().activeSelf());
}

}  // namespace
