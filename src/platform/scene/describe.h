#pragma once
// One declaration per component class (and per record nested in one) of its scene fields, the
// bounds they must meet, and its bindable operations. It drives loading, validation and error
// messages:
//
//   static void describe(Describe<GameManager>& d) {
//       d.field("LevelZones", &GameManager::LevelZones).minCount(kLevelCount);
//       d.field("OkButton", &GameManager::OkButton).required();
//       d.check(&checkZones);  // what one field cannot say alone
//       d.op("StartOk", &GameManager::StartOk);
//   }
//
// A field is a bool, int, float, std::string, vec2, vec3, quat (written in degrees), Color,
// Ref<Object>, Ref<SomeComponent>, an asset (std::shared_ptr<Material>, <AudioClip>, ...),
// Bindings, a record with its own static describe(), an enum listed with its names, or a
// std::vector of any of these. `.required()` asks a reference or asset to be set (for a list:
// every entry); `.minCount(n)` asks a list for at least n entries.
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/routine.h"
#include "platform/scene/field_codec.h"

namespace fd {

// The field types a scene file can fill: those with a codec, and lists of them.
template <class M>
    struct IsSceneField : std::bool_constant < requires {
    FieldCodec<M>::name();
} > {};
template <class M>
struct IsSceneField<std::vector<M>>
    : std::bool_constant<IsSceneField<M>::value || std::is_same_v<std::vector<M>, Bindings>> {};

// Where declared configuration checks report what does not fit: the object, the component
// type and field it lives in ("" for the object itself; "Field[3]" for an entry), and what is
// wrong.
class ConfigReport {
  public:
    virtual ~ConfigReport() = default;
    virtual void problem(const Object& object, const std::string& component,
                         const std::string& field, const std::string& message) = 0;
};

// What `.required()` checks on a value: a reference or asset is set.
template <class M>
bool isSetValue(const M& value) {
    if constexpr (requires { value.get(); })
        return value.get() != nullptr;
    else
        static_assert(sizeof(M) == 0, "required() applies to references, assets and lists of them");
}

template <class T>
class Describe;

// The declaration of one field, for the bounds that follow it: d.field(...).required().
template <class T, class M>
class FieldDeclaration {
  public:
    FieldDeclaration(Describe<T>& d, const char* name, M T::*member)
        : d_(d), name_(name), member_(member) {}

    // Set (a reference or asset), or for a list, every entry set.
    FieldDeclaration& required() {
        d_.check([name = name_, member = member_](const T& t, ConfigReport& report) {
            const M& value = t.*member;
            if constexpr (requires {
                              value.size();
                              value[0];
                          }) {
                for (size_t i = 0; i < value.size(); ++i)
                    if (!isSetValue(value[i]))
                        report.problem(t.object(), t.typeName(),
                                       name + "[" + std::to_string(i) + "]", "is not set");
            } else if (!isSetValue(value)) {
                report.problem(t.object(), t.typeName(), name, "is not set");
            }
        });
        return *this;
    }
    // A list with at least `count` entries.
    FieldDeclaration& minCount(size_t count) {
        static_assert(
            requires(const M& m) { m.size(); }, "minCount() applies to lists");
        d_.check([name = name_, member = member_, count](const T& t, ConfigReport& report) {
            size_t size = (t.*member).size();
            if (size < count)
                report.problem(
                    t.object(), t.typeName(), name,
                    "holds " + std::to_string(size) + " entries, needs " + std::to_string(count));
        });
        return *this;
    }

    // The declaration goes on with the next field or operation.
    template <class... A>
    decltype(auto) field(A&&... a) {
        return d_.field(std::forward<A>(a)...);
    }
    template <class... A>
    Describe<T>& op(A&&... a) {
        return d_.op(std::forward<A>(a)...);
    }

  private:
    Describe<T>& d_;
    std::string name_;
    M T::*member_;
};

template <class T>
struct FieldInfo {
    std::string name;
    std::string typeName;
    std::function<void(T&, const JValue&, LoadContext&)> read;
};

enum class ArgKind { None, Int, Float, Bool, String, Object, Material };
const char* argKindName(ArgKind kind);

template <class T>
struct OperationInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(T&, const Arg&)> call;
};

template <class A>
constexpr ArgKind argKindOf() {
    if constexpr (std::is_same_v<A, int>)
        return ArgKind::Int;
    else if constexpr (std::is_same_v<A, float>)
        return ArgKind::Float;
    else if constexpr (std::is_same_v<A, bool>)
        return ArgKind::Bool;
    else if constexpr (std::is_same_v<A, std::string>)
        return ArgKind::String;
    else if constexpr (std::is_same_v<A, Object*>)
        return ArgKind::Object;
    else if constexpr (std::is_same_v<A, std::shared_ptr<Material>>)
        return ArgKind::Material;
    else
        static_assert(sizeof(A) == 0,
                      "operation argument must be int, float, bool, string, "
                      "Object* or a material");
}

template <class A>
A argAs(const Arg& arg) {
    if constexpr (std::is_same_v<A, Object*>) {
        auto* ref = std::get_if<Ref<Object>>(&arg);
        return ref ? ref->get() : nullptr;
    } else if constexpr (std::is_same_v<A, float>) {
        if (auto* i = std::get_if<int>(&arg)) return static_cast<float>(*i);
        auto* f = std::get_if<float>(&arg);
        return f ? *f : 0.0f;
    } else {
        auto* value = std::get_if<A>(&arg);
        return value ? *value : A{};
    }
}

template <class T>
class Describe {
  public:
    template <class M>
    FieldDeclaration<T, M> field(const char* name, M T::*member) {
        static_assert(IsSceneField<M>::value,
                      "a scene field must be bool, int, float, std::string, vec2, vec3, quat, "
                      "Color, Ref<Object>, Ref<Component type>, an asset (std::shared_ptr), "
                      "Bindings, a described record, an enum with names, or a std::vector of "
                      "these");
        fields_.push_back(
            {name, FieldCodec<M>::name(), [member](T& target, const JValue& v, LoadContext& ctx) {
                 FieldCodec<M>::read(v, target.*member, ctx);
             }});
        return {*this, name, member};
    }
    // An enum field written as one of the given names.
    template <class E>
    Describe& field(const char* name, E T::*member, std::vector<std::pair<std::string, E>> names) {
        std::string typeName = "one of";
        for (auto& [n, e] : names)
            typeName += " \"" + n + "\"";
        fields_.push_back({name, typeName,
                           [member, names, typeName](T& target, const JValue& v, LoadContext& ctx) {
                               if (v.kind == JValue::Kind::String)
                                   for (auto& [n, e] : names)
                                       if (n == v.string) {
                                           target.*member = e;
                                           return;
                                       }
                               ctx.error(v, "expected " + typeName);
                           }});
        return *this;
    }
    Describe& op(const char* name, void (T::*fn)()) {
        ops_.push_back({name, ArgKind::None, [fn](T& t, const Arg&) { (t.*fn)(); }});
        return *this;
    }
    // A timed sequence bound to a widget starts on its component, as if the component started it.
    Describe& op(const char* name, Routine (T::*fn)()) {
        ops_.push_back(
            {name, ArgKind::None, [fn](T& t, const Arg&) { t.startRoutine((t.*fn)()); }});
        return *this;
    }
    template <class A>
    Describe& op(const char* name, void (T::*fn)(A)) {
        using Plain = std::remove_cvref_t<A>;
        ops_.push_back(
            {name, argKindOf<Plain>(), [fn](T& t, const Arg& a) { (t.*fn)(argAs<Plain>(a)); }});
        return *this;
    }

    using Check = std::function<void(const T&, ConfigReport&)>;
    // A check of the component's configuration as a whole, for bounds between fields or
    // objects; it reports through the ConfigReport.
    Describe& check(Check check) {
        checks_.push_back(std::move(check));
        return *this;
    }

    const std::vector<FieldInfo<T>>& fields() const { return fields_; }
    const std::vector<Check>& checks() const { return checks_; }
    const std::vector<OperationInfo<T>>& ops() const { return ops_; }
    const FieldInfo<T>* findField(std::string_view name) const {
        for (auto& f : fields_)
            if (f.name == name) return &f;
        return nullptr;
    }

  private:
    std::vector<FieldInfo<T>> fields_;
    std::vector<OperationInfo<T>> ops_;
    std::vector<Check> checks_;
};

// Reads an object's members into the described fields of `out`.
template <class R>
void readRecord(const Describe<R>& description, const JValue& v, R& out, LoadContext& ctx) {
    if (v.kind != JValue::Kind::Object) return ctx.error(v, "expected a record (an object)");
    for (auto& [key, value] : v.members) {
        if (auto* f = description.findField(key))
            f->read(out, value, ctx);
        else
            ctx.error(value, "unknown field '" + key + "' in record");
    }
}

// Records nested in components (level tables): a struct with a static describe().
template <class R>
concept DescribedRecord = requires(Describe<R>& d) {
    R::describe(d);
};

template <DescribedRecord R>
struct FieldCodec<R> {
    static const Describe<R>& description() {
        static const Describe<R> d = [] {
            Describe<R> made;
            R::describe(made);
            return made;
        }();
        return d;
    }
    static std::string name() { return "record"; }
    static void read(const JValue& v, R& out, LoadContext& ctx) {
        readRecord(description(), v, out, ctx);
    }
};

}  // namespace fd
