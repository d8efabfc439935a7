/*
 * Answers permission questions from a table of scripted entries: a name without an entry counts as
 * held, Request and both setters create its entry on first use, and each answer is posted to the
 * main thread dispatcher.
 */
#include "platform/permissions/Permissions.h"

#include "engine/core/MainThreadDispatcher.h"

#include <memory>
#include <utility>

namespace platform {

bool Permissions::Has(std::string_view permission) const {
    const auto it = scripted_.find(permission);
    return it == scripted_.end() || it->second.held;
}

void Permissions::Request(std::string_view permission, std::function<void(PermissionAnswer)> answered) {
    ++requests_;
    Scripted& scripted = scripted_[std::string(permission)];
    // Copied now, so a SetAnswer before the callback runs changes later requests only; a Denied
    // answer leaves held as it was.
    const PermissionAnswer answer = scripted.answer;
    if (answer == PermissionAnswer::Granted) scripted.held = true;
    engine::MainThreadDispatcher::Post([answer, answered = std::move(answered)] {
        if (answered) answered(answer);
    });
}

void Permissions::SetHeld(std::string_view permission, bool held) { scripted_[std::string(permission)].held = held; }

void Permissions::SetAnswer(std::string_view permission, PermissionAnswer answer) {
    scripted_[std::string(permission)].answer = answer;
}

} // namespace platform
