#pragma once
// One declaration per component class (and per record nested in one) of its scene fields and
// bindable operations. It drives loading, validation and error messages:
//
//   static void describe(Describe<GameManager>& d) {
//       d.field("LevelZones", &GameManager::LevelZones);
//       d.op("StartOk", &GameManager::StartOk);
//   }
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/routine.h"
#include "platform/scene/field_codec.h"

namespace fd {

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
    Describe& field(const char* name, M T::*member) {
        fields_.push_back(
            {name, FieldCodec<M>::name(), [member](T& target, const JValue& v, LoadContext& ctx) {
                 FieldCodec<M>::read(v, target.*member, ctx);
             }});
        return *this;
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

    const std::vector<FieldInfo<T>>& fields() const { return fields_; }
    const std::vector<OperationInfo<T>>& ops() const { return ops_; }
    const FieldInfo<T>* findField(std::string_view name) const {
        for (auto& f : fields_)
            if (f.name == name) return &f;
        return nullptr;
    }

  private:
    std::vector<FieldInfo<T>> fields_;
    std::vector<OperationInfo<T>> ops_;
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
