#pragma once
// Every component class the scene files can name, with its fields and operations.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/core/object.h"
#include "platform/scene/describe.h"

namespace fd {

struct ComponentType {
    std::string name;
    std::type_index type = std::type_index(typeid(void));
    std::function<Component&(Object&)> add;
    struct Field {
        std::string name;
        std::string typeName;
        std::function<void(Component&, const JValue&, LoadContext&)> read;
    };
    struct Operation {
        std::string name;
        ArgKind arg;
        std::function<void(Component&, const Arg&)> call;
    };
    std::vector<Field> fields;
    std::vector<Operation> ops;
    // The bounds its description declares; nothing for a component that declares none.
    std::function<void(const Component&, ConfigReport&)> check;
    const Field* field(std::string_view n) const;
    const Operation* op(std::string_view n) const;
};

template <class T>
concept DescribedComponent = std::is_base_of_v<Component, T> && requires(Describe<T>& d) {
    T::describe(d);
};

class ComponentRegistry {
  public:
    // The registry of this program: engine components and game components add themselves at
    // start-up through registerPlatformComponents() and registerGameComponents().
    static ComponentRegistry& global();

    template <class T>
    void add(const std::string& name) {
        ComponentType t;
        t.name = name;
        t.type = std::type_index(typeid(T));
        t.add = [](Object& o) -> Component& { return o.addComponent<T>(); };
        if constexpr (DescribedComponent<T>) {
            Describe<T> d;
            T::describe(d);
            for (auto& f : d.fields())
                t.fields.push_back(
                    {f.name, f.typeName,
                     [read = f.read](Component& c, const JValue& v, LoadContext& ctx) {
                         read(static_cast<T&>(c), v, ctx);
                     }});
            for (auto& o : d.ops())
                t.ops.push_back({o.name, o.arg, [call = o.call](Component& c, const Arg& a) {
                                     call(static_cast<T&>(c), a);
                                 }});
            t.check = [checks = d.checks()](const Component& c, ConfigReport& report) {
                for (auto& check : checks)
                    check(static_cast<const T&>(c), report);
            };
        }
        insert(std::move(t));
    }

    const ComponentType* find(std::string_view name) const;
    const ComponentType* find(std::type_index type) const;
    std::vector<std::string> names() const;
    // Runs the declared checks of every component on `objects` (active or not).
    void checkConfiguration(const std::vector<Object*>& objects, ConfigReport& report) const;

  private:
    void insert(ComponentType t);
    std::map<std::string, ComponentType, std::less<>> byName_;
    std::map<std::type_index, std::string> byType_;
};

// Adds the engine's own components (colliders, widgets, animators, cameras, ...).
void registerPlatformComponents(ComponentRegistry& registry);

}  // namespace fd
