#pragma once
#include <ostream>
#include <string>
#include <vector>

#include "platform/engine/engine.h"

namespace fd {

// What the shipped scenes are found to be: every error, and the component classes scene files
// can name that no scene of the index uses (a class with no scene left behind by a level).
struct ValidationReport {
    int errors = 0;
    std::vector<std::string> unusedClasses;
    bool passed() const { return errors == 0 && unusedClasses.empty(); }
};

// Builds every scene of the index into a scratch world, printing each error and each unused
// class of `registry` to `out`.
ValidationReport validateScenes(SceneManager& scenes, const ComponentRegistry& registry,
                                std::ostream& out);

// familydays --validate: the report of every scene on standard output; the exit code is 0
// only when it passed.
int validateAll(Engine& engine);

}  // namespace fd
