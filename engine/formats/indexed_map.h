/*
 * Keeps members in insertion order and finds them by key, scanning while the record is small and
 * probing an open-addressed hash table once it has grown. Lookups, inserts and erases by key start
 * in position, which picks the way by whether _slots is empty. A new member is appended to _nodes,
 * then added places it or rebuilds the table. Erasing one member repairs the table in place;
 * erasing several rebuilds it. The table is kept at most half full, so a probe always meets a free
 * slot. _shadowed marks repeated keys, which the in-place repair cannot handle.
 */
#pragma once

#include <algorithm>
#include <compare>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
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
//
// Each member lives in a node of its own and the record holds pointers to them in order. So a
// reference to a member stays valid while others are added or erased (code that holds
// `params["visual"]` while it erases top-level keys), and growing the record moves pointers: a
// vector of members would copy every member on each growth (its keys are const), and a copy of a
// deeply nested value recurses once a level.
template <class Key, class T, class IgnoredLess = std::less<Key>,
          class Allocator = std::allocator<std::pair<const Key, T>>>
class IndexedMap {
  public:
    using key_type = Key;
    using mapped_type = T;
    using value_type = std::pair<const Key, T>;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using reference = value_type&;
    using const_reference = const value_type&;
    using allocator_type = Allocator;
    using key_compare = std::equal_to<>;

  private:
    using Node = std::unique_ptr<value_type>;
    using Nodes = std::vector<Node>;

  public:
    // Random access over the members in order, through their nodes.
    template <bool Const>
    class Iterator {
        using Base = std::conditional_t<Const, typename Nodes::const_iterator, typename Nodes::iterator>;

      public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = IndexedMap::value_type;
        using difference_type = std::ptrdiff_t;
        using pointer = std::conditional_t<Const, const value_type*, value_type*>;
        using reference = std::conditional_t<Const, const value_type&, value_type&>;

        Iterator() = default;
        explicit Iterator(Base it) : _it(it) {}
        // Lets a mutable iterator become a const one, not the reverse. Being a template, it does
        // not replace the copy constructor.
        template <bool C = Const, std::enable_if_t<C, int> = 0>
        Iterator(const Iterator<false>& other) : _it(other.base()) {}

        Base base() const { return _it; }
        // The first step reaches the node pointer, the second the member. A unique_ptr does not
        // pass on constness, so the reference and pointer types add it for const iterators.
        reference operator*() const { return **_it; }
        pointer operator->() const { return _it->get(); }
        reference operator[](difference_type n) const { return *_it[n]; }
        Iterator& operator++() {
            ++_it;
            return *this;
        }
        Iterator operator++(int) { return Iterator(_it++); }
        Iterator& operator--() {
            --_it;
            return *this;
        }
        Iterator operator--(int) { return Iterator(_it--); }
        Iterator& operator+=(difference_type n) {
            _it += n;
            return *this;
        }
        Iterator& operator-=(difference_type n) {
            _it -= n;
            return *this;
        }
        friend Iterator operator+(Iterator a, difference_type n) { return a += n; }
        friend Iterator operator+(difference_type n, Iterator a) { return a += n; }
        friend Iterator operator-(Iterator a, difference_type n) { return a -= n; }
        friend difference_type operator-(const Iterator& a, const Iterator& b) { return a._it - b._it; }
        friend bool operator==(const Iterator& a, const Iterator& b) { return a._it == b._it; }
        friend auto operator<=>(const Iterator& a, const Iterator& b) { return a._it <=> b._it; }

      private:
        // Value-initialised, so default-made iterators compare equal. It wraps a vector iterator:
        // growth or erasing can invalidate it, although references to the members stay valid.
        Base _it{};
    };
    using iterator = Iterator<false>;
    using const_iterator = Iterator<true>;

    IndexedMap() = default;
    explicit IndexedMap(const Allocator&) {}
    template <class It>
    IndexedMap(It first, It last, const Allocator& = Allocator()) {
        // Appends without looking for repeated keys, so later copies stay in the order and in
        // size(), but a lookup finds the first.
        for (; first != last; ++first) _nodes.push_back(std::make_unique<value_type>(*first));
        reindex();
    }
    IndexedMap(std::initializer_list<value_type> init, const Allocator& = Allocator())
        : IndexedMap(init.begin(), init.end()) {}
    // Positions are the same in the copy, so the table is taken over as it is, without hashing
    // again.
    IndexedMap(const IndexedMap& other) : _slots(other._slots), _shadowed(other._shadowed) {
        _nodes.reserve(other._nodes.size());
        for (const auto& node : other._nodes) _nodes.push_back(std::make_unique<value_type>(*node));
    }
    IndexedMap(IndexedMap&&) noexcept = default;
    IndexedMap& operator=(const IndexedMap& other) {
        if (this != &other) {
            // The copy is complete before anything changes, so an exception leaves this map as it
            // was. It also allows assigning from a value nested inside this map, because the old
            // members live until copy goes out of scope.
            IndexedMap copy(other);
            swap(*this, copy);
        }
        return *this;
    }
    IndexedMap& operator=(IndexedMap&&) noexcept = default;
    ~IndexedMap() = default;

    iterator begin() noexcept { return iterator(_nodes.begin()); }
    iterator end() noexcept { return iterator(_nodes.end()); }
    const_iterator begin() const noexcept { return const_iterator(_nodes.begin()); }
    const_iterator end() const noexcept { return const_iterator(_nodes.end()); }
    const_iterator cbegin() const noexcept { return begin(); }
    const_iterator cend() const noexcept { return end(); }
    size_type size() const noexcept { return _nodes.size(); }
    bool empty() const noexcept { return _nodes.empty(); }
    size_type max_size() const noexcept { return _nodes.max_size(); }
    size_type capacity() const noexcept { return _nodes.capacity(); }
    // Makes room for node pointers only; the hash table still grows through added.
    void reserve(size_type n) { _nodes.reserve(n); }
    value_type& front() { return *_nodes.front(); }
    value_type& back() { return *_nodes.back(); }

    template <class K, nlohmann::detail::enable_if_t<
                           nlohmann::detail::is_usable_as_key_type<key_compare, key_type, K>::value, int> = 0>
    std::pair<iterator, bool> emplace(K&& key, T&& t) {
        // When the key is already there its value stays and t is not moved from; the bool tells
        // which case happened.
        return emplaceKey(std::forward<K>(key), std::move(t));
    }
    std::pair<iterator, bool> emplace(const key_type& key, T&& t) { return emplaceKey(key, std::move(t)); }

    template <class K, nlohmann::detail::enable_if_t<
                           nlohmann::detail::is_usable_as_key_type<key_compare, key_type, K>::value, int> = 0>
    T& operator[](K&& key) {
        // A missing key is inserted with a default value. That value is built on each call, even
        // when the key exists.
        return emplaceKey(std::forward<K>(key), T{}).first->second;
    }
    T& operator[](const key_type& key) { return emplaceKey(key, T{}).first->second; }
    template <class K, nlohmann::detail::enable_if_t<
                           nlohmann::detail::is_usable_as_key_type<key_compare, key_type, K>::value, int> = 0>
    const T& operator[](K&& key) const {
        // A const map cannot insert, so a missing key throws std::out_of_range through at.
        return at(std::forward<K>(key));
    }
    const T& operator[](const key_type& key) const { return at(key); }

    template <class K, nlohmann::detail::enable_if_t<
                           nlohmann::detail::is_usable_as_key_type<key_compare, key_type, K>::value, int> = 0>
    T& at(K&& key) {
        return _nodes[existing(key)]->second;
    }
    T& at(const key_type& key) { return _nodes[existing(key)]->second; }
    template <class K, nlohmann::detail::enable_if_t<
                           nlohmann::detail::is_usable_as_key_type<key_compare, key_type, K>::value, int> = 0>
    const T& at(K&& key) const {
        return _nodes[existing(key)]->second;
    }
    const T& at(const key_type& key) const { return _nodes[existing(key)]->second; }

    template <class K, nlohmann::detail::enable_if_t<
                           nlohmann::detail::is_usable_as_key_type<key_compare, key_type, K>::value, int> = 0>
    size_type erase(K&& key) {
        return eraseKey(key);
    }
    size_type erase(const key_type& key) { return eraseKey(key); }

    // Members after the erased ones move up, keeping their order.
    iterator erase(iterator pos) {
        // Taken before the erase, which invalidates pos.
        const auto at = static_cast<size_type>(pos - begin());
        // With repeated keys, the erased member may have hidden a later copy that now needs a
        // slot, or may have no slot itself. Only a full rebuild settles both.
        if (_shadowed) return erase(pos, std::next(pos), true);
        // Must come before the node goes, since finding the slot hashes the member's key.
        if (!_slots.empty()) unplace(at);
        _nodes.erase(pos.base());
        // Only the members that moved change position.
        if (!_slots.empty())
            for (size_type i = at; i < size(); ++i) renumber(i + 1, i);
        return begin() + static_cast<difference_type>(at);
    }
    // Rebuilds a mutable iterator from the offset, as a const one does not convert back.
    iterator erase(const_iterator pos) { return erase(begin() + (pos - cbegin())); }

    iterator erase(iterator first, iterator last) { return erase(first, last, false); }

    void clear() noexcept {
        _nodes.clear();
        _slots.clear();
        _shadowed = false;
    }

    template <class K, nlohmann::detail::enable_if_t<
                           nlohmann::detail::is_usable_as_key_type<key_compare, key_type, K>::value, int> = 0>
    size_type count(K&& key) const {
        // The answer is 0 or 1 even when a constructor range held the key several times.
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
        // The key of a member is const and is therefore copied; only the value is moved.
        return emplace(value.first, std::move(value.second));
    }
    std::pair<iterator, bool> insert(const value_type& value) {
        // Checked first, so no node is allocated for a key that is already present.
        if (auto at = position(value.first); at != npos) return {begin() + at, false};
        _nodes.push_back(std::make_unique<value_type>(value));
        added();
        return {std::prev(end()), true};
    }
    template <typename InputIt,
              typename = std::enable_if_t<std::is_convertible_v<
                  typename std::iterator_traits<InputIt>::iterator_category, std::input_iterator_tag>>>
    void insert(InputIt first, InputIt last) {
        // A repeated key keeps its first value and adds no member, unlike in the range
        // constructor.
        for (auto it = first; it != last; ++it) insert(*it);
    }

    friend bool operator==(const IndexedMap& a, const IndexedMap& b) {
        // Order counts: the same members inserted in another order make an unequal map.
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }
    friend auto operator<=>(const IndexedMap& a, const IndexedMap& b) {
        return std::lexicographical_compare_three_way(a.begin(), a.end(), b.begin(), b.end());
    }

    friend void swap(IndexedMap& a, IndexedMap& b) noexcept {
        a._nodes.swap(b._nodes);
        a._slots.swap(b._slots);
        std::swap(a._shadowed, b._shadowed);
    }

  private:
    static constexpr size_type npos = static_cast<size_type>(-1);
    // Records up to this size are searched from the front; most are far smaller.
    static constexpr size_type kIndexFrom = 12;

    template <class K>
    static std::string_view view(const K& key) {
        // Requires keys that convert to std::string_view. Stored and searched keys both pass
        // through here, so equal text hashes alike whatever its type.
        return std::string_view(key);
    }
    static std::size_t hashOf(std::string_view key) { return std::hash<std::string_view>{}(key); }
    std::string_view keyAt(size_type at) const { return view(_nodes[at]->first); }

    template <class K>
    std::pair<iterator, bool> emplaceKey(K&& key, T&& t) {
        if (auto at = position(key); at != npos) return {begin() + at, false};
        // May move the node pointers to a larger vector; the members themselves stay where they
        // are.
        _nodes.push_back(std::make_unique<value_type>(std::forward<K>(key), std::forward<T>(t)));
        added();
        return {std::prev(end()), true};
    }

    template <class K>
    size_type eraseKey(const K& key) {
        const size_type at = position(key);
        if (at == npos) return 0;
        // If the key was repeated, this removes the first copy, and the next one is then found by
        // that key.
        erase(begin() + at);
        return 1;
    }

    template <class K>
    size_type existing(const K& key) const {
        // Shared by both forms of at, which rely on it to throw before a node is indexed with
        // npos.
        const size_type at = position(key);
        if (at == npos) throw std::out_of_range("key not found");
        return at;
    }

    iterator iteratorAt(size_type at) { return at == npos ? end() : begin() + at; }
    const_iterator iteratorAt(size_type at) const { return at == npos ? end() : begin() + at; }

    template <class K>
    size_type position(const K& key) const {
        // No table exists for small records, and the scan from the front returns the first match.
        if (_slots.empty()) {
            for (size_type i = 0; i < size(); ++i)
                if (key_compare{}(_nodes[i]->first, key)) return i;
            return npos;
        }
        const std::string_view k = view(key);
        // The table size is a power of two, so masking acts as a remainder: with 32 slots the mask
        // is 31, and the slot after 31 is (31 + 1) & 31 = 0.
        const std::size_t mask = _slots.size() - 1;
        for (std::size_t s = hashOf(k) & mask;; s = (s + 1) & mask) {
            const std::uint32_t slot = _slots[s];
            // A free slot proves the key absent only because unplace leaves no gap inside a probe
            // run.
            if (slot == 0) return npos;
            if (keyAt(slot - 1) == k) return slot - 1;
        }
    }

    // The first member with a key wins, as a front-to-back search would find it.
    void place(size_type at) {
        const std::string_view k = keyAt(at);
        const std::size_t mask = _slots.size() - 1;
        for (std::size_t s = hashOf(k) & mask;; s = (s + 1) & mask) {
            std::uint32_t& slot = _slots[s];
            if (slot == 0) {
                // Stored one higher than the position, since 0 means free: the member at position
                // 0 is stored as 1.
                slot = static_cast<std::uint32_t>(at + 1);
                return;
            }
            if (keyAt(slot - 1) == k) {
                _shadowed = true;
                return;
            }
        }
    }

    iterator erase(iterator first, iterator last, bool whole) {
        if (first == last) return first;
        // A single member goes to the cheaper repair. That function passes whole as true when it
        // needs a rebuild; without the flag the two would call each other endlessly.
        if (!whole && std::next(first) == last) return erase(first);
        // Kept as a number because the erase invalidates first; the result points at the member
        // that followed the range.
        const auto offset = first - begin();
        _nodes.erase(first.base(), last.base());
        reindex();
        return begin() + offset;
    }

    std::size_t slotOf(size_type at) const {
        const std::size_t mask = _slots.size() - 1;
        // The member must have a slot, or this search would not end. erase keeps to that by taking
        // the rebuild path when _shadowed is set.
        std::size_t s = hashOf(keyAt(at)) & mask;
        while (_slots[s] != at + 1) s = (s + 1) & mask;
        return s;
    }

    // The member now at position to was at position from.
    void renumber(size_type from, size_type to) {
        const std::size_t mask = _slots.size() - 1;
        // Called after the nodes have moved, so the key is read at to while the slot still holds
        // from + 1. Callers go upwards from the gap, so each new number has already been given up
        // by the member before it.
        std::size_t s = hashOf(keyAt(to)) & mask;
        while (_slots[s] != from + 1) s = (s + 1) & mask;
        _slots[s] = static_cast<std::uint32_t>(to + 1);
    }

    // Frees the member's slot, moving later members of its probe run back so none is cut off.
    void unplace(size_type at) {
        const std::size_t mask = _slots.size() - 1;
        std::size_t hole = slotOf(at);
        // The run ends at the first free slot; members beyond it cannot depend on the hole.
        for (std::size_t s = (hole + 1) & mask; _slots[s] != 0; s = (s + 1) & mask) {
            const std::size_t home = hashOf(keyAt(_slots[s] - 1)) & mask;
            // Compares the distance from the member's home slot with the distance from the hole,
            // both wrapping around the table. With hole 5 and s 7, a member whose home is 4 moves
            // (3 >= 2), since its search passes the hole. One whose home is 6 stays (1 < 2), since
            // a search for it starts after the hole.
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
        // Leaves the table empty, which sends position back to scanning. A record that shrinks
        // through single erases keeps its table, as those do not come here.
        if (size() <= kIndexFrom) return;
        // Doubles until there are two slots per member: 13 members fit 32 slots, while 17 need 34
        // and get 64.
        std::size_t capacity = 32;
        while (capacity < size() * 2) capacity *= 2;
        _slots.assign(capacity, 0);
        // Front to back, so the first of several equal keys gets the slot.
        for (size_type i = 0; i < size(); ++i) place(i);
    }

    void added() {
        // Called with the new member already in _nodes. At 16 members in 32 slots it is only
        // placed; the 17th makes 34 > 32 and rebuilds at double size, so rebuilds grow rarer as
        // the record grows.
        if (_slots.empty() || size() * 2 > _slots.size()) {
            reindex();
        } else {
            place(size() - 1);
        }
    }

    // Owns the members, and its order is the order of iteration. Any change of positions here must
    // be matched in _slots.
    Nodes _nodes;
    // Position + 1 of each member, 0 for a free slot; empty while the record is small.
    std::vector<std::uint32_t> _slots;
    // A range given to a constructor held a key twice; the later copies have no slot.
    bool _shadowed = false;
};

}  // namespace engine
