/*
 * Imitates the few Android calls that sharing needs, with objects kept in a map under string
 * handles. An intent gathers its action and extras through call(), may be wrapped by
 * createChooser, and takes effect only in startActivity, so both must be set before that. Each
 * call is recorded before it is checked, so refused ones appear in calls() too. An empty string is
 * returned both for a method without a result and for a failure.
 */
#include "platform/services/share_bridge.h"

#include "platform/core/log.h"

namespace fd {
namespace {

constexpr const char* kIntent = "android.content.Intent";
constexpr const char* kActionSend = "android.intent.action.SEND";
constexpr const char* kExtraText = "android.intent.extra.TEXT";

// The values of the intent class's static fields the share sheet uses.
const std::map<std::string, std::string>& intentFields() {
    // The game gets these values from getStatic and passes them back to setAction and putExtra.
    // The action and text entries share their constants with startActivity, which compares against
    // them.
    static const std::map<std::string, std::string> fields{
        {"ACTION_SEND", kActionSend},
        {"EXTRA_SUBJECT", "android.intent.extra.SUBJECT"},
        {"EXTRA_TITLE", "android.intent.extra.TITLE"},
        {"EXTRA_TEXT", kExtraText},
    };
    return fields;
}

}  // namespace

std::string ShareBridge::construct(const std::string& className) {
    calls_.push_back({"new", {className}});
    return add(className);
}

std::string ShareBridge::getStatic(const std::string& className, const std::string& field) {
    calls_.push_back({"getStatic", {className, field}});
    if (className == kIntent) {
        auto it = intentFields().find(field);
        if (it != intentFields().end()) return it->second;
    }
    // Each read adds a new object, so two reads of the current activity give different handles.
    if (className == kActivityClass && field == kCurrentActivity) return add(kActivityClass);
    log::warn("share bridge: no static field {}.{} on this platform", className, field);
    return {};
}

std::string ShareBridge::call(const std::string& object, const std::string& method,
                              std::vector<std::string> args) {
    std::vector<std::string> recorded{object, method};
    // Copied, not moved, because args is still read below. A recorded call looks like {"@1",
    // "setAction", "android.intent.action.SEND"}.
    recorded.insert(recorded.end(), args.begin(), args.end());
    calls_.push_back({"call", std::move(recorded)});

    Bridged* target = find(object);
    if (!target) return {};
    if (method == "setAction" && args.size() == 1) {
        target->action = args[0];
        // Returning the same handle lets the game chain setters, as on the real intent.
        return object;
    }
    // The type is accepted but kept only in the call record; starting the intent doesn't depend on
    // it.
    if (method == "setType" && args.size() == 1) return object;
    if (method == "putExtra" && args.size() == 2) {
        // A second putExtra with the same key replaces the first value.
        target->extras[args[0]] = args[1];
        return object;
    }
    if (method == "startActivity" && args.size() == 1) {
        startActivity(args[0]);
        return {};
    }
    log::warn("share bridge: {}.{} with {} arguments is not available on this platform",
              target->className, method, args.size());
    return {};
}

std::string ShareBridge::callStatic(const std::string& className, const std::string& method,
                                    std::vector<std::string> args) {
    std::vector<std::string> recorded{className, method};
    recorded.insert(recorded.end(), args.begin(), args.end());
    calls_.push_back({"callStatic", std::move(recorded)});

    // The argument count is checked before args[0] is read, and find() logs an error if that
    // handle is unknown. The second argument is only recorded.
    if (className == kIntent && method == "createChooser" && args.size() == 2 && find(args[0])) {
        return add(kIntent, args[0]);
    }
    log::warn("share bridge: static {}.{} is not available on this platform", className, method);
    return {};
}

ShareBridge::Bridged* ShareBridge::find(const std::string& handle) {
    auto it = objects_.find(handle);
    if (it != objects_.end()) return &it->second;
    log::error("share bridge: '{}' is not a bridged object", handle);
    return nullptr;
}

std::string ShareBridge::add(std::string className, std::string wrapped) {
    // Handles run "@1", "@2" and so on. Objects are never erased, so a handle stays valid as long
    // as the bridge.
    std::string handle = "@" + std::to_string(nextHandle_++);
    Bridged& made = objects_[handle];
    made.className = std::move(className);
    made.wrapped = std::move(wrapped);
    return handle;
}

// The desktop has no share sheet: the text of a send intent goes to the clipboard instead.
void ShareBridge::startActivity(const std::string& handle) {
    Bridged* intent = find(handle);
    // Unwraps one level: if "@2" is a chooser around "@1", the action and text are read from "@1".
    // A chooser around another chooser ends at one without an action and is refused below.
    if (intent && !intent->wrapped.empty()) intent = find(intent->wrapped);
    if (!intent) return;
    auto text = intent->extras.find(kExtraText);
    if (intent->action != kActionSend || text == intent->extras.end()) {
        log::warn("share bridge: only a send intent with a text can be started here");
        return;
    }
    if (!clipboard_) {
        log::warn("share bridge: no clipboard to copy the shared text to");
        return;
    }
    clipboard_(text->second);
    // Reached only once the text has been handed to the clipboard callback, so none of the
    // refusals above shows this notice.
    if (notice_) notice_("Link copied");
}

}  // namespace fd
