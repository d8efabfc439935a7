/*
 * Checks that log messages reach callbacks in order and that the record list stays bounded.
 * Logging from inside a callback is recorded without being sent round again, which keeps a
 * callback from calling itself forever. A callback that throws becomes an exception record and
 * does not silence the others.
 */
#include "support/EngineFixture.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using engine::Log;
using engine::LogType;

namespace {

class CoreLog : public ticks::test::EngineFixture {};

TEST_F(CoreLog, CallbacksHearEveryMessageInOrderUntilRemoved) {
    std::vector<std::string> heard;
    const int first = Log::AddCallback([&](const std::string& m, const std::string& t, LogType type) {
        heard.push_back(std::string(engine::ToString(type)) + ":" + m + ":" + t);
        // Logging from a callback is kept but not heard again.
        if (m == "echo") Log::Info("inner");
    });
    Log::AddCallback([](const std::string&, const std::string&, LogType) { throw std::runtime_error("sink broke"); });
    Log::Warning("low disk");
    Log::Exception("boom", "at Save");
    Log::Info("echo");
    EXPECT_EQ(heard, (std::vector<std::string>{"Warning:low disk:", "Exception:boom:at Save", "Log:echo:"}));
    EXPECT_EQ(Log::Count(LogType::Exception), 4u);  // boom and three failures of the broken sink
    // "echo" and the "inner" message logged while it was being delivered.
    EXPECT_EQ(Log::Count(LogType::Log), 2u);

    Log::RemoveCallback(first);
    Log::Error("after");
    EXPECT_EQ(heard.size(), 3u);
    EXPECT_EQ(static_cast<int>(LogType::Exception), 4);
    EXPECT_EQ(static_cast<int>(LogType::Error), 0);
}

TEST_F(CoreLog, OnlyTheLatestRecordsAreKept) {
    for (std::size_t i = 0; i < Log::kMaxRecords + 10; ++i) Log::Info(std::to_string(i));
    ASSERT_EQ(Log::Records().size(), Log::kMaxRecords);
    // Ten more than the limit were written, so "0" to "9" have been pushed out from the front.
    EXPECT_EQ(Log::Records().front().message, "10");
    Log::ClearRecords();
    EXPECT_TRUE(Log::Records().empty());
}

} // namespace
