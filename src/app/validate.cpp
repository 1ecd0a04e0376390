#include "app/validate.h"

#include <iostream>
#include <set>

namespace fd {

namespace {

std::vector<std::string> unusedClasses(const ComponentRegistry& registry,
                                       const std::set<std::string>& used) {
    std::vector<std::string> unused;
    for (const std::string& name : registry.names())
        if (!used.count(name)) unused.push_back(name);
    return unused;
}

}  // namespace

// Every scene is built into a scratch world; its errors are the loader's and the bounds its
// components declare.
ValidationReport validateScenes(SceneManager& scenes, const ComponentRegistry& registry,
                                std::ostream& out) {
    ValidationReport report;
    for (const std::string& e : scenes.indexErrors())
        out << e << "\n";
    report.errors += static_cast<int>(scenes.indexErrors().size());
    // An index that cannot be read, or lists nothing, leaves nothing checked: that is no pass.
    if (scenes.sceneNames().empty()) {
        out << "no scenes to validate in " << scenes.assets().root().string() << "\n";
        ++report.errors;
        return report;
    }
    std::set<std::string> used;
    for (const std::string& name : scenes.sceneNames()) {
        std::vector<LoadError> found = scenes.validate(name, &used);
        for (const LoadError& e : found)
            out << e.text() << "\n";
        out << name << ": " << (found.empty() ? "ok" : std::to_string(found.size()) + " errors")
            << "\n";
        report.errors += static_cast<int>(found.size());
    }
    report.unusedClasses = unusedClasses(registry, used);
    for (const std::string& name : report.unusedClasses)
        out << "component class '" << name << "' is used by no scene\n";
    if (report.passed())
        out << "all scenes valid\n";
    else
        out << report.errors << " errors, " << report.unusedClasses.size()
            << " unused component classes\n";
    return report;
}

int validateAll(Engine& engine) {
    return validateScenes(engine.scenes(), ComponentRegistry::global(), std::cout).passed() ? 0 : 1;
}

}  // namespace fd
