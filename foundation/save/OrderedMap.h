/*
 * Keeps the pairs in a vector, which sets the order, and a hash index from key to position in that
 * vector, which makes lookups quick. The two must agree after every change: each key's index is
 * the place of its pair. Insertions append to both, while a removal has to renumber the entries
 * that move up. Lookups go through the index and then into the vector.
 */
#pragma once
// A map that keeps its entries in insertion order (a removal closes the gap), so a saved map
// is written, and read back, in the order the game filled it.
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Utility {

template <class K, class V, class Hash = std::hash<K>>
class OrderedMap {
public:
    using key_type = K;
    using mapped_type = V;
    using value_type = std::pair<K, V>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    OrderedMap() = default;
    // A repeated key keeps its first place but takes its last value: {a,1}, {b,2}, {a,3} gives
    // a=3, b=2.
    OrderedMap(std::initializer_list<value_type> entries) {
        for (const auto& e : entries) (*this)[e.first] = e.second;
    }

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void clear() {
        entries_.clear();
        index_.clear();
    }

    // Iteration runs over the vector itself. Values may be changed through it, but a changed key
    // would no longer match the index.
    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

    bool contains(const K& key) const { return index_.count(key) != 0; }
    std::size_t count(const K& key) const { return index_.count(key); }

    iterator find(const K& key) {
        auto it = index_.find(key);
        return it == index_.end() ? entries_.end() : entries_.begin() + static_cast<std::ptrdiff_t>(it->second);
    }
    const_iterator find(const K& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? entries_.end() : entries_.begin() + static_cast<std::ptrdiff_t>(it->second);
    }

    // A missing key is added at the end with a default value. The reference lasts only until an
    // insertion makes the vector grow or a removal shifts the entries.
    V& operator[](const K& key) {
        auto it = index_.find(key);
        if (it != index_.end()) return entries_[it->second].second;
        // The size before the append is the position the new pair is about to take.
        index_.emplace(key, entries_.size());
        entries_.emplace_back(key, V{});
        return entries_.back().second;
    }

    V& at(const K& key) {
        auto it = index_.find(key);
        if (it == index_.end()) throw std::out_of_range("OrderedMap: key not found");
        return entries_[it->second].second;
    }
    const V& at(const K& key) const {
        auto it = index_.find(key);
        if (it == index_.end()) throw std::out_of_range("OrderedMap: key not found");
        return entries_[it->second].second;
    }

    // Inserts at the end; an existing key keeps its place and value.
    std::pair<iterator, bool> emplace(K key, V value) {
        auto it = index_.find(key);
        if (it != index_.end()) return {entries_.begin() + static_cast<std::ptrdiff_t>(it->second), false};
        // The index copies the key first, because the next line moves it away.
        index_.emplace(key, entries_.size());
        entries_.emplace_back(std::move(key), std::move(value));
        return {entries_.end() - 1, true};
    }

    std::size_t erase(const K& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return 0;
        // Copied out because erasing from the index invalidates the iterator.
        const std::size_t at = it->second;
        index_.erase(it);
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
        // Everything behind the gap moved up one place. Removing b from a, b, c leaves c at 1
        // instead of 2, so the cost grows with the number of entries behind the removed one.
        for (std::size_t i = at; i < entries_.size(); ++i) index_[entries_[i].first] = i;
        return 1;
    }

    // Order counts: the same pairs filled in a different order compare unequal.
    bool operator==(const OrderedMap& other) const { return entries_ == other.entries_; }

private:
    std::vector<value_type> entries_;
    std::unordered_map<K, std::size_t, Hash> index_;
};

}  // namespace Utility
