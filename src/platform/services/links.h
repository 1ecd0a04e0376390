#pragma once
// Opens web and mail links in the desktop's handler. Only known schemes are opened; anything
// else (such as the phone store's "market://" links) is logged and reported to the notice
// callback, so the windowed game can say why nothing happened.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace fd {

class Links {
  public:
    // Starts the handler for a URL; false when it could not be started.
    using Opener = std::function<bool(const std::string& url)>;
    using Notice = std::function<void(const std::string& text)>;

    Links();  // opens through xdg-open
    explicit Links(Opener opener);
    ~Links();
    Links(const Links&) = delete;
    Links& operator=(const Links&) = delete;

    // True when the link was handed to the handler.
    bool open(const std::string& url);
    void setNoticeCallback(Notice notice) { notice_ = std::move(notice); }

    // The scheme of a URL in lower case ("https"), empty when it has none.
    static std::string scheme(std::string_view url);
    static bool knownScheme(std::string_view scheme);

  private:
    bool spawnXdgOpen(const std::string& url);
    void reapFinished();
    void tellPlayer(const std::string& text);

    Opener opener_;
    Notice notice_;
    std::vector<int> children_;  // xdg-open processes not yet reaped
};

}  // namespace fd
