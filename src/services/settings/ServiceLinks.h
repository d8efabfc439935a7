#pragma once

// The addresses the settings screen opens: settings of the build, kept in
// one place so a release changes them here and nowhere else.

#include <string_view>

namespace game::links {

inline constexpr std::string_view kSupportAddress = "support@quorvane-ticks.example";
inline constexpr std::string_view kChangeLogUrl = "https://quorvane-ticks.example/changelog";
inline constexpr std::string_view kChatInviteUrl = "https://quorvane-ticks.example/chat";
// The community board has no page yet: its button is shown greyed out.
inline constexpr std::string_view kRedditUrl = "";

} // namespace game::links
