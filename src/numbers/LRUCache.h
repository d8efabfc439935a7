#pragma once

// A least-recently-used cache: a map from key to node plus a doubly linked
// list from the newest node (first) to the oldest (last). The parse cache of
// BigDouble texts is one (BigDouble::fromStringCache); nothing else in the
// game uses it.
//
// Entries are never updated in place: set of a key already present is an
// argument error, as in BreakEternity. The cached parse only
// stores after a miss, so it never trips over that.
//
// Main thread only, no locks.

#include <cstddef>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>

#include "numbers/NumberErrors.h"

namespace numbers::BreakEternity {

template <class K, class V>
class ListNode {
public:
    ListNode(K key_, V value_) : key(std::move(key_)), value(std::move(value_)) {}

    K key;
    V value;
    ListNode* next = nullptr; // the next older node
    ListNode* prev = nullptr; // the next newer node
};

template <class K, class V>
class LRUCache {
public:
    using Node = ListNode<K, V>;

    explicit LRUCache(double maxSize_) : maxSize(maxSize_) {}

    // The nodes link to each other by address; a copy would share them.
    LRUCache(const LRUCache&) = delete;
    LRUCache& operator=(const LRUCache&) = delete;

    // Number of entries, as a double like the capacity.
    double Count() const { return static_cast<double>(map.size()); }

    // The value under key, now the most recently used; no value (and no
    // change) for a key that is not cached.
    std::optional<V> get(const K& key) {
        Node* node = touch(key);
        if (node == nullptr) {
            return std::nullopt;
        }
        return node->value;
    }

    // The same with an out-parameter; value is left alone on
    // a miss.
    bool get(const K& key, V& value) {
        Node* node = touch(key);
        if (node == nullptr) {
            return false;
        }
        value = node->value;
        return true;
    }

    // Stores a new entry in front and evicts from the back while the cache
    // holds more than maxSize entries. A capacity below one stores nothing.
    void set(const K& key, const V& value) {
        if (maxSize < 1) {
            return;
        }
        if (map.find(key) != map.end()) {
            throw ArgumentError("Cannot update existing keys in the cache");
        }
        auto owned = std::make_unique<Node>(key, value);
        Node* node = owned.get();
        if (first == nullptr) {
            first = node;
            last = node;
        } else {
            node->next = first;
            first->prev = node;
            first = node;
        }
        map.emplace(key, std::move(owned));
        while (static_cast<double>(map.size()) > maxSize) {
            Node* evicted = last;
            last = evicted->prev;
            if (last != nullptr) {
                last->next = nullptr;
            } else {
                first = nullptr;
            }
            // Find first, then erase by position: erasing by the node's own
            // key would hand the map a reference into the node it frees.
            map.erase(map.find(evicted->key));
        }
    }

    // Drops every entry (tests).
    void Clear() {
        first = nullptr;
        last = nullptr;
        map.clear();
    }

    std::unordered_map<K, std::unique_ptr<Node>> map;
    Node* first = nullptr; // most recently used
    Node* last = nullptr;  // least recently used
    double maxSize;

private:
    // Finds key and moves its node to the front.
    Node* touch(const K& key) {
        const auto found = map.find(key);
        if (found == map.end()) {
            return nullptr;
        }
        Node* node = found->second.get();
        if (node == first) {
            return node;
        }
        // Unlink: a node that is not first always has a newer neighbour.
        if (node == last) {
            last = node->prev;
            last->next = nullptr;
        } else {
            node->prev->next = node->next;
            node->next->prev = node->prev;
        }
        node->prev = nullptr;
        node->next = first;
        first->prev = node;
        first = node;
        return node;
    }
};

} // namespace numbers::BreakEternity
