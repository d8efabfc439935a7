/*
 * Writes small JSON content folders, loads them through ContentSet and checks that good data is
 * accepted and that bad data throws a ContentError naming its file, entry and fault. Most cases
 * run through LoadThings, which loads a folder, hands each matching file to ReadThings and checks
 * references last, since a link may point into a file read later. Some faults stop the load
 * itself, others appear only when a field is read. The closing tests add texts from memory, ask
 * for missing content and read the game's settings through its own readers.
 */
#include "game/content/ContentError.h"
#include "game/content/ContentSet.h"
#include "game/content/GameContent.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using game::ContentError;
using game::ContentNode;
using game::ContentSet;

// kIdC is never given to an entry, so a link to it dangles.
constexpr const char* kIdA = "11111111-1111-4111-8111-111111111111";
constexpr const char* kIdB = "22222222-2222-4222-8222-222222222222";
constexpr const char* kIdC = "33333333-3333-4333-8333-333333333333";

using Files = std::map<std::string, std::string>;

// A content folder of the test's own, removed afterwards.
class ContentFolder {
public:
    // Names may contain subfolders, as in "more/other-things.json". The parent directory is made
    // first because an output stream does not create directories.
    explicit ContentFolder(const std::map<std::string, std::string>& files) {
        std::random_device random;
        path_ = fs::temp_directory_path() / ("ticks-content-" + std::to_string(random()) + std::to_string(random()));
        fs::create_directories(path_);
        for (const auto& [name, text] : files) {
            const fs::path file = path_ / name;
            fs::create_directories(file.parent_path());
            // Binary mode writes the newlines unchanged. The stream is a temporary, so the file is
            // flushed and closed at the end of this statement, before a test loads the folder.
            std::ofstream(file, std::ios::binary) << text;
        }
    }
    ~ContentFolder() {
        std::error_code ignored;
        // The error_code overload reports a failed removal instead of throwing it; an exception
        // leaving a destructor would end the whole test run.
        fs::remove_all(path_, ignored);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// A small data kind read the way the game's own kinds are: entries with an
// identity, a link to another entry, a period and a big-number price.
void ReadThings(ContentSet& set, const std::string& file) {
    for (const ContentNode& element : set.Root(file)["things"].Elements()) {
        // From here on errors carry the entry's name, such as "Second". Faults found earlier can
        // only give its position, such as "things[1]".
        const ContentNode thing = element.Named(element["name"].String());
        // Catches a misspelt field even when the right one is there too: "perod" next to a valid
        // "period" would otherwise go unnoticed.
        thing.AllowOnly({"name", "id", "next", "period", "cost", "weight"});
        // A repeated id is reported against the later entry, and the message names the entry and
        // file that used it first.
        thing["id"].Id();
        // The target need not have been read yet. An id that no entry has is reported by
        // CheckReferences.
        if (const auto next = thing.Find("next")) next->Reference();
        if (const auto weight = thing.Find("weight")) weight->Int(ContentNode::Range::NonNegative);
        thing["period"].Number(ContentNode::Range::Positive);
        thing["cost"].BigNumber(ContentNode::Range::NonNegative);
    }
}

// Reads all the files whose name contains "things", at whatever folder depth, so a case can spread
// its entries over several files.
void LoadThings(const fs::path& folder) {
    ContentSet set = ContentSet::Load(folder);
    for (const std::string& file : set.FileNames())
        if (file.find("things") != std::string::npos) ReadThings(set, file);
    // Has to follow the loop: with two files linking to each other, one link points forward
    // whichever file is read first.
    set.CheckReferences();
}

// Builds one entry as JSON text. Nothing is escaped, so the name and id must not hold quotes or
// backslashes. The rest is pasted in as raw fields and must not be empty, or the object would end
// in a comma.
std::string Thing(const std::string& name, const std::string& id, const std::string& rest) {
    return R"({"name": ")" + name + R"(", "id": ")" + id + "\", " + rest + "}";
}

// Joins the entries with commas into one document; an empty list gives {"things": []}, which is
// still valid JSON.
std::string Things(const std::vector<std::string>& things) {
    std::string text = "{\"things\": [";
    for (std::size_t i = 0; i < things.size(); ++i) text += (i ? ", " : "") + things[i];
    return text + "]}";
}

// The cost is a string because 1e400 is beyond a double, whose largest value is about 1.8e308. A
// big-number field takes it, while a bare JSON number of that size is refused.
const std::string kGood = R"("period": 2.5, "cost": "1e400")";

// The two entries link to each other from different files, one in a subfolder, so this covers both
// the folder walk and the late reference check.
TEST(ContentLoader, GoodDataLoadsWithReferencesAcrossFiles) {
    ContentFolder folder({
        {"things.json", Things({Thing("First", kIdA, std::string("\"next\": \"") + kIdB + "\", " + kGood)})},
        {"more/other-things.json", Things({Thing("Second", kIdB, std::string("\"next\": \"") + kIdA + "\", " + kGood)})},
    });
    EXPECT_NO_THROW(LoadThings(folder.path()));
}

// One bad folder and the error expected from it. The file and entry must match exactly, while the
// detail only has to occur somewhere in the message, so its wording can grow around that part.
struct BadCase {
    const char* name;
    std::map<std::string, std::string> files;
    const char* file;
    const char* entry;
    const char* detail;
};

// GoogleTest finds this by its name and argument types and prints the case name; otherwise it
// would dump the struct's bytes.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

// One good entry but for its whole-number field.
BadCase WeightCase(const char* name, const std::string& weight, const char* entry, const char* detail) {
    return BadCase{name, {{"things.json", Things({Thing("First", kIdA, kGood + ", \"weight\": " + weight)})}},
                   "things.json", entry, detail};
}

class ContentLoaderErrors : public ::testing::TestWithParam<BadCase> {};

// The error must come from loading, reading or the reference check, and its full text must also
// hold the file and entry, since that text may be all that a reader of a log sees.
TEST_P(ContentLoaderErrors, StopWithTheFileAndTheEntry) {
    const BadCase& c = GetParam();
    ContentFolder folder(c.files);
    try {
        LoadThings(folder.path());
        // Reached only if nothing was thrown. FAIL records the failure and returns from the test
        // without throwing, so the handler below does not see it.
        FAIL() << "the bad data was taken";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.file(), c.file) << e.what();
        EXPECT_EQ(e.entry(), c.entry) << e.what();
        EXPECT_NE(e.detail().find(c.detail), std::string::npos) << e.what();
        const std::string what = e.what();
        EXPECT_NE(what.find(c.file), std::string::npos) << what;
        EXPECT_NE(what.find(c.entry), std::string::npos) << what;
    }
}

// An expected entry of "things[0]" or "things[1]" marks a fault found while loading, before
// ReadThings attaches a name. For weights, 2147483648 is whole but one more than a 32-bit int
// holds, so it is out of range, whereas 1e30 is refused as not whole. The lambda at the end turns
// each case name into a test name, so the names must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, ContentLoaderErrors,
    ::testing::Values(
        BadCase{"DuplicateId",
                {{"things.json", Things({Thing("First", kIdA, kGood), Thing("Second", kIdA, kGood)})}},
                "things.json", "Second", "already used by entry 'First' in things.json"},
        BadCase{"DuplicateIdInAnotherFile",
                {{"a-things.json", Things({Thing("First", kIdA, kGood)})},
                 {"b-things.json", Things({Thing("Copy", kIdA, kGood)})}},
                "b-things.json", "Copy", "already used by entry 'First' in a-things.json"},
        BadCase{"DanglingReference",
                {{"things.json", Things({Thing("First", kIdA, std::string("\"next\": \"") + kIdC + "\", " + kGood)})}},
                "things.json", "First", "names no entry"},
        BadCase{"ZeroPeriod",
                {{"things.json", Things({Thing("First", kIdA, R"("period": 0, "cost": "1")")})}},
                "things.json", "First", "must be greater than 0"},
        BadCase{"NegativePrice",
                {{"things.json", Things({Thing("First", kIdA, R"("period": 1, "cost": "-5")")})}},
                "things.json", "First", "must not be negative"},
        BadCase{"NonFiniteNumber",
                {{"things.json", Things({Thing("First", kIdA, kGood), Thing("Second", kIdB, R"("period": 1e999, "cost": "1")")})}},
                "things.json", "things[1]", "too large to be finite"},
        WeightCase("NegativeNonFiniteNumber", "-1e999", "things[0]", "too large to be finite"),
        WeightCase("FractionalWholeNumber", "1e30", "First", "must be a whole number"),
        // Past the 64-bit range the parser reads a whole number as a double.
        WeightCase("WholeNumberPastSixtyFourBits", "99999999999999999999999", "First", "must be a whole number"),
        WeightCase("WholeNumberPastInt", "2147483648", "First", "out of range"),
        WeightCase("NegativeWholeNumber", "-1", "First", "must not be negative"),
        // Each level of a deep document carries its path; without a bound the
        // paths alone grow with the square of the depth.
        WeightCase("NestedTooDeep", std::string(5000, '[') + std::string(5000, ']'), "things[0]",
                   "nested deeper than 128 levels"),
        BadCase{"UnparsableBigNumber",
                {{"things.json", Things({Thing("First", kIdA, R"("period": 1, "cost": "12 ticks")")})}},
                "things.json", "First", "is not a big number"},
        BadCase{"InfiniteBigNumber",
                {{"things.json", Things({Thing("First", kIdA, R"("period": 1, "cost": "Infinity")")})}},
                "things.json", "First", "is not a big number"},
        BadCase{"BadGuid",
                {{"things.json", Things({Thing("First", "not-a-guid", kGood)})}},
                "things.json", "First", "is not a Guid"},
        BadCase{"MisspeltField",
                {{"things.json", Things({Thing("First", kIdA, R"("perod": 1, "period": 1, "cost": "1")")})}},
                "things.json", "First", "unknown field 'perod'"},
        BadCase{"FieldGivenTwice",
                {{"things.json", Things({Thing("First", kIdA, R"("period": 1, "period": 2, "cost": "1")")})}},
                "things.json", "things[0]", "given twice"},
        BadCase{"WrongType",
                {{"things.json", Things({Thing("First", kIdA, R"("period": "soon", "cost": "1")")})}},
                "things.json", "First", "must be a number, not string"},
        BadCase{"NotJson", {{"things.json", "{\"things\": [\n  {\"name\": }\n]}"}}, "things.json", "",
                "not valid JSON (line 2"}),
    [](const ::testing::TestParamInfo<BadCase>& info) { return info.param.name; });

// AddFile applies the same load-time checks as a folder load, with no disk involved.
// CheckReferences is not needed here because the entry has no link.
TEST(ContentLoader, TextsAddedFromABufferAreReadAsFilesAre) {
    ContentSet set;
    set.AddFile("things.json", Things({Thing("First", kIdA, kGood)}));
    EXPECT_NO_THROW(ReadThings(set, "things.json"));
    // A name can be added once only; a second text under it is an error and not a replacement.
    EXPECT_THROW(set.AddFile("things.json", "{}"), ContentError);
    try {
        // Here 1e400 is a bare number, so adding the text already fails, and the path leads to the
        // exact array element.
        set.AddFile("other.json", R"({"x": [1e400]})");
        FAIL() << "the bad text was taken";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.file(), "other.json");
        EXPECT_EQ(e.path(), "x[0]") << e.what();
    }
    try {
        // The 200 nested arrays exceed the limit of 128 levels.
        set.AddFile("deep.json", R"({"x": )" + std::string(200, '[') + std::string(200, ']') + "}");
        FAIL() << "the deep text was taken";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.entry(), "x[0]") << "the entry, not the whole path";
        EXPECT_NE(e.detail().find("nested deeper than 128 levels"), std::string::npos) << e.what();
    }
    // A refused text leaves no entry behind under its name.
    EXPECT_FALSE(set.HasFile("other.json"));
}

// A missing folder fails at Load, but a missing file fails only when Root asks for it: the folder
// here loads without its settings file.
TEST(ContentLoader, AMissingFolderOrFileIsAnErrorNotEmptyData) {
    EXPECT_THROW(ContentSet::Load(fs::temp_directory_path() / "ticks-no-such-content-folder"), ContentError);
    ContentFolder folder(Files{{"things.json", Things({})}});
    ContentSet set = ContentSet::Load(folder.path());
    try {
        set.Root("game-settings.json");
        FAIL();
    } catch (const ContentError& e) {
        EXPECT_EQ(e.file(), "game-settings.json");
        EXPECT_NE(e.detail().find("missing"), std::string::npos);
    }
}

game::GameSettingsContent ReadSettings(const fs::path& folder) {
    ContentSet set = ContentSet::Load(folder);
    return game::GameSettingsContent::Read(set);
}

// An absent section gives the default of 60, but a value that is present must be valid.
TEST(GameSettingsContent, ReadsTheCooldownAndChecksIt) {
    {
        ContentFolder folder(Files{{"game-settings.json", R"({"GameController": {"saveCooldown": 30}})"}});
        EXPECT_EQ(ReadSettings(folder.path()).saveCooldown, 30.0f);
    }
    {
        ContentFolder folder(Files{{"game-settings.json", R"({})"}});
        EXPECT_EQ(ReadSettings(folder.path()).saveCooldown, 60.0f) << "the game's default";
    }
    // The cooldown is a float, so range is checked beyond the sign. 1e300 is a finite double but
    // exceeds the float limit of about 3.4e38, and 1e-300 is above 0 as a double yet would become
    // 0 as a float.
    const std::vector<std::pair<std::string, std::string>> bad = {
        {R"({"GameController": {"saveCooldown": 0}})", "greater than 0"},
        {R"({"GameController": {"saveCooldown": -1}})", "greater than 0"},
        {R"({"GameController": {"saveCooldown": 1e300}})", "too large"},
        {R"({"GameController": {"saveCooldown": 1e-300}})", "too small"},
        {R"({"GameController": {"saveCoolDown": 10}})", "unknown field 'saveCoolDown'"},
    };
    for (const auto& [text, detail] : bad) {
        ContentFolder folder(Files{{"game-settings.json", text}});
        try {
            ReadSettings(folder.path());
            // ADD_FAILURE lets the loop go on to the remaining texts, where FAIL would leave the
            // test.
            ADD_FAILURE() << "taken: " << text;
        } catch (const ContentError& e) {
            EXPECT_EQ(e.file(), "game-settings.json") << text;
            EXPECT_EQ(e.entry(), "GameController") << text;
            EXPECT_NE(e.detail().find(detail), std::string::npos) << e.what();
        }
    }
}

TEST(GameSettingsContent, TheGamesOwnContentLoads) {
    const char* source = std::getenv("TICKS_SOURCE_DIR");
    // Without the variable the content folder cannot be located, so a direct run of the binary
    // skips this test instead of failing it.
    if (source == nullptr) GTEST_SKIP() << "TICKS_SOURCE_DIR not set (run through ctest)";
    const game::GameContent content = game::GameContent::Load(fs::path(source) / "content");
    // Checks only the sign, so the shipped cooldown can be retuned without touching this test.
    EXPECT_GT(content.settings.saveCooldown, 0.0f);
}

} // namespace
