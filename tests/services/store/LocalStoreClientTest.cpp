// The local store: its start and products, the four outcomes with their journal lines, the
// requests it refuses, the replay of its journal at start (damaged lines included), receipt
// validation and the test hooks. Every answer must come on a later frame.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Clock.h"
#include "engine/storage/Files.h"
#include "services/settings/ServiceSettings.h"
#include "services/store/LocalStoreClient.h"
#include "tests/engine/core/RuntimeFixture.h"

namespace {

using services::LocalStoreClient;
using services::ProcessingResult;
using services::StoreJournal;

// The tests pick packs by index, and the expected prices go with it: 0 is the small one at 0.99, 1
// the medium one at 4.99 and 2 the big one at 9.99.
const std::vector<std::string> kPacks{"crystalls_small_pack", "crystalls_medium_pack", "crystalls_big_pack"};

// Notes each answer as a short line.
class Listener : public services::IStoreListener {
public:
    // Keeping both pointers means the listener shares ownership of the client, so a client
    // replaced in the fixture lives on until its listener is gone too.
    void OnInitialized(std::shared_ptr<services::IStoreClient> controller, std::shared_ptr<services::IStoreExtensions> extensions) override {
        heard.push_back("ready");
        this->controller = controller;
        this->extensions = extensions;
    }
    void OnInitializeFailed(services::InitializationFailureReason reason) override {
        heard.push_back("failed " + std::string(services::ReasonName(reason)));
    }
    // The delivery is noted before the answer goes back. Complete lets the store write its
    // "confirmed" line straight away, while Pending leaves the purchase paid and open. The stored
    // copy gives tests a genuine receipt to check or alter.
    ProcessingResult ProcessPurchase(const services::PurchaseDelivery& purchase) override {
        heard.push_back("deliver " + purchase.productId + " " + purchase.transactionId);
        deliveries.push_back(purchase);
        return answer;
    }
    void OnPurchaseFailed(const std::string& productId, services::PurchaseFailureReason reason) override {
        heard.push_back("fail " + productId + " " + std::string(services::ReasonName(reason)));
    }
    void OnPurchaseDeferred(const std::string& productId, const std::string& tx) override { heard.push_back("deferred " + productId + " " + tx); }
    void OnPurchaseRefunded(const std::string& productId, const std::string& tx) override { heard.push_back("refund " + productId + " " + tx); }

    std::vector<std::string> heard;
    std::vector<services::PurchaseDelivery> deliveries;
    // Tests change this before a purchase to choose how the next delivery is answered; it stays in
    // force until changed again.
    ProcessingResult answer = ProcessingResult::Complete;
    std::shared_ptr<services::IStoreClient> controller;
    std::shared_ptr<services::IStoreExtensions> extensions;
};

class LocalStoreClientTest : public atoll_test::RuntimeFixture {
protected:
    // The fake wall clock fixes the time, so the journal's "utc" field can be compared with a
    // constant.
    void SetUp() override {
        RuntimeFixture::SetUp();
        engine::Clock::SetWall(clock);
        services::ServiceSettings::ClearOverrides();
    }
    // The client and its listener go before the runtime is torn down, and the static settings and
    // clock are put back so that the next test starts from the defaults.
    void TearDown() override {
        client.reset();
        listener.reset();
        services::ServiceSettings::ClearOverrides();
        engine::Clock::SetWall(nullptr);
        RuntimeFixture::TearDown();
    }
    // A new client, as at a launch; the frame after, it has answered.
    void Start(std::vector<std::string> ids = kPacks) {
        // The journal file is left alone, so what an earlier client wrote is replayed by this one.
        // The new listener has heard nothing yet and answers Complete.
        client = LocalStoreClient::Create();
        listener = std::make_shared<Listener>();
        client->Initialize(std::move(ids), listener);
        Frames(1);
    }
    // The word stays set until the next call or until the overrides are cleared, so it also
    // applies to purchases replayed by a later Start.
    void Outcome(const std::string& word) { services::ServiceSettings::Override(LocalStoreClient::OutcomeSetting, word); }
    // Runs one frame, so the listener has its answer on return. A refused request gives an empty
    // string instead of a transaction id.
    std::string Buy(const std::string& product = kPacks[0]) {
        auto tx = client->InitiatePurchase(product);
        Frames(1);
        return tx.value_or("");
    }
    // A line that does not parse stays in the list as a discarded value, so indexes still match
    // the lines of the file.
    std::vector<nlohmann::json> Lines() const {
        std::vector<nlohmann::json> lines;
        std::ifstream in(StoreJournal::Path());
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line, nullptr, false));
        return lines;
    }
    // Damaged lines stay visible: a line that is no JSON object reads "not json", and an object
    // without an event reads "?".
    std::vector<std::string> Events() const {
        std::vector<std::string> events;
        for (const auto& line : Lines()) events.push_back(line.is_object() ? line.value("event", "?") : "not json");
        return events;
    }
    // Replaces the whole journal. The temporary stream is closed at the end of its statement, so
    // the text is on disk before a client reads it, and binary mode keeps the line ends as given.
    void WriteJournal(const std::string& text) {
        engine::Files::CreateDirectory(StoreJournal::Path().parent_path());
        std::ofstream(StoreJournal::Path(), std::ios::binary) << text;
    }
    std::vector<std::string> Warnings() const {
        std::vector<std::string> found;
        for (const auto& [type, message] : logs)
            if (type == engine::LogType::Warning) found.push_back(message);
        return found;
    }

    std::shared_ptr<engine::FakeWallClock> clock = std::make_shared<engine::FakeWallClock>();
    std::shared_ptr<LocalStoreClient> client;
    std::shared_ptr<Listener> listener;
};

TEST_F(LocalStoreClientTest, StartsOnALaterFrameSellingTheThreePacksInDollars) {
    client = LocalStoreClient::Create();
    listener = std::make_shared<Listener>();
    // The ids are out of price order and one is unknown, which shows that the product list follows
    // the request and not the store's own order.
    client->Initialize({"crystalls_big_pack", "gold_bar", "crystalls_small_pack"}, listener);
    EXPECT_FALSE(client->Ready());
    EXPECT_TRUE(listener->heard.empty());
    EXPECT_TRUE(client->Products().empty());
    Frames(1);
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"ready"}));
    // The controller and the extensions are the same object, the client itself.
    EXPECT_EQ(listener->controller, client);
    EXPECT_EQ(listener->extensions, client);
    ASSERT_EQ(client->Products().size(), 2u) << "in the asked order, without the unknown id";
    const services::StoreProduct& big = client->Products()[0];
    EXPECT_EQ(big.id, "crystalls_big_pack");
    EXPECT_EQ(big.localizedPriceString, "$9.99");
    EXPECT_EQ(big.localizedPrice.ToInvariantString(), "9.99");
    EXPECT_EQ(big.isoCurrencyCode, "USD");
    EXPECT_EQ(client->Product("crystalls_small_pack")->localizedPriceString, "$0.99");
    // The store knows the medium pack, but it was not asked for at the start, so it is not on
    // sale.
    EXPECT_EQ(client->Product("crystalls_medium_pack"), nullptr);
    ASSERT_EQ(Warnings().size(), 1u);
    EXPECT_NE(Warnings()[0].find("gold_bar"), std::string::npos);
}

TEST_F(LocalStoreClientTest, AStoreSwitchedOffOrWithNothingToSellFailsItsStart) {
    struct Case {
        std::string available;
        std::vector<std::string> ids;
        std::string heard;
    };
    // "off" has to count like "false". With the store on, a request made up only of unknown ids
    // leaves nothing to sell, which gives a different reason.
    for (const Case& c : {Case{"false", kPacks, "failed Unavailable"}, Case{"off", kPacks, "failed Unavailable"},
                          Case{"true", {"gold_bar"}, "failed NoProductsAvailable"}}) {
        SCOPED_TRACE(c.available + " " + c.ids[0]);
        services::ServiceSettings::Override(LocalStoreClient::AvailableSetting, c.available);
        Start(c.ids);
        EXPECT_EQ(listener->heard, (std::vector<std::string>{c.heard}));
        EXPECT_FALSE(client->Ready());
        // A failed start is no half-open state: the client stays not ready and hands out no
        // transaction id.
        EXPECT_FALSE(client->InitiatePurchase(kPacks[0]));
    }
}

TEST_F(LocalStoreClientTest, EachOutcomeAnswersOnALaterFrameAndLeavesItsJournalLines) {
    struct Case {
        std::string outcome;
        std::string heard;  // with "TX" for the transaction id
        std::vector<std::string> events;
    };
    // "Fail" with a capital letter must work like the lower-case word. A failed or cancelled
    // purchase closes with one "failed" line, while a pending one has only its request, which
    // marks it as undecided.
    const Case cases[] = {
        {"complete", "deliver crystalls_medium_pack TX", {"requested", "paid", "confirmed"}},
        {"Fail", "fail crystalls_medium_pack PaymentDeclined", {"requested", "failed"}},
        {"cancel", "fail crystalls_medium_pack UserCancelled", {"requested", "failed"}},
        {"pending", "deferred crystalls_medium_pack TX", {"requested"}},
        {"sideways", "deliver crystalls_medium_pack TX", {"requested", "paid", "confirmed"}},  // unknown: complete, warned
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outcome);
        // Each round needs an empty journal. Otherwise the request left open by "pending" would be
        // replayed in the next round, where it would be decided and add its own answers and lines.
        engine::Files::Delete(StoreJournal::Path());
        Outcome(c.outcome);
        Start();
        const auto tx = client->InitiatePurchase(kPacks[1]);
        ASSERT_TRUE(tx);
        EXPECT_EQ(listener->heard, (std::vector<std::string>{"ready"})) << "nothing before the next frame";
        Frames(1);
        std::string heard = c.heard;
        // The transaction id is only known once the purchase has begun, so the placeholder is
        // filled in here. The failure texts hold none and stay as they are.
        if (const auto at = heard.find("TX"); at != std::string::npos) heard.replace(at, 2, *tx);
        EXPECT_EQ(listener->heard, (std::vector<std::string>{"ready", heard}));
        EXPECT_EQ(Events(), c.events);
        // Every line has to carry the id, product, price and time itself, whatever its event.
        for (const auto& line : Lines()) {
            EXPECT_EQ(line["tx"], *tx);
            EXPECT_EQ(line["product"], kPacks[1]);
            EXPECT_EQ(line["price"], "4.99");
            EXPECT_EQ(line["utc"], "2026-01-01T00:00:00Z");
        }
    }
}

TEST_F(LocalStoreClientTest, APurchaseAnsweredPendingStaysOpenUntilConfirmed) {
    Start();
    // With this answer the delivery writes "paid" but no "confirmed", so the purchase is open and
    // its receipt still valid.
    listener->answer = ProcessingResult::Pending;
    const std::string tx = Buy();
    EXPECT_EQ(Events(), (std::vector<std::string>{"requested", "paid"}));
    EXPECT_TRUE(client->ValidateReceipt(listener->deliveries.at(0)).valid);
    // The second call finds the purchase already consumed and must add no second "confirmed" line.
    client->ConfirmPendingPurchase(tx);
    client->ConfirmPendingPurchase(tx);  // once only
    EXPECT_EQ(Events(), (std::vector<std::string>{"requested", "paid", "confirmed"}));
    EXPECT_EQ(client->Product(kPacks[0])->transactionID, tx);
}

TEST_F(LocalStoreClientTest, RefusesARequestBeforeItIsReadyWhileOneIsInFlightOrForAnUnknownProduct) {
    client = LocalStoreClient::Create();
    listener = std::make_shared<Listener>();
    client->Initialize(kPacks, listener);
    // The refusal is known at once from the missing id, but the listener is told on the next
    // frame, and only after "ready".
    EXPECT_FALSE(client->InitiatePurchase(kPacks[0]));
    Frames(1);
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"ready", "fail crystalls_small_pack PurchasingUnavailable"}));

    listener->heard.clear();
    const auto first = client->InitiatePurchase(kPacks[0]);
    ASSERT_TRUE(first);
    EXPECT_FALSE(client->InitiatePurchase(kPacks[2]));
    // The unknown id gets the same reason as the known one, so a request in flight is reported
    // ahead of a wrong product. With nothing in flight, the same id below gives
    // ProductUnavailable.
    EXPECT_FALSE(client->InitiatePurchase("gold_bar"));
    Frames(1);
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"deliver crystalls_small_pack " + *first,
                                                         "fail crystalls_big_pack ExistingPurchasePending",
                                                         "fail gold_bar ExistingPurchasePending"}));
    listener->heard.clear();
    EXPECT_FALSE(client->InitiatePurchase("gold_bar"));
    // This also shows that the refusal just before did not take the place of a request in flight.
    EXPECT_TRUE(client->InitiatePurchase(kPacks[2])) << "the answer ended the request in flight";
    Frames(1);
    ASSERT_EQ(listener->heard.size(), 2u);
    EXPECT_EQ(listener->heard[0], "fail gold_bar ProductUnavailable");
    // Two purchases went through, each with "requested", "paid" and "confirmed", which makes six.
    EXPECT_EQ(Events().size(), 6u) << "refusals leave no line";
}

TEST_F(LocalStoreClientTest, AtStartPaidPurchasesComeAgainAndUndecidedOnesAreDecidedAfterTheReady) {
    // A first run leaves one purchase paid but unconsumed, one undecided, one done and one failed.
    Start();
    // Setting by setting, the journal ends up with a small pack requested and paid, a medium pack
    // only requested, one big pack confirmed and another failed. Only the first two are open, so
    // only they may come up at a later start.
    listener->answer = ProcessingResult::Pending;
    const std::string paid = Buy(kPacks[0]);
    Outcome("pending");
    const std::string undecided = Buy(kPacks[1]);
    listener->answer = ProcessingResult::Complete;
    Outcome("complete");
    Buy(kPacks[2]);
    Outcome("fail");
    Buy(kPacks[2]);

    struct Case {
        std::string outcome;
        std::vector<std::string> afterReady;
    };
    // The order of the cases matters: "pending" leaves the medium pack undecided for the next
    // round, while "complete" decides it. In the first round the undecided purchase is not
    // announced again; the listener hears just the paid one.
    for (const Case& c : {Case{"pending", {"deliver crystalls_small_pack " + paid}},
                          Case{"complete", {"deliver crystalls_small_pack " + paid, "deliver crystalls_medium_pack " + undecided}}}) {
        SCOPED_TRACE(c.outcome);
        Outcome(c.outcome);
        client = LocalStoreClient::Create();
        auto next = std::make_shared<Listener>();
        next->answer = ProcessingResult::Pending;  // so the second case finds the same journal
        client->Initialize(kPacks, next);
        // Replay takes two frames: the first brings "ready" alone, the second the open purchases,
        // paid ones ahead of the newly decided.
        Frames(1);
        EXPECT_EQ(next->heard, (std::vector<std::string>{"ready"})) << "nothing reaches the listener before it knows the store";
        Frames(1);
        std::vector<std::string> expected{"ready"};
        expected.insert(expected.end(), c.afterReady.begin(), c.afterReady.end());
        EXPECT_EQ(next->heard, expected);
        // The fixture now holds the newest listener, and the previous one is let go together with
        // its hold on its own client.
        listener = next;
    }
}

TEST_F(LocalStoreClientTest, DamagedJournalLinesAreSkippedWithAWarningAndGrantNothing) {
    Start();
    listener->answer = ProcessingResult::Pending;
    const std::string open = Buy();
    std::string text;
    {
        // The inner block closes the reader before the same file is written again.
        std::ifstream in(StoreJournal::Path());
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    // Well formed and for a real product at its real price, but no "requested" line exists for its
    // id, so it must not lead to a delivery.
    const std::string forged = R"({"event":"paid","tx":"local-000009-00000000","product":"crystalls_big_pack","price":"9.99"})";
    // The new file has six lines: 1 is garbage, 2 and 3 are the genuine "requested" and "paid", 4
    // is the lone "paid", 5 is JSON but an array, and 6 breaks off in the middle of a string with
    // no line end. The real purchase must survive between them.
    WriteJournal("garbage that is not JSON\n" + text + forged + "\n[1,2]\n" + R"({"event":"paid","tx":")" + open);
    Start();
    Frames(1);
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"ready", "deliver crystalls_small_pack " + open}));
    const auto warnings = Warnings();
    ASSERT_EQ(warnings.size(), 4u);
    EXPECT_NE(warnings[0].find("line 1 is skipped: it is not JSON"), std::string::npos);
    EXPECT_NE(warnings[1].find("line 4 is skipped: its transaction was never requested"), std::string::npos);
    EXPECT_NE(warnings[2].find("line 5 is skipped: it is not a JSON object"), std::string::npos);
    EXPECT_NE(warnings[3].find("line 6 is skipped: it is torn"), std::string::npos);
    EXPECT_EQ(client->Journal().SkippedLines(), 4u);

    // The next line starts on a line of its own, after the torn one.
    client->ConfirmPendingPurchase(open);
    const auto lines = Lines();
    // Six lines from before and the new one. Index 5 is the torn line, still unreadable, and index
    // 6 parses, so a line break was put between them; without it both would be lost as one line.
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_TRUE(lines[5].is_discarded());
    EXPECT_EQ(lines[6]["event"], "confirmed");
}

TEST_F(LocalStoreClientTest, AReceiptIsValidOnlyForAPaidOpenPurchaseOfItsProductAndPrice) {
    Start();
    listener->answer = ProcessingResult::Pending;
    const std::string tx = Buy(kPacks[1]);
    // A copy is taken because every altered delivery below starts from it, and it is checked once
    // more at the end.
    const services::PurchaseDelivery genuine = listener->deliveries.at(0);
    EXPECT_TRUE(client->ValidateReceipt(genuine).valid);

    // Parses the genuine receipt, applies one change and writes it back, leaving the delivery's
    // own product and transaction ids alone. Each case therefore differs from a valid one in a
    // known field.
    auto withReceipt = [&](std::function<void(nlohmann::json&)> change) {
        auto receipt = nlohmann::json::parse(genuine.receipt);
        change(receipt);
        services::PurchaseDelivery forged = genuine;
        forged.receipt = receipt.dump();
        return forged;
    };
    struct Case {
        std::string name;
        services::PurchaseDelivery delivery;
        std::string why;
    };
    // The reverse of the altered receipt: here the delivery names the big pack while its receipt
    // still names the medium one. Either mismatch has to be refused.
    services::PurchaseDelivery otherProduct = genuine;
    otherProduct.productId = kPacks[2];
    // The id is changed in the receipt and in the delivery, so the two agree and the only thing
    // wrong is that the journal has no such transaction.
    services::PurchaseDelivery unknown = withReceipt([](nlohmann::json& r) { r["TransactionID"] = "local-000042-deadbeef"; });
    unknown.transactionId = "local-000042-deadbeef";
    const Case cases[] = {
        {"another product", otherProduct, "the receipt is for another product"},
        {"a receipt for another product", withReceipt([](nlohmann::json& r) { r["ProductID"] = kPacks[2]; }), "for another product"},
        {"an unknown transaction", unknown, "the store knows no such transaction"},
        {"a lower price", withReceipt([](nlohmann::json& r) { r["Price"] = "0.99"; }), "price is not what was paid"},
        {"another store", withReceipt([](nlohmann::json& r) { r["Store"] = "Elsewhere"; }), "not from this store"},
        {"no receipt", services::PurchaseDelivery{genuine.productId, genuine.transactionId, "%%%"}, "cannot be read"},
    };
    for (const Case& c : cases) {
        const auto check = client->ValidateReceipt(c.delivery);
        EXPECT_FALSE(check.valid) << c.name;
        // Looks for a part of the reason, so the table can hold shortened texts.
        EXPECT_NE(check.why.find(c.why), std::string::npos) << c.name << ": " << check.why;
    }
    // The delivery itself is unchanged; consuming the purchase is enough to end its validity, so
    // one receipt cannot be used twice.
    client->ConfirmPendingPurchase(tx);
    EXPECT_EQ(client->ValidateReceipt(genuine).why, "the transaction was consumed before");
}

TEST_F(LocalStoreClientTest, TheHooksDecideRedeliverAndRefundOnALaterFrame) {
    // The purchase has to stay undecided at first, so that the hooks can be tried in each state:
    // requested, paid and consumed, then refunded.
    Outcome("pending");
    Start();
    const std::string tx = Buy();
    EXPECT_FALSE(client->Redeliver(tx)) << "not paid yet";
    // A refund, like a redelivery, needs a paid purchase.
    EXPECT_FALSE(client->Refund(tx));
    ASSERT_TRUE(client->DecidePending(tx, LocalStoreClient::Outcome::Complete));
    // Refused before any frame has run, so the decision counts from the call even though the
    // listener hears of it later.
    EXPECT_FALSE(client->DecidePending(tx, LocalStoreClient::Outcome::Fail)) << "decided already";
    Frames(1);
    ASSERT_TRUE(client->Redeliver(tx));  // a double callback of a consumed purchase
    Frames(1);
    ASSERT_TRUE(client->Refund(tx));
    // The first refund blocks a second one at once, not only after the frame that reports it.
    EXPECT_FALSE(client->Refund(tx));
    Frames(1);
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"ready", "deferred crystalls_small_pack " + tx, "deliver crystalls_small_pack " + tx,
                                                         "deliver crystalls_small_pack " + tx, "refund crystalls_small_pack " + tx}));
    // Five answers but only four lines: the repeated delivery writes neither a second "paid" nor a
    // second "confirmed".
    EXPECT_EQ(Events(), (std::vector<std::string>{"requested", "paid", "confirmed", "refunded"}));
    EXPECT_FALSE(client->DecidePending("local-000099-00000000", LocalStoreClient::Outcome::Complete));
}

TEST_F(LocalStoreClientTest, AnswersToAListenerThatIsGoneAreDropped) {
    Start();
    client->InitiatePurchase(kPacks[0]);
    // Dropping this pointer really ends the listener, as the client does not keep it alive. The
    // payment is still recorded, but with nobody to answer there is no "confirmed" line.
    listener.reset();
    Frames(2);
    EXPECT_EQ(Events(), (std::vector<std::string>{"requested", "paid"})) << "undelivered: it stays open for the next start";
}

TEST(DecimalPriceTest, HoldsPricesExactlyAndWritesThemInTheInvariantForm) {
    // Trailing zeros are not kept, so "4.50" comes back as "4.5", and a whole number is written
    // without a point. Six decimals are the finest step held.
    const std::pair<std::string, std::string> round[] = {{"0.99", "0.99"}, {"4.99", "4.99"}, {"5", "5"}, {"4.50", "4.5"}, {"12.000001", "12.000001"}};
    for (const auto& [text, written] : round) {
        const auto price = services::DecimalPrice::Parse(text);
        ASSERT_TRUE(price) << text;
        EXPECT_EQ(price->ToInvariantString(), written);
    }
    // Prices are held as whole millionths, so 9.99 is exactly 9,990,000 with no binary rounding.
    EXPECT_EQ(services::DecimalPrice::Parse("9.99")->micros, 9'990'000);
    // Digits are needed on both sides of a point. A comma, sign, exponent or currency mark is
    // refused, and so is a seventh decimal, which would have to be rounded.
    for (const char* bad : {"", ".5", "1.", "1,5", "-1", "1.1234567", "1e3", "$1"}) EXPECT_FALSE(services::DecimalPrice::Parse(bad)) << bad;
}

}  // namespace
