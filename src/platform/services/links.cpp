/*
 * Filters a link by its scheme, passes an accepted one to the opener, and tells the player when
 * the link is refused or the opener fails. The default opener starts a child process and keeps its
 * pid in children_. Nothing waits for these processes in the background: finished ones are
 * collected at the next open() and at destruction.
 */
#include "platform/services/links.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/core/log.h"

extern char** environ;

namespace fd {

Links::Links() : opener_([this](const std::string& url) { return spawnXdgOpen(url); }) {}

Links::Links(Opener opener) : opener_(std::move(opener)) {}

Links::~Links() {
    reapFinished();
}

bool Links::open(const std::string& url) {
    // Runs before the scheme check, so even a refused link clears out handlers that have finished.
    reapFinished();
    std::string kind = scheme(url);
    if (!knownScheme(kind)) {
        log::warn("not opening '{}': links of this kind open only on the phone", url);
        tellPlayer("This link opens only on the phone");
        return false;
    }
    if (!opener_(url)) {
        tellPlayer("Could not open the link");
        return false;
    }
    log::info("opened link {}", url);
    return true;
}

std::string Links::scheme(std::string_view url) {
    // scheme = letter *( letter / digit / "+" / "-" / "." ) ":"
    size_t colon = url.find(':');
    // The test for colon at 0 also guards url[0]: an empty url has no colon and returns before the
    // index is evaluated.
    if (colon == std::string_view::npos || colon == 0 ||
        !std::isalpha(static_cast<unsigned char>(url[0])))
        return {};
    std::string result;
    for (char c : url.substr(0, colon)) {
        auto u = static_cast<unsigned char>(c);
        if (!std::isalnum(u) && c != '+' && c != '-' && c != '.') return {};
        result += static_cast<char>(std::tolower(u));
    }
    return result;
}

bool Links::knownScheme(std::string_view scheme) {
    return scheme == "http" || scheme == "https" || scheme == "mailto";
}

// The URL is one argument of xdg-open, started directly: no shell ever sees it.
bool Links::spawnXdgOpen(const std::string& url) {
    std::string program = "xdg-open";
    std::vector<char*> argv{program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t child = 0;
    // posix_spawnp returns the error number instead of setting errno, hence strerror(rc). Success
    // means only that the process started, not that the link was shown.
    int rc = posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (rc != 0) {
        log::error("cannot start xdg-open for {}: {}", url, std::strerror(rc));
        return false;
    }
    children_.push_back(child);
    return true;
}

void Links::reapFinished() {
    // With WNOHANG, waitpid gives 0 while the child still runs, so that pid stays. Its pid (now
    // reaped) or -1 (nothing to wait for) drops the entry.
    std::erase_if(children_, [](int child) { return waitpid(child, nullptr, WNOHANG) != 0; });
}

void Links::tellPlayer(const std::string& text) {
    if (notice_) notice_(text);
}

}  // namespace fd
