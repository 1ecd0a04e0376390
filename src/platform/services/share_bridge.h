#pragma once
// The bridge to the phone's system classes, as far as sharing needs it. The game builds an
// Android send intent through it (construct an object, read static fields, call methods); on the
// desktop the bridge records those calls in order and, when the intent is started, hands the
// shared text to the clipboard callback and shows the notice "Link copied".
//
// Values crossing the bridge are strings; a bridged object is the string "@<n>" it was given.
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace fd {

class ShareBridge {
  public:
    // The running game's activity class and its static field naming the current activity.
    static constexpr const char* kActivityClass = "org.familydays.GameActivity";
    static constexpr const char* kCurrentActivity = "currentActivity";

    struct Call {
        std::string call;  // "new", "getStatic", "call" or "callStatic"
        std::vector<std::string> args;
        bool operator==(const Call&) const = default;
    };
    using Clipboard = std::function<void(const std::string& text)>;
    using Notice = std::function<void(const std::string& text)>;

    // A new object of `className`; returns its handle.
    std::string construct(const std::string& className);
    std::string getStatic(const std::string& className, const std::string& field);
    // Calls `method` on a bridged object; returns what the method returns ("" for nothing).
    std::string call(const std::string& object, const std::string& method,
                     std::vector<std::string> args = {});
    std::string callStatic(const std::string& className, const std::string& method,
                           std::vector<std::string> args = {});

    const std::vector<Call>& calls() const { return calls_; }
    void setClipboard(Clipboard clipboard) { clipboard_ = std::move(clipboard); }
    void setNotice(Notice notice) { notice_ = std::move(notice); }

  private:
    struct Bridged {
        std::string className;
        std::string action;
        std::map<std::string, std::string> extras;
        std::string wrapped;  // a chooser's intent
    };
    Bridged* find(const std::string& handle);
    std::string add(std::string className, std::string wrapped = {});
    void startActivity(const std::string& handle);

    std::vector<Call> calls_;
    std::map<std::string, Bridged> objects_;
    int nextHandle_ = 1;
    Clipboard clipboard_;
    Notice notice_;
};

}  // namespace fd
