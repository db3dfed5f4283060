#pragma once
// The registry of data assets: every asset of the editor list under its exact type, reachable
// from anywhere through GetScriptable<T>, and the start-up work (Init) of those that have it.
// The table is process-wide, so it outlives the component and every scene change.
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "foundation/assets/DataAsset.h"
#include "foundation/core/Singleton.h"

class Scriptables : public Quenth::Singleton<Scriptables> {
public:
    static constexpr const char* ClassName = "Scriptables";
    using AssetList = std::vector<std::shared_ptr<DataAsset>>;

    Scriptables() = default;
    explicit Scriptables(AssetList scriptablesList) : _scriptablesList(std::move(scriptablesList)) {}

    // Registers the list and initialises it, unless this component is a second instance.
    void Awake() override;

    // The asset whose type is exactly T (one of a derived type is not found under its base).
    template <class T>
    static std::shared_ptr<T> GetScriptable() {
        if (auto found = Find(typeid(T))) return std::static_pointer_cast<T>(found);
        engine::Debug::LogError("Can't find scriptable " + TypeFullName<T>());
        return nullptr;
    }

    template <class T>
    static bool Has() {
        return static_cast<bool>(Find(typeid(T)));
    }

    // Replaces the table with the list's assets, then runs Init on those that are IInitable,
    // in list order. An empty entry or a second asset of one type is a data error: it is
    // reported and left out, and the rest of the list still registers and initialises.
    // Returns whether the list was free of such errors.
    static bool Register(const AssetList& list);

    // Test seam: forgets the table, as before the registry was first created.
    static void Forget();

private:
    static std::shared_ptr<DataAsset> Find(std::type_index type);

    AssetList _scriptablesList;
};
