/*
 * Checks the command-line parser without starting the program: argument lists go into
 * ParseCommandLine, and the result holds either options or an error text. One test feeds it lists
 * it must accept and compares the parsed fields; the other walks a table of lists it must reject.
 * The cases share no state, so each stands on its own.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using app::ParseCommandLine;
using app::RunMode;
using Args = std::vector<std::string>;

TEST(CommandLine, GoodArguments) {
    {
        // An empty list is valid and gives the defaults: a window run with no data folder or
        // backend chosen.
        const auto r = ParseCommandLine({});
        // The assert comes before the lines that read through r.options, since a failed parse
        // leaves nothing there to read.
        ASSERT_TRUE(r.options) << r.error;
        EXPECT_EQ(r.options->mode, RunMode::Window);
        EXPECT_FALSE(r.options->dataDir);
        EXPECT_FALSE(r.options->backend);
        EXPECT_FALSE(r.options->help);
    }
    {
        // A window run may have a frame budget of its own.
        const auto r = ParseCommandLine({"--frames", "120"});
        ASSERT_TRUE(r.options) << r.error;
        EXPECT_EQ(r.options->mode, RunMode::Window);
        EXPECT_EQ(r.options->frames, 120);
    }
    {
        const auto r = ParseCommandLine({"--headless", "--frames", "200", "--data-dir", "/tmp/d"});
        ASSERT_TRUE(r.options) << r.error;
        EXPECT_EQ(r.options->mode, RunMode::Headless);
        EXPECT_EQ(r.options->frames, 200);
        EXPECT_EQ(r.options->dataDir->string(), "/tmp/d");
    }
    {
        // Mixes both spellings, "--name=value" and "--name value", in one list. The backend
        // address must come back whole, with its port and path.
        const auto r = ParseCommandLine({"--frames=7", "--screenshot=shot.png", "--content-dir", "c",
                                         "--backend", "https://example.org:8443/api"});
        ASSERT_TRUE(r.options) << r.error;
        EXPECT_EQ(r.options->mode, RunMode::Screenshot);
        EXPECT_EQ(r.options->frames, 7);
        EXPECT_EQ(r.options->screenshot.string(), "shot.png");
        EXPECT_EQ(r.options->contentDir->string(), "c");
        EXPECT_EQ(*r.options->backend, "https://example.org:8443/api");
    }
    {
        const auto r = ParseCommandLine({"--help"});
        ASSERT_TRUE(r.options) << r.error;
        EXPECT_TRUE(r.options->help);
    }
}

// Each row pairs a list with a piece of the message it must cause. The frame rows cover zero, a
// negative, trailing letters and 99999999999, which is too large for 32 bits.
TEST(CommandLine, BadArgumentsSayWhatIsWrong) {
    const struct {
        Args args;
        const char* error;
    } cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"-h"}, "unexpected argument '-h'"},
        {{"extra"}, "unexpected argument 'extra'"},
        {{"--data-dir"}, "--data-dir needs a value"},
        {{"--data-dir="}, "not empty"},
        {{"--headless"}, "--headless needs --frames N"},
        {{"--screenshot", "a.png"}, "--screenshot needs --frames N"},
        {{"--headless", "--frames", "0"}, "--frames needs a whole number"},
        {{"--headless", "--frames", "-3"}, "--frames needs a whole number"},
        {{"--headless", "--frames", "12x"}, "--frames needs a whole number"},
        {{"--headless", "--frames", "99999999999"}, "--frames needs a whole number"},
        {{"--headless", "--screenshot", "a.png", "--frames", "1"}, "cannot be used together"},
        {{"--headless", "--headless", "--frames", "1"}, "given twice"},
        {{"--headless=yes", "--frames", "1"}, "takes no value"},
        {{"--backend", "ftp://host"}, "http:// or https://"},
        {{"--backend", "http://"}, "names no host"},
        {{"--backend", "http://host name"}, "spaces or control characters"},
    };
    for (const auto& c : cases) {
        const auto r = ParseCommandLine(c.args);
        std::string joined;
        for (const auto& a : c.args) joined += a + " ";
        // A list that is wrongly accepted ends the test here, so later rows do not run; a wrong
        // message below only records a failure and the loop goes on.
        ASSERT_FALSE(r.options) << joined;
        // Looks for the text anywhere in the error, so wording around it may change without
        // breaking the row.
        EXPECT_NE(r.error.find(c.error), std::string::npos) << joined << "-> " << r.error;
    }
}

} // namespace
