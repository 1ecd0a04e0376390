#pragma once
// Reads one scene-file value into a C++ field, reporting mismatches through the LoadContext.
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/ref.h"
#include "platform/scene/assets.h"
#include "platform/scene/binding.h"
#include "platform/scene/json_value.h"
#include "platform/scene/load_context.h"

namespace fd {

template <class M>
struct FieldCodec;  // read(const JValue&, M&, LoadContext&) and name()

template <>
struct FieldCodec<bool> {
    static std::string name() { return "bool"; }
    static void read(const JValue& v, bool& out, LoadContext& ctx);
};
template <>
struct FieldCodec<int> {
    static std::string name() { return "int"; }
    static void read(const JValue& v, int& out, LoadContext& ctx);
};
template <>
struct FieldCodec<float> {
    static std::string name() { return "float"; }
    static void read(const JValue& v, float& out, LoadContext& ctx);
};
template <>
struct FieldCodec<std::string> {
    static std::string name() { return "string"; }
    static void read(const JValue& v, std::string& out, LoadContext& ctx);
};
template <>
struct FieldCodec<vec2> {
    static std::string name() { return "vector [x, y]"; }
    static void read(const JValue& v, vec2& out, LoadContext& ctx);
};
template <>
struct FieldCodec<vec3> {
    static std::string name() { return "vector [x, y, z]"; }
    static void read(const JValue& v, vec3& out, LoadContext& ctx);
};
// Rotations are written as angles in degrees [x, y, z].
template <>
struct FieldCodec<quat> {
    static std::string name() { return "rotation [x, y, z] in degrees"; }
    static void read(const JValue& v, quat& out, LoadContext& ctx);
};
// Colours are "#rrggbb", "#rrggbbaa" or [r, g, b(, a)] in 0..1.
template <>
struct FieldCodec<Color> {
    static std::string name() { return "colour"; }
    static void read(const JValue& v, Color& out, LoadContext& ctx);
};
template <>
struct FieldCodec<Ref<Object>> {
    static std::string name() { return "scene object"; }
    static void read(const JValue& v, Ref<Object>& out, LoadContext& ctx);
};
template <>
struct FieldCodec<Bindings> {
    static std::string name() { return "list of operation bindings"; }
    static void read(const JValue& v, Bindings& out, LoadContext& ctx);
};

// The registered name of a C++ type, else its plain C++ name, for messages.
std::string displayTypeName(std::type_index type);

// Finds the component a reference names: "#id" takes the object's first component of the
// field's type; {"object": "#id", "component": "Type"} names the type explicitly.
// `expected` is the field's component type, named in errors.
Component* resolveComponentReference(const JValue& v, LoadContext& ctx, Component* (*pick)(Object&),
                                     std::type_index expected);

template <class T>
requires std::is_base_of_v<Component, T>
struct FieldCodec<Ref<T>> {
    static std::string name() { return "component reference"; }
    static void read(const JValue& v, Ref<T>& out, LoadContext& ctx) {
        if (v.kind == JValue::Kind::Null) {
            out = nullptr;
            return;
        }
        ctx.defer([&out, v](LoadContext& later) {
            Component* c = resolveComponentReference(
                v, later, [](Object& o) -> Component* { return o.getComponent<T>(); },
                std::type_index(typeid(T)));
            if (!c) return;
            if (auto* t = dynamic_cast<T*>(c))
                out = t;
            else
                later.error(v, "the component named is not a " +
                                   displayTypeName(std::type_index(typeid(T))));
        });
    }
};

template <class M>
struct FieldCodec<std::vector<M>> {
    static std::string name() { return "list of " + FieldCodec<M>::name(); }
    static void read(const JValue& v, std::vector<M>& out, LoadContext& ctx) {
        if (v.kind != JValue::Kind::Array) return ctx.error(v, "expected a list");
        out.clear();
        out.resize(v.items.size());  // sized once: deferred references point into it
        for (size_t i = 0; i < v.items.size(); ++i)
            FieldCodec<M>::read(v.items[i], out[i], ctx);
    }
};

template <class A>
requires requires {
    AssetKind<A>::name;
}
struct FieldCodec<std::shared_ptr<A>> {
    static std::string name() { return AssetKind<A>::name; }
    static void read(const JValue& v, std::shared_ptr<A>& out, LoadContext& ctx) {
        if (v.kind == JValue::Kind::Null) {
            out = nullptr;
            return;
        }
        if (v.kind != JValue::Kind::String)
            return ctx.error(v, std::string("expected the name of a ") + AssetKind<A>::name);
        out = ctx.assets().find<A>(v.string);
        if (!out)
            ctx.error(v, std::string("unknown ") + AssetKind<A>::name + " '" + v.string + "'");
    }
};

}  // namespace fd
