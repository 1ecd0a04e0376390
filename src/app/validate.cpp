#include "app/validate.h"

#include <iostream>

namespace fd {

int validateAll(Engine& engine) {
    int errors = 0;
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
