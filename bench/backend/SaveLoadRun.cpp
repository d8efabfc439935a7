/*
 * Runs a real server as a child process and checks that saves it acknowledged survive. RunSaveLoad
 * starts the server and one thread per Player; the players log in, meet at a latch and then write
 * numbered saves over HTTP. With kills planned, another thread watches the shared acknowledged
 * count, kills and restarts the server on the same port and raises a generation number, which
 * makes each player read its save back before writing again. A read-back must match the last
 * acknowledged write or a later unanswered one. After the joins the players' results are merged,
 * their connections closed and the server stopped, in that order.
 */
#include "bench/backend/SaveLoadRun.h"

#include "engine/storage/JsonText.h"

#include <httplib.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <latch>
#include <memory>
#include <random>
#include <stdexcept>
#include <thread>

// Handed to posix_spawn so the server inherits this process's environment.
extern char** environ;

namespace backend_load {

namespace {

using Clock = std::chrono::steady_clock;
using nlohmann::ordered_json;

// Generous: a sanitizer build starts slowly, and a machine under load
// answers slowly; a limit here is a hang caught, not a speed judged.
constexpr auto kStartLimit = std::chrono::seconds(30);
constexpr auto kStopLimit = std::chrono::seconds(30);
// Looked at between attempts, not during one: a single request that waits out its 60 s read
// timeout can use it up alone.
constexpr auto kTransportGiveUp = std::chrono::seconds(60);
// A port just given up by a killed server can take a moment to bind again.
constexpr int kStartTries = 50;
constexpr std::size_t kFaultsPerPlayer = 3;
constexpr const char* kJsonType = "application/json; charset=utf-8";
constexpr const char* kTitleId = "T1CK5";
constexpr const char* kSaveKey = "Cloud Save";

} // namespace

// =====================================================================
// The program as a child
// =====================================================================

BackendProcess::BackendProcess(std::string program, std::string databaseFile)
    : program_(std::move(program))
    , databaseFile_(std::move(databaseFile))
{
}

// Leaves no server running when the owner returns early or an exception unwinds it.
BackendProcess::~BackendProcess() { Kill(); }

// Port 0 lets the system choose, and the return value is the port really bound. Only a child that
// ends without printing a port is tried again, 50 times with 100 ms between, so about 5 s plus the
// start times; a failed spawn or a silent child throws at once.
int BackendProcess::Start(int port)
{
    if (pid_ > 0) {
        throw std::runtime_error("the backend is already running");
    }
    for (int attempt = 0; attempt < kStartTries; ++attempt) {
        const int bound = TryStart(port);
        if (bound > 0) {
            return bound;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    throw std::runtime_error(program_ + " serve did not start on port " + std::to_string(port));
}

// Returns the port with the child running and pid_ and outFd_ set, or -1 once the ended child has
// been reaped.
int BackendProcess::TryStart(int port)
{
    int fds[2];
    // Close-on-exec shuts both pipe ends in the child, except the copy that dup2 puts on its
    // standard output. With the parent's write end closed as well, the child's exit shows up as
    // end of file in the read loop instead of a wait until the time limit.
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        throw std::runtime_error("cannot make a pipe for the backend's output");
    }
    std::vector<std::string> args{program_, "serve", "--db", databaseFile_, "--port", std::to_string(port)};
    // These point into the strings of args, which must stay unchanged until the spawn; the list
    // has to end with a null.
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    const int spawned = posix_spawn(&pid_, program_.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (spawned != 0) {
        pid_ = -1;
        ::close(fds[0]);
        throw std::runtime_error("cannot start " + program_);
    }
    // Kept open after the port is read, since a later print by the server into a pipe without a
    // reader would fail.
    outFd_ = fds[0];

    // serve prints the port once it listens, and nothing before it.
    std::string line;
    const auto until = Clock::now() + kStartLimit;
    while (line.find('\n') == std::string::npos) {
        // Each poll gets what is left of one overall limit, so output arriving in small pieces
        // cannot stretch it. A timeout or an interrupted poll just comes back here to be judged.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
        if (left <= 0) {
            Kill();
            throw std::runtime_error(program_ + " printed no port within the time limit");
        }
        pollfd wait{outFd_, POLLIN, 0};
        if (::poll(&wait, 1, static_cast<int>(left)) <= 0) {
            continue;
        }
        char buffer[64];
        const ssize_t got = ::read(outFd_, buffer, sizeof buffer);
        if (got <= 0) {
            Reap(); // ended without a port: most likely the port is not free yet
            return -1;
        }
        line.append(buffer, static_cast<std::size_t>(got));
    }
    try {
        // stoi stops at the newline, so "8123\n" gives 8123; text without a number, or one too
        // large, throws and ends the child.
        return std::stoi(line);
    } catch (const std::exception&) {
        Kill();
        throw std::runtime_error(program_ + " printed no port but: " + line);
    }
}

// The server gets no chance to finish or flush anything, which is the point of the crash run. The
// pid check matters beyond a repeated call: kill with pid -1 would signal every process this user
// may signal.
void BackendProcess::Kill()
{
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        Reap();
    }
}

// Returns the raw wait status, to be read with WIFEXITED and WEXITSTATUS, or -1 when nothing was
// running or the child had to be killed after the limit.
int BackendProcess::Stop()
{
    if (pid_ <= 0) {
        return -1;
    }
    ::kill(pid_, SIGTERM);
    const auto until = Clock::now() + kStopLimit;
    int status = 0;
    while (::waitpid(pid_, &status, WNOHANG) == 0) {
        if (Clock::now() > until) {
            Kill();
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // waitpid in the loop has already collected the child, so the fields are cleared here and not
    // through Reap, which would wait on the pid again.
    pid_ = -1;
    ::close(outFd_);
    outFd_ = -1;
    return status;
}

// Blocks until the child ends, so it is called after SIGKILL or once its output has closed.
// Clearing both fields lets Start run again on the same object.
void BackendProcess::Reap()
{
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
    if (outFd_ >= 0) {
        ::close(outFd_);
        outFd_ = -1;
    }
}

// =====================================================================
// One player
// =====================================================================

namespace {

// Keeps silence apart from refusal: an unanswered request is tried again, while a refusal other
// than 401 is recorded as a fault.
struct Answer {
    bool answered = false; // false: a transport failure, no answer at all
    int status = 0;
    ordered_json body;

    // HTTP 200 is not enough: the JSON must also carry code 200 and an object under data. Callers
    // rely on this to index body["data"] without a check of their own.
    bool Ok() const
    {
        return answered && status == 200 && body.is_object() && body.value("code", 0) == 200
               && body.contains("data") && body["data"].is_object();
    }
    bool TicketRefused() const { return answered && status == 401; }
};

// Sleeps 20, 40, 80, 160, then 320 ms for each further failure. The count belongs to the caller,
// which sets it back to 0 after a success if it goes on.
void Backoff(int& failures)
{
    const int step = std::min(failures++, 4);
    std::this_thread::sleep_for(std::chrono::milliseconds(20 << step));
}

// Used by its own thread until that is joined, then by the main thread. The exception is writing,
// which the killer thread reads meanwhile and which is atomic for that reason.
class Player {
public:
    Player(int client, std::string customId, int port, const SaveTextFn& saveText)
        : client_(client)
        , customId_(std::move(customId))
        , http_("127.0.0.1", port)
        , saveText_(saveText)
    {
        http_.set_keep_alive(true);
        // httplib sends the headers and the body apart: with Nagle on, the body
        // waits for the delayed ack of the headers, some 40 ms a save.
        http_.set_tcp_nodelay(true);
        http_.set_connection_timeout(5, 0);
        // Far longer than any answer takes: a client that gave up on a live
        // server and wrote again could see its older write land after the newer.
        http_.set_read_timeout(60, 0);
        http_.set_write_timeout(60, 0);
    }

    // Logs in, waits for the others, saves until done; each restart seen on
    // the way is followed by a read-back of the save.
    void Run(int saves, std::latch& ready, const std::atomic<int>& generation, std::atomic<long>& acknowledged)
    {
        // A failed login must still arrive at the latch, or the other players and the main thread
        // would wait forever.
        const bool loggedIn = LogIn();
        ready.arrive_and_wait();
        if (!loggedIn) {
            return;
        }
        // An exception that left the thread's function would end the whole process; here it
        // becomes this player's fault.
        try {
            Save(saves, generation, acknowledged);
        } catch (const std::exception& error) {
            Fault(std::string("stopped by ") + error.what());
        }
    }

    // Reads the save back: it must be the last acknowledged write, or one
    // sent after it that went unanswered. False when no answer comes.
    bool Check(const std::string& when)
    {
        int failures = 0;
        const auto since = Clock::now();
        while (true) {
            const Answer answer = Post("/Client/GetUserData", ordered_json{{"Keys", {kSaveKey}}}.dump());
            if (answer.Ok()) {
                Compare(answer.body["data"].value("Data", ordered_json::object()), when);
                return true;
            }
            if (Clock::now() - since > kTransportGiveUp) {
                Fault("no answer to a read-back " + when);
                return false;
            }
            if (answer.TicketRefused()) {
                // LogIn has recorded its own fault when it fails. After a success the read-back is
                // repeated at once, without a backoff, but still under the limit counted from the
                // first try.
                if (!LogIn()) {
                    return false;
                }
                ++result.relogins;
                continue;
            }
            if (answer.answered) {
                Fault("read-back " + when + " refused: HTTP " + std::to_string(answer.status));
                return false;
            }
            Backoff(failures);
        }
    }

    std::atomic<bool> writing{false};
    SaveLoadResult result; // this player's share; kills and timings stay empty

private:
    void Save(int saves, const std::atomic<int>& generation, std::atomic<long>& acknowledged)
    {
        int seen = generation.load();
        int failures = 0;
        bool failing = false; // since the last success, from failingSince
        Clock::time_point failingSince;
        // Counts acknowledged writes, not attempts: 200 saves with 3 failed writes use 203 write
        // numbers.
        while (result.acknowledged < saves) {
            // The read-back comes before the next write, because a new save would overwrite the
            // evidence of what survived. Two restarts between two looks at the number lead to one
            // read-back.
            if (const int now = generation.load(); now != seen) {
                seen = now;
                if (!Check("after a restart")) {
                    return;
                }
            }
            // A number is not used again even when its write fails, so a stored text can be traced
            // to one write, provided saveText gives each number its own text.
            const int write = nextWrite_++;
            const std::string text = saveText_(client_, write);
            const std::string body = ordered_json{{"Data", {{kSaveKey, text}, {"Log File", "[]"}}}}.dump();

            writing.store(true);
            const auto sent = Clock::now();
            const Answer answer = Post("/Client/UpdateUserData", body);
            const auto done = Clock::now();
            writing.store(false);

            if (answer.Ok()) {
                result.latencyMs.push_back(std::chrono::duration<double, std::milli>(done - sent).count());
                result.requestBytes += static_cast<double>(body.size());
                result.saveBytes += static_cast<double>(text.size());
                ++result.acknowledged;
                acknowledged.fetch_add(1);
                // An acknowledged write replaces whatever came before it: with 5 and 6 unanswered
                // and 7 acknowledged, known_ is 7 and pending_ is empty, so reading back 6 would
                // count as a loss.
                known_ = write;
                pending_.clear();
                failures = 0;
                failing = false;
                continue;
            }
            // Unanswered or refused, it may still have been applied.
            pending_.push_back(write);
            if (!failing) {
                failing = true;
                // The limit runs from the end of the first failed write in an unbroken row; a
                // success starts it afresh.
                failingSince = done;
            }
            if (done - failingSince > kTransportGiveUp) {
                Fault("gave up after " + std::to_string(kTransportGiveUp.count()) + " s without a saved write");
                return;
            }
            if (!answer.answered) {
                ++result.unanswered;
            } else if (answer.TicketRefused()) {
                if (!LogIn()) {
                    return;
                }
                ++result.relogins;
                continue;
            } else {
                ++result.refused;
                // The player carries on after a refusal, but the recorded fault fails the run even
                // if later writes succeed.
                Fault("write #" + std::to_string(write) + " refused: HTTP " + std::to_string(answer.status) + " "
                      + answer.body.dump());
            }
            Backoff(failures);
        }
    }

    Answer Post(const char* path, const std::string& body)
    {
        httplib::Headers headers;
        if (!ticket_.empty()) {
            headers.emplace("X-Authorization", ticket_);
        }
        const auto reply = http_.Post(path, headers, body, kJsonType);
        Answer answer;
        // No reply at all leaves answered false. A reply that is not JSON counts as answered with
        // a null body, so Ok() turns it down without a parse error being thrown.
        if (!reply) {
            return answer;
        }
        answer.answered = true;
        answer.status = reply->status;
        if (auto parsed = engine::ParseJsonText(reply->body); parsed.ok()) {
            answer.body = std::move(*parsed.value);
        }
        return answer;
    }

    bool LogIn()
    {
        // Cleared first so that Post sends the login without the old ticket. The custom id is the
        // same at each login, which read-backs after a new login depend on.
        ticket_.clear();
        const std::string body =
            ordered_json{{"TitleId", kTitleId}, {"CustomId", customId_}, {"CreateAccount", true}}.dump();
        int failures = 0;
        const auto since = Clock::now();
        while (true) {
            const Answer answer = Post("/Client/LoginWithCustomID", body);
            if (answer.Ok() && !answer.body["data"].value("SessionTicket", "").empty()) {
                ticket_ = answer.body["data"]["SessionTicket"].get<std::string>();
                return true;
            }
            if (answer.answered) {
                Fault("login refused: HTTP " + std::to_string(answer.status) + " " + answer.body.dump());
                return false;
            }
            if (Clock::now() - since > kTransportGiveUp) {
                Fault("no answer to a login");
                return false;
            }
            Backoff(failures);
        }
    }

    // Judges the stored text against known_ and pending_. The expected texts are made again
    // instead of kept, so saveText must give the same text for the same client and write.
    void Compare(const ordered_json& data, const std::string& when)
    {
        ++result.checks;
        const auto found = data.find(kSaveKey);
        if (found == data.end() || !found->is_object() || !found->contains("Value")) {
            // Nothing stored is right only while nothing was acknowledged.
            if (known_ >= 0) {
                Fault("LOST: no save read back " + when + ", though write #" + std::to_string(known_)
                      + " was acknowledged");
            }
            return;
        }
        const std::string stored = (*found)["Value"].is_string() ? (*found)["Value"].get<std::string>() : "";
        if (known_ >= 0 && stored == saveText_(client_, known_)) {
            return;
        }
        // A match proves that an unanswered write was applied. With 7 known and 8, 9 and 10
        // pending, reading back 9 makes 9 the known write, drops 8 as overwritten and keeps 10 as
        // still possible.
        for (auto it = pending_.begin(); it != pending_.end(); ++it) {
            if (stored == saveText_(client_, *it)) {
                ++result.committedUnanswered;
                known_ = *it;
                pending_.erase(pending_.begin(), it + 1);
                return;
            }
        }
        Fault("LOST: the save read back " + when + " is not acknowledged write #" + std::to_string(known_)
              + " nor any of the " + std::to_string(pending_.size()) + " unanswered after it");
    }

    void Fault(const std::string& what)
    {
        // Further faults of this player are dropped, but the list is no longer empty by then, so
        // the run still fails.
        if (result.faults.size() < kFaultsPerPlayer) {
            result.faults.push_back("player " + std::to_string(client_) + ": " + what);
        }
    }

    int client_;
    std::string customId_;
    httplib::Client http_;
    // A reference, so the caller's function must outlive the players; they also call it from
    // several threads at once.
    const SaveTextFn& saveText_;
    std::string ticket_;
    int nextWrite_ = 0;
    int known_ = -1;           // the write known to be stored; -1 none yet
    std::vector<int> pending_; // writes after it with no success answer, oldest first
};

} // namespace

// =====================================================================
// The run
// =====================================================================

SaveLoadResult RunSaveLoad(const SaveLoadPlan& plan, const SaveTextFn& saveText)
{
    SaveLoadResult result;
    // A write to a connection the killed server left half open raises
    // SIGPIPE, and httplib sends without MSG_NOSIGNAL: the failure must come
    // back as an error, not end this process.
    ::signal(SIGPIPE, SIG_IGN);

    BackendProcess process(plan.program, plan.databaseFile);
    int port = 0;
    try {
        // The port chosen here is used for each restart too, since the players' clients are built
        // with it and cannot follow a new one.
        port = process.Start(0);
    } catch (const std::exception& error) {
        result.faults.emplace_back(error.what());
        return result;
    }

    // Held by pointer because a Player has an atomic and cannot be moved, and because the threads
    // keep its address while this vector grows.
    std::vector<std::unique_ptr<Player>> players;
    for (int client = 0; client < plan.clients; ++client) {
        players.push_back(
            std::make_unique<Player>(client, plan.idPrefix + "-" + std::to_string(client), port, saveText));
    }
    // One place more than there are players, for this thread: the clock below starts once the
    // logins are over, so they do not count in the saves per second.
    std::latch ready(plan.clients + 1);
    std::atomic<int> generation{0};
    std::atomic<long> acknowledged{0};
    std::atomic<bool> finished{false};

    std::vector<std::thread> threads;
    for (auto& player : players) {
        threads.emplace_back([&, p = player.get()] {
            p->Run(plan.savesPerClient, ready, generation, acknowledged);
        });
    }
    ready.arrive_and_wait();
    const auto started = Clock::now();

    std::thread killer;
    if (plan.kills > 0) {
        killer = std::thread([&] {
            std::mt19937 random(plan.seed);
            std::uniform_real_distribution<double> at(plan.killFrom, plan.killTo);
            std::uniform_int_distribution<int> jitterMicros(0, 3000);
            const double total = static_cast<double>(plan.clients) * plan.savesPerClient;
            std::vector<long> points;
            for (int i = 0; i < plan.kills; ++i) {
                // A point is a count of acknowledged saves: with 50 players of 200 saves, a draw
                // of 0.4 gives 4000. The seed fixes the points, not what the threads are doing
                // when one is reached.
                points.push_back(static_cast<long>(at(random) * total));
            }
            std::sort(points.begin(), points.end());
            for (const long point : points) {
                // Players that give up may never reach the point; without the look at finished
                // this thread would wait forever and so would its join.
                while (acknowledged.load() < point && !finished.load()) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                }
                if (finished.load()) {
                    return;
                }
                // Off the poll's beat, so the kill lands anywhere in a request.
                std::this_thread::sleep_for(std::chrono::microseconds(jitterMicros(random)));
                // A snapshot taken just before the kill: a write can still end or begin in
                // between, so the number is close but not exact.
                int inFlight = 0;
                for (const auto& player : players) {
                    inFlight += player->writing.load() ? 1 : 0;
                }
                const auto killed = Clock::now();
                process.Kill();
                // Raised once the old server is gone and before the new one starts. Raised
                // earlier, it could let a player read back from the old process, which proves
                // nothing about the restart; read-backs sent too early just retry until the new
                // one listens.
                generation.fetch_add(1);
                ++result.kills;
                result.inFlightAtKills += inFlight;
                try {
                    process.Start(port);
                } catch (const std::exception& error) {
                    result.faults.emplace_back(std::string("restart: ") + error.what());
                    return;
                }
                result.downSeconds += std::chrono::duration<double>(Clock::now() - killed).count();
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    // Covers downtime, backoffs and the read-backs after restarts, but not the final read-backs
    // below.
    result.seconds = std::chrono::duration<double>(Clock::now() - started).count();
    finished.store(true);
    // From this join on, no other thread writes to result, so the merge below needs no lock.
    if (killer.joinable()) {
        killer.join();
    }

    for (auto& player : players) {
        // With no server each read-back would retry for a full minute, and these run one after
        // another: 50 players would take some 50 minutes. It comes before the merge so that its
        // checks and faults are counted.
        if (process.Running()) {
            player->Check("at the end");
        }
        SaveLoadResult& share = player->result;
        result.acknowledged += share.acknowledged;
        result.unanswered += share.unanswered;
        result.refused += share.refused;
        result.relogins += share.relogins;
        result.committedUnanswered += share.committedUnanswered;
        result.checks += share.checks;
        result.requestBytes += share.requestBytes;
        result.saveBytes += share.saveBytes;
        result.latencyMs.insert(result.latencyMs.end(), share.latencyMs.begin(), share.latencyMs.end());
        result.faults.insert(result.faults.end(), share.faults.begin(), share.faults.end());
    }
    // Turns the byte sums into means per acknowledged save; with none acknowledged they stay zero
    // instead of being divided by zero.
    if (result.acknowledged > 0) {
        result.requestBytes /= static_cast<double>(result.acknowledged);
        result.saveBytes /= static_cast<double>(result.acknowledged);
    }
    const long expected = static_cast<long>(plan.clients) * plan.savesPerClient;
    if (result.acknowledged != expected) {
        result.faults.push_back(std::to_string(result.acknowledged) + " of " + std::to_string(expected)
                                + " saves acknowledged");
    }
    // Their keep-alive connections hold server workers until they close, and
    // the clean stop waits for every worker.
    players.clear();
    const int status = process.Stop();
    // The -1 from a stop that ran out of time does not read as a normal exit, so it is reported
    // here too.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        result.faults.emplace_back("the backend did not stop cleanly on SIGTERM");
    }
    return result;
}

double Quantile(std::vector<double> values, double q)
{
    if (values.empty()) {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    const auto rank = static_cast<std::size_t>(std::ceil(q * static_cast<double>(values.size())));
    return values[std::clamp<std::size_t>(rank, 1, values.size()) - 1];
}

} // namespace backend_load
