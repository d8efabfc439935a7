#pragma once

// Facts about the device the game runs on. The identifier is the game's own:
// random, made at the first start and kept in the data folder, so it says
// nothing about the machine and goes away with the game's data.

#include "engine/storage/AppDataFolder.h"

#include <string>

namespace engine {

class IDeviceInfo {
public:
    virtual ~IDeviceInfo() = default;
    virtual std::string deviceUniqueIdentifier() const = 0;
    virtual std::string deviceModel() const = 0;
    virtual std::string operatingSystem() const = 0;
    // The player's name on the platform's game service (the name other
    // players know them by); "Uninitialized" when there is none.
    virtual std::string localUserName() const = 0;
};

inline constexpr const char* kUninitializedUserName = "Uninitialized";
inline constexpr const char* kDeviceIdFileName = "device-id";

// The machine the game runs on: the model is the machine type uname reports
// (e.g. "x86_64"), the system its name and release ("Linux 6.1.0-13-amd64").
class DeviceInfo : public IDeviceInfo {
public:
    // Reads the kept identifier, or makes and keeps a new one. Throws
    // std::runtime_error when it can be neither read nor made.
    explicit DeviceInfo(const AppDataFolder& folder);

    std::string deviceUniqueIdentifier() const override { return id_; }
    std::string deviceModel() const override { return model_; }
    std::string operatingSystem() const override { return system_; }
    // The desktop has no game service. The system's login name is not one:
    // the leaderboard would publish it to every other player.
    std::string localUserName() const override { return kUninitializedUserName; }

private:
    std::string id_;
    std::string model_;
    std::string system_;
};

// Fixed facts a test sets as it likes.
struct HeadlessDeviceInfo : IDeviceInfo {
    std::string id = "00000000-0000-4000-8000-000000000000";
    std::string model = "Headless";
    std::string system = "Headless";
    std::string userName = kUninitializedUserName;

    std::string deviceUniqueIdentifier() const override { return id; }
    std::string deviceModel() const override { return model; }
    std::string operatingSystem() const override { return system; }
    std::string localUserName() const override { return userName; }
};

// A random (version 4) UUID in lower-case text. Throws std::runtime_error
// when the system's generator fails.
std::string NewRandomUuid();

} // namespace engine
