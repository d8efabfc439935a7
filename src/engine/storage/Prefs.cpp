/*
 * Keeps preferences as one JSON object in memory, filled from the file by the constructor and
 * written back by Save. The getters look a key up without adding it and fall back to the default
 * on a wrong type or range; the setters replace whatever the key held. Trouble reading the file
 * ends in a logged warning, trouble writing it in a SaveResult.
 */
#include "engine/storage/Prefs.h"

#include "engine/storage/AtomicFile.h"
#include "engine/storage/JsonText.h"
#include "engine/core/Log.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace engine {

using nlohmann::ordered_json;

// path_ is built from the member because the parameter is already moved from, so folder_ must stay
// declared before path_.
Prefs::Prefs(AppDataFolder folder, std::string_view fileName)
    : folder_(std::move(folder))
    , path_(folder_.PathFor(fileName))
{
    Read();
}

void Prefs::Read()
{
    const FileRead read = ReadWholeFile(path_);
    if (read.status == ReadStatus::Missing)
        return;
    if (read.status == ReadStatus::Failed) {
        // Not damaged, only unreadable now: leave it for the next start.
        Log::Warning("preferences not read, using defaults: " + read.error);
        return;
    }
    JsonTextResult parsed = ParseJsonText(read.bytes);
    // Valid JSON that is not an object, such as [1], counts as damaged too, because the lookups by
    // key need an object.
    if (parsed.ok() && parsed.value->is_object()) {
        values_ = std::move(*parsed.value);
        return;
    }
    try {
        const auto aside = MoveFileAside(path_, "damaged");
        Log::Warning("preferences file damaged, kept as " + aside.filename().string() + "; starting afresh");
    } catch (const std::exception& error) {
        Log::Warning(std::string("preferences file damaged and not moved aside: ") + error.what());
    }
}

bool Prefs::HasKey(std::string_view key) const
{
    return values_.contains(key);
}

int Prefs::GetInt(std::string_view key, int defaultValue) const
{
    const auto found = values_.find(key);
    if (found == values_.end() || !found->is_number_integer())
        return defaultValue;
    // The parser stores 5 as unsigned, while SetInt stores it as signed, so both forms are
    // handled. 3000000000 is above the int maximum of 2147483647 and gives the default instead of
    // wrapping.
    if (found->is_number_unsigned()) {
        const auto value = found->get<std::uint64_t>();
        return value <= static_cast<std::uint64_t>(std::numeric_limits<int>::max()) ? static_cast<int>(value)
                                                                                    : defaultValue;
    }
    const auto value = found->get<std::int64_t>();
    return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()
        ? static_cast<int>(value)
        : defaultValue;
}

float Prefs::GetFloat(std::string_view key, float defaultValue) const
{
    const auto found = values_.find(key);
    // A 1 typed into the file by hand is an integer and gives the default. SetFloat with 1 is
    // written as 1.0 and passes.
    if (found == values_.end() || !found->is_number_float())
        return defaultValue;
    return static_cast<float>(found->get<double>());
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) const
{
    const auto found = values_.find(key);
    if (found == values_.end() || !found->is_string())
        return std::string(defaultValue);
    return found->get<std::string>();
}

void Prefs::SetInt(std::string_view key, int value)
{
    values_[std::string(key)] = static_cast<std::int64_t>(value);
}

void Prefs::SetFloat(std::string_view key, float value)
{
    // Stored through its shortest text, so 0.1f is written as 0.1 and reads
    // back to the same float. JSON has no NaN or infinity: those are refused.
    if (!std::isfinite(value)) {
        Log::Warning("preference \"" + std::string(key) + "\" not set: the value is not a finite number");
        return;
    }
    char text[32];
    // to_chars does not end the text with a zero, which strtod needs. Widening 0.1f directly would
    // store about 0.100000001490116.
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    *end = '\0';
    values_[std::string(key)] = std::strtod(text, nullptr);
}

void Prefs::SetString(std::string_view key, std::string_view value)
{
    values_[std::string(key)] = std::string(value);
}

void Prefs::DeleteKey(std::string_view key)
{
    values_.erase(std::string(key));
}

void Prefs::DeleteAll()
{
    // An empty object, not null: a null would be written as such and taken for damage at the next
    // start.
    values_ = ordered_json::object();
}

SaveResult Prefs::Save()
{
    std::string text;
    try {
        // Strict dumping throws on text that is not UTF-8, before the file on the disk is touched.
        text = values_.dump(2, ' ', false, ordered_json::error_handler_t::strict);
    } catch (const ordered_json::exception& error) {
        return SaveResult { StoreError::WriteFailed, std::string("preferences not saved: ") + error.what() };
    }
    text.push_back('\n');
    FileWriteOptions options;
    options.failBeforeRename = failBeforeRename_;
    try {
        folder_.EnsureCreated();
    } catch (const std::exception& error) {
        return SaveResult { StoreError::WriteFailed, std::string("preferences not saved: ") + error.what() };
    }
    const FileWriteResult written = WriteFileAtomically(path_, text, options);
    if (!written.ok)
        return SaveResult { StoreError::WriteFailed, "preferences not saved: " + written.error };
    return {};
}

} // namespace engine
