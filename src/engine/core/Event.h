#pragma once

// Event<Args...>: a list of handlers raised in order. The list is immutable
// and replaced by compare-and-swap on Add and Remove, so a raise walks a
// snapshot: a handler that removes itself (or adds another) during a raise
// changes the next raise, not this one. The same handler added twice is
// called twice; Remove takes away its last occurrence.
//
// A handler may carry an owner lifetime; once the owner is gone the handler
// is skipped and dropped from the list. Member-function handlers of a class
// with lifetime() (every Component) get their object's lifetime on their own.
// Fire runs every handler inside a guard: an exception is logged and the
// raise goes on. FireUnguarded lets the first exception end the raise and
// reach the raiser.

#include "engine/core/Log.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

// Identity of a handler: the object and member function it calls, the free
// function, or a serial number for a plain callable.
struct Subscription {
    const void* object = nullptr;
    std::array<unsigned char, 16> method{};
    std::uint64_t serial = 0;

    bool empty() const { return object == nullptr && serial == 0 && method == std::array<unsigned char, 16>{}; }
    friend bool operator==(const Subscription&, const Subscription&) = default;
};

namespace detail {
std::uint64_t NextSubscriptionSerial();

template <class F>
Subscription KeyOf(const void* object, F method) {
    static_assert(sizeof(F) <= 16, "method pointer too large for a subscription key");
    Subscription key;
    key.object = object;
    std::memcpy(key.method.data(), &method, sizeof(F));
    return key;
}
} // namespace detail

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    constexpr Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    Subscription Add(Handler handler) { return Insert(MakeSerialKey(), std::move(handler), {}, false); }
    // Skipped once owner has expired.
    Subscription Add(Handler handler, std::weak_ptr<void> owner) {
        return Insert(MakeSerialKey(), std::move(handler), std::move(owner), true);
    }
    // A free function, identified by its address (a lambda goes as a callable).
    template <class F>
        requires std::is_same_v<F, void (*)(Args...)>
    Subscription Add(F fn) {
        return Insert(detail::KeyOf(nullptr, fn), Handler(fn), {}, false);
    }
    template <class C>
    Subscription Add(C* object, void (C::*method)(Args...)) {
        return AddMember(object, method);
    }
    template <class C>
    Subscription Add(const C* object, void (C::*method)(Args...) const) {
        return AddMember(object, method);
    }

    // Removes the last handler with this identity; false when there is none.
    bool Remove(const Subscription& key) {
        auto current = list_.load(std::memory_order_acquire);
        for (;;) {
            if (!current) return false;
            std::size_t index = current->size();
            for (std::size_t i = current->size(); i-- > 0;) {
                if ((*current)[i].key == key) { index = i; break; }
            }
            if (index == current->size()) return false;
            auto next = std::make_shared<List>(*current);
            next->erase(next->begin() + static_cast<std::ptrdiff_t>(index));
            std::shared_ptr<const List> replacement = next->empty() ? nullptr : std::move(next);
            if (list_.compare_exchange_weak(current, replacement, std::memory_order_acq_rel)) return true;
        }
    }
    template <class F>
        requires std::is_same_v<F, void (*)(Args...)>
    bool Remove(F fn) {
        return Remove(detail::KeyOf(nullptr, fn));
    }
    template <class C>
    bool Remove(C* object, void (C::*method)(Args...)) { return Remove(detail::KeyOf(object, method)); }
    template <class C>
    bool Remove(const C* object, void (C::*method)(Args...) const) { return Remove(detail::KeyOf(object, method)); }

    // Raises every handler of the list as it is now, in order; a handler that
    // throws is logged and the raise goes on (the engine's own callbacks).
    void Fire(Args... args) const { Raise<true>(args...); }
    // The same, but a handler that throws stops the raise and the error goes
    // back to the raiser, who runs inside a guard of its own (game events).
    void FireUnguarded(Args... args) const { Raise<false>(args...); }

    bool HasListeners() const {
        const auto snapshot = list_.load(std::memory_order_acquire);
        if (!snapshot) return false;
        for (const Entry& entry : *snapshot) {
            if (!entry.hasOwner || !entry.owner.expired()) return true;
        }
        return false;
    }
    std::size_t Count() const {
        const auto snapshot = list_.load(std::memory_order_acquire);
        return snapshot ? snapshot->size() : 0;
    }
    void Clear() { list_.store(nullptr, std::memory_order_release); }

private:
    template <bool Guarded>
    void Raise(Args... args) const {
        const auto snapshot = list_.load(std::memory_order_acquire);
        if (!snapshot) return;
        bool sawExpired = false;
        for (const Entry& entry : *snapshot) {
            if (entry.hasOwner && entry.owner.expired()) {
                sawExpired = true;
                continue;
            }
            if constexpr (Guarded) {
                try {
                    (*entry.fn)(args...);
                } catch (...) {
                    LogCurrentException("event handler");
                }
            } else {
                (*entry.fn)(args...);
            }
        }
        if (sawExpired) DropExpired();
    }

    struct Entry {
        Subscription key;
        std::shared_ptr<const Handler> fn;
        std::weak_ptr<void> owner;
        bool hasOwner = false;
    };
    using List = std::vector<Entry>;

    static Subscription MakeSerialKey() {
        Subscription key;
        key.serial = detail::NextSubscriptionSerial();
        return key;
    }

    template <class C, class M>
    Subscription AddMember(C* object, M method) {
        Handler handler = [object, method](Args... args) { (object->*method)(args...); };
        if constexpr (requires { std::weak_ptr<void>(object->lifetime()); }) {
            return Insert(detail::KeyOf(object, method), std::move(handler), object->lifetime(), true);
        } else {
            return Insert(detail::KeyOf(object, method), std::move(handler), {}, false);
        }
    }

    Subscription Insert(Subscription key, Handler handler, std::weak_ptr<void> owner, bool hasOwner) {
        Entry entry{key, std::make_shared<const Handler>(std::move(handler)), std::move(owner), hasOwner};
        auto current = list_.load(std::memory_order_acquire);
        for (;;) {
            auto next = current ? std::make_shared<List>(*current) : std::make_shared<List>();
            next->push_back(entry);
            std::shared_ptr<const List> replacement = std::move(next);
            if (list_.compare_exchange_weak(current, replacement, std::memory_order_acq_rel)) return key;
        }
    }

    void DropExpired() const {
        auto current = list_.load(std::memory_order_acquire);
        for (;;) {
            if (!current) return;
            auto next = std::make_shared<List>();
            next->reserve(current->size());
            for (const Entry& entry : *current) {
                if (!(entry.hasOwner && entry.owner.expired())) next->push_back(entry);
            }
            if (next->size() == current->size()) return;
            std::shared_ptr<const List> replacement = next->empty() ? nullptr : std::move(next);
            if (list_.compare_exchange_weak(current, replacement, std::memory_order_acq_rel)) return;
        }
    }

    // Mutable: a raise may drop handlers whose owner is gone.
    mutable std::atomic<std::shared_ptr<const List>> list_;
};

} // namespace engine
