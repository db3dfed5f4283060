/*
 * Fills a process-wide table in two passes: the whole list is registered first and only then does
 * Init run, so an Init can already look up assets that come later in the list. Lookups go by exact
 * type and give null both before the first registration and for an unknown type.
 */
#include "foundation/assets/Scriptables.h"

#include <exception>
#include <optional>

#include "foundation/assets/IInitable.h"

namespace {

using Table = std::unordered_map<std::type_index, std::shared_ptr<DataAsset>>;

// None until the registry is first created.
std::optional<Table>& TheTable() {
    // Created on the first call, so it does not depend on the initialisation order of other
    // statics.
    static std::optional<Table> table;
    return table;
}

}  // namespace

void Scriptables::Awake() {
    Singleton::Awake();
    // A second instance must not replace the table that the first one filled.
    if (IsDuplicate()) return;
    Register(_scriptablesList);
}

bool Scriptables::Register(const AssetList& list) {
    auto& table = TheTable().emplace();
    bool clean = true;
    // Keeps list order for the Init pass, which the unordered table cannot give. The raw pointers
    // stay valid because the table shares ownership.
    std::vector<DataAsset*> registered;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto& asset = list[i];
        if (!asset) {
            engine::Debug::LogError("[Scriptables] Entry {0} of the data-asset list is empty and was left out", i);
            clean = false;
            continue;
        }
        // Dereferencing makes typeid report the asset's dynamic type, not DataAsset.
        const std::type_index type(typeid(*asset));
        if (!table.emplace(type, asset).second) {
            engine::Debug::LogError("[Scriptables] Entry {0} of the data-asset list is a second {1} and was left out", i,
                                    TypeFullName(typeid(*asset)));
            clean = false;
            continue;
        }
        registered.push_back(asset.get());
    }
    for (std::size_t i = 0; i < registered.size(); ++i) {
        // IInitable is not related to DataAsset, so only a runtime cast can tell whether the asset
        // has it.
        auto* initable = dynamic_cast<IInitable*>(registered[i]);
        if (!initable) continue;
        try {
            initable->Init();
        } catch (const std::exception& e) {
            // Later assets may build on this one (XpToLevel reads the profile), so stop here.
            engine::Debug::LogException(e);
            engine::Debug::LogError("[Scriptables] Init of {0} failed; the assets after it were not initialised",
                                    TypeFullName(typeid(*registered[i])));
            // The table stays filled after a failed Init, so the remaining assets can still be
            // found, though uninitialised.
            return false;
        }
    }
    return clean;
}

void Scriptables::Forget() { TheTable().reset(); }

std::shared_ptr<DataAsset> Scriptables::Find(std::type_index type) {
    const auto& table = TheTable();
    if (!table) return nullptr;
    const auto it = table->find(type);
    return it == table->end() ? nullptr : it->second;
}
