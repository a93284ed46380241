#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <new>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

// The object type of the Json alias: members kept in insertion order, as nlohmann's ordered_map
// keeps them (so files are written in the order they were read or set), with a hash index over
// the positions once a record grows past a handful of members. Without the index a save box of
// 100,000 keys took quadratic time to read and every set scanned it.
template <class Key, class T, class IgnoredLess = std::less<Key>,
          class Allocator = std::allocator<std::pair<const Key, T>>>
struct IndexedMap : std::vector<std::pair<const Key, T>, Allocator> {
    using key_type = Key;
    using mapped_type = T;
    using Container = std::vector<std::pair<const Key, T>, Allocator>;
    using iterator = typename Container::iterator;
    using const_iterator = typename Container::const_iterator;
    using size_type = typename Container::size_type;
    using value_type = typename Container::value_type;
    using key_compare = std::equal_to<>;

    IndexedMap() noexcept(noexcept(Container())) : Container{} {}
    explicit IndexedMap(const Allocator& alloc) noexcept(noexcept(Container(alloc))) : Container{alloc} {}
    template <class It>
    IndexedMap(It first, It last, const Allocator& alloc = Allocator()) : Container{first, last, alloc} {
        reindex();
    }
    IndexedMap(std::initializer_list<value_type> init, const Allocator& alloc = Allocator())
        : Container{init, alloc} {
        reindex();
    }

    template <class K, nlohmann::detail::enable_if_t<
                           nlohmann::detail::is_usable_as_key_type<key_compare, key_type, K>::value, int> = 0>
    std::pair<iterator, bool> emplace(K&& key, T&& t) {
        return emplaceKey(std::forward<K>(key), std::move(t));
    }
    std::pair<iterator, bool> emplace(const key_type& key, T&& t) { return emplaceKey(key, std::move(t)); }

    template <class K, nlohmann::detail::enable_if_t<
                           nlohmann::detail::is_usable_as_key_type<key_compare, key_type, K>::value, int> = 0>
    T& operator[](K&& key) {
        return emplaceKey(std::forward<K>(key), T{}).first->second;
    }
    T& operator[](const key_type& key) { return emplaceKey(key, T{}).first->second; }
    template <class K, nlohmann::detail::enable_if_t<
                           nlohmann::detail::is_usable_as_key_type<key_compare, key_type, K>::value, int> = 0>
    const T& operator[](K&& key) const {
        return at(std::forward<K>(key));
    }
    const T& operator[](const key_type& key) const { return at(key); }

    template <class K, nlohmann::detail::enable_if_t<
                           nlohmann::detail::is_usable_as_key_type<key_compare, key_type, K>::value, int> = 0>
    T& at(K&& key) {
        return this->begin()[existing(key)].second;
    }
    T& at(const key_type& key) { return this->begin()[existing(key)].second; }
    template <class K, nlohmann::detail::enable_if_t<
                           nlohmann::detail::is_usable_as_key_type<key_compare, key_type, K>::value, int> = 0>
    const T& at(K&& key) const {
        return this->begin()[existing(key)].second;
    }
    const T& at(const key_type& key) const { return this->begin()[existing(key)].second; }

    template <class K, nlohmann::detail::enable_if_t<
                           nlohmann::detail::is_usable_as_key_type<key_compare, key_type, K>::value, int> = 0>
    size_type erase(K&& key) {
        return eraseKey(key);
    }
    size_type erase(const key_type& key) { return eraseKey(key); }

    // Members after the erased ones move up, keeping their order.
    iterator erase(iterator pos) {
        const auto at = static_cast<size_type>(std::distance(Container::begin(), pos));
        if (_shadowed) return erase(pos, std::next(pos), true);
        if (!_slots.empty()) unplace(at);
        shiftDown(pos, 1);
        // Only the members that moved change position; the last one is found soonest.
        if (!_slots.empty())
            for (size_type i = at; i < this->size(); ++i) renumber(i + 1, i);
        return Container::begin() + static_cast<std::ptrdiff_t>(at);
    }

    iterator erase(iterator first, iterator last) { return erase(first, last, false); }

    void clear() noexcept {
        Container::clear();
        _slots.clear();
        _shadowed = false;
    }

    template <class K, nlohmann::detail::enable_if_t<
                           nlohmann::detail::is_usable_as_key_type<key_compare, key_type, K>::value, int> = 0>
    size_type count(K&& key) const {
        return position(key) == npos ? 0 : 1;
    }
    size_type count(const key_type& key) const { return position(key) == npos ? 0 : 1; }

    template <class K, nlohmann::detail::enable_if_t<
                           nlohmann::detail::is_usable_as_key_type<key_compare, key_type, K>::value, int> = 0>
    iterator find(K&& key) {
        return iteratorAt(position(key));
    }
    iterator find(const key_type& key) { return iteratorAt(position(key)); }
    template <class K, nlohmann::detail::enable_if_t<
                           nlohmann::detail::is_usable_as_key_type<key_compare, key_type, K>::value, int> = 0>
    const_iterator find(K&& key) const {
        return iteratorAt(position(key));
    }
    const_iterator find(const key_type& key) const { return iteratorAt(position(key)); }

    std::pair<iterator, bool> insert(value_type&& value) {
        return emplace(value.first, std::move(value.second));
    }
    std::pair<iterator, bool> insert(const value_type& value) {
        if (auto at = position(value.first); at != npos) return {this->begin() + at, false};
        Container::push_back(value);
        added();
        return {std::prev(this->end()), true};
    }
    template <typename InputIt,
              typename = std::enable_if_t<std::is_convertible_v<
                  typename std::iterator_traits<InputIt>::iterator_category, std::input_iterator_tag>>>
    void insert(InputIt first, InputIt last) {
        for (auto it = first; it != last; ++it) insert(*it);
    }

    friend void swap(IndexedMap& a, IndexedMap& b) noexcept {
        a.Container::swap(b);
        a._slots.swap(b._slots);
        std::swap(a._shadowed, b._shadowed);
    }

  private:
    // Plain vector edits would leave the index behind.
    using Container::assign;
    using Container::emplace_back;
    using Container::pop_back;
    using Container::push_back;
    using Container::resize;
    using Container::swap;

    static constexpr size_type npos = static_cast<size_type>(-1);
    // Records up to this size are searched from the front; most are far smaller.
    static constexpr size_type kIndexFrom = 12;

    template <class K>
    static std::string_view view(const K& key) {
        return std::string_view(key);
    }
    static std::size_t hashOf(std::string_view key) { return std::hash<std::string_view>{}(key); }

    template <class K>
    std::pair<iterator, bool> emplaceKey(K&& key, T&& t) {
        if (auto at = position(key); at != npos) return {this->begin() + at, false};
        Container::emplace_back(std::forward<K>(key), std::forward<T>(t));
        added();
        return {std::prev(this->end()), true};
    }

    template <class K>
    size_type eraseKey(const K& key) {
        const size_type at = position(key);
        if (at == npos) return 0;
        erase(this->begin() + at);
        return 1;
    }

    template <class K>
    size_type existing(const K& key) const {
        const size_type at = position(key);
        if (at == npos) throw std::out_of_range("key not found");
        return at;
    }

    iterator iteratorAt(size_type at) { return at == npos ? this->end() : this->begin() + at; }
    const_iterator iteratorAt(size_type at) const { return at == npos ? this->end() : this->begin() + at; }

    template <class K>
    size_type position(const K& key) const {
        if (_slots.empty()) {
            for (size_type i = 0; i < this->size(); ++i)
                if (key_compare{}(Container::operator[](i).first, key)) return i;
            return npos;
        }
        const std::string_view k = view(key);
        const std::size_t mask = _slots.size() - 1;
        for (std::size_t s = hashOf(k) & mask;; s = (s + 1) & mask) {
            const std::uint32_t slot = _slots[s];
            if (slot == 0) return npos;
            if (view(Container::operator[](slot - 1).first) == k) return slot - 1;
        }
    }

    // The first member with a key wins, as a front-to-back search would find it.
    void place(size_type at) {
        const std::string_view k = view(Container::operator[](at).first);
        const std::size_t mask = _slots.size() - 1;
        for (std::size_t s = hashOf(k) & mask;; s = (s + 1) & mask) {
            std::uint32_t& slot = _slots[s];
            if (slot == 0) {
                slot = static_cast<std::uint32_t>(at + 1);
                return;
            }
            if (view(Container::operator[](slot - 1).first) == k) {
                _shadowed = true;
                return;
            }
        }
    }

    iterator erase(iterator first, iterator last, bool whole) {
        if (first == last) return first;
        if (!whole && std::next(first) == last) return erase(first);
        const auto offset = std::distance(Container::begin(), first);
        shiftDown(first, std::distance(first, last));
        reindex();
        return Container::begin() + offset;
    }

    // Keys are const: the later members are rebuilt in place instead of assigned.
    void shiftDown(iterator first, std::ptrdiff_t affected) {
        for (auto it = first; std::next(it, affected) != Container::end(); ++it) {
            it->~value_type();
            new (&*it) value_type{std::move(*std::next(it, affected))};
        }
        Container::resize(this->size() - static_cast<size_type>(affected));
    }

    std::size_t slotOf(size_type at) const {
        const std::size_t mask = _slots.size() - 1;
        std::size_t s = hashOf(view(Container::operator[](at).first)) & mask;
        while (_slots[s] != at + 1) s = (s + 1) & mask;
        return s;
    }

    // The member now at position to was at position from.
    void renumber(size_type from, size_type to) {
        const std::size_t mask = _slots.size() - 1;
        std::size_t s = hashOf(view(Container::operator[](to).first)) & mask;
        while (_slots[s] != from + 1) s = (s + 1) & mask;
        _slots[s] = static_cast<std::uint32_t>(to + 1);
    }

    // Frees the member's slot, moving later members of its probe run back so none is cut off.
    void unplace(size_type at) {
        const std::size_t mask = _slots.size() - 1;
        std::size_t hole = slotOf(at);
        for (std::size_t s = (hole + 1) & mask; _slots[s] != 0; s = (s + 1) & mask) {
            const std::size_t home = hashOf(view(Container::operator[](_slots[s] - 1).first)) & mask;
            if (((s - home) & mask) >= ((s - hole) & mask)) {
                _slots[hole] = _slots[s];
                hole = s;
            }
        }
        _slots[hole] = 0;
    }

    void reindex() {
        _slots.clear();
        _shadowed = false;
        if (this->size() <= kIndexFrom) return;
        std::size_t capacity = 32;
        while (capacity < this->size() * 2) capacity *= 2;
        _slots.assign(capacity, 0);
        for (size_type i = 0; i < this->size(); ++i) place(i);
    }

    void added() {
        if (_slots.empty() || this->size() * 2 > _slots.size()) {
            reindex();
        } else {
            place(this->size() - 1);
        }
    }

    // Position + 1 of each member, 0 for a free slot; empty while the record is small.
    std::vector<std::uint32_t> _slots;
    // A range given to a constructor held a key twice; the later copies have no slot.
    bool _shadowed = false;
};

}  // namespace engine
