#include "app/validate.h"

#include <iostream>

namespace fd {

// Every scene is built into a scratch world; its errors are the loader's and the bounds its
// components declare.
int validateAll(Engine& engine) {
    // An index that cannot be read, or lists nothing, leaves nothing checked: that is no pass.
    int errors = 0;
    for (const std::string& e : engine.scenes().indexErrors())
        std::cout << e << "\n";
    errors += static_cast<int>(engine.scenes().indexErrors().size());
    if (engine.scenes().sceneNames().empty()) {
        std::cout << "no scenes to validate in " << engine.assets().root().string() << "\n";
        return 1;
    }
    for (const std::string& name : engine.scenes().sceneNames()) {
        std::vector<LoadError> found = engine.scenes().validate(name);
        for (const LoadError& e : found)
            std::cout << e.text() << "\n";
        std::cout << name << ": "
                  << (found.empty() ? "ok" : std::to_string(found.size()) + " errors") << "\n";
        errors += static_cast<int>(found.size());
    }
    std::cout << (errors == 0 ? "all scenes valid" : std::to_string(errors) + " errors") << "\n";
    return errors == 0 ? 0 : 1;
}

}  // namespace fd
