/*
 * Checks the services that tie the program to its machine: the version, the device identity,
 * opening links and the lifecycle events. The identity tests work in temporary folders and build
 * DeviceInfo repeatedly over the same one to show what is kept on disk. Links are tried first on
 * an opener that merely records them, then on the desktop one with a script in place of xdg-open.
 * Lifecycle events are followed from their source through the engine to a component.
 */
#include "engine/app/AppEvents.h"
#include "engine/app/AppInfo.h"
#include "engine/app/DeviceInfo.h"
#include "engine/app/UrlOpener.h"
#include "engine/core/GameObject.h"

#include "StorageTempFolder.h"
#include "support/EngineFixture.h"

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/utsname.h>
#include <thread>

using engine::AppDataFolder;
using storage_test::ReadBytes;
using storage_test::TempFolder;

namespace {

TEST(AppInfoTest, VersionIsTheProjectVersion)
{
    // The version is compared with the build file itself, so the source folder has to be known.
    // Without it the test is skipped and not failed.
    const char* source = std::getenv("TICKS_SOURCE_DIR");
    if (source == nullptr)
        GTEST_SKIP() << "TICKS_SOURCE_DIR not set (run through ctest)";
    const std::string cmake = ReadBytes(std::filesystem::path(source) / "CMakeLists.txt");
    const auto project = cmake.find("project(");
    ASSERT_NE(project, std::string::npos);
    // The search starts at project( so that a VERSION belonging to an earlier command is not
    // picked up.
    const auto version = cmake.find(" VERSION ", project);
    ASSERT_NE(version, std::string::npos);
    // 9 is the length of " VERSION " with both spaces, which puts start on the first digit. The
    // number then runs to the first character that is neither a digit nor a dot.
    const auto start = version + 9;
    const auto end = cmake.find_first_not_of("0123456789.", start);
    EXPECT_EQ(engine::AppInfo::version(), cmake.substr(start, end - start));
}

TEST(DeviceInfoTest, IdentifierIsRandomKeptAndOurOwn)
{
    TempFolder temp;
    const AppDataFolder folder(temp.path() / "data");
    const engine::DeviceInfo first(folder);
    const std::string id = first.deviceUniqueIdentifier();
    // xxxxxxxx-xxxx-4xxx-Nxxx-xxxxxxxxxxxx, lower-case hex, N one of 8 9 a b
    ASSERT_EQ(id.size(), 36u);
    for (std::size_t i = 0; i < id.size(); ++i) {
        // The dashes of the 8-4-4-4-12 layout. Counting them, the version digit lands at index 14
        // and the variant digit at 19, which are checked after the loop.
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        EXPECT_TRUE(dash ? id[i] == '-' : std::isxdigit(static_cast<unsigned char>(id[i])) && !std::isupper(static_cast<unsigned char>(id[i])))
            << id;
    }
    EXPECT_EQ(id[14], '4') << id;
    EXPECT_NE(std::string("89ab").find(id[19]), std::string::npos) << id;
    // The identifier file is readable and writable by its owner and closed to everyone else.
    EXPECT_EQ(storage_test::Mode(folder.PathFor(engine::kDeviceIdFileName)), 0600u);
    // A second object over the same folder must read the stored id, while a different folder below
    // gets a new one. Together they show that the id comes from the file and not from the machine.
    EXPECT_EQ(engine::DeviceInfo(folder).deviceUniqueIdentifier(), id);

    TempFolder other;
    EXPECT_NE(engine::DeviceInfo(AppDataFolder(other.path())).deviceUniqueIdentifier(), id);

    utsname names {};
    ASSERT_EQ(::uname(&names), 0);
    EXPECT_EQ(first.deviceModel(), names.machine);
    EXPECT_EQ(first.operatingSystem(), std::string(names.sysname) + " " + names.release);
    EXPECT_EQ(first.localUserName(), engine::kUninitializedUserName) << "never the system's login name";
}

// A file that does not hold a valid identifier is moved to a device-id.damaged- name before a new
// one is written, so the old content is not lost.
TEST(DeviceInfoTest, DamagedIdentifierIsKeptAsideAndReplaced)
{
    TempFolder temp;
    const AppDataFolder folder(temp.path());
    storage_test::WriteBytes(folder.PathFor(engine::kDeviceIdFileName), "garbage");
    const engine::DeviceInfo device(folder);
    EXPECT_EQ(device.deviceUniqueIdentifier().size(), 36u);
    // The stored form is the id followed by a newline, so the file is one byte longer than the id.
    EXPECT_EQ(ReadBytes(folder.PathFor(engine::kDeviceIdFileName)), device.deviceUniqueIdentifier() + "\n");
    int aside = 0;
    for (const auto& item : std::filesystem::directory_iterator(temp.path()))
        aside += item.path().filename().string().rfind("device-id.damaged-", 0) == 0 ? 1 : 0;
    EXPECT_EQ(aside, 1);
}

// A link with everything a shell would act on.
constexpr const char* kShellyUrl = "https://example.com/a b?q=$(touch /tmp/ticks-pwned);echo `id`|cat&x='\"";

// Refusal depends on more than the scheme: a web link without a host, an empty mail address, a
// line break inside the link and text that starts like a command option are refused too.
// Upper-case schemes are accepted.
TEST(UrlOpenerTest, OnlyWebAndMailLinksAreOpened)
{
    engine::HeadlessUrlOpener opener;
    for (const char* refused : { "file:///etc/passwd", "javascript:alert(1)", "JavaScript:alert(1)", "/etc/passwd",
                                 "", "ftp://example.com", "data:text/html,<b>x</b>", "http://", "https:///path",
                                 "mailto:", "https://example.com/\nrm -rf ~", "-e https://example.com" }) {
        SCOPED_TRACE(refused);
        const auto result = opener.OpenURL(refused);
        EXPECT_FALSE(result.ok);
        EXPECT_FALSE(result.error.empty());
    }
    EXPECT_TRUE(opener.opened().empty());

    const std::vector<std::string> accepted = { "https://example.com/changelog", "HTTP://Example.com",
                                                "mailto:support@example.com?subject=Hi&body=App%20Version%3A%200.1.0",
                                                kShellyUrl };
    for (const auto& url : accepted)
        EXPECT_TRUE(opener.OpenURL(url).ok) << url;
    // The links are recorded exactly as given, in order, with no change of case or escaping.
    EXPECT_EQ(opener.opened(), accepted);

    // The command is a list of arguments, so the link stays one element whatever it contains and
    // needs no quoting.
    EXPECT_EQ(engine::BuildUrlOpenCommand(kShellyUrl), (std::vector<std::string> { "xdg-open", kShellyUrl }));
}

TEST(UrlOpenerTest, DesktopOpenerPassesTheLinkAsOneArgumentWithoutAShell)
{
    TempFolder bin;
    const auto report = bin.path() / "report";
    {
        // A stand-in xdg-open that writes down what it was given.
        std::ofstream script(bin.path() / "xdg-open");
        // The script writes the argument count and the first argument to a .tmp file and then
        // renames it. The report therefore appears complete, and the wait below cannot read a
        // half-written one.
        script << "#!/bin/sh\nprintf '%s\\n%s' \"$#\" \"$1\" > '" << report.string() << ".tmp'\nmv '"
               << report.string() << ".tmp' '" << report.string() << "'\n";
    }
    std::filesystem::permissions(bin.path() / "xdg-open", std::filesystem::perms::owner_all);
    // The value is copied into a string because setenv may invalidate the pointer that getenv
    // returned. The script's folder goes in front so that it is found before a real xdg-open.
    const char* oldPath = std::getenv("PATH");
    const std::string savedPath = oldPath ? oldPath : "";
    ::setenv("PATH", (bin.path().string() + ":" + savedPath).c_str(), 1);

    engine::DesktopUrlOpener opener;
    const auto refused = opener.OpenURL("file:///etc/passwd");
    const auto result = opener.OpenURL(kShellyUrl);
    ::setenv("PATH", savedPath.c_str(), 1);
    EXPECT_FALSE(refused.ok);
    ASSERT_TRUE(result.ok) << result.error;

    // The opener does not wait for its child; wait for the report here.
    for (int i = 0; i < 1000 && !std::filesystem::exists(report); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The leading 1 is the argument count: the spaces and quotes in the link did not split it.
    EXPECT_EQ(ReadBytes(report), std::string("1\n") + kShellyUrl);
    EXPECT_FALSE(std::filesystem::exists("/tmp/ticks-pwned"));
}

class AppEventsTest : public ticks::test::EngineFixture {};

// Writes each callback down as a word, so one comparison checks both which callbacks came and in
// what order.
struct LifecycleRecorder : engine::Component {
    std::vector<std::string> seen;
    void OnApplicationFocus(bool hasFocus) override { seen.push_back(hasFocus ? "focus" : "blur"); }
    void OnApplicationPause(bool paused) override { seen.push_back(paused ? "pause" : "resume"); }
    void OnApplicationQuit() override { seen.push_back("quit"); }
};

TEST_F(AppEventsTest, HeadlessEventsReachTheComponents)
{
    auto& recorder = engine::GameObject::Create("Listener").AddComponent<LifecycleRecorder>();
    StepFrames(1);
    engine::HeadlessAppEvents events;
    events.Focus(false);
    events.Pause(true);
    // The engine is paused as soon as Pause returns, before any Pump.
    EXPECT_TRUE(engine().isPaused());
    events.Pause(false);
    events.Focus(true);
    events.Quit();
    events.Pump();
    EXPECT_EQ(recorder.seen, (std::vector<std::string> { "blur", "pause", "resume", "focus", "quit" }));
}

} // namespace
