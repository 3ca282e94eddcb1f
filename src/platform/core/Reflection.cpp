/*
 * Keeps the descriptions of component types and runs their operations by name. Registration hands
 * a TypeInfo to TypeRegistry, which owns it and indexes it by name and by C++ type; a wrong name
 * count or a repeated field name ends the process in RegistrationFault. Later, Invoke goes from
 * the target handle to the type, then to the operation and the component, and last to the stored
 * function. Lookups that miss return null and leave the reaction to the caller.
 */
#include "platform/core/Reflection.h"

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace kivrana {

const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
    for (const FieldInfo& f : fields) {
        if (f.name == fieldName) {
            return &f;
        }
    }
    return nullptr;
}

const OperationInfo* TypeInfo::FindOperation(std::string_view opName) const {
    for (const OperationInfo& op : operations) {
        if (op.name == opName) {
            return &op;
        }
    }
    return nullptr;
}

const StateInfo* TypeInfo::FindState(std::string_view stateName) const {
    for (const StateInfo& st : states) {
        if (st.name == stateName) {
            return &st;
        }
    }
    return nullptr;
}

void RegistrationFault(const std::string& message) {
    std::fprintf(stderr, "%s\n", message.c_str());
    std::abort();
}

std::vector<std::string> PartNamesAtUse(const std::vector<PartMember>& members,
                                        const std::vector<std::string>& names, std::string_view word,
                                        std::string_view where) {
    if (!names.empty() && names.size() != members.size()) {
        RegistrationFault(std::string(where) + ": " + std::to_string(names.size()) + " names for a part of " +
                          std::to_string(members.size()) + " members");
    }
    std::vector<std::string> named;
    for (size_t i = 0; i < members.size(); ++i) {
        std::string name = names.empty() ? members[i].name : names[i];
        // Replaces each placeholder, so "KeyFOR_Arrow{}" with the word "2" becomes
        // "KeyFOR_Arrow2". The search resumes after the inserted word, so a word that itself
        // contains "{}" cannot make the loop endless.
        for (size_t at = name.find("{}"); at != std::string::npos; at = name.find("{}", at + word.size())) {
            name.replace(at, 2, word);
        }
        named.push_back(std::move(name));
    }
    return named;
}

void TypeInfo::AddField(FieldInfo field) {
    if (FindField(field.name)) {
        RegistrationFault(name + ": the field \"" + field.name + "\" is registered twice");
    }
    fields.push_back(std::move(field));
}

TypeRegistry& TypeRegistry::Get() {
    static TypeRegistry registry;
    return registry;
}

TypeInfo& TypeRegistry::Add(TypeInfo info) {
    // Held by pointer so that the TypeInfo keeps its address while types_ grows; the maps and the
    // reference returned to the registrar depend on that.
    auto owned = std::make_unique<TypeInfo>(std::move(info));
    TypeInfo* raw = owned.get();
    types_.push_back(std::move(owned));
    // A second registration under the same name or C++ type takes over the map entry. The earlier
    // TypeInfo stays in types_, so pointers already handed out remain valid.
    byName_[raw->name] = raw;
    byType_[raw->cppType] = raw;
    return *raw;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index cppType) const {
    auto it = byType_.find(cppType);
    return it == byType_.end() ? nullptr : it->second;
}

const TypeInfo& TypeRegistry::FindOrAddAnonymous(std::type_index cppType, const char* name,
                                                 std::function<std::unique_ptr<Component>()> create,
                                                 bool (*isInstance)(const Component*)) {
    if (const TypeInfo* known = Find(cppType)) {
        return *known;
    }
    auto owned = std::make_unique<TypeInfo>();
    owned->name = name;
    owned->cppType = cppType;
    owned->create = std::move(create);
    owned->isInstance = isInstance;
    TypeInfo* raw = owned.get();
    types_.push_back(std::move(owned));
    // Indexed by C++ type alone: the name lookup and Names() do not see it, so an OperationCall
    // cannot reach the type by name.
    byType_[cppType] = raw;
    return *raw;
}

std::vector<std::string> TypeRegistry::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, info] : byName_) {
        names.push_back(name);
    }
    // The hash map iterates in no fixed order; sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

void TypeRegistry::RegisterEnum(std::type_index type, std::vector<std::pair<std::string, int>> names) {
    enums_[type] = std::move(names);
}

const std::vector<std::pair<std::string, int>>* TypeRegistry::EnumNames(std::type_index type) const {
    auto it = enums_.find(type);
    return it == enums_.end() ? nullptr : &it->second;
}

bool Invoke(const OperationCall& call) {
    GameObject* target = call.target.Get();
    if (!target) {
        Log::Warning("call " + call.component + "." + call.operation + ": its target is gone");
        return false;
    }
    const TypeInfo* type = TypeRegistry::Get().Find(call.component);
    if (!type) {
        Log::Warning("call " + call.component + "." + call.operation + ": unknown component type");
        return false;
    }
    const OperationInfo* op = type->FindOperation(call.operation);
    Component* component = target->GetComponent(*type);
    if (!op || !component) {
        Log::Warning("call " + call.component + "." + call.operation + ": not found on \"" + target->Name() +
                     "\"");
        return false;
    }
    // The stored function casts the component to its concrete type without a check, so the
    // component must really be an instance of the type the operation was found on.
    op->invoke(component, call.arg);
    return true;
}

void InvokeAll(const std::vector<OperationCall>& calls) {
    // A call may change the list's owner (a panel hides itself); work on a copy.
    std::vector<OperationCall> copy = calls;
    // A failed call does not stop the ones after it. Each handle is resolved when its turn comes,
    // so a target destroyed by an earlier call is logged and skipped.
    for (const OperationCall& call : copy) {
        Invoke(call);
    }
}

} // namespace kivrana
