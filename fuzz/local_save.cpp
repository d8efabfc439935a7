// The local save file's reader: the file's bytes in a data folder, loaded
// through the encrypted store and the local record format, as the save
// loader does at start.
//
// The key derivation is slow on purpose (100,000 rounds), which would leave
// the fuzzer a few inputs a second. The round count is a parameter of the
// store and is read from each file's header, so the target seals with one
// round. An input is taken two ways:
//   - starting with the header's magic "QVTKSAVE": the whole file as it is
//     (header parsing, damage and tag checks; headers asking for a slow
//     derivation are passed over);
//   - anything else: the decrypted text, sealed into a valid file first, so
//     the JSON and the record reader behind the tag get the fuzzer's bytes.
//
// Checks: a file the store cannot read is never written over (the save is
// refused and the bytes stay); a record that reads is mended as at load, then
// saved through the store and read back the same, and its cloud and local
// forms round-trip (RecordChecks.h).

#include "FuzzSupport.h"
#include "RecordChecks.h"

#include "engine/storage/AppDataFolder.h"
#include "engine/storage/SaveFileCipher.h"
#include "engine/storage/SaveStore.h"
#include "engine/storage/StoreResult.h"
#include "game/json/JsonSerializationFunctions.h"
#include "game/save/EconomyRecordCheck.h"
#include "game/save/LocalSaveFormat.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace {

using ticks::fuzz::Check;
namespace fs = std::filesystem;

constexpr std::string_view kPassword = "fuzz-password";
constexpr std::string_view kMagic = "QVTKSAVE";
// Raw files may ask for this many rounds at most; more would stall the run.
constexpr std::uint32_t kMaxRawIterations = 64;

std::uint32_t HeaderIterations(std::string_view file) {
    std::uint32_t value = 0;
    for (std::size_t i = 10; i < 14; ++i) value = (value << 8) | static_cast<unsigned char>(file[i]);
    return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ticks::fuzz::QuietRecordStatics();
    const std::string_view input = ticks::fuzz::AsText(data, size);

    std::string file;
    if (input.substr(0, kMagic.size()) == kMagic) {
        if (input.size() >= 14) {
            const std::uint32_t rounds = HeaderIterations(input);
            if (rounds > kMaxRawIterations && rounds <= engine::kSaveKeyIterationsMax) return -1;
        }
        file.assign(input);
    } else {
        file = engine::SealSaveFile(input, kPassword, 1);
    }

    const fs::path folder = ticks::fuzz::TempFolder::path() / "data";
    std::error_code ec;
    fs::remove_all(folder, ec);
    fs::create_directories(folder);
    const fs::path path = folder / game::LocalSaveFormat::fileName;
    ticks::fuzz::WriteFile(path, file);

    engine::SaveStore store(engine::AppDataFolder(folder), std::string(kPassword), 1);
    game::LocalLoadResult loaded = game::LocalSaveFormat::ReadLocal(store);
    if (!loaded.ok()) {
        const game::LocalSaveError& error = *loaded.error;
        if (error.source == game::LocalSaveError::Source::Store && error.storeError != engine::StoreError::EntryMissing) {
            const game::LocalWriteResult written = game::LocalSaveFormat::WriteLocal(store, game::SaveFileModel{});
            Check(!written.ok(), "a save went over a file the store cannot read");
            Check(ticks::fuzz::ReadFile(path) == file, "an unreadable save file was changed");
        }
        return 0;
    }

    game::SaveFileModel& record = *loaded.record;
    game::ClampEconomyRecord(record);
    ticks::fuzz::CheckLocalRoundTrip(record);

    const game::LocalWriteResult written = game::LocalSaveFormat::WriteLocal(store, record);
    Check(written.ok(), "a record that read from the file cannot be saved again");
    const game::LocalLoadResult reread = game::LocalSaveFormat::ReadLocal(store);
    Check(reread.ok(), "a saved record does not read back");
    Check(game::LocalSaveFormat::ToJson(*reread.record) == game::LocalSaveFormat::ToJson(record),
          "a saved record reads back different");

    // The cloud copy is made from the same record; once read from its own
    // text it must be stable.
    const game::SaveFileModel cloud = game::JsonSerializationFunctions::Deserialize<game::SaveFileModel>(
        game::JsonSerializationFunctions::Serialize(record));
    ticks::fuzz::CheckCloudRoundTrip(cloud);
    return 0;
}
