/*
 * Keeps the account-linked handlers as an immutable list behind an atomic shared pointer. Adding
 * and removing both go through Replace, which publishes an edited copy, while firing walks
 * whichever list it loaded.
 */
#include "game/online/PlayFabEventController.h"

#include <atomic>
#include <memory>
#include <utility>
#include <vector>

namespace game {

namespace {

struct Entry {
    int id;
    PlayFabEventController::Handler handler;
};
using List = std::vector<Entry>;

std::atomic<std::shared_ptr<const List>>& Handlers() {
    static std::atomic<std::shared_ptr<const List>> handlers{std::make_shared<const List>()};
    return handlers;
}
std::atomic<int>& NextId() {
    static std::atomic<int> next{1};
    return next;
}

template <class Change>
void Replace(Change change) {
    auto& handlers = Handlers();
    std::shared_ptr<const List> current = handlers.load();
    std::shared_ptr<const List> next;
    // A failed exchange puts the newly published list into current, and change runs again on a
    // fresh copy. So change must be repeatable: the add copies handler instead of moving it.
    do {
        auto copy = std::make_shared<List>(*current);
        change(*copy);
        next = std::move(copy);
    } while (!handlers.compare_exchange_weak(current, next));
}

} // namespace

int PlayFabEventController::AddAccountLinked(Handler handler) {
    const int id = NextId().fetch_add(1);
    Replace([&](List& list) { list.push_back(Entry{id, handler}); });
    return id;
}

void PlayFabEventController::RemoveAccountLinked(int id) {
    Replace([id](List& list) { std::erase_if(list, [id](const Entry& e) { return e.id == id; }); });
}

void PlayFabEventController::FireAccountLinked() {
    // Holding the pointer keeps this list alive, so a handler may add or remove handlers; the next
    // raise sees the change.
    const std::shared_ptr<const List> list = Handlers().load();
    for (const Entry& entry : *list) entry.handler();
}

void PlayFabEventController::ResetForTests() { Handlers().store(std::make_shared<const List>()); }

} // namespace game
