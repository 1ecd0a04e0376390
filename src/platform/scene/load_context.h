#pragma once
// What a field reader sees of the scene loader: where it is (for error messages), how to
// resolve "#id" references once every object exists, and the asset library.
#include <functional>
#include <string>
#include <string_view>

#include "platform/scene/assets.h"
#include "platform/scene/json_value.h"

namespace fd {

class Object;
class ComponentRegistry;

class LoadContext {
  public:
    virtual ~LoadContext() = default;
    // Records an error at `at`, naming the file, line, object id, component and field.
    virtual void error(const JValue& at, std::string message) = 0;
    // Runs `step` after every object of the scene exists, with the current place restored.
    virtual void defer(std::function<void(LoadContext&)> step) = 0;
    // The object a "#id" names; nullptr (and an error) when there is none.
    virtual Object* resolve(const JValue& reference) = 0;
    virtual AssetLibrary& assets() = 0;
    // The component classes, for references and bindings that name a type.
    virtual const ComponentRegistry& registry() = 0;
};

}  // namespace fd
