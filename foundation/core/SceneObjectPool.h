#pragma once
// A scene singleton that reuses instances of template objects: Release parks an instance,
// Get hands the oldest parked one back before making a new one. Any copy of a template finds
// the instances parked for it.
#include <unordered_map>
#include <vector>

#include "engine/scene/Template.h"
#include "foundation/core/Singleton.h"

namespace Quenth {

class SceneObjectPool : public Singleton<SceneObjectPool> {
public:
    static constexpr const char* ClassName = "SceneObjectPool";

    // The oldest idle instance of `original`, activated, or a new root instance of it.
    // Position and parent are the caller's business.
    engine::GameObject& Get(const engine::Template& original);
    // Makes `instance` an inactive root and parks it for `original`. Releasing the same
    // instance twice is not checked.
    void Release(engine::GameObject& instance, const engine::Template& original);

    std::size_t IdleCount(const engine::Template& original) const;

private:
    // Keyed by the template's id, which its copies share; an instance destroyed while parked
    // is skipped.
    std::unordered_map<engine::TemplateId, std::vector<engine::Ref<engine::GameObject>>> _pool;
};

}  // namespace Quenth
