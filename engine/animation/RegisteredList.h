#pragma once
// The list an engine system steps: components register on enable and leave on disable, in
// enable order. Leaving during a pass only blanks the entry; blanks are swept after the pass,
// and entries added during a pass wait for the next one.
#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

template <class T>
class RegisteredList {
public:
    void Add(T& item) {
        for (const auto& r : items_)
            if (r.Get() == &item) return;
        items_.emplace_back(&item);
    }
    void Remove(T& item) {
        for (auto& r : items_)
            if (r.Get() == &item) r.Reset();
        if (passes_ == 0) Sweep();
    }
    // Calls step(T&) for each live entry present when the pass began.
    template <class F>
    void ForEach(F&& step) {
        ++passes_;
        std::size_t count = items_.size();
        for (std::size_t i = 0; i < count; ++i)
            if (T* item = items_[i].Get()) step(*item);
        if (--passes_ == 0) Sweep();
    }
    std::size_t Count() const {
        return static_cast<std::size_t>(std::count_if(items_.begin(), items_.end(), [](const Ref<T>& r) { return bool(r); }));
    }

private:
    void Sweep() { std::erase_if(items_, [](const Ref<T>& r) { return !r; }); }
    std::vector<Ref<T>> items_;
    int passes_ = 0;
};

}  // namespace engine
