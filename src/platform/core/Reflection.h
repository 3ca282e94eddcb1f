#pragma once

// Runtime descriptions of component types: their editor-set fields and public operations.
// Scene files fill fields by name, buttons call operations by name, template copies go through it.

#include "platform/core/Math.h"
#include "platform/core/Object.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <variant>
#include <vector>

namespace kivrana {

class Component;
class GameObject;

// Base of shared assets referenced by fields (clips, materials, meshes).
class Asset {
public:
    virtual ~Asset() = default;
    const std::string& Path() const { return path_; }
    void SetPath(std::string path) { path_ = std::move(path); }

private:
    std::string path_;
};

enum class FieldKind {
    Int,
    Float,
    Bool,
    String,
    Vector3,
    Quaternion,
    Color,
    Enum,
    ObjectRef,
    ComponentRef,
    Asset,
    Calls,
    Array
};

struct ArrayOps {
    size_t (*size)(const void* array) = nullptr;
    void (*resize)(void* array, size_t n) = nullptr;
    void* (*at)(void* array, size_t i) = nullptr;
};

// How one value type is stored and read.
struct ValueType {
    FieldKind kind = FieldKind::Int;
    std::type_index enumType = typeid(void);
    // Component references: finds the referenced component on an object (n-th of its type).
    Component* (*findOn)(GameObject* object, int index) = nullptr;
    std::type_index targetType = typeid(void);
    // Assets: the registered loader kind and a typed setter.
    std::type_index assetType = typeid(void);
    bool (*setAsset)(void* slot, std::shared_ptr<Asset> asset) = nullptr;
    // Arrays.
    const ValueType* element = nullptr;
    ArrayOps array;
};

// Maps objects of an original tree to their copies while a template is instantiated.
class CloneMap {
public:
    void Add(const Object* original, Object* copy) { map_[original] = copy; }
    Object* Map(Object* original) const {
        auto it = map_.find(original);
        return it == map_.end() ? original : it->second;
    }

private:
    std::unordered_map<const Object*, Object*> map_;
};

struct FieldInfo {
    std::string name;
    const ValueType* type = nullptr;
    std::function<void*(Component*)> access;
    std::function<void(Component* dst, Component* src, const CloneMap& map)> copy;
    // Numeric bounds checked when a scene file sets the field.
    bool hasMin = false, hasMax = false;
    double min = 0, max = 0;
};

using OpArg = std::variant<std::monostate, int32_t, float, bool, std::string>;

enum class ArgKind { None, Int, Float, Bool, String };

struct OperationInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(Component*, const OpArg&)> invoke;
};

// A yes-or-no state a component answers when asked by name; what shows a component's state (a
// switch's lamp) reads it without reaching into the component's own members.
struct StateInfo {
    std::string name;
    std::function<bool(const Component*)> read;
};

// A part: a small struct of editor-set members that several components hold, or one holds several
// times (a turned part, a leg pair, a door). Its type describes the members once, in order, with a
// static Describe(PartBuilder<P>&) (Register.h); a component that holds it registers the part, and
// its members become that component's fields under the names of that use.
template <class P> class PartBuilder;

// One member of a part: its default name ("{}" stands for the word of a family member), how it is
// stored, how to reach it from the part and how to copy it.
struct PartMember {
    std::string name;
    const ValueType* type = nullptr;
    std::function<void*(void* part)> access;
    std::function<void(void* dst, void* src, const CloneMap& map)> copy;
};

// Stops the program with one line on a registration mistake, which start-up always finds.
[[noreturn]] void RegistrationFault(const std::string& message);

// The names the members take at one use: the given names, or else the members' own, each with
// "{}" replaced by word; a registration fault when the count of names differs from the members'.
std::vector<std::string> PartNamesAtUse(const std::vector<PartMember>& members,
                                        const std::vector<std::string>& names, std::string_view word,
                                        std::string_view where);

struct TypeInfo {
    std::string name;
    std::type_index cppType = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    bool (*isInstance)(const Component*) = nullptr;
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;
    std::vector<StateInfo> states;

    const FieldInfo* FindField(std::string_view fieldName) const;
    // A registration fault when the type already has a field of that name.
    void AddField(FieldInfo field);
    const OperationInfo* FindOperation(std::string_view opName) const;
    const StateInfo* FindState(std::string_view stateName) const;
};

class TypeRegistry {
public:
    static TypeRegistry& Get();

    TypeInfo& Add(TypeInfo info);
    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index cppType) const;
    // A description for a type nobody registered (components made only in code).
    const TypeInfo& FindOrAddAnonymous(std::type_index cppType, const char* name,
                                       std::function<std::unique_ptr<Component>()> create,
                                       bool (*isInstance)(const Component*));
    std::vector<std::string> Names() const;

    void RegisterEnum(std::type_index type, std::vector<std::pair<std::string, int>> names);
    const std::vector<std::pair<std::string, int>>* EnumNames(std::type_index type) const;

private:
    std::vector<std::unique_ptr<TypeInfo>> types_;
    std::unordered_map<std::string, TypeInfo*> byName_;
    std::unordered_map<std::type_index, TypeInfo*> byType_;
    std::unordered_map<std::type_index, std::vector<std::pair<std::string, int>>> enums_;
};

// A bound call from a scene file: a named operation of a named component type on a target object.
struct OperationCall {
    Ref<GameObject> target;
    std::string component;
    std::string operation;
    OpArg arg;
};

// Calls the operation; false (with a log line) when the target, component or operation is gone.
bool Invoke(const OperationCall& call);
void InvokeAll(const std::vector<OperationCall>& calls);

} // namespace kivrana
