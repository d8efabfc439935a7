// Failed e-mail logins are limited per account and per remote address
// within a window; past a limit even the right password waits.

#include "support/BackendFixture.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

using nlohmann::json;
using ticks::test::BackendFixture;

const std::string kPassword = "right-password";

backend::ServerSettings Limits(int perAddress)
{
    backend::ServerSettings settings;
    settings.maxFailedLoginsPerAccount = 3;
    settings.maxFailedLoginsPerAddress = perAddress;
    settings.failedLoginWindowSeconds = 600;
    return settings;
}

struct Limited {
    explicit Limited(int perAddress)
        : Limited(Limits(perAddress))
    {
    }
    explicit Limited(backend::ServerSettings settings)
        : backend(std::move(settings))
    {
    }
    BackendFixture backend;

    void AddAccount(const std::string& device, const std::string& email)
    {
        const auto added = backend.Post(
            "/Client/AddUsernamePassword",
            json{{"Username", "user-" + device}, {"Email", email}, {"Password", kPassword}}, backend.TicketFor(device));
        ASSERT_EQ(added.status, 200) << added.body;
    }
    BackendFixture::Answer Login(const std::string& email, const std::string& password)
    {
        return backend.Post("/Client/LoginWithEmailAddress",
                            json{{"TitleId", "T1CK5"}, {"Email", email}, {"Password", password}});
    }
    void Fail(const std::string& email, int times)
    {
        for (int i = 0; i < times; ++i) {
            ASSERT_EQ(Login(email, "wrong-password").body["error"], "InvalidEmailOrPassword") << i;
        }
    }
};

void ExpectLimited(const BackendFixture::Answer& answer, long long retryAfter)
{
    EXPECT_EQ(answer.status, 429) << answer.body;
    EXPECT_EQ(answer.body["error"], "APIClientRequestRateLimitExceeded");
    EXPECT_EQ(answer.body["errorCode"], 1199);
    EXPECT_EQ(answer.body["retryAfterSeconds"], retryAfter);
}

TEST(LoginLimits, AnAccountWaitsOutItsWindowAndASuccessClearsIt)
{
    Limited limited(100); // only the account's limit here
    limited.AddAccount("a", "a@example.org");
    limited.Fail("a@example.org", 2);
    limited.backend.clock += 100;
    limited.Fail("A@Example.org", 1); // the same account in another case
    ExpectLimited(limited.Login("a@example.org", kPassword), 500);
    limited.backend.clock += 499;
    ExpectLimited(limited.Login("a@example.org", kPassword), 1);
    // The first failures leave the window: one try again, and it is good.
    limited.backend.clock += 1;
    ASSERT_EQ(limited.Login("a@example.org", kPassword).status, 200);

    // The success cleared the account: three more failures before a refusal.
    limited.Fail("a@example.org", 2);
    ASSERT_EQ(limited.Login("a@example.org", kPassword).status, 200);
    limited.Fail("a@example.org", 3);
    ExpectLimited(limited.Login("a@example.org", "wrong-password"), 600);
}

TEST(LoginLimits, OneAddressTryingManyAccountsIsLimitedForAll)
{
    Limited limited(5);
    limited.AddAccount("a", "a@example.org");
    // An unknown address counts like a wrong password: no hint of which exist.
    const char* emails[] = {"x1@example.org", "x2@example.org", "x3@example.org", "nobody@example.org",
                            "a@example.org"};
    for (const char* email : emails) {
        limited.Fail(email, 1);
    }
    ExpectLimited(limited.Login("a@example.org", kPassword), 600);
    ExpectLimited(limited.Login("fresh@example.org", "wrong-password"), 600);
    // Other calls from the address go on.
    EXPECT_EQ(limited.backend.LoginCustom("device").status, 200);
    limited.backend.clock += 600;
    EXPECT_EQ(limited.Login("a@example.org", kPassword).status, 200);
}

TEST(LoginLimits, ParallelGuessesCannotAllPassTheCheckBeforeTheFirstFailureCounts)
{
    backend::ServerSettings settings = Limits(100);
    // Each wrong guess hashes for a while, so the guesses overlap.
    settings.passwordIterations = 100000;
    Limited limited(settings);
    limited.AddAccount("a", "a@example.org");

    constexpr int kGuesses = 12;
    std::vector<BackendFixture::Answer> answers(kGuesses);
    std::vector<std::thread> guessers;
    for (int i = 0; i < kGuesses; ++i) {
        guessers.emplace_back([&, i] { answers[i] = limited.Login("a@example.org", "wrong-password"); });
    }
    for (std::thread& guesser : guessers) guesser.join();

    int checked = 0;
    int refused = 0;
    for (const auto& answer : answers) {
        if (answer.body["error"] == "InvalidEmailOrPassword") ++checked;
        if (answer.status == 429) ++refused;
    }
    EXPECT_EQ(checked, 3) << "only the account's limit of guesses is hashed";
    EXPECT_EQ(refused, kGuesses - 3);
    ExpectLimited(limited.Login("a@example.org", kPassword), 600);
}

} // namespace
