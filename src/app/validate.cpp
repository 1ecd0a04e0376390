#include "app/validate.h"

#include <iostream>

#include "level/GameManager.h"
#include "level/gameplay_checks.h"

namespace fd {

namespace {

// The bounds the level configuration must meet, checked on the gameplay scene once it is built.
int checkGameplayBounds(Engine& engine) {
    if (!engine.scenes().hasScene("Gameplay")) return 0;
    if (!engine.scenes().loadNow("Gameplay").ok) return 0;  // its load errors are counted above
    auto* gm = engine.world().findByType<game::GameManager>();
    std::vector<std::string> errors;
    if (gm)
        errors = game::gameplayConfigErrors(*gm);
    else
        errors.push_back("scene 'Gameplay' has no GameManager");
    for (const std::string& e : errors)
        std::cout << "Gameplay: " << e << "\n";
    std::cout << "Gameplay bounds: "
              << (errors.empty() ? "ok" : std::to_string(errors.size()) + " errors") << "\n";
    engine.world().clearScene();
    return static_cast<int>(errors.size());
}

}  // namespace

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
    errors += checkGameplayBounds(engine);
    std::cout << (errors == 0 ? "all scenes valid" : std::to_string(errors) + " errors") << "\n";
    return errors == 0 ? 0 : 1;
}

}  // namespace fd
