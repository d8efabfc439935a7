#pragma once

// A load run against the real ticks-backend program: many players saving to
// the cloud at once over keep-alive connections, optionally with the program
// killed (SIGKILL) and started again on the same port and store in the middle,
// and then every player's save read back. Shared by the load bench and the
// crash test, which differ only in size and in the save text they send.
//
// Does: start the program as a child (an argument vector, no shell) and read
// the port it prints; log each player in by custom id; write
// {"Cloud Save": <text>, "Log File": "[]"} again and again; after every
// restart and at the end read the save back and check it is the last write
// the server acknowledged, or a later unanswered one that it applied anyway
// (a write in flight at the kill may commit without an answer).
// Does not: judge speed (that is for the caller to print), or test anything
// but the one key; a player that gets no answer for a minute gives up and the
// run reports it as a fault.
// Lifetime: RunSaveLoad blocks until the run ends and stops the program.

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace backend_load {

// The ticks-backend program as a child process serving one store.
class BackendProcess {
public:
    BackendProcess(std::string program, std::string databaseFile);
    ~BackendProcess();
    BackendProcess(const BackendProcess&) = delete;
    BackendProcess& operator=(const BackendProcess&) = delete;

    // Starts `serve` on the port (0: a free one) and waits for the port line;
    // answers the port. Throws std::runtime_error when the program does not
    // come up within the time limit.
    int Start(int port);
    // SIGKILL, and the child reaped: nothing of it runs after this returns.
    void Kill();
    // SIGTERM, the clean stop; SIGKILL after the time limit. Answers the exit
    // status as waitpid gives it.
    int Stop();
    bool Running() const { return pid_ > 0; }

private:
    // One try at starting; -1 when the child ended without printing a port.
    int TryStart(int port);
    void Reap();

    std::string program_;
    std::string databaseFile_;
    pid_t pid_ = -1;
    int outFd_ = -1; // the child's stdout, kept open so a late line never meets a closed pipe
};

// What a save is for one write of one player; the run checks a read-back by
// comparing it with these texts exactly, so each must differ.
using SaveTextFn = std::function<std::string(int client, int write)>;

struct SaveLoadPlan {
    std::string program;      // the ticks-backend executable
    std::string databaseFile; // a fresh file in a folder the caller removes
    int clients = 50;
    int savesPerClient = 200; // acknowledged saves each player makes
    int kills = 0;            // SIGKILL and restart this many times
    // Kills fall at random points of the run, measured in acknowledged saves
    // so they land mid-run on a fast machine and a slow one alike.
    double killFrom = 0.2;
    double killTo = 0.6;
    std::uint32_t seed = 1;
    std::string idPrefix = "load"; // custom ids are <prefix>-<client>
};

struct SaveLoadResult {
    long acknowledged = 0;      // writes answered HTTP 200 with code 200
    long unanswered = 0;        // attempts that met a transport failure (retried as new writes)
    long refused = 0;           // answered with an error envelope
    long relogins = 0;          // tickets refused and logged in again
    int kills = 0;
    int inFlightAtKills = 0;    // writes on the wire at the moment of a kill, summed
    int committedUnanswered = 0; // of those, applied by the server though never answered
    double downSeconds = 0.0;   // from each kill until the new program printed its port, summed
    long checks = 0;            // read-backs compared (after each restart and at the end)
    double seconds = 0.0;       // from the first write to the last
    std::vector<double> latencyMs; // one per acknowledged write, in no order
    double requestBytes = 0.0;  // mean body of one save request
    double saveBytes = 0.0;     // mean length of one save text
    // A lost acknowledged save, a player that gave up, an unexpected answer:
    // each a sentence. Empty when the run held.
    std::vector<std::string> faults;
};

// Never returns faults by throwing: a program that cannot start is a fault
// in the result too.
SaveLoadResult RunSaveLoad(const SaveLoadPlan& plan, const SaveTextFn& saveText);

// The q-th quantile (0..1) of the values, nearest rank; 0 for none.
double Quantile(std::vector<double> values, double q);

} // namespace backend_load
