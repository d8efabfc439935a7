#include "app/QuitSignal.h"

#include <csignal>

namespace app {

namespace {
volatile std::sig_atomic_t quitRequested = 0;

void OnQuitSignal(int) { quitRequested = 1; }
} // namespace

void QuitSignal::Install() {
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    // The embedded backend and the client write to sockets a peer may have
    // closed; that must be an error on the write, not the end of the game.
    std::signal(SIGPIPE, SIG_IGN);
}

bool QuitSignal::Requested() { return quitRequested != 0; }

void QuitSignal::Clear() { quitRequested = 0; }

} // namespace app
