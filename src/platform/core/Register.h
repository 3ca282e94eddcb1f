/*
 * Turns typed member pointers into the type-erased descriptions of Reflection.h. A registration
 * macro creates a static TypeRegistrar, which adds a TypeInfo to the registry during static
 * initialization and then runs the describe body on a TypeBuilder. The builder wraps each member
 * in closures that cast back to the concrete type, with ValueTraits supplying how the value is
 * stored and copied. Parts are flattened: PartMembers describes a part type once, and
 * AddPartMembers joins the path to the part with the path to each member, giving plain fields
 * however deeply parts are nested.
 */
#pragma once

// Registration of a component type next to its class, one line a field or operation:
//
//   KIVRANA_COMPONENT(SetFps) {
//       KV_FIELD(fps);
//       KV_OP(Apply);
//   }
//
// Numbered families ("LockIcon2" ... "LockIcon20") map onto one array member:
//   type.FieldFamily("LockIcon", &LevelSystem::LockIcon, 2, 20);
//   type.OpFamily("Level", "Button", 1, 20, &LevelSystem::LevelButton);
//
// A part (a struct of editor-set members, Reflection.h) describes its members once:
//   void KeyGroup::Describe(PartBuilder<KeyGroup>& part) {
//       part.Member(&KeyGroup::forward, "KeyFOR");
//       ...
//   }
// and each use registers it, with the members' own names or with names of its own; in a family of
// parts (an array member) "{}" in a name stands for each member's word:
//   type.Part(&FrontLift::legs);
//   type.Part(&FrontBucket::turn, {"target", "KeyFOR", ...});
//   type.PartFamily(&RearArron::Arrow, {"1", "2", "3", "4"}, {"Arrow{}", "KeyFOR_Arrow{}", ...});
// A part may hold parts of its own (part.Part, part.PartFamily) the same way.

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"

#include <array>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace kivrana {

// Left undefined for the general case, so registering a member of an unsupported type fails to
// compile. A specialization gives Get(), the description whose address fields keep, and Copy(),
// which template copies run with the clone map.
template <class T> struct ValueTraits;

namespace detail {
// One static per kind, so types described by their kind alone share it. Fields store a pointer to
// it, which is why it has to be a static and not a value.
template <FieldKind K> const ValueType& SimpleType() {
    static const ValueType t = [] {
        ValueType v;
        v.kind = K;
        return v;
    }();
    return t;
}
template <class T, FieldKind K> struct PlainTraits {
    static const ValueType& Get() { return SimpleType<K>(); }
    // Plain values refer to no objects, so the clone map has nothing to change in them.
    static void Copy(T& dst, const T& src, const CloneMap&) { dst = src; }
};
} // namespace detail

template <> struct ValueTraits<int32_t> : detail::PlainTraits<int32_t, FieldKind::Int> {};
template <> struct ValueTraits<float> : detail::PlainTraits<float, FieldKind::Float> {};
template <> struct ValueTraits<bool> : detail::PlainTraits<bool, FieldKind::Bool> {};
template <> struct ValueTraits<std::string> : detail::PlainTraits<std::string, FieldKind::String> {};
template <> struct ValueTraits<Vector3> : detail::PlainTraits<Vector3, FieldKind::Vector3> {};
template <> struct ValueTraits<Quaternion> : detail::PlainTraits<Quaternion, FieldKind::Quaternion> {};
template <> struct ValueTraits<Color> : detail::PlainTraits<Color, FieldKind::Color> {};

template <class E>
requires std::is_enum_v<E>
struct ValueTraits<E> {
    // Field access hands out a bare void* and ValueType records no size, so code that knows a
    // field just as an Enum needs one fixed width to read or write it.
    static_assert(sizeof(E) == sizeof(int32_t), "enum fields are 32-bit");
    static const ValueType& Get() {
        static const ValueType t = [] {
            ValueType v;
            v.kind = FieldKind::Enum;
            v.enumType = typeid(E);
            return v;
        }();
        return t;
    }
    static void Copy(E& dst, const E& src, const CloneMap&) { dst = src; }
};

template <> struct ValueTraits<Ref<GameObject>> {
    static const ValueType& Get() { return detail::SimpleType<FieldKind::ObjectRef>(); }
    static void Copy(Ref<GameObject>& dst, const Ref<GameObject>& src, const CloneMap& map) {
        // A target inside the copied tree is swapped for its copy, while one outside it is kept,
        // because Map returns what it does not know unchanged. A null or destroyed target gives a
        // null handle.
        dst = Ref<GameObject>(static_cast<GameObject*>(map.Map(src.Get())));
    }
};

template <class T>
requires std::is_base_of_v<Component, T>
struct ValueTraits<Ref<T>> {
    static const ValueType& Get() {
        static const ValueType t = [] {
            ValueType v;
            v.kind = FieldKind::ComponentRef;
            v.targetType = typeid(T);
            // The lambda captures nothing, so it converts to the plain function pointer in
            // ValueType; T is fixed by the template instead. The object is dereferenced and must
            // not be null.
            v.findOn = [](GameObject* object, int index) -> Component* {
                return object->GetComponentAt<T>(index);
            };
            return v;
        }();
        return t;
    }
    static void Copy(Ref<T>& dst, const Ref<T>& src, const CloneMap& map) {
        dst = Ref<T>(static_cast<T*>(static_cast<Component*>(map.Map(src.Get()))));
    }
};

template <class T>
requires std::is_base_of_v<Asset, T>
struct ValueTraits<std::shared_ptr<T>> {
    static const ValueType& Get() {
        static const ValueType t = [] {
            ValueType v;
            v.kind = FieldKind::Asset;
            v.assetType = typeid(T);
            v.setAsset = [](void* slot, std::shared_ptr<Asset> asset) {
                // An asset of another type empties the slot and returns false. A null asset also
                // empties it but returns true, so clearing a field on purpose does not count as a
                // mismatch.
                auto typed = std::dynamic_pointer_cast<T>(asset);
                *static_cast<std::shared_ptr<T>*>(slot) = typed;
                return typed != nullptr || asset == nullptr;
            };
            return v;
        }();
        return t;
    }
    // Shares the asset between original and copy; no second asset is made.
    static void Copy(std::shared_ptr<T>& dst, const std::shared_ptr<T>& src, const CloneMap&) { dst = src; }
};

template <> struct ValueTraits<std::vector<OperationCall>> {
    static const ValueType& Get() { return detail::SimpleType<FieldKind::Calls>(); }
    static void Copy(std::vector<OperationCall>& dst, const std::vector<OperationCall>& src,
                     const CloneMap& map) {
        // The plain assignment brings over names and arguments, but its targets still point into
        // the original tree. The loop then redirects them, so a copied button acts on its own
        // copy's objects.
        dst = src;
        for (OperationCall& call : dst) {
            call.target = Ref<GameObject>(static_cast<GameObject*>(map.Map(call.target.Get())));
        }
    }
};

template <class T> struct ValueTraits<std::vector<T>> {
    static const ValueType& Get() {
        static const ValueType t = [] {
            ValueType v;
            v.kind = FieldKind::Array;
            // Points at the element type's own description, so arrays of arrays or of references
            // work by the same rules at each level.
            v.element = &ValueTraits<T>::Get();
            v.array.size = [](const void* a) { return static_cast<const std::vector<T>*>(a)->size(); };
            v.array.resize = [](void* a, size_t n) { static_cast<std::vector<T>*>(a)->resize(n); };
            // The address is good until the vector is next resized, since growth may move the
            // elements. The index is not checked and must be below size().
            v.array.at = [](void* a, size_t i) -> void* { return &(*static_cast<std::vector<T>*>(a))[i]; };
            return v;
        }();
        return t;
    }
    static void Copy(std::vector<T>& dst, const std::vector<T>& src, const CloneMap& map) {
        // Elements are copied one by one through their traits, because assigning the whole vector
        // would leave references inside it pointing at the original tree. Resizing first also
        // drops surplus elements of dst.
        dst.resize(src.size());
        for (size_t i = 0; i < src.size(); ++i) {
            ValueTraits<T>::Copy(dst[i], src[i], map);
        }
    }
};

namespace detail {
template <class A> A ArgAs(const OpArg& arg) {
    using V = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<V, std::string>) {
        if (auto* s = std::get_if<std::string>(&arg)) {
            return *s;
        }
        return std::string();
    } else {
        // Numbers convert as static_cast does: 2.9f reaches an int operation as 2, and 0.5f
        // reaches a bool one as true. An empty argument or a string gives zero or false; the text
        // "5" is not parsed.
        return std::visit(
            [](const auto& v) -> V {
                using X = std::remove_cvref_t<decltype(v)>;
                if constexpr (std::is_arithmetic_v<X>) {
                    return static_cast<V>(v);
                } else {
                    return V{};
                }
            },
            arg);
    }
}
template <class A> constexpr ArgKind KindOf() {
    using V = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<V, std::string>) {
        return ArgKind::String;
    } else if constexpr (std::is_same_v<V, bool>) {
        // Tested ahead of the integral branch because bool is itself an integral type and would
        // otherwise be reported as Int.
        return ArgKind::Bool;
    } else if constexpr (std::is_floating_point_v<V>) {
        return ArgKind::Float;
    } else {
        static_assert(std::is_integral_v<V>, "operations take no argument or one int, float, bool or string");
        return ArgKind::Int;
    }
}
} // namespace detail

using PartNames = std::vector<std::string>;

// One column of a table of operation names, in the table's order.
template <class Row, size_t N> PartNames NamesOf(const Row (&rows)[N], const char* Row::*column) {
    // Where the names go to an OpFamily overload that takes a name list, the row number becomes
    // the int the method receives, so reordering the table changes what each operation does.
    PartNames names;
    for (const Row& row : rows) {
        names.push_back(row.*column);
    }
    return names;
}

// The members of part P, described once by P::Describe.
template <class P> const std::vector<PartMember>& PartMembers() {
    // Built at the first use and shared by later ones. A nested part asks for its own list while
    // this one is being built, so inner lists are complete before their members are merged.
    static const std::vector<PartMember> members = [] {
        PartBuilder<P> part;
        P::Describe(part);
        return part.Members();
    }();
    return members;
}

namespace detail {
// Hands each member of part S, reached from its owner through `at`, to add(name, type, access,
// copy) under its name at this use.
template <class Info, class O, class S, class Add>
void AddPartMembers(std::function<S*(O*)> at, const PartNames& names, std::string_view word, Add&& add) {
    // Info is PartMember when the owner is another part and FieldInfo when it is a component; both
    // have the four members filled in here. O is void or Component to match.
    const std::vector<PartMember>& members = PartMembers<S>();
    std::vector<std::string> named = PartNamesAtUse(members, names, word, typeid(S).name());
    for (size_t i = 0; i < members.size(); ++i) {
        const PartMember& m = members[i];
        Info info;
        info.name = std::move(named[i]);
        info.type = m.type;
        // Composes two steps, owner to part and part to member, and keeps copies of both
        // functions, so nothing refers to this call's locals afterwards. With nested parts, `at`
        // leads to the inner part and the outer level wraps the result once more.
        info.access = [at, access = m.access](O* o) { return access(at(o)); };
        info.copy = [at, copy = m.copy](O* dst, O* src, const CloneMap& map) { copy(at(dst), at(src), map); };
        add(std::move(info));
    }
}

template <class S> void CheckFamilySize(size_t named, size_t size) {
    // Checked before the loops that index the word or name list by array position, so a list that
    // is too short stops the program instead of being read past its end.
    if (named != size) {
        RegistrationFault(std::string(typeid(S).name()) + ": a family of " + std::to_string(size) +
                          " parts named by " + std::to_string(named) + " words");
    }
}
} // namespace detail

// Builds the member list of a part type; see PartMembers.
template <class P> class PartBuilder {
public:
    template <class V> void Member(V P::*member, std::string name) {
        PartMember m;
        m.name = std::move(name);
        m.type = &ValueTraits<V>::Get();
        // The void* must be the address of a P object itself; the cast has no means of checking
        // it. AddPartMembers meets this by passing what its `at` function returns.
        m.access = [member](void* part) -> void* { return &(static_cast<P*>(part)->*member); };
        m.copy = [member](void* dst, void* src, const CloneMap& map) {
            ValueTraits<V>::Copy(static_cast<P*>(dst)->*member, static_cast<P*>(src)->*member, map);
        };
        members_.push_back(std::move(m));
    }

    template <class S> void Part(S P::*member, const PartNames& names = {}) {
        // The empty word removes any "{}" from the names here, so a placeholder in an inner part
        // does not wait for the word of an outer family.
        Add<S>([member](void* p) { return &(static_cast<P*>(p)->*member); }, names, "");
    }

    template <class S, size_t N>
    void PartFamily(std::array<S, N> P::*member, const PartNames& words, const PartNames& names = {}) {
        detail::CheckFamilySize<S>(words.size(), N);
        for (size_t i = 0; i < N; ++i) {
            // The index is captured by value, giving each element its own path: with words {"1",
            // "2"}, a member named "Key{}" yields "Key1" for element 0 and "Key2" for element 1.
            Add<S>([member, i](void* p) { return &(static_cast<P*>(p)->*member)[i]; }, names, words[i]);
        }
    }

    const std::vector<PartMember>& Members() const { return members_; }

private:
    template <class S> void Add(std::function<S*(void*)> at, const PartNames& names, std::string_view word) {
        // Names are not compared at this level. A clash within a part comes to light when its
        // members become fields and pass through TypeInfo::AddField.
        detail::AddPartMembers<PartMember, void, S>(
            std::move(at), names, word, [this](PartMember m) { members_.push_back(std::move(m)); });
    }

    std::vector<PartMember> members_;
};

// Returned by Field so bounds can be chained, as in type.Field(...).Min(0).Max(10). The flags
// matter because 0 is a valid bound and could not also mean that none was set.
class FieldBuilder {
public:
    FieldBuilder(TypeInfo& info, size_t index) : info_(info), index_(index) {}
    FieldBuilder& Min(double v) {
        info_.fields[index_].hasMin = true;
        info_.fields[index_].min = v;
        return *this;
    }
    FieldBuilder& Max(double v) {
        info_.fields[index_].hasMax = true;
        info_.fields[index_].max = v;
        return *this;
    }

private:
    TypeInfo& info_;
    // An index and not a pointer, since registering further fields may reallocate the vector and
    // move the FieldInfo.
    size_t index_;
};

template <class T> class TypeBuilder {
public:
    using Self = T;
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    // Members of a base class register on the derived type too (one implementation, several names).
    template <class B, class V>
    requires std::is_base_of_v<B, T> FieldBuilder Field(std::string name, V B::*member) {
        FieldInfo f;
        f.name = std::move(name);
        f.type = &ValueTraits<V>::Get();
        // Casts to T and not to B: the component is known to be a T, and B may be a base that does
        // not itself derive from Component.
        f.access = [member](Component* c) -> void* { return &(static_cast<T*>(c)->*member); };
        f.copy = [member](Component* dst, Component* src, const CloneMap& map) {
            ValueTraits<V>::Copy(static_cast<T*>(dst)->*member, static_cast<T*>(src)->*member, map);
        };
        info_.AddField(std::move(f));
        return FieldBuilder(info_, info_.fields.size() - 1);
    }

    // Fields prefix+N+suffix for N in [first, last] stored at index N of an array member.
    template <class B, class V, size_t Size>
    requires std::is_base_of_v<B, T>
    void FieldFamily(const std::string& prefix, std::array<V, Size> B::*member, int first, int last,
                     const std::string& suffix = "") {
        for (int n = first; n <= last; ++n) {
            // The number is used as the index without an offset, so first must not be negative and
            // last must be below Size. A family from 2 to 20 needs at least 21 elements, and
            // elements 0 and 1 get no field.
            size_t i = size_t(n);
            FieldInfo f;
            f.name = prefix + std::to_string(n) + suffix;
            f.type = &ValueTraits<V>::Get();
            f.access = [member, i](Component* c) -> void* { return &(static_cast<T*>(c)->*member)[i]; };
            f.copy = [member, i](Component* dst, Component* src, const CloneMap& map) {
                ValueTraits<V>::Copy((static_cast<T*>(dst)->*member)[i], (static_cast<T*>(src)->*member)[i],
                                     map);
            };
            info_.AddField(std::move(f));
        }
    }

    // The members of a part held at `member`, as fields under the part's own names or under names.
    template <class B, class P>
    requires std::is_base_of_v<B, T>
    void Part(P B::*member, const PartNames& names = {}) {
        AddPart<P>([member](Component* c) { return &(static_cast<T*>(c)->*member); }, names, "");
    }

    // A part under its own names, word standing for "{}" in them.
    template <class B, class P>
    requires std::is_base_of_v<B, T>
    void PartAs(P B::*member, std::string_view word) {
        AddPart<P>([member](Component* c) { return &(static_cast<T*>(c)->*member); }, {}, word);
    }

    // A family of parts in an array member: part i takes words[i] for "{}" in its names.
    template <class B, class P, size_t N>
    requires std::is_base_of_v<B, T>
    void PartFamily(std::array<P, N> B::*member, const PartNames& words, const PartNames& names = {}) {
        detail::CheckFamilySize<P>(words.size(), N);
        for (size_t i = 0; i < N; ++i) {
            // Names need a "{}" when N is above 1. Without it two elements would produce the same
            // field name, and AddField would end the program.
            AddPart<P>([member, i](Component* c) { return &(static_cast<T*>(c)->*member)[i]; }, names,
                       words[i]);
        }
    }

    template <class B, class R, class... A>
    requires std::is_base_of_v<B, T>
    void Op(std::string name, R (B::*fn)(A...)) {
        static_assert(sizeof...(A) <= 1, "operations take at most one argument");
        OperationInfo op;
        op.name = std::move(name);
        if constexpr (sizeof...(A) == 0) {
            op.arg = ArgKind::None;
            op.invoke = [fn](Component* c, const OpArg&) { (static_cast<T*>(c)->*fn)(); };
        } else {
            // The fold over a pack of one yields the kind of that single parameter.
            op.arg = (detail::KindOf<A>(), ...);
            op.invoke = [fn](Component* c, const OpArg& arg) {
                (static_cast<T*>(c)->*fn)(detail::ArgAs<A...>(arg));
            };
        }
        // Unlike fields, operations are not checked for repeated names; FindOperation returns the
        // one registered first.
        info_.operations.push_back(std::move(op));
    }

    // A family of parts in an array member, part i under namesEach[i].
    template <class B, class P, size_t N>
    requires std::is_base_of_v<B, T>
    void PartEach(std::array<P, N> B::*member, const std::vector<PartNames>& namesEach) {
        detail::CheckFamilySize<P>(namesEach.size(), N);
        for (size_t i = 0; i < N; ++i) {
            // The names are given in full for each element, so the word is empty. An empty inner
            // list falls back to the part's own names.
            AddPart<P>([member, i](Component* c) { return &(static_cast<T*>(c)->*member)[i]; }, namesEach[i],
                       "");
        }
    }

    // Operations prefix+N+suffix for N in [first, last], each calling fn(N).
    template <class R>
    void OpFamily(const std::string& prefix, const std::string& suffix, int first, int last,
                  R (T::*fn)(int)) {
        // Both ends are included: "Level", "Button", 1, 20 registers "Level1Button" to
        // "Level20Button", and "Level7Button" calls fn(7). The number is bound here, so arg stays
        // None and an argument in the call is ignored.
        for (int n = first; n <= last; ++n) {
            OperationInfo op;
            op.name = prefix + std::to_string(n) + suffix;
            op.invoke = [fn, n](Component* c, const OpArg&) { (static_cast<T*>(c)->*fn)(n); };
            info_.operations.push_back(std::move(op));
        }
    }

    // Operations under the given names, the i-th calling fn(i).
    template <class R> void OpFamily(const PartNames& names, R (T::*fn)(int)) {
        // Counts from zero, unlike the numbered overload: the first name calls fn(0).
        for (size_t i = 0; i < names.size(); ++i) {
            OperationInfo op;
            op.name = names[i];
            op.invoke = [fn, i](Component* c, const OpArg&) { (static_cast<T*>(c)->*fn)(int(i)); };
            info_.operations.push_back(std::move(op));
        }
    }

    // A bool state others read by name: read(component) gives it.
    template <class Read> void Query(std::string name, Read read) {
        info_.queries.push_back(
            {std::move(name), [read](const Component* c) { return bool(read(*static_cast<const T*>(c))); }});
    }

    // Operations under the given names taking a number, the i-th calling fn(i, number).
    template <class R> void OpFamily(const PartNames& names, R (T::*fn)(int, float)) {
        for (size_t i = 0; i < names.size(); ++i) {
            OperationInfo op;
            op.name = names[i];
            // Announces a Float argument, yet a call carrying an int or a bool still works, as
            // ArgAs converts it; a call without an argument passes 0.
            op.arg = ArgKind::Float;
            op.invoke = [fn, i](Component* c, const OpArg& arg) {
                (static_cast<T*>(c)->*fn)(int(i), detail::ArgAs<float>(arg));
            };
            info_.operations.push_back(std::move(op));
        }
    }

    template <class E> void Enum(std::vector<std::pair<std::string, int>> names) {
        // Names are kept per C++ enum type and not per component, so fields of that enum in other
        // components use the same list, and registering the enum again replaces it.
        TypeRegistry::Get().RegisterEnum(typeid(E), std::move(names));
    }

private:
    template <class P>
    void AddPart(std::function<P*(Component*)> at, const PartNames& names, std::string_view word) {
        // Each member passes through AddField, so a part's field names must also differ from those
        // the component already has.
        detail::AddPartMembers<FieldInfo, Component, P>(
            std::move(at), names, word, [this](FieldInfo f) { info_.AddField(std::move(f)); });
    }

    TypeInfo& info_;
};

template <class T> class TypeRegistrar {
public:
    // Name and C++ type are set before Add because the registry indexes by them at that moment.
    // The description then fills the TypeInfo in its final place, through the reference Add
    // returns, since a builder on the local one would be left with a moved-from object.
    TypeRegistrar(const char* name, void (*describe)(TypeBuilder<T>&)) {
        TypeInfo info;
        info.name = name;
        info.cppType = typeid(T);
        info.create = [] { return std::unique_ptr<Component>(new T()); };
        info.isInstance = &IsInstanceOf<T>;
        TypeInfo& added = TypeRegistry::Get().Add(std::move(info));
        TypeBuilder<T> builder(added);
        describe(builder);
    }
};

} // namespace kivrana

// Declares the describe function, defines the static registrar that calls it, and ends on the
// function's header so that the braces after the macro become its body. T is pasted into
// identifiers and must be a plain name without "::"; NAME is free, for a registered name that
// differs from the class.
#define KIVRANA_COMPONENT_NAMED(T, NAME)                                                                     \
    static void KivranaDescribe_##T(::kivrana::TypeBuilder<T>& type);                                        \
    [[maybe_unused]] static const ::kivrana::TypeRegistrar<T> kivranaRegistrar_##T(NAME,                     \
                                                                                   &KivranaDescribe_##T);    \
    static void KivranaDescribe_##T([[maybe_unused]] ::kivrana::TypeBuilder<T>& type)

#define KIVRANA_COMPONENT(T) KIVRANA_COMPONENT_NAMED(T, #T)

// Works just inside a registration body, where the builder is called `type`. The reference has to
// be stripped from decltype(type) before Self can be named. Registered name and member name are
// the same text, so renaming the member also changes the name scene files must use.
#define KV_FIELD(name) type.Field(#name, &std::remove_reference_t<decltype(type)>::Self::name)
// The method must not be overloaded, or its address alone would not tell which one to register.
#define KV_OP(name) type.Op(#name, &std::remove_reference_t<decltype(type)>::Self::name)
