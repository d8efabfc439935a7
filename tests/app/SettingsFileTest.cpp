/*
 * Checks how settings are read from settings.json and combined with the command line.
 * ReadSettingsFile returns either settings, whose fields stay empty when the file does not name
 * them, or an error text. MergeSettings then takes each value from the command line, else from the
 * file, else from the defaults. The tests write a file into a temporary folder, read it and look
 * at both stages; the error cases also check that the file is untouched and that the password does
 * not appear in the message.
 */
#include "app/AppSettings.h"

#include "ProgramRunner.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using app::ReadSettingsFile;
using ticks::test::TempFolder;

// Binary mode keeps the text byte for byte, which the comparison in the damaged-file test needs.
// The temporary stream is closed at the end of the statement, so the file is complete before it is
// read, and an existing file is replaced.
void Write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

TEST(SettingsFile, AMissingFileGivesTheDefaults) {
    TempFolder folder;
    const auto r = ReadSettingsFile(folder.path() / "settings.json");
    ASSERT_TRUE(r.settings) << r.error;
    EXPECT_FALSE(r.settings->backend);
    EXPECT_FALSE(r.settings->savePassword);
    EXPECT_FALSE(r.settings->culture);
    EXPECT_FALSE(r.settings->windowScale);
    EXPECT_FALSE(fs::exists(folder.path() / "settings.json")) << "reading writes nothing";
}

TEST(SettingsFile, ReadsEveryFieldAndTheCommandLineWins) {
    TempFolder folder;
    const fs::path file = folder.path() / "settings.json";
    Write(file, R"({"backend": "http://127.0.0.1:9000", "savePassword": "pw", "culture": "system", "windowScale": 1.5})");
    const auto r = ReadSettingsFile(file);
    ASSERT_TRUE(r.settings) << r.error;
    EXPECT_EQ(*r.settings->backend, "http://127.0.0.1:9000");
    EXPECT_EQ(*r.settings->savePassword, "pw");
    EXPECT_EQ(*r.settings->culture, app::DisplayCulture::System);
    EXPECT_EQ(*r.settings->windowScale, 1.5);

    app::CommandLine line;
    // Only backend is given on the command line, so it alone replaces the file's value; the
    // password and the scale come through from the file.
    line.backend = "https://other.example";
    const app::AppSettings merged = app::MergeSettings(line, folder.path(), *r.settings);
    EXPECT_EQ(*merged.backend, "https://other.example");
    EXPECT_EQ(*merged.savePassword, "pw");
    EXPECT_EQ(merged.windowScale, 1.5);
    EXPECT_EQ(merged.dataDir, folder.path());

    const app::AppSettings defaults = app::MergeSettings(app::CommandLine{}, folder.path(), app::SettingsFile{});
    EXPECT_EQ(defaults.culture, app::DisplayCulture::Invariant);
    EXPECT_EQ(defaults.windowScale, 1.0);
}

TEST(SettingsFile, ADamagedFileIsAClearErrorAndIsLeftAsItIs) {
    // 100,000 nested arrays must end in an error message and not exhaust the stack of a recursive
    // parser.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // Each error is a part of the expected message. In the windowScale case, byte 21 counted from
    // 1 is the last digit of 1e400.
    const struct {
        std::string text;
        const char* error;
    } cases[] = {
        {R"({"savePassword": "hunter2-secret)", "not valid JSON"},
        {R"({"windowScale": 1e400})", "holds a number beyond the range of a double (at byte 21)"},
        {R"([1e400])", "beyond the range of a double"},
        {R"({"savePassword": "hunter2-secret", "x": -1e999})", "beyond the range of a double"},
        {R"({"savePassword": "hunter2-secret", "x": )" + deep + "}", "nested deeper than 128 levels"},
        {R"({"savePassword": "hunter2-secret", })", "not valid JSON"},
        {R"([1, 2])", "must hold a JSON object"},
        {R"({"savePassword": ""})", "must not be empty"},
        {R"({"savePassword": 12})", "\"savePassword\" must be text, not number"},
        {R"({"savepassword": "hunter2-secret"})", "unknown setting \"savepassword\""},
        {R"({"backend": "gopher://x"})", "http:// or https://"},
        {R"({"culture": "klingon"})", "\"culture\" must be \"invariant\" or \"system\""},
        {R"({"windowScale": 0})", "from 0.25 to 4"},
        {R"({"windowScale": 9})", "from 0.25 to 4"},
        {R"({"windowScale": "big"})", "must be a number"},
        {R"({"consentRegion": "eu"})", "\"consentRegion\" must be \"required\", \"not-required\" or \"unknown\""},
        {R"({"updateCheck": "NoError"})", "\"updateCheck\" must be \"none\", \"available\" or an update error"},
        {R"({"reviewFlow": true})", "\"reviewFlow\" must be text"},
    };
    TempFolder folder;
    const fs::path file = folder.path() / "settings.json";
    for (const auto& c : cases) {
        Write(file, c.text);
        const auto r = ReadSettingsFile(file);
        // Cut to 60 characters because the nested case is over 200,000 long.
        SCOPED_TRACE(c.text.substr(0, 60));
        ASSERT_FALSE(r.settings);
        EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
        EXPECT_NE(r.error.find("settings.json"), std::string::npos) << r.error;
        EXPECT_EQ(r.error.find("hunter2"), std::string::npos) << "the password is never shown: " << r.error;
        EXPECT_EQ(ticks::test::ReadFileText(file), c.text) << "left as it is";
    }
    // The path now exists but is a folder, which must be told apart from a missing file, since
    // that would give the defaults. The file has to go first, or the folder could not be made
    // under its name.
    fs::remove(file);
    fs::create_directory(file);
    const auto r = ReadSettingsFile(file);
    ASSERT_FALSE(r.settings);
    EXPECT_NE(r.error.find("is not a file"), std::string::npos) << r.error;
}

TEST(SettingsFile, ThePhonesServicesAnswerAsTheSettingsSay) {
    TempFolder folder;
    const fs::path file = folder.path() / "settings.json";
    const app::AppSettings defaults = app::MergeSettings(app::CommandLine{}, folder.path(), app::SettingsFile{});
    EXPECT_EQ(defaults.consentRegion, platform::ConsentRegion::Required);
    EXPECT_EQ(defaults.updateCheck.availability, platform::UpdateAvailability::UpdateNotAvailable);
    EXPECT_EQ(defaults.updateCheck.error, platform::AppUpdateErrorCode::NoError);
    EXPECT_FALSE(defaults.reviewFlowFails);

    // One updateCheck text can name an availability or an error; here it is an error, so the error
    // field is checked. The reviewFlow text becomes a plain yes or no.
    Write(file, R"({"consentRegion": "not-required", "updateCheck": "ErrorUnknown", "reviewFlow": "error"})");
    const auto r = ReadSettingsFile(file);
    ASSERT_TRUE(r.settings) << r.error;
    const app::AppSettings merged = app::MergeSettings(app::CommandLine{}, folder.path(), *r.settings);
    EXPECT_EQ(merged.consentRegion, platform::ConsentRegion::NotRequired);
    EXPECT_EQ(merged.updateCheck.error, platform::AppUpdateErrorCode::ErrorUnknown);
    EXPECT_TRUE(merged.reviewFlowFails);
}

} // namespace
