// ticks-backend: see backend/Commands.h for its commands.

#include "backend/Commands.h"

#include <csignal>
#include <iostream>

int main(int argc, char** argv)
{
    // Blocked before any thread starts, so every worker inherits the mask
    // and the signal waits here for a clean stop that finishes the requests
    // in flight.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // A client that hangs up mid-answer makes the write fail, not the server end.
    std::signal(SIGPIPE, SIG_IGN);

    const std::vector<std::string> args(argv + 1, argv + argc);
    return backend::RunCommand(args, std::cout, std::cerr, [&stopSignals] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
    });
}
