#pragma once
// Two small collection helpers: a for-each that tolerates an empty action, and a bounds-checked
// remove-at that reports a bad index by its result.
#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

namespace Utility {

class CollectionExt {
public:
    // Enumerates the whole collection even when `process` is empty (then nothing is called).
    template <class Collection, class Process>
    static void ForEach(Collection&& collection, Process&& process) {
        const bool empty = IsEmpty(process);
        for (auto&& element : collection)
            if (!empty) process(element);
    }

    // Outside 0..size-1: `element` becomes T's default, the list is untouched, false.
    template <class T>
    static bool Pop(std::vector<T>& list, int index, T& element) {
        if (index < 0 || static_cast<std::size_t>(index) >= list.size()) {
            element = T{};
            return false;
        }
        element = std::move(list[static_cast<std::size_t>(index)]);
        list.erase(list.begin() + index);
        return true;
    }

private:
    template <class F>
    struct IsFunction : std::false_type {};
    template <class R, class... A>
    struct IsFunction<std::function<R(A...)>> : std::true_type {};

    template <class F>
    static bool IsEmpty(const F& f) {
        using D = std::decay_t<F>;
        if constexpr (std::is_pointer_v<D> || IsFunction<D>::value)
            return !f;
        else
            return false;  // a lambda or other callable object is never empty
    }
};

}  // namespace Utility
