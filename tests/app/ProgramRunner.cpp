/*
 * Starts a program as a child process, sends its two output streams to temporary files, and
 * gathers the exit code and both texts once it ends. The calls go in order: construct, Start,
 * optionally Signal or OutputSoFar, then Wait; Run does the whole sequence at once. The pid ties
 * them together: it is positive only while there is a child to signal or reap, and the destructor
 * uses it to clean up.
 */
#include "ProgramRunner.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <random>
#include <thread>

extern char** environ;

namespace ticks::test {

// A file that cannot be opened reads as an empty string, so a caller cannot tell it from an empty
// file.
std::string ReadFileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

Program::Program(std::vector<std::string> args, std::map<std::string, std::string> env)
    : path_(TICKS_PROGRAM), args_(std::move(args)), env_(std::move(env)) {
    std::random_device random;
    // Random numbers in the name keep tests running in parallel from writing to each other's
    // files.
    const std::string stem = "ticks-run-" + std::to_string(random()) + std::to_string(random());
    outFile_ = std::filesystem::temp_directory_path() / (stem + ".out");
    errFile_ = std::filesystem::temp_directory_path() / (stem + ".err");
}

Program Program::Other(std::string path, std::vector<std::string> args) {
    Program program(std::move(args));
    program.path_ = std::move(path);
    return program;
}

Program::Program(Program&& other) noexcept
    : path_(std::move(other.path_)), args_(std::move(other.args_)), env_(std::move(other.env_)),
      outFile_(std::move(other.outFile_)), errFile_(std::move(other.errFile_)), pid_(other.pid_) {
    // Exactly one object may own the child and its files; without this reset, the destructor of
    // the moved-from object would kill the child and delete its output.
    other.pid_ = -1;
    other.outFile_.clear();
    other.errFile_.clear();
}

std::string Program::OutputSoFar() const { return ReadFileText(outFile_); }

Program::~Program() {
    // Still positive when Start was not followed by Wait, for example after a failed assert; the
    // child is killed and reaped so that it does not outlive the test.
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    std::error_code ignored;
    std::filesystem::remove(outFile_, ignored);
    std::filesystem::remove(errFile_, ignored);
}

void Program::Start() {
    std::vector<std::string> envText;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        // Inherited entries that env_ also names are left out, so each such name appears once,
        // with the test's value.
        if (env_.count(name) == 0) envText.push_back(entry);
    }
    for (const auto& [name, value] : env_) envText.push_back(name + "=" + value);

    std::vector<char*> argv;
    std::string program = path_;
    argv.push_back(program.data());
    for (std::string& arg : args_) argv.push_back(arg.data());
    argv.push_back(nullptr);
    // The pointers refer into envText's strings, so they are taken only after its last push_back,
    // which could move them.
    std::vector<char*> envp;
    for (std::string& entry : envText) envp.push_back(entry.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Descriptors 1 and 2 are the child's standard output and error. Files, unlike pipes, cannot
    // fill up and block a child that nobody is reading from.
    posix_spawn_file_actions_addopen(&actions, 1, outFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, errFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int spawned = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        pid_ = -1;
        ADD_FAILURE() << "cannot start " << program;
    }
}

void Program::Signal(int signal) const {
    if (pid_ > 0) ::kill(pid_, signal);
}

ProgramRun Program::Wait(double limitSeconds) {
    ProgramRun run;
    if (pid_ <= 0) return run;
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSeconds);
    int status = 0;
    while (true) {
        // WNOHANG returns 0 at once while the child runs, which leaves room for the time check
        // below.
        const pid_t done = ::waitpid(pid_, &status, WNOHANG);
        if (done == pid_) break;
        if (std::chrono::steady_clock::now() > until) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, &status, 0);
            ADD_FAILURE() << path_ << " did not end within " << limitSeconds << " s";
            // Marks a timeout, so that exitCode keeps its default of -1; a child ended by a signal
            // keeps it too, through WIFEXITED.
            status = -1;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // The child is reaped and the system may reuse its pid, so a later Signal or the destructor
    // must not touch it.
    pid_ = -1;
    if (status != -1 && WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    run.out = ReadFileText(outFile_);
    run.err = ReadFileText(errFile_);
    return run;
}

ProgramRun Program::Run(std::vector<std::string> args, std::map<std::string, std::string> env) {
    Program program(std::move(args), std::move(env));
    program.Start();
    return program.Wait();
}

} // namespace ticks::test
