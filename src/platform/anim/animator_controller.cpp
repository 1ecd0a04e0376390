/*
 * Turns the JSON text of an animator controller into an AnimatorController and hooks that reading
 * into the asset library. The loader checks the name, reads the file and passes its text to
 * parseAnimatorController, which runs the JSON parser and then the read functions, one per level
 * of the file. Those throw a Fault at the first thing that does not fit, and
 * parseAnimatorController turns it into an error text and a line, so its caller gets a result
 * instead of that exception. Names are checked against each other last, once the whole file is
 * read, so the fields may come in any order.
 */
#include "platform/anim/animator_controller.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "platform/core/log.h"
#include "platform/scene/json_value.h"

namespace fd {

// The pointer aims into `states`, so it holds only while this controller lives and that vector is
// not changed.
const AnimatorState* AnimatorController::findState(std::string_view state) const {
    for (auto& s : states)
        if (s.name == state) return &s;
    return nullptr;
}

bool AnimatorController::hasParameter(std::string_view parameter) const {
    return std::any_of(parameters.begin(), parameters.end(),
                       [&](auto& p) { return p.first == parameter; });
}

namespace {

// The first fault of a file, with its line; reading stops there.
struct Fault : std::runtime_error {
    // Keeps the line of the value at fault; parseAnimatorController hands it back as errorLine.
    Fault(const JValue& at, const std::string& message)
        : std::runtime_error(message), line(at.line) {}
    int line;
};

void expect(const JValue& v, JValue::Kind kind, const char* what) {
    // A number written without a fraction, such as "length": 2, passes where a Float is asked for;
    // other kinds must match exactly.
    bool ok = v.kind == kind || (kind == JValue::Kind::Float && v.isNumber());
    if (!ok) throw Fault(v, std::string("expected ") + what + ", found " + v.kindName());
}

std::string readString(const JValue& v) {
    expect(v, JValue::Kind::String, "a string");
    return v.string;
}

// A name or a list of names.
std::vector<std::string> readNames(const JValue& v) {
    // A single name becomes a list of one, so "when": "run" and "when": ["run"] read the same.
    if (v.kind == JValue::Kind::String) return {v.string};
    expect(v, JValue::Kind::Array, "a name or a list of names");
    std::vector<std::string> names;
    for (auto& item : v.items)
        names.push_back(readString(item));
    return names;
}

AnimatorState readState(const JValue& v) {
    expect(v, JValue::Kind::Object, "a state (an object)");
    AnimatorState s;
    for (auto& [key, value] : v.members) {
        if (key == "name") {
            s.name = readString(value);
        } else if (key == "length") {
            expect(value, JValue::Kind::Float, "a number");
            s.length = static_cast<float>(value.asNumber());
            // Tested after the narrowing to float, so a tiny positive number that rounds to 0 is
            // refused too.
            if (s.length <= 0.0f) throw Fault(value, "a state's length must be above 0");
        } else if (key == "loop") {
            expect(value, JValue::Kind::Bool, "true or false");
            s.loop = value.boolean;
        } else if (key == "rootMotion") {
            expect(value, JValue::Kind::Float, "a number");
            s.rootMotionSpeed = static_cast<float>(value.asNumber());
        } else if (key == "pose") {
            s.pose = readString(value);
        } else {
            // Refusing unknown keys shows up a misspelt field, which would otherwise leave the
            // default in place unnoticed.
            throw Fault(value, "unknown field '" + key + "' in a state");
        }
    }
    if (s.name.empty()) throw Fault(v, "a state needs a name");
    return s;
}

AnimatorRule readRule(const JValue& v) {
    expect(v, JValue::Kind::Object, "a rule (an object)");
    AnimatorRule r;
    for (auto& [key, value] : v.members) {
        if (key == "when") {
            for (std::string& name : readNames(value)) {
                // "!run" becomes {"run", false} and "run" becomes {"run", true}. Only the first
                // '!' is taken off, and the emptiness test comes before name[0] is looked at.
                bool negated = !name.empty() && name[0] == '!';
                r.when.push_back({negated ? name.substr(1) : name, !negated});
            }
        } else if (key == "from") {
            r.from = readNames(value);
        } else if (key == "atEnd") {
            expect(value, JValue::Kind::Bool, "true or false");
            r.atEnd = value.boolean;
        } else if (key == "state") {
            r.state = readString(value);
        } else {
            throw Fault(value, "unknown field '" + key + "' in a rule");
        }
    }
    if (r.state.empty()) throw Fault(v, "a rule needs the state it picks");
    return r;
}

// Every name a rule or the default uses must exist, so a typo fails loading, not play.
void checkNames(const AnimatorController& c, const JValue& root) {
    // Compares each state with the ones before it. findState returns the first match, so a second
    // state of the same name could not be reached by name.
    for (size_t i = 0; i < c.states.size(); ++i)
        for (size_t j = 0; j < i; ++j)
            if (c.states[i].name == c.states[j].name)
                throw Fault(root, "two states are named '" + c.states[i].name + "'");
    // Faults found here carry the line of the root object, not of the offending name, since the
    // controller keeps no lines.
    if (!c.findState(c.defaultState))
        throw Fault(root, "the default state '" + c.defaultState + "' is not a state");
    for (auto& rule : c.rules) {
        if (!c.findState(rule.state))
            throw Fault(root, "a rule picks '" + rule.state + "', which is not a state");
        for (auto& from : rule.from)
            if (!c.findState(from))
                throw Fault(root, "a rule starts from '" + from + "', which is not a state");
        for (auto& cond : rule.when)
            if (!c.hasParameter(cond.parameter))
                throw Fault(root,
                            "a rule reads '" + cond.parameter + "', which is not a parameter");
    }
}

AnimatorController readController(const JValue& root) {
    expect(root, JValue::Kind::Object, "an animator controller (an object)");
    AnimatorController c;
    for (auto& [key, value] : root.members) {
        if (key == "parameters") {
            expect(value, JValue::Kind::Object, "an object of bool parameters");
            for (auto& [name, def] : value.members) {
                expect(def, JValue::Kind::Bool, "true or false");
                c.parameters.emplace_back(name, def.boolean);
            }
        } else if (key == "states") {
            expect(value, JValue::Kind::Array, "a list of states");
            for (auto& item : value.items)
                c.states.push_back(readState(item));
        } else if (key == "rules") {
            expect(value, JValue::Kind::Array, "a list of rules");
            for (auto& item : value.items)
                c.rules.push_back(readRule(item));
        } else if (key == "default") {
            c.defaultState = readString(value);
        } else {
            throw Fault(value, "unknown field '" + key + "'");
        }
    }
    if (c.states.empty()) throw Fault(root, "a controller needs at least one state");
    // The first state stands in only after the check above has shown there is one, and before
    // checkNames, which would refuse an empty default.
    if (c.defaultState.empty()) c.defaultState = c.states.front().name;
    checkNames(c, root);
    return c;
}

// Controller names come from scene files: only plain file names are looked up.
bool isPlainName(std::string_view name) {
    // A leading dot rules out "." and "..", and the characters allowed below include no slash,
    // backslash or colon, so a name cannot lead out of the animators folder.
    if (name.empty() || name.front() == '.') return false;
    return std::all_of(name.begin(), name.end(), [](char ch) {
        // The cast is needed because isalnum is undefined for negative values, which a plain char
        // can hold for non-ASCII bytes.
        return std::isalnum(static_cast<unsigned char>(ch)) || ch == '_' || ch == '-' ||
               ch == '.' || ch == ' ';
    });
}

}  // namespace

ControllerParse parseAnimatorController(std::string_view text, std::string name) {
    JsonParse json = parseJson(text);
    if (!json.error.empty()) return {nullptr, json.error, json.errorLine};
    try {
        auto controller = std::make_shared<AnimatorController>(readController(json.value));
        controller->name = std::move(name);
        return {controller, {}, 0};
    } catch (const Fault& fault) {
        return {nullptr, fault.what(), fault.line};
    }
}

void installAnimatorControllerLoader(AssetLibrary& assets) {
    // Worked out once and captured by value, so the loader keeps its own copy of the path and does
    // not refer to `assets` later.
    auto folder = assets.root() / "animators";
    assets.setLoader<AnimatorController>(
        [folder](std::string_view name) -> std::shared_ptr<AnimatorController> {
            if (!isPlainName(name)) {
                log::error("animator controller name '{}' is not a plain name", name);
                return nullptr;
            }
            auto file = folder / (std::string(name) + ".json");
            std::error_code ec;
            // With `ec` the check does not throw; a path that cannot be examined counts as absent.
            if (!std::filesystem::exists(file, ec)) return nullptr;  // the field reports it
            // A damaged file leaves its animators without states: they stand still, the
            // scene still loads.
            auto stateless = std::make_shared<AnimatorController>();
            stateless->name = std::string(name);
            std::optional<std::string> text = readTextFile(file);
            if (!text) {
                log::error("{}: cannot read the file; its animators have no states", file.string());
                return stateless;
            }
            ControllerParse parsed = parseAnimatorController(*text, std::string(name));
            if (parsed.controller) return parsed.controller;
            log::error("{}:{}: {}; its animators have no states", file.string(), parsed.errorLine,
                       parsed.error);
            return stateless;
        });
}

}  // namespace fd
