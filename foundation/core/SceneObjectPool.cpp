/*
 * Parks released objects in a list per template id and hands them out again from the front,
 * instantiating only when no live one is left.
 */
#include "foundation/core/SceneObjectPool.h"

namespace Quenth {

engine::GameObject& SceneObjectPool::Get(const engine::Template& original) {
    auto it = _pool.find(original.id);
    if (it != _pool.end()) {
        auto& idle = it->second;
        while (!idle.empty()) {
            engine::Ref<engine::GameObject> next = idle.front();
            // Taken out before the liveness check, so dead handles are dropped on the way: with a
            // destroyed A ahead of B and C, B is returned and only C stays.
            idle.erase(idle.begin());
            if (engine::GameObject* object = next.Get()) {
                object->SetActive(true);
                return *object;
            }
        }
    }
    return engine::Instantiate(original);
}

void SceneObjectPool::Release(engine::GameObject& instance, const engine::Template& original) {
    instance.transform().SetParent(nullptr);
    instance.SetActive(false);
    _pool[original.id].push_back(engine::Ref<engine::GameObject>(instance));
}

std::size_t SceneObjectPool::IdleCount(const engine::Template& original) const {
    auto it = _pool.find(original.id);
    if (it == _pool.end()) return 0;
    std::size_t n = 0;
    // Adds 1 for a live handle and 0 for a destroyed one.
    for (const auto& ref : it->second) n += static_cast<bool>(ref);
    return n;
}

}  // namespace Quenth
