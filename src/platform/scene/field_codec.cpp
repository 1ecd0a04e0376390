/*
 * Turns parsed scene values into C++ fields, one `read` per field type, and reports a mismatch
 * through the LoadContext instead of throwing. Plain values are checked and stored at once.
 * References and bindings hand a step to `ctx.defer`, which looks up objects, components and
 * operations when it runs, so the destination has to stay at the same address until then. A
 * destination is assigned only after its value has passed the checks, so a rejected number, colour
 * or reference leaves the field as it was.
 */
#include "platform/scene/field_codec.h"

#include <array>
#include <cmath>
#include <limits>
#include <optional>

#include "platform/scene/registry.h"

namespace fd {
namespace {

// Ending for the "expected ..." messages: a string where an integer belongs gives "expected an
// integer, found a string".
std::string found(const JValue& v) {
    return std::string(", found ") + v.kindName();
}

// A number a float can hold (converting a larger one is undefined).
bool isFloat(const JValue& v) {
    // The largest float is about 3.4e38, so 1e39 is refused here. Callers test this before they
    // cast to float.
    return v.isNumber() && std::abs(v.asNumber()) <= std::numeric_limits<float>::max();
}

// A list of exactly N numbers, or nothing (with the error reported).
template <size_t N>
std::optional<std::array<float, N>> readNumbers(const JValue& v, LoadContext& ctx,
                                                const std::string& expected) {
    // `fits` also guards the loop: a wrong kind or length stops it before an item is indexed. One
    // bad entry rejects the whole list, with a single error placed on the list itself.
    bool fits = v.kind == JValue::Kind::Array && v.items.size() == N;
    for (size_t i = 0; fits && i < N; ++i)
        fits = isFloat(v.items[i]);
    if (!fits) {
        ctx.error(v, "expected " + expected);
        return std::nullopt;
    }
    // Left uninitialised on purpose: the loop below fills all N entries, and each is already known
    // to fit a float.
    std::array<float, N> numbers;
    for (size_t i = 0; i < N; ++i)
        numbers[i] = static_cast<float>(v.items[i].asNumber());
    return numbers;
}

// Returns 0 to 15, or -1 for a character that is not a hex digit; both letter cases are accepted.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Only the lengths of "#rrggbb" (7) and "#rrggbbaa" (9) pass. Both leave an even number of digits
// after the '#', so the pairwise loop below never reads past the end.
std::optional<Color> parseHexColor(const std::string& text) {
    if (text.size() != 7 && text.size() != 9) return std::nullopt;
    if (text[0] != '#') return std::nullopt;
    // Alpha starts at 1 and keeps that value when the text has only three pairs.
    float channels[4] = {1, 1, 1, 1};
    // `i` walks the digit pairs and `c` the channels. "#ff8000" gives 255/255 = 1, 128/255 = about
    // 0.5 and 0, with alpha left at 1.
    for (size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
        int high = hexDigit(text[i]), low = hexDigit(text[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        channels[c] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

// `typeid` on the reference yields the dynamic type, so a component held as a base pointer is
// still found under its own class. Callers must handle null, for a type that is not registered.
const ComponentType* typeOf(const Component& c, const ComponentRegistry& registry) {
    return registry.find(std::type_index(typeid(c)));
}

// The component of `object` whose registered type is `type`.
Component* componentOfType(Object& object, const ComponentType& type) {
    // The match is on the exact class: a component derived from the named type does not count.
    // With several of the same type, the first one wins.
    for (auto& c : object.components())
        if (std::type_index(typeid(*c)) == type.type) return c.get();
    return nullptr;
}

// The one component of `object` that has the operation; an error when none or several have it.
Component* componentWithOperation(Object& object, const std::string& op, const JValue& at,
                                  LoadContext& ctx) {
    // The scan goes on after the first hit, because a second one makes the short "#id" form
    // ambiguous and must be an error rather than depend on component order.
    Component* match = nullptr;
    for (auto& c : object.components()) {
        const ComponentType* type = typeOf(*c, ctx.registry());
        // Components that are unregistered or lack the operation are passed over without a
        // message.
        if (!type || !type->op(op)) continue;
        if (match) {
            ctx.error(at, "several components of '" + object.name() + "' have the operation '" +
                              op + "': name the component");
            return nullptr;
        }
        match = c.get();
    }
    if (!match)
        ctx.error(at, "no component of '" + object.name() + "' has the operation '" + op + "'");
    return match;
}

// The argument of a bound operation, checked against the kind the operation takes.
std::optional<Arg> readArgument(const JValue* v, ArgKind kind, const JValue& binding,
                                LoadContext& ctx) {
    // An empty optional means the argument was refused and the binding must be dropped. An
    // operation without argument succeeds with an Arg holding `monostate`, so the two cases stay
    // distinct.
    if (kind == ArgKind::None) {
        if (v) {
            ctx.error(*v, "the operation takes no argument");
            return std::nullopt;
        }
        return Arg{};
    }
    if (!v) {
        // There is no argument value to point at, so the error is placed on the binding as a
        // whole.
        ctx.error(binding,
                  std::string("the operation takes an argument (") + argKindName(kind) + ")");
        return std::nullopt;
    }
    // Shared refusal for a value of the wrong kind or range; it returns the empty optional so that
    // a case can simply `return wrong()`.
    auto wrong = [&]() -> std::optional<Arg> {
        ctx.error(*v, std::string("the operation takes ") + argKindName(kind) + found(*v));
        return std::nullopt;
    };
    switch (kind) {
        case ArgKind::Int:
            // Scene integers are 64 bits wide, so the range is tested before narrowing to int. A
            // value written as 3.0 has kind Float and is refused.
            if (v->kind != JValue::Kind::Int || v->integer < std::numeric_limits<int>::min() ||
                v->integer > std::numeric_limits<int>::max())
                return wrong();
            return Arg{static_cast<int>(v->integer)};
        case ArgKind::Float:
            if (!isFloat(*v)) return wrong();
            return Arg{static_cast<float>(v->asNumber())};
        case ArgKind::Bool:
            if (v->kind != JValue::Kind::Bool) return wrong();
            return Arg{v->boolean};
        case ArgKind::String:
            if (v->kind != JValue::Kind::String) return wrong();
            return Arg{v->string};
        case ArgKind::Object: {
            // An explicit null is a legal argument here: `argAs<Object*>` turns the empty Ref into
            // a null pointer for the operation.
            if (v->kind == JValue::Kind::Null) return Arg{Ref<Object>()};
            Object* o = ctx.resolve(*v);
            if (!o) return std::nullopt;
            return Arg{Ref<Object>(o)};
        }
        case ArgKind::Material: {
            // Unlike an object argument, a material cannot be null; null ends in `wrong()`.
            if (v->kind != JValue::Kind::String) return wrong();
            auto material = ctx.assets().find<Material>(v->string);
            if (!material) {
                ctx.error(*v, "unknown material '" + v->string + "'");
                return std::nullopt;
            }
            return Arg{material};
        }
        case ArgKind::None:
            break;
    }
    return wrong();
}

// {"target": "#id" or {"object": "#id", "component": "Type"}, "op": "Name", "arg": value}
void readBinding(const JValue& v, Binding& out, LoadContext& ctx) {
    // Runs as a deferred step. `out` is filled only at the end, once everything has been checked,
    // so a rejected binding leaves its slot in the list default-constructed.
    const JValue* target = v.get("target");
    const JValue* op = v.get("op");
    if (!target || !op || op->kind != JValue::Kind::String)
        return ctx.error(v, "expected a binding {\"target\": ..., \"op\": \"Name\"}");
    // Other keys are refused, so a misspelt "arg" is reported instead of being silently dropped.
    for (auto& [key, value] : v.members)
        if (key != "target" && key != "op" && key != "arg")
            return ctx.error(value, "unknown key '" + key + "' in binding");
    Component* c = nullptr;
    if (target->kind == JValue::Kind::Object) {
        // The object form names its component type, so no `pick` function is needed. Any component
        // class is acceptable as a target.
        c = resolveComponentReference(*target, ctx, nullptr, std::type_index(typeid(Component)));
    } else if (Object* o = ctx.resolve(*target)) {
        // The short form names only the object; the operation's name decides which of its
        // components is meant.
        c = componentWithOperation(*o, op->string, *op, ctx);
    }
    if (!c) return;
    // Still needed after the lookup above: a component named explicitly may lack the operation.
    const ComponentType* type = typeOf(*c, ctx.registry());
    const ComponentType::Operation* operation = type ? type->op(op->string) : nullptr;
    if (!operation)
        return ctx.error(*op,
                         "component '" + c->typeName() + "' has no operation '" + op->string + "'");
    // The binding itself is passed too, as the place to report an argument that is absent.
    std::optional<Arg> argument = readArgument(v.get("arg"), operation->arg, v, ctx);
    if (!argument) return;
    out.target = c;
    out.operation = op->string;
    out.argument = std::move(*argument);
    out.call = operation->call;
}

}  // namespace

void FieldCodec<bool>::read(const JValue& v, bool& out, LoadContext& ctx) {
    // Numbers are not converted: 0 and 1 are errors here.
    if (v.kind != JValue::Kind::Bool) return ctx.error(v, "expected true or false" + found(v));
    out = v.boolean;
}

void FieldCodec<int>::read(const JValue& v, int& out, LoadContext& ctx) {
    if (v.kind != JValue::Kind::Int) return ctx.error(v, "expected an integer" + found(v));
    // Without this test, 3000000000 would not fit a 32-bit int and the cast would store a
    // different number.
    if (v.integer < std::numeric_limits<int>::min() || v.integer > std::numeric_limits<int>::max())
        return ctx.error(v, "integer out of range");
    out = static_cast<int>(v.integer);
}

void FieldCodec<float>::read(const JValue& v, float& out, LoadContext& ctx) {
    // Two tests, so that a wrong kind and a number too large for a float get different messages.
    if (!v.isNumber()) return ctx.error(v, "expected a number" + found(v));
    if (!isFloat(v)) return ctx.error(v, "number out of range");
    out = static_cast<float>(v.asNumber());
}

void FieldCodec<std::string>::read(const JValue& v, std::string& out, LoadContext& ctx) {
    if (v.kind != JValue::Kind::String) return ctx.error(v, "expected a string" + found(v));
    out = v.string;
}

void FieldCodec<vec2>::read(const JValue& v, vec2& out, LoadContext& ctx) {
    // The codec's `name()` doubles as the error text: "expected vector [x, y]".
    if (auto n = readNumbers<2>(v, ctx, name())) out = vec2((*n)[0], (*n)[1]);
}

void FieldCodec<vec3>::read(const JValue& v, vec3& out, LoadContext& ctx) {
    if (auto n = readNumbers<3>(v, ctx, name())) out = vec3((*n)[0], (*n)[1], (*n)[2]);
}

void FieldCodec<quat>::read(const JValue& v, quat& out, LoadContext& ctx) {
    // The three numbers go to `fromEuler` as written, in degrees.
    if (auto n = readNumbers<3>(v, ctx, name())) out = fromEuler(vec3((*n)[0], (*n)[1], (*n)[2]));
}

void FieldCodec<Color>::read(const JValue& v, Color& out, LoadContext& ctx) {
    const char* expected = "expected a colour \"#rrggbb\", \"#rrggbbaa\" or [r, g, b(, a)] in 0..1";
    if (v.kind == JValue::Kind::String) {
        if (auto c = parseHexColor(v.string)) return void(out = *c);
        return ctx.error(v, expected);
    }
    // Anything but a list counts as length 0 and so fails the 3-or-4 test below.
    size_t n = v.kind == JValue::Kind::Array ? v.items.size() : 0;
    bool fits = n == 3 || n == 4;
    // List channels are fractions, not bytes: [255, 128, 0] is refused. `isNumber` comes first so
    // that `asNumber` is asked only of numbers.
    for (size_t i = 0; fits && i < n; ++i)
        fits =
            v.items[i].isNumber() && v.items[i].asNumber() >= 0.0 && v.items[i].asNumber() <= 1.0;
    if (!fits) return ctx.error(v, expected);
    auto channel = [&](size_t i) { return static_cast<float>(v.items[i].asNumber()); };
    out = Color{channel(0), channel(1), channel(2), n == 4 ? channel(3) : 1.0f};
}

void FieldCodec<Ref<Object>>::read(const JValue& v, Ref<Object>& out, LoadContext& ctx) {
    // Null needs no lookup, so it clears the reference at once.
    if (v.kind == JValue::Kind::Null) {
        out = nullptr;
        return;
    }
    if (v.kind != JValue::Kind::String)
        return ctx.error(v, "expected a reference \"#id\"" + found(v));
    // The value is captured by copy but the field by reference: moving or destroying the field
    // before the step runs would leave `out` dangling. If the object is not found, the field keeps
    // its value.
    ctx.defer([&out, v](LoadContext& later) {
        if (Object* o = later.resolve(v)) out = o;
    });
}

void FieldCodec<Bindings>::read(const JValue& v, Bindings& out, LoadContext& ctx) {
    if (v.kind != JValue::Kind::Array)
        return ctx.error(v, "expected a list of bindings" + found(v));
    // Clearing first makes every slot a fresh Binding; `resize` alone would keep old entries, and
    // a rejected binding would then leave its predecessor in place.
    out.clear();
    out.resize(v.items.size());  // sized once: the deferred steps point into it
    for (size_t i = 0; i < v.items.size(); ++i)
        ctx.defer([&slot = out[i], item = v.items[i]](LoadContext& later) {
            readBinding(item, slot, later);
        });
}

Component* resolveComponentReference(const JValue& v, LoadContext& ctx, Component* (*pick)(Object&),
                                     std::type_index expected) {
    // In the "#id" form the caller's `pick` chooses the component. A null `pick` finds nothing, so
    // this form then ends in an error.
    if (v.kind == JValue::Kind::String) {
        Object* o = ctx.resolve(v);
        if (!o) return nullptr;
        Component* c = pick ? pick(*o) : nullptr;
        if (!c)
            ctx.error(
                v, "object '" + o->name() + "' has no " + displayTypeName(expected) + " component");
        return c;
    }
    // Both stay null for a value that is not an object, which leads to the shared error below.
    const JValue* object = v.kind == JValue::Kind::Object ? v.get("object") : nullptr;
    const JValue* component = v.kind == JValue::Kind::Object ? v.get("component") : nullptr;
    if (!object || !component || component->kind != JValue::Kind::String) {
        ctx.error(v,
                  "expected \"#id\" or {\"object\": \"#id\", \"component\": \"Type\"}" + found(v));
        return nullptr;
    }
    const ComponentType* type = ctx.registry().find(component->string);
    if (!type) {
        ctx.error(*component, "unknown component type '" + component->string + "'");
        return nullptr;
    }
    Object* o = ctx.resolve(*object);
    if (!o) return nullptr;
    // `expected` is not compared in this form. The caller has to check that the component suits
    // its field, as the codec for `Ref<T>` does with a `dynamic_cast`.
    Component* c = componentOfType(*o, *type);
    if (!c)
        ctx.error(*component, "object '" + o->name() + "' has no component '" + type->name + "'");
    return c;
}

}  // namespace fd
