#pragma once
// The open list of a node-by-node search whose popped f never drops and whose pushed f lies at
// most `span` above the f last popped: entries filed by f in a ring of buckets, each a small
// heap by the rest of the key, so a pop costs a few compares instead of a heap's whole depth.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

class BucketQueue {
public:
    // Empties the queue for a search whose first entry has f = firstF.
    void Reset(std::uint64_t firstF, std::uint64_t span) {
        for (std::size_t w = 0; w < used_.size(); ++w)
            for (std::uint64_t bits = used_[w]; bits != 0; bits &= bits - 1)
                buckets_[w * 64 + static_cast<std::size_t>(std::countr_zero(bits))].clear();
        const std::size_t ring = std::max<std::size_t>(64, std::bit_ceil(static_cast<std::size_t>(span) + 1));
        if (buckets_.size() < ring) buckets_.resize(ring);
        mask_ = ring - 1;
        used_.assign(ring / 64, 0);
        current_ = firstF;
        count_ = 0;
    }
    bool empty() const { return count_ == 0; }

    void Push(std::uint64_t f, std::uint64_t rest) {
        const std::size_t b = static_cast<std::size_t>(f) & mask_;
        std::vector<std::uint64_t>& bucket = buckets_[b];
        bucket.push_back(rest);
        std::push_heap(bucket.begin(), bucket.end(), std::greater<>{});
        used_[b / 64] |= 1ull << (b % 64);
        ++count_;
    }

    // The least rest among the entries of least f.
    std::uint64_t Pop() {
        std::size_t b = static_cast<std::size_t>(current_) & mask_;
        if (buckets_[b].empty()) {
            // The next filled bucket round the ring; every entry lies within one turn of it.
            std::size_t w = b / 64;
            std::uint64_t bits = used_[w] & (~0ull << (b % 64));
            while (bits == 0) {
                w = (w + 1) % used_.size();
                bits = used_[w];
            }
            const std::size_t next = w * 64 + static_cast<std::size_t>(std::countr_zero(bits));
            current_ += (next - b) & mask_;
            b = next;
        }
        std::vector<std::uint64_t>& bucket = buckets_[b];
        std::pop_heap(bucket.begin(), bucket.end(), std::greater<>{});
        const std::uint64_t rest = bucket.back();
        bucket.pop_back();
        if (bucket.empty()) used_[b / 64] &= ~(1ull << (b % 64));
        --count_;
        return rest;
    }

private:
    std::vector<std::vector<std::uint64_t>> buckets_;
    std::vector<std::uint64_t> used_;  // a bit per filled bucket
    std::size_t mask_ = 0;
    std::uint64_t current_ = 0;
    std::size_t count_ = 0;
};

}  // namespace engine
