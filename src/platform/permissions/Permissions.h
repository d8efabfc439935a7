#pragma once

// Permissions: the phone's runtime permissions, as the game asks for them
// (the notification permission "android.permission.POST_NOTIFICATIONS").
//
// Does: on the desktop every permission is granted and a request answers
// granted. A test scripts a permission as not held and the answer the next
// request gets (granted, denied, or denied with "do not ask again"); an
// answer arrives on the main thread in a later frame, and a granted answer
// makes the permission held.
// Does not: show anything (the desktop has no permission dialog).
//
// Lifetime: main thread only.

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace platform {

inline constexpr const char* kPostNotificationsPermission = "android.permission.POST_NOTIFICATIONS";

enum class PermissionAnswer { Granted, Denied, DeniedDontAskAgain };

class Permissions {
public:
    bool Has(std::string_view permission) const;
    // `answered` runs in a later frame, on the main thread.
    void Request(std::string_view permission, std::function<void(PermissionAnswer)> answered);

    // Scripting (tests, the debug tools): whether it is held now, and what
    // the next request of it answers.
    void SetHeld(std::string_view permission, bool held);
    void SetAnswer(std::string_view permission, PermissionAnswer answer);
    int requestCount() const { return requests_; }

private:
    struct Scripted {
        bool held = true;
        PermissionAnswer answer = PermissionAnswer::Granted;
    };
    std::map<std::string, Scripted, std::less<>> scripted_;
    int requests_ = 0;
};

} // namespace platform
