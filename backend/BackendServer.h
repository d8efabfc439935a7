#pragma once

// The HTTP face of ticks-backend: the hosted backend's client REST shape on
// 127.0.0.1, POST /Client/<Operation> with JSON in and the {code, status,
// data} envelope out.
//
// Does: keep-alive connections with TCP_NODELAY, a fixed pool of worker
// threads, a limit on the request body; the session ticket from
// X-Authorization; every call acts for the player of that ticket, whatever a
// body says; every bad request (not JSON, wrong types, missing fields, too
// large, unknown call) gets the error envelope.
// One player's requests run one at a time, in arrival order (PlayerLocks).
// Entity files travel by PUT and GET of capability URLs on this same server
// (FileCalls.h). Does not: TLS (loopback only).
// Lifetime: the Storage outlives the server; Stop (or the destructor) waits
// for every request in flight.

#include "backend/PlayerLocks.h"
#include "backend/Storage.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace backend {

class TestControls;

struct ServerSettings {
    // httplib holds a worker for each open keep-alive connection, so this is
    // how many games stay connected at once without waiting.
    std::size_t workerThreads = 64;
    std::size_t maxBodyBytes = 4u << 20;          // a whole cloud save with its error log fits
    std::size_t maxUserDataValueBytes = 1u << 20; // one value: the save record
    std::size_t maxUserDataKeysPerPlayer = 100;
    std::size_t maxUserDataKeysPerWrite = 20;
    std::size_t maxUserDataKeyBytes = 256;
    UnixSeconds sessionSeconds = 24 * 3600;
    int passwordIterations = 600000;
    // When set, logins must name this title; otherwise any non-empty id.
    std::string titleId;
    // The clock of every stamp and expiry; tests move it by hand.
    std::function<UnixSeconds()> now;

    // Failed e-mail logins within the window, per account and per remote
    // address, before further tries are refused.
    int maxFailedLoginsPerAccount = 5;
    int maxFailedLoginsPerAddress = 20;
    UnixSeconds failedLoginWindowSeconds = 15 * 60;
    // A cloud function's result past this size is not sent (FunctionResultTooLarge).
    std::size_t maxFunctionResultBytes = 64u << 10;
    // A requested display name applies this long after the request, at the
    // player's next call; 0: at the next call.
    UnixSeconds displayNameDelaySeconds = 0;
    // Display names containing one of these (any case) are refused.
    std::vector<std::string> deniedDisplayNameWords = {"admin", "moderator", "official", "support"};
    // Entity files: a file is one PUT to its upload URL, which lives this
    // long and takes at most maxFileBytes (a cloud save and its log fit).
    std::size_t maxFileBytes = 4u << 20;
    std::size_t maxFilesPerEntity = 10;
    std::size_t maxFileNameBytes = 100;
    UnixSeconds fileUploadSeconds = 15 * 60;
    // The hosted service refuses client statistic writes unless the title
    // allows them; this game's own score wrapper writes from the client, and
    // the board players compete on is written only by the server-side
    // function, so this title allows them.
    bool clientStatisticWrites = true;
    // Tests only: consulted on every call when set; the program leaves it null.
    std::shared_ptr<TestControls> testControls;
};

// The calls this server answers, in table order.
struct OperationInfo {
    std::string_view path; // "Client/GetTime"
    bool needsSession;     // a live session ticket (or, for cloud-script and file calls, its entity token)
};
std::vector<OperationInfo> Operations();

class BackendServer {
public:
    BackendServer(Storage& storage, ServerSettings settings);
    ~BackendServer();
    BackendServer(const BackendServer&) = delete;
    BackendServer& operator=(const BackendServer&) = delete;

    // Binds 127.0.0.1:port (0 picks a free port) and serves on a thread of
    // its own; answers the port, or throws std::runtime_error when it cannot bind.
    int Start(int port);
    void Stop();
    int Port() const { return port_; }

private:
    Storage& storage_;
    ServerSettings settings_;
    PlayerLocks playerLocks_;
    std::unique_ptr<httplib::Server> http_;
    std::thread thread_;
    int port_ = 0;
    std::string baseUrl_;
};

} // namespace backend
