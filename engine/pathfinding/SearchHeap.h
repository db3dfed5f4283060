#pragma once
// The open list of a grid search: a 4-ary min-heap over entries with operator<, kept between
// searches so its storage is reused. Half the depth of a binary heap, and a node's children
// share a cache line.
#include <cstddef>
#include <vector>

namespace engine {

template <class Entry>
class SearchHeap {
public:
    bool empty() const { return heap_.empty(); }
    void clear() { heap_.clear(); }

    void Push(Entry entry) {
        heap_.push_back(entry);
        SiftUp(heap_.size() - 1, entry);
    }

    // The hole sinks to a leaf along the smallest children and the last entry rises from there:
    // it nearly always belongs near the bottom.
    Entry Pop() {
        const Entry top = heap_[0];
        const Entry last = heap_.back();
        heap_.pop_back();
        const std::size_t n = heap_.size();
        if (n == 0) return top;
        Entry* h = heap_.data();
        std::size_t i = 0;
        for (;;) {
            const std::size_t first = 4 * i + 1;
            std::size_t best;
            if (first + 4 <= n) {
                // Full families (nearly all of them) pick the least child without jumps.
                const std::size_t a = h[first + 1] < h[first] ? first + 1 : first;
                const std::size_t b = h[first + 3] < h[first + 2] ? first + 3 : first + 2;
                best = h[b] < h[a] ? b : a;
            } else {
                if (first >= n) break;
                best = first;
                for (std::size_t c = first + 1; c < n; ++c)
                    if (h[c] < h[best]) best = c;
            }
            h[i] = h[best];
            i = best;
        }
        SiftUp(i, last);
        return top;
    }

private:
    // Puts the entry in the hole at i or above it.
    void SiftUp(std::size_t i, Entry entry) {
        Entry* h = heap_.data();
        while (i > 0) {
            const std::size_t parent = (i - 1) / 4;
            if (!(entry < h[parent])) break;
            h[i] = h[parent];
            i = parent;
        }
        h[i] = entry;
    }

    std::vector<Entry> heap_;
};

}  // namespace engine
