// The Gem packs' store: the local store's start over a journal of 10,000 purchases (read, replayed,
// ready) should stay under 10 ms of wall time; one grant (receipt validated, ledger of 1,000
// entries updated, Gems written with the preferences' atomic flush) under 2 ms.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/storage/Files.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/Resources.h"
#include "foundation/assets/Scriptables.h"
#include "foundation/config/Configs.h"
#include "foundation/profile/PlayerData.h"
#include "services/store/LocalStoreClient.h"
#include "shop/IAPController.h"
#include "shop/PurchaseLedger.h"

namespace {

// Times two costs of the shop: starting the local store over a long journal, and granting one
// purchase through the manager. For the grant, Diverted passes the manager's calls on to the real
// store but hands the store a Collector as its listener. The purchase can therefore be made with
// the clock paused, picked up from the Collector, and given to the manager with the clock running.
// Folder is declared first in both benchmarks, so it is destroyed last, after the objects that use
// its directory.
const std::vector<std::string> kPacks{"crystalls_small_pack", "crystalls_medium_pack", "crystalls_big_pack"};

struct Folder {
    Folder() {
        engine::Debug::SetTerminalOutput(false);
        path = std::filesystem::temp_directory_path() / "atoll-bench-shop";
        // Clears what an interrupted run may have left, so no old journal or preferences are read.
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
        engine::Files::SetPersistentDataPath(path);
        // Resources come from the source tree, while everything saved goes to the temporary
        // folder.
        engine::Resources::SetRoot(std::filesystem::path(ATOLL_SOURCE_DIR) / "data");
    }
    ~Folder() {
        // Drops pending preferences before their folder goes, so none are left waiting to be
        // written there.
        engine::PlayerPrefs::DiscardUnsaved();
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

// Keeps every delivery open, so the benchmark can grant it itself.
class Collector : public services::IStoreListener {
public:
    void OnInitialized(std::shared_ptr<services::IStoreClient>, std::shared_ptr<services::IStoreExtensions>) override {}
    void OnInitializeFailed(services::InitializationFailureReason) override {}
    services::ProcessingResult ProcessPurchase(const services::PurchaseDelivery& purchase) override {
        // Deliveries are appended in order of arrival, so the last element is the newest purchase.
        delivered.push_back(purchase);
        return services::ProcessingResult::Pending;
    }
    void OnPurchaseFailed(const std::string&, services::PurchaseFailureReason) override {}
    void OnPurchaseDeferred(const std::string&, const std::string&) override {}
    void OnPurchaseRefunded(const std::string&, const std::string&) override {}
    std::vector<services::PurchaseDelivery> delivered;
};

void BM_LocalStoreStartOver10000Purchases(benchmark::State& state) {
    Folder folder;
    const auto journal = services::StoreJournal::Path();
    // An output stream does not create missing directories, so the journal's parent has to exist
    // first.
    std::filesystem::create_directories(journal.parent_path());
    {
        // The block closes the stream, so the whole journal is flushed before a client reads it.
        std::ofstream out(journal);
        for (int i = 1; i <= 10'000; ++i) {
            const std::string& product = kPacks[static_cast<std::size_t>(i % 3)];
            // Three lines per purchase make 30,000 in all, and each purchase ends confirmed. The
            // product in the id is unsigned and wraps at 32 bits, so it fits the eight hex digits.
            for (const char* event : {"requested", "paid", "confirmed"})
                out << fmt::format(R"({{"event":"{}","tx":"local-{:06}-{:08x}","product":"{}","price":"4.99","currency":"USD","utc":"2026-01-01T00:00:00Z"}})",
                                   event, i, i * 2654435761u, product)
                    << "\n";
        }
    }
    // Initialize takes a weak pointer, so the listener needs an owner here for as long as the loop
    // runs.
    auto listener = std::make_shared<Collector>();
    for (auto _ : state) {
        // A new client per pass makes each one read and replay the journal again.
        auto client = services::LocalStoreClient::Create();
        client->Initialize(kPacks, listener);  // without a runtime the answers come at once
        // A partial replay would look fast, so a pass fails unless all 10,000 requests were
        // counted.
        if (!client->Ready() || client->Journal().Requests() != 10'000) state.SkipWithError("the journal was not replayed whole");
        benchmark::DoNotOptimize(client->Products().size());
    }
}
BENCHMARK(BM_LocalStoreStartOver10000Purchases)->Unit(benchmark::kMillisecond)->UseRealTime();

// The game's store as the manager sees it, its deliveries diverted to the benchmark.
class Diverted : public services::IStoreClient {
public:
    explicit Diverted(std::shared_ptr<services::LocalStoreClient> store, std::shared_ptr<Collector> collector)
        : store_(std::move(store)), collector_(std::move(collector)) {}
    // The listener passed in is dropped and the collector takes its place, so the store's
    // callbacks, initialisation included, do not reach the manager.
    void Initialize(std::vector<std::string> ids, std::weak_ptr<services::IStoreListener>) override { store_->Initialize(std::move(ids), collector_); }
    bool Ready() const override { return store_->Ready(); }
    const std::vector<services::StoreProduct>& Products() const override { return store_->Products(); }
    const services::StoreProduct* Product(std::string_view id) const override { return store_->Product(id); }
    std::optional<std::string> InitiatePurchase(const std::string& id) override { return store_->InitiatePurchase(id); }
    // Confirmations still go to the real store, so the manager's confirmation is not cut short
    // here.
    void ConfirmPendingPurchase(const std::string& tx) override { store_->ConfirmPendingPurchase(tx); }
    services::ReceiptCheck ValidateReceipt(const services::PurchaseDelivery& p) const override { return store_->ValidateReceipt(p); }

private:
    std::shared_ptr<services::LocalStoreClient> store_;
    std::shared_ptr<Collector> collector_;
};

void BM_OneGrant(benchmark::State& state) {
    Folder folder;
    Configs::Reset();
    Scriptables::Forget();
    auto profile = std::make_shared<PlayerData>();
    Scriptables::Register({profile});
    auto store = services::LocalStoreClient::Create();
    auto collector = std::make_shared<Collector>();
    auto manager = IAP::IAPController::IAPManager::Create(kPacks, std::make_shared<Diverted>(store, collector), {});
    // A full ledger, as after years of purchases.
    IAP::PurchaseLedger ledger;
    for (int i = 0; i < 1'000; ++i) ledger.Mark(fmt::format("local-{:06}-00000000", i), IAP::PurchaseLedger::State::Granted);
    // The 1,000 entries are stored and saved before the loop, outside the timing.
    ledger.Store();
    engine::PlayerPrefs::Save();
    for (auto _ : state) {
        state.PauseTiming();
        store->InitiatePurchase(kPacks[1]);
        // Relies on the delivery having arrived during InitiatePurchase; back() on an empty list
        // would be undefined.
        const services::PurchaseDelivery purchase = collector->delivered.back();
        const int before = profile->Gems().Value();
        state.ResumeTiming();
        const auto result = manager->ProcessPurchase(purchase);
        // The pass counts as a grant when the manager reports it complete and the balance rose by
        // exactly 500, for example from 1,000 to 1,500.
        if (result != services::ProcessingResult::Complete || profile->Gems().Value() != before + 500)
            state.SkipWithError("the purchase was not granted");
    }
    // The registry is process-wide, so this profile must not stay in it for a later benchmark.
    Scriptables::Forget();
    Configs::Reset();
}
// Wall time is reported because CPU time would leave out waiting for the disk.
BENCHMARK(BM_OneGrant)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
