#pragma once

// Opening a web page or a mail link in the user's own programs. Only http,
// https and mailto links are opened; anything else (file:, javascript:, a
// bare path) is refused with an error. The desktop opener hands the link to
// xdg-open as one argument of its own: no shell sees it.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct UrlOpenResult {
    bool ok = true;
    std::string error;

    explicit operator bool() const { return ok; }
};

// An error text for a link that may not be opened, nothing for one that may.
std::optional<std::string> CheckOpenableUrl(std::string_view url);

// The argument vector the desktop opener runs: {"xdg-open", url}.
std::vector<std::string> BuildUrlOpenCommand(std::string_view url);

class IUrlOpener {
public:
    virtual ~IUrlOpener() = default;
    virtual UrlOpenResult OpenURL(std::string_view url) = 0;
};

// Records what it would open (tests, and runs without a desktop).
class HeadlessUrlOpener : public IUrlOpener {
public:
    UrlOpenResult OpenURL(std::string_view url) override;
    const std::vector<std::string>& opened() const { return opened_; }

private:
    std::vector<std::string> opened_;
};

// Starts xdg-open and does not wait for it: a browser it starts may run for
// hours. The child is reaped by a small detached thread.
class DesktopUrlOpener : public IUrlOpener {
public:
    UrlOpenResult OpenURL(std::string_view url) override;
};

} // namespace engine
