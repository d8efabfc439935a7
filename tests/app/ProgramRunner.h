#pragma once

// Runs the real `ticks` program (or another of the project's programs) as a
// child process with chosen arguments and environment, its output caught in
// files, with a time limit.

#include <sys/types.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace ticks::test {

struct ProgramRun {
    int exitCode = -1;  // -1: killed by a signal or the time limit
    std::string out;
    std::string err;
};

class Program {
public:
    // Extra environment over the test's own.
    Program(std::vector<std::string> args, std::map<std::string, std::string> env = {});
    // Another program than `ticks`, by its path.
    static Program Other(std::string path, std::vector<std::string> args);
    Program(Program&& other) noexcept;
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    void Start();
    void Signal(int signal) const;
    // Waits up to the limit; kills the child after it.
    ProgramRun Wait(double limitSeconds = 120.0);

    static ProgramRun Run(std::vector<std::string> args, std::map<std::string, std::string> env = {});

    // What the running program wrote to its standard output so far.
    std::string OutputSoFar() const;

private:
    std::string path_;
    std::vector<std::string> args_;
    std::map<std::string, std::string> env_;
    std::filesystem::path outFile_;
    std::filesystem::path errFile_;
    pid_t pid_ = -1;
};

std::string ReadFileText(const std::filesystem::path& path);

} // namespace ticks::test
