/*
 * Every link passes CheckOpenableUrl before an opener acts on it, and a refusal comes back as the
 * result's error text. The headless opener then records the link, while the desktop one spawns a
 * process and leaves a detached thread to wait for it.
 */
#include "engine/app/UrlOpener.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace engine {

// Only text is lowered, so prefix must be given in lower case.
static bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i])
            return false;
    return true;
}

std::optional<std::string> CheckOpenableUrl(std::string_view url)
{
    // This runs before the scheme is looked at, so it holds for mailto links too; bytes from 0x80
    // up pass.
    for (const char c : url)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            return std::string("link refused: it holds a control character");
    if (StartsWithNoCase(url, "https://") || StartsWithNoCase(url, "http://")) {
        // The prefix has matched, so the first "//" is the scheme's own, and rest starts where the
        // host should.
        const std::string_view rest = url.substr(url.find("//") + 2);
        if (rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#')
            return std::string("link refused: it names no host");
        return std::nullopt;
    }
    if (StartsWithNoCase(url, "mailto:")) {
        // 7 is the length of "mailto:", so nothing follows it.
        if (url.size() == 7)
            return std::string("link refused: it names no address");
        return std::nullopt;
    }
    return "link refused: only http, https and mailto links are opened, not \"" + std::string(url.substr(0, 40))
        + "\"";
}

std::vector<std::string> BuildUrlOpenCommand(std::string_view url)
{
    return { "xdg-open", std::string(url) };
}

UrlOpenResult HeadlessUrlOpener::OpenURL(std::string_view url)
{
    if (auto error = CheckOpenableUrl(url))
        return { false, std::move(*error) };
    opened_.emplace_back(url);
    return {};
}

UrlOpenResult DesktopUrlOpener::OpenURL(std::string_view url)
{
    if (auto error = CheckOpenableUrl(url))
        return { false, std::move(*error) };

    // argv points into these strings, so command must stay alive and unchanged until the spawn
    // call returns.
    std::vector<std::string> command = BuildUrlOpenCommand(url);
    std::vector<char*> argv;
    for (std::string& argument : command)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    pid_t child = 0;
    // The error code is the return value, not errno; argv[0] is looked up in PATH.
    const int error = ::posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ);
    if (error != 0)
        return { false, std::string("cannot start xdg-open: ") + std::strerror(error) };
    // child is captured by value because this function returns before the thread ends. Without the
    // wait, the ended child would stay a zombie.
    std::thread([child] {
        int status = 0;
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return {};
}

} // namespace engine
