#pragma once

// One server message: a title, two lines and, for a gift, the gem amount it
// announces. The popup only announces the amount; whoever raised the message
// pays the gems (or not).
//
// A push message opens one when its data carries these keys:
//
//   "Title"           required, not blank
//   "MessageOne"      required, not blank
//   "MessageTwo"      optional, empty when absent
//   "IsGemAward"      optional: "true" / "false" (any case) or "1" / "0"; false when absent
//   "GemAwardAmount"  required when IsGemAward is true: a finite number >= 0
//   "MessageId"       optional: a message with an id already shown this run is not shown again
//
// Data without a "Title" is not a server message (the push's other kinds
// use other keys) and is passed over quietly.

#include <map>
#include <optional>
#include <string>

namespace game {

struct ServerMessageModel {
    std::string Title;
    std::string MessageOne;
    std::string MessageTwo;
    bool IsGemAward = false;
    double GemAwardAmount = 0.0;
};

using PushMessageData = std::map<std::string, std::string>;

// What a push message's data makes: the message, or why there is none.
struct ServerMessageFromPush {
    std::optional<ServerMessageModel> message;
    // Empty for data that is no server message at all; otherwise what is wrong.
    std::string error;
    std::string messageId;
};

ServerMessageFromPush ReadServerMessage(const PushMessageData& data);

}  // namespace game
