/*
 * Turns JSON scene and template files into game objects. A load has two phases: the first creates
 * objects and components, registers ids and queues the field values; the second writes those
 * values and validates the components, so a reference may name an object that comes later in the
 * file. Templates are built once in the asset scene and then cloned wherever an entry names them,
 * while deferred children wait as JSON beside the id table of their load. A problem is thrown as
 * LoadError, and the public entry points catch it, remove the objects left half built and return
 * the text.
 */
#include "platform/core/SceneLoader.h"

#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/JsonText.h"
#include "platform/core/Log.h"
#include "platform/core/RegularFile.h"
#include "platform/core/Scene.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <unordered_set>

namespace kivrana {
namespace {

using json = nlohmann::json;

// Carries the finished message from any depth of the recursion to the entry point that cleans up.
struct LoadError {
    std::string message;
};

// Limits that keep a small file from costing unbounded time, memory or stack: the real scenes
// stay far below them (nesting 11, 184 includes, 20,000 objects in "Levels").
constexpr int kMaxNesting = 128;       // objects in objects, includes and templates together
constexpr int kMaxIncludes = 4096;     // include entries expanded by one load
constexpr size_t kMaxObjects = 250000; // objects one load creates, template copies included

// Across the builders of nested template loads, which run inside one another.
thread_local int gNesting = 0;

// Builds messages such as "scenes/Levels.json: /objects/3/name: expected a string". The path is
// the chain of member names and array indexes down to the faulty value; an empty one stands for
// the whole document and is shown as "/".
[[noreturn]] void Fail(const std::string& file, const std::string& path, const std::string& problem) {
    throw LoadError{file + ": " + (path.empty() ? "/" : path) + ": " + problem};
}

// Returns a document whose top level is surely an object, so callers can iterate its members and
// call contains without checking again.
json ParseFile(const std::string& relative) {
    std::string text, error;
    if (!Assets::ReadResource(relative, kMaxTextFileBytes, &text, &error)) {
        throw LoadError{relative + ": " + error};
    }
    json doc;
    if (!JsonText::Parse(text, &doc, &error)) {
        throw LoadError{relative + ": " + error};
    }
    if (!doc.is_object()) {
        Fail(relative, "", "expected an object");
    }
    return doc;
}

using IdTable = std::unordered_map<std::string, GameObject*>;

// A deferred object's children as the file gives them, with the ids they may refer to.
struct DeferredBuild final : DeferredChildren {
    // A copy, because the document it came from is destroyed when the load returns, long before
    // the children are wanted.
    json children;
    std::string file, path, scope;
    // Shared with the load's builder and its other deferred objects, not copied: ids registered
    // after this object was set aside, or by another deferred build, can still be found. It also
    // keeps the table alive once the builder is gone.
    std::shared_ptr<IdTable> ids;
};

// Counts one open Entry for as long as it lives. Because a nested template load runs inside the
// Entry that asked for it, its levels add to the same count.
class NestingGuard {
public:
    NestingGuard(const std::string& file, const std::string& path) {
        // With 128 entries open the next one fails here, before the increment. A constructor that
        // throws runs no destructor, so the count stays balanced.
        if (gNesting >= kMaxNesting) {
            Fail(file, path,
                 "objects, includes and templates nested deeper than " + std::to_string(kMaxNesting) +
                     " levels");
        }
        ++gNesting;
    }
    ~NestingGuard() { --gNesting; }
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;
};

// Builds objects of one file (or template) and then sets their fields, once every id is known.
// Scene files may defer an object's children (see docs/scenes.md); templates may not.
class Builder {
public:
    // Scene and template loads start a fresh id table; a deferred build passes in the table of the
    // load that set the children aside. The scene's size at this moment is kept so that
    // CountObjects counts only what this builder adds.
    Builder(Engine& engine, Scene& scene, bool mayDefer, std::shared_ptr<IdTable> shared = nullptr)
        : table(shared ? std::move(shared) : std::make_shared<IdTable>()), ids(*this->table), engine_(engine),
          scene_(scene), mayDefer_(mayDefer), firstObject_(scene.Objects().size()) {}

    // Has to stay declared before ids, which is bound to the table this member points to; members
    // are initialised in order of declaration.
    std::shared_ptr<IdTable> table;
    IdTable& ids;

    // Creates the entries in array order, each with its whole subtree before the next. That gives
    // the scene its rule that parents stand before their children.
    void Objects(const json& list, const std::string& file, const std::string& path, const std::string& scope,
                 Transform* parent) {
        if (!list.is_array()) {
            Fail(file, path, "expected an array of objects");
        }
        for (size_t i = 0; i < list.size(); ++i) {
            Entry(list[i], file, path + "/" + std::to_string(i), scope, parent);
        }
    }

    // Returns the object made, or null for an include, which can bring in several objects or none.
    // PrefabLibrary::Get uses that null to refuse an include as a template's object. An entry with
    // both "include" and "template" is treated as an include and then fails its member check.
    GameObject* Entry(const json& j, const std::string& file, const std::string& path,
                      const std::string& scope, Transform* parent) {
        if (!j.is_object()) {
            Fail(file, path, "expected an object");
        }
        NestingGuard nesting(file, path);
        if (j.contains("include")) {
            Include(j, file, path, scope, parent);
            return nullptr;
        }
        if (j.contains("template")) {
            return Instance(j, file, path, scope, parent);
        }
        return Plain(j, file, path, scope, parent);
    }

    // The second phase, to be called once after the last object is built and while the documents
    // still exist. Values are written in the order they were queued, so when a component and a
    // later override set the same field, the override wins; likewise an outer file's override is
    // queued after those of the files it includes.
    void ResolvePending() {
        // Writing a value may load a template, but that runs in a builder of its own, so pending_
        // does not grow during this loop.
        for (Pending& p : pending_) {
            void* slot = p.field->access(p.component);
            Value(*p.field->type, *p.field, slot, *p.value, p.file, p.path, p.scope);
        }
        pending_.clear();
        // Runs only when the fields of all queued components are written, so Validate sees final
        // values. A component that was also overridden is listed twice and checked twice.
        for (auto& [component, where] : toValidate_) {
            std::string problem;
            if (!component->Validate(&problem)) {
                Fail(where.first, where.second, problem);
            }
        }
        toValidate_.clear();
    }

private:
    struct Pending {
        Component* component;
        const FieldInfo* field;
        // Points into a parsed document instead of copying. The document therefore has to stay in
        // place until ResolvePending: the entry points hold theirs in a local, included ones live
        // in includedDocs_, and deferred ones in their DeferredBuild.
        const json* value;
        std::string file, path, scope;
    };

    // Stores the object under its scope and id: the id "hook" inside an include with the id
    // "crane" becomes "crane/hook". An object without an id is simply not registered and cannot be
    // referred to. Two equal ids clash only within the same scope.
    void Register(const std::string& scope, const json& j, const std::string& file, const std::string& path,
                  GameObject* object) {
        if (!j.contains("id")) {
            return;
        }
        if (!j["id"].is_string() || j["id"].get<std::string>().empty()) {
            Fail(file, path + "/id", "expected a non-empty string");
        }
        std::string key = scope + j["id"].get<std::string>();
        if (!ids.emplace(key, object).second) {
            Fail(file, path + "/id", "the id \"" + key + "\" is used twice");
        }
    }

    // Refuses members outside the list, so a misspelt "postion" is reported instead of silently
    // leaving the object at its default.
    static void CheckMembers(const json& j, const std::string& file, const std::string& path,
                             std::initializer_list<const char*> allowed) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (std::none_of(allowed.begin(), allowed.end(), [&](const char* a) { return it.key() == a; })) {
                std::string name = JsonText::Token(it.key());
                Fail(file, path + "/" + name, "unknown member \"" + name + "\"");
            }
        }
    }

    // A number a float holds; anything beyond would reach physics and rendering as infinity.
    static float Number(const json& v, const std::string& file, const std::string& path,
                        const char* expected) {
        std::optional<float> f = JsonText::Float(v);
        if (!f) {
            // No value has two causes: 1e39 is a number that no float holds, while a string is not
            // a number at all. Only the second gets the caller's text.
            Fail(file, path, v.is_number() ? "the number is out of range" : expected);
        }
        return *f;
    }

    static Vector3 Vec3(const json& j, const std::string& file, const std::string& path) {
        if (!j.is_array() || j.size() != 3) {
            Fail(file, path, "expected [x, y, z]");
        }
        // Collected first, so a bad third number fails before anything reaches the object.
        float v[3];
        for (size_t i = 0; i < 3; ++i) {
            v[i] = Number(j[i], file, path + "/" + std::to_string(i), "expected [x, y, z]");
        }
        return {v[0], v[1], v[2]};
    }

    // Applies members at once instead of queueing them, since none of them refers to another
    // object. An absent member leaves the present value alone, which lets the same method serve
    // new objects, template copies and overrides.
    void Pose(GameObject* o, const json& j, const std::string& file, const std::string& path) {
        Transform* t = o->GetTransform();
        if (j.contains("position")) {
            t->SetLocalPosition(Vec3(j["position"], file, path + "/position"));
        }
        if (j.contains("euler")) {
            t->SetLocalEulerAngles(Vec3(j["euler"], file, path + "/euler"));
        }
        if (j.contains("scale")) {
            t->SetLocalScale(Vec3(j["scale"], file, path + "/scale"));
        }
        if (j.contains("name")) {
            if (!j["name"].is_string()) {
                Fail(file, path + "/name", "expected a string");
            }
            o->SetName(j["name"].get<std::string>());
        }
        if (j.contains("tag")) {
            if (!j["tag"].is_string()) {
                Fail(file, path + "/tag", "expected a string");
            }
            o->SetTag(j["tag"].get<std::string>());
        }
        if (j.contains("active")) {
            if (!j["active"].is_boolean()) {
                Fail(file, path + "/active", "expected true or false");
            }
            o->SetActive(j["active"].get<bool>());
        }
    }

    // Creates each component now and leaves its fields for later. By the time ResolvePending runs,
    // every component that a reference may name exists.
    void Components(GameObject* o, const json& list, const std::string& file, const std::string& path,
                    const std::string& scope) {
        if (!list.is_array()) {
            Fail(file, path, "expected an array of components");
        }
        for (size_t i = 0; i < list.size(); ++i) {
            const json& c = list[i];
            std::string cpath = path + "/" + std::to_string(i);
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
                Fail(file, cpath, "expected an object with a \"type\"");
            }
            std::string typeName = c["type"].get<std::string>();
            const TypeInfo* type = TypeRegistry::Get().Find(typeName);
            // A registered type without a create function cannot be attached from a file and is
            // reported like an unknown one.
            if (!type || !type->create) {
                Fail(file, cpath + "/type", "unknown component type \"" + JsonText::Token(typeName) + "\"");
            }
            Component* component = o->AddComponent(*type);
            Fields(component, c, file, cpath, scope, true);
        }
    }

    // Queues the fields of one component under the scope of the file that wrote them. With
    // skipTypeKeys the "type" member is the selector that Components has already used; in an
    // override the type is the key outside, so "type" there is looked up as an ordinary field.
    void Fields(Component* component, const json& c, const std::string& file, const std::string& path,
                const std::string& scope, bool skipTypeKeys) {
        for (auto it = c.begin(); it != c.end(); ++it) {
            if (skipTypeKeys && it.key() == "type") {
                continue;
            }
            // Tested before the field lookup, so "enabled" means the component's own switch for
            // every type, and it is set at once.
            if (it.key() == "enabled") {
                if (!it->is_boolean()) {
                    Fail(file, path + "/enabled", "expected true or false");
                }
                component->SetEnabled(it->get<bool>());
                continue;
            }
            const FieldInfo* field = component->Type().FindField(it.key());
            if (!field) {
                std::string name = JsonText::Token(it.key());
                Fail(file, path + "/" + name, "unknown field \"" + name + "\" of " + component->Type().name);
            }
            pending_.push_back(Pending{component, field, &*it, file, path + "/" + it.key(), scope});
        }
        // Listed even when the entry gives no fields, so that a component left at its defaults is
        // validated too.
        toValidate_.emplace_back(component, std::make_pair(file, path));
    }

    // Builds an object written out in full. It is parented and registered before its children are
    // visited, and its components are queued before theirs, so the pending list follows the order
    // of the file.
    GameObject* Plain(const json& j, const std::string& file, const std::string& path,
                      const std::string& scope, Transform* parent) {
        CheckMembers(j, file, path,
                     {"id", "name", "tag", "active", "position", "euler", "scale", "components", "children",
                      "deferred"});
        // A name or id of the wrong type is passed over here and reported a little later by Pose
        // or Register. Without a name, an object with the id "crane" is called "crane"; with
        // neither it is called "GameObject".
        std::string name = j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>()
                           : j.contains("id") && j["id"].is_string()   ? j["id"].get<std::string>()
                                                                       : "GameObject";
        GameObject* o = scene_.Create(name);
        CountObjects(file, path);
        if (parent) {
            o->GetTransform()->SetParent(parent, false);
        }
        Register(scope, j, file, path, o);
        Pose(o, j, file, path);
        if (j.contains("components")) {
            Components(o, j["components"], file, path + "/components", scope);
        }
        // The object itself, its pose and its components are complete at this point; only the
        // children wait.
        if (Deferred(j, file, path)) {
            auto later = std::make_unique<DeferredBuild>();
            // Without children an empty array is stored, and building it later succeeds and adds
            // nothing.
            later->children = j.contains("children") ? j["children"] : json::array();
            later->file = file;
            later->path = path + "/children";
            later->scope = scope;
            later->ids = table;
            scene_.Defer(o, std::move(later));
        } else if (j.contains("children")) {
            Objects(j["children"], file, path + "/children", scope, o->GetTransform());
        }
        return o;
    }

    // Decides whether the children wait and checks what goes with that. An explicit false is
    // accepted everywhere, even in a template; only true needs mayDefer_.
    bool Deferred(const json& j, const std::string& file, const std::string& path) const {
        if (!j.contains("deferred")) {
            return false;
        }
        if (!j["deferred"].is_boolean()) {
            Fail(file, path + "/deferred", "expected true or false");
        }
        if (j["deferred"].get<bool>() && !mayDefer_) {
            Fail(file, path + "/deferred", "only objects of a scene file can be deferred");
        }
        // Checked now because a deferred list is not walked until much later, when the scene is
        // already in use.
        if (j.contains("children") && !j["children"].is_array()) {
            Fail(file, path + "/children", "expected an array of objects");
        }
        return j["deferred"].get<bool>();
    }

    // Places the objects of another file directly under parent; no object stands for the include
    // itself. The id, if given, only lengthens the scope.
    void Include(const json& j, const std::string& file, const std::string& path, const std::string& scope,
                 Transform* parent) {
        CheckMembers(j, file, path, {"include", "id", "override"});
        if (!j["include"].is_string()) {
            Fail(file, path + "/include", "expected a file path");
        }
        std::string included = j["include"].get<std::string>();
        // Holds only the files being expanded at this moment. A file that leads back to itself is
        // caught, while including the same file twice side by side is allowed.
        if (std::find(including_.begin(), including_.end(), included) != including_.end()) {
            Fail(file, path + "/include", "\"" + included + "\" includes itself");
        }
        // Counts entries, not distinct files: the 4096th include passes and the next fails, even
        // if all name the same file.
        if (++includes_ > kMaxIncludes) {
            Fail(file, path + "/include",
                 "more than " + std::to_string(kMaxIncludes) + " includes in one load");
        }
        // In the scope "yard/" the id "crane" gives "yard/crane/". Without an id the included
        // objects register directly in the outer scope, so their ids must not clash with those
        // already there.
        std::string inner = scope;
        if (j.contains("id")) {
            if (!j["id"].is_string()) {
                Fail(file, path + "/id", "expected a string");
            }
            inner += j["id"].get<std::string>() + "/";
        }
        // The reference stays good while nested includes add further documents, because each one
        // is stored behind its own pointer.
        const json& doc = Included(included, file, path + "/include");
        including_.push_back(included);
        // Field values are read after the whole file is built: keep them in the stored document.
        static const json kNone = json::array();
        Objects(doc.contains("objects") ? doc["objects"] : kNone, included, "/objects", inner, parent);
        including_.pop_back();
        if (j.contains("override")) {
            // Without an id the included objects share the outer scope, and nothing in their keys
            // would tell them from the others.
            if (inner == scope) {
                Fail(file, path + "/override", "an include needs an id to be overridden");
            }
            // Keyed as the included file names its objects, nested instances as "crane/hook".
            std::unordered_map<std::string, GameObject*> local;
            for (const auto& [key, object] : ids) {
                // Keeps keys that begin with inner and cuts it off: with "crane/" the key
                // "crane/hook" becomes "hook". Children of a deferred object are not registered
                // yet, so they cannot be overridden.
                if (key.size() > inner.size() && key.compare(0, inner.size(), inner) == 0) {
                    local[key.substr(inner.size())] = object;
                }
            }
            // Passes the outer scope, not inner: references written in the override belong to the
            // including file and are looked up from there.
            Overrides(local, j["override"], file, path + "/override", scope, "included file");
        }
    }

    // Copies a template's object into the scene and then changes the copy. The order matters: the
    // copy is posed and given its extra components first, overrides follow and can reach those
    // components too, and extra children come last.
    GameObject* Instance(const json& j, const std::string& file, const std::string& path,
                         const std::string& scope, Transform* parent) {
        CheckMembers(j, file, path,
                     {"template", "id", "name", "tag", "active", "position", "euler", "scale", "components",
                      "override", "children"});
        if (!j["template"].is_string()) {
            Fail(file, path + "/template", "expected a template path");
        }
        std::string templatePath = j["template"].get<std::string>();
        GameObject* prefab = Template(templatePath, file, path + "/template");
        CloneMap map;
        GameObject* root = engine_.CloneInto(prefab, scene_, parent, &map);
        // Checked after the copy, which may have added a whole subtree in one step.
        CountObjects(file, path);
        Register(scope, j, file, path, root);
        // Prefix for the objects inside the copy. The copy's own id was registered in the outer
        // scope, so an instance "crane" is found as "crane" and its hook as "crane/hook".
        std::string inner =
            scope + (j.contains("id") && j["id"].is_string() ? j["id"].get<std::string>() + "/" : "");
        // The name "." reaches the root of the copy, which needs no id in the template for that.
        std::unordered_map<std::string, GameObject*> local{{".", root}};
        if (const auto* prefabIds = engine_.Prefabs().Ids(templatePath)) {
            for (const auto& [id, original] : *prefabIds) {
                auto* copy = static_cast<GameObject*>(map.Map(original));
                // Assigned, unlike in Register, so copies without an id do not fail as duplicates:
                // two such copies in one scope use the same keys, and the later copy holds them.
                // Overrides are unaffected, since local belongs to this copy alone.
                ids[inner + id] = copy;
                local[id] = copy;
            }
        }
        Pose(root, j, file, path);
        if (j.contains("components")) {
            Components(root, j["components"], file, path + "/components", scope);
        }
        if (j.contains("override")) {
            Overrides(local, j["override"], file, path + "/override", scope, "template");
        }
        if (j.contains("children")) {
            // Extra children belong to this file, so they register in the outer scope and not
            // under the instance's id.
            Objects(j["children"], file, path + "/children", scope, root->GetTransform());
        }
        return root;
    }

    // Changes objects that exist already; it creates neither objects nor components. The keys of
    // local are names as the include or template uses them, and source only completes the message.
    // Pose members take effect at once, fields are queued behind those set earlier.
    void Overrides(const std::unordered_map<std::string, GameObject*>& local, const json& o,
                   const std::string& file, const std::string& path, const std::string& scope,
                   const std::string& source) {
        if (!o.is_object()) {
            Fail(file, path, "expected an object of overrides by id");
        }
        for (auto it = o.begin(); it != o.end(); ++it) {
            std::string opath = path + "/" + it.key();
            auto target = local.find(it.key());
            if (target == local.end()) {
                Fail(file, opath, "the " + source + " has no object \"" + it.key() + "\"");
            }
            const json& entry = *it;
            if (!entry.is_object()) {
                Fail(file, opath, "expected an object");
            }
            CheckMembers(entry, file, opath,
                         {"name", "tag", "active", "position", "euler", "scale", "components"});
            Pose(target->second, entry, file, opath);
            if (!entry.contains("components")) {
                continue;
            }
            const json& comps = entry["components"];
            if (!comps.is_object()) {
                Fail(file, opath + "/components", "expected an object of components by type");
            }
            for (auto c = comps.begin(); c != comps.end(); ++c) {
                std::string cpath = opath + "/components/" + c.key();
                const TypeInfo* type = TypeRegistry::Get().Find(c.key());
                // Components are keyed by type here, so an override reaches the one component that
                // GetComponent returns for it. An unknown type and a type the object lacks end in
                // the same message.
                Component* component = type ? target->second->GetComponent(*type) : nullptr;
                if (!component) {
                    Fail(file, cpath, "the object has no component \"" + c.key() + "\"");
                }
                if (!c->is_object()) {
                    Fail(file, cpath, "expected an object of fields");
                }
                Fields(component, *c, file, cpath, scope, false);
            }
        }
    }

    // Searches from the innermost scope outwards, so the nearest object with the id wins. For
    // "hook" in the scope "yard/crane/" it tries "yard/crane/hook", then "yard/hook", then "hook",
    // and returns null after the last.
    GameObject* Lookup(const std::string& ref, const std::string& scope) const {
        std::string s = scope;
        for (;;) {
            if (auto it = ids.find(s + ref); it != ids.end()) {
                return it->second;
            }
            if (s.empty()) {
                return nullptr;
            }
            // Drops the last level: "yard/crane/" loses its slash, the slash before "crane" is
            // found, and "yard/" remains. With no slash left the scope becomes empty, which is the
            // final round.
            s.pop_back();
            size_t slash = s.rfind('/');
            s = slash == std::string::npos ? std::string() : s.substr(0, slash + 1);
        }
    }

    // Splits "@id#N" and finds the object: "@crane#1" gives the object "crane" and sets *index to
    // 1, while "@crane" sets it to 0. The result is never null, since an id that is not found
    // fails. A null value is refused as well, so callers that allow null test for it first.
    GameObject* Reference(const json& v, const std::string& file, const std::string& path,
                          const std::string& scope, int* index) {
        if (!v.is_string() || v.get<std::string>().size() < 2 || v.get<std::string>()[0] != '@') {
            Fail(file, path, "expected a reference \"@id\" or null");
        }
        std::string ref = v.get<std::string>().substr(1);
        *index = 0;
        if (size_t hash = ref.find('#'); hash != std::string::npos) {
            const char* first = ref.data() + hash + 1;
            const char* last = ref.data() + ref.size();
            auto [end, ec] = std::from_chars(first, last, *index);
            // Catches each malformed suffix: "#" with nothing behind it, "#1x" where parsing stops
            // early, "#-1", and a number too large for an int.
            if (ec != std::errc() || end != last || first == last || *index < 0) {
                Fail(file, path,
                     "expected \"@id#N\" with N from 0 to " +
                         std::to_string(std::numeric_limits<int>::max()));
            }
            ref = ref.substr(0, hash);
        }
        GameObject* target = Lookup(ref, scope);
        if (!target) {
            Fail(file, path, "no object with the id \"" + JsonText::Token(ref) + "\"");
        }
        return target;
    }

    // Each limit is optional, and a value equal to a limit passes.
    static void Bounds(const FieldInfo& f, double v, const std::string& file, const std::string& path) {
        if ((f.hasMin && v < f.min) || (f.hasMax && v > f.max)) {
            std::string range = f.hasMin && f.hasMax
                                    ? "between " + json(f.min).dump() + " and " + json(f.max).dump()
                                : f.hasMin ? "at least " + json(f.min).dump()
                                           : "at most " + json(f.max).dump();
            Fail(file, path, "must be " + range);
        }
    }

    // Checks one JSON value and writes it to slot, whose real type is known only from t.kind: the
    // casts hold as long as the registered kind matches the field. The same f goes down to the
    // elements of an array, so a field's limits apply to each of them.
    void Value(const ValueType& t, const FieldInfo& f, void* slot, const json& v, const std::string& file,
               const std::string& path, const std::string& scope) {
        switch (t.kind) {
        case FieldKind::Int: {
            std::optional<int32_t> n = JsonText::Int32(v);
            if (!n) {
                Fail(file, path, "expected a 32-bit integer");
            }
            // A double holds every 32-bit integer exactly, so the comparison loses nothing.
            Bounds(f, double(*n), file, path);
            *static_cast<int32_t*>(slot) = *n;
            break;
        }
        case FieldKind::Float: {
            float n = Number(v, file, path, "expected a number");
            Bounds(f, n, file, path);
            *static_cast<float*>(slot) = n;
            break;
        }
        case FieldKind::Bool:
            if (!v.is_boolean()) {
                Fail(file, path, "expected true or false");
            }
            *static_cast<bool*>(slot) = v.get<bool>();
            break;
        case FieldKind::String:
            if (!v.is_string()) {
                Fail(file, path, "expected a string");
            }
            *static_cast<std::string*>(slot) = v.get<std::string>();
            break;
        case FieldKind::Vector3: {
            Vector3 vec = Vec3(v, file, path);
            if (f.hasMin || f.hasMax) {
                Bounds(f, std::min({vec.x, vec.y, vec.z}), file, path);
            }
            *static_cast<Vector3*>(slot) = vec;
            break;
        }
        case FieldKind::Quaternion:
            // Four numbers are a quaternion and are normalised; anything else must be three Euler
            // angles, so a list of five fails with the message of Vec3.
            if (v.is_array() && v.size() == 4) {
                float q[4];
                for (size_t i = 0; i < 4; ++i) {
                    q[i] = Number(v[i], file, path + "/" + std::to_string(i), "expected [x, y, z, w]");
                }
                *static_cast<Quaternion*>(slot) = Quaternion{q[0], q[1], q[2], q[3]}.Normalized();
            } else {
                *static_cast<Quaternion*>(slot) = Quaternion::Euler(Vec3(v, file, path));
            }
            break;
        case FieldKind::Color:
            *static_cast<Color*>(slot) = ColorValue(v, file, path);
            break;
        case FieldKind::Enum: {
            int value = 0;
            if (v.is_number_integer()) {
                std::optional<int32_t> n = JsonText::Int32(v);
                if (!n) {
                    Fail(file, path, "expected a 32-bit integer");
                }
                value = *n;
            } else if (v.is_string()) {
                const auto* names = TypeRegistry::Get().EnumNames(t.enumType);
                // The empty iterator only gives both branches one type. It is not compared,
                // because the test below looks at names first.
                auto found =
                    names ? std::find_if(names->begin(), names->end(),
                                         [&](const auto& n) { return n.first == v.get<std::string>(); })
                          : decltype(names->begin()){};
                if (!names || found == names->end()) {
                    Fail(file, path, "unknown value \"" + JsonText::Token(v.get<std::string>()) + "\"");
                }
                value = found->second;
            } else {
                Fail(file, path, "expected a name or a number");
            }
            *static_cast<int32_t*>(slot) = value;
            break;
        }
        // Accepts null, "@id" for an object of this load, or {"template": path}. The last refers
        // to the template's own object in the asset scene and makes no copy.
        case FieldKind::ObjectRef: {
            RefBase* ref = static_cast<RefBase*>(slot);
            if (v.is_null()) {
                ref->id = {};
            } else if (v.is_object() && v.contains("template") && v["template"].is_string() &&
                       v.size() == 1) {
                // An object with further members beside "template" does not get here; it goes on
                // to Reference, which refuses everything but a string.
                ref->id = Template(v["template"].get<std::string>(), file, path + "/template")->Id();
            } else {
                int index = 0;
                ref->id = Reference(v, file, path, scope, &index)->Id();
            }
            break;
        }
        case FieldKind::ComponentRef: {
            RefBase* ref = static_cast<RefBase*>(slot);
            if (v.is_null()) {
                ref->id = {};
                break;
            }
            // The number after "#" is handed to findOn, which looks for the component on the
            // target; without one the index is 0.
            int index = 0;
            GameObject* target = Reference(v, file, path, scope, &index);
            Component* c = t.findOn(target, index);
            if (!c) {
                const TypeInfo* wanted = TypeRegistry::Get().Find(t.targetType);
                Fail(file, path,
                     "\"" + target->Name() + "\" has no " + (wanted ? wanted->name : "such component"));
            }
            ref->id = c->Id();
            break;
        }
        case FieldKind::Asset: {
            if (v.is_null()) {
                t.setAsset(slot, nullptr);
                break;
            }
            if (!v.is_string()) {
                Fail(file, path, "expected an asset path");
            }
            std::string error;
            bool first = false;
            std::shared_ptr<Asset> asset = Assets::Load(t.assetType, v.get<std::string>(), &error, &first);
            if (!asset && first) {
                // A missing clip or texture is not fatal: the object plays or draws nothing. One line
                // per bad file, at the first field that names it.
                Log::Warning(file + ": " + path + ": " + v.get<std::string>() + ": " + error);
            }
            // A failed load arrives here with a null asset, so setAsset has to accept null for the
            // scene to go on loading.
            if (!t.setAsset(slot, asset)) {
                Fail(file, path,
                     "\"" + JsonText::Token(v.get<std::string>()) + "\" is the wrong kind of asset");
            }
            break;
        }
        case FieldKind::Calls:
            *static_cast<std::vector<OperationCall>*>(slot) = Calls(v, file, path, scope);
            break;
        case FieldKind::Array: {
            if (!v.is_array()) {
                Fail(file, path, "expected an array");
            }
            // Sized once before any element address is taken, since a later resize could move the
            // elements. An override thus replaces the whole array: its length becomes that of the
            // list and every element is written.
            t.array.resize(slot, v.size());
            for (size_t i = 0; i < v.size(); ++i) {
                Value(*t.element, f, t.array.at(slot, i), v[i], file, path + "/" + std::to_string(i), scope);
            }
            break;
        }
        }
    }

    // Takes "#rrggbb", "#rrggbbaa", or three or four numbers. Without an alpha the colour is
    // opaque. A string of another form falls through to the failure at the end.
    static Color ColorValue(const json& v, const std::string& file, const std::string& path) {
        if (v.is_string()) {
            std::string s = v.get<std::string>();
            if ((s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                std::all_of(s.begin() + 1, s.end(),
                            [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); })) {
                // Reads the two digits at i: "#ff8000" gives 255, 128 and 0 from positions 1, 3
                // and 5. Each character was checked to be a hexadecimal digit, so stoi cannot
                // throw.
                auto byte = [&](size_t i) { return std::stoi(s.substr(i, 2), nullptr, 16); };
                return Color::FromBytes(byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 255);
            }
        } else if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
            const char* expected = "expected a colour [r, g, b, a] in 0..1 or \"#rrggbb\"";
            float c[4] = {0, 0, 0, 1};
            for (size_t i = 0; i < v.size(); ++i) {
                c[i] = Number(v[i], file, path + "/" + std::to_string(i), expected);
            }
            return {c[0], c[1], c[2], c[3]};
        }
        Fail(file, path, "expected a colour [r, g, b, a] in 0..1 or \"#rrggbb\"");
    }

    // Checks each call in full while loading: the target exists, the type and its operation are
    // known, the target has the component and the argument fits. A mistake is thus reported with
    // its place in the file and not when the call is made.
    std::vector<OperationCall> Calls(const json& v, const std::string& file, const std::string& path,
                                     const std::string& scope) {
        if (!v.is_array()) {
            Fail(file, path, "expected an array of calls");
        }
        std::vector<OperationCall> calls;
        for (size_t i = 0; i < v.size(); ++i) {
            const json& c = v[i];
            std::string cpath = path + "/" + std::to_string(i);
            if (!c.is_object() || !c.contains("target") || !c.contains("component") || !c.contains("op") ||
                !c["component"].is_string() || !c["op"].is_string()) {
                Fail(file, cpath,
                     "expected {\"target\": \"@id\", \"component\": \"Type\", \"op\": \"Name\"}");
            }
            CheckMembers(c, file, cpath, {"target", "component", "op", "arg"});
            OperationCall call;
            int index = 0;
            GameObject* target = Reference(c["target"], file, cpath + "/target", scope, &index);
            call.target = Ref<GameObject>(target);
            call.component = c["component"].get<std::string>();
            call.operation = c["op"].get<std::string>();
            const TypeInfo* type = TypeRegistry::Get().Find(call.component);
            if (!type) {
                Fail(file, cpath + "/component",
                     "unknown component type \"" + JsonText::Token(call.component) + "\"");
            }
            const OperationInfo* op = type->FindOperation(call.operation);
            if (!op) {
                Fail(file, cpath + "/op",
                     "unknown operation \"" + JsonText::Token(call.operation) + "\" of " + call.component);
            }
            // Works because every component was created in the first phase, including those of
            // objects further down the file.
            if (!target->GetComponent(*type)) {
                Fail(file, cpath + "/target", "\"" + target->Name() + "\" has no " + call.component);
            }
            // A missing "arg" counts as null. The temporary is fine here, because Arg reads the
            // value at once and keeps no pointer to it.
            call.arg = Arg(op->arg, c.contains("arg") ? c["arg"] : json(), file, cpath + "/arg");
            calls.push_back(std::move(call));
        }
        return calls;
    }

    // The operation's declared kind decides what the JSON must be, and the value is not converted
    // between kinds: a string "1" is refused for an int.
    static OpArg Arg(ArgKind kind, const json& a, const std::string& file, const std::string& path) {
        switch (kind) {
        case ArgKind::None:
            if (!a.is_null()) {
                Fail(file, path, "this operation takes no argument");
            }
            return std::monostate{};
        case ArgKind::Int: {
            std::optional<int32_t> n = JsonText::Int32(a);
            if (!n) {
                Fail(file, path, "expected a 32-bit integer argument");
            }
            return *n;
        }
        case ArgKind::Float:
            return Number(a, file, path, "expected a number argument");
        case ArgKind::Bool:
            if (!a.is_boolean()) {
                Fail(file, path, "expected true or false as argument");
            }
            return a.get<bool>();
        case ArgKind::String:
            if (!a.is_string()) {
                Fail(file, path, "expected a string argument");
            }
            return a.get<std::string>();
        }
        // Reached only by a kind outside the cases above, since each of them returns or fails.
        return std::monostate{};
    }

    // A template that fails names the file and path that refer to it before its own problem.
    GameObject* Template(const std::string& templatePath, const std::string& file, const std::string& path) {
        std::string error;
        // Loads the template on first use, with its own builder running to the end, fields
        // included, before this one continues.
        GameObject* prefab = engine_.Prefabs().Get(templatePath, &error);
        if (!prefab) {
            Fail(file, path, error);
        }
        return prefab;
    }

    // Each included file is read once per load, however often it is included.
    const json& Included(const std::string& included, const std::string& file, const std::string& path) {
        auto it = includedDocs_.find(included);
        if (it == includedDocs_.end()) {
            json doc;
            try {
                doc = ParseFile(included);
            } catch (const LoadError& e) {
                // Puts the place of the include in front of the included file's own problem, so
                // the message leads from one to the other.
                Fail(file, path, e.message);
            }
            CheckMembers(doc, included, "", {"objects"});
            it = includedDocs_.emplace(included, std::make_unique<json>(std::move(doc))).first;
        }
        return *it->second;
    }

    // Measures growth of the scene, not calls. When a template is being built, the templates it
    // loads on the way add to the same asset scene and count towards its limit as well.
    void CountObjects(const std::string& file, const std::string& path) const {
        if (scene_.Objects().size() - firstObject_ > kMaxObjects) {
            Fail(file, path, "more than " + std::to_string(kMaxObjects) + " objects in one load");
        }
    }

    Engine& engine_;
    Scene& scene_;
    bool mayDefer_;
    size_t firstObject_;
    int includes_ = 0;
    std::vector<Pending> pending_;
    // Each component with the file and path to name if its validation fails.
    std::vector<std::pair<Component*, std::pair<std::string, std::string>>> toValidate_;
    // Field values are read after the whole load: the documents stay until then.
    std::map<std::string, std::unique_ptr<json>> includedDocs_;
    // The files being expanded right now, outermost first; unlike includedDocs_, an entry leaves
    // when its file is finished.
    std::vector<std::string> including_;
};

} // namespace

PrefabLibrary::~PrefabLibrary() = default;

// Returns the template's root in the asset scene, building it on the first request. A failed
// template is not cached, so the next request reads the file again.
GameObject* PrefabLibrary::Get(const std::string& path, std::string* error) {
    if (auto it = prefabs_.find(path); it != prefabs_.end()) {
        return it->second->root;
    }
    std::string file = "prefabs/" + path + ".json";
    // A template enters prefabs_ only when finished, so one that leads back to itself misses the
    // cache and is caught here. If a holds b and b holds a, the second request for a finds it in
    // loading_, and the error passes up through b and then a.
    if (std::find(loading_.begin(), loading_.end(), path) != loading_.end()) {
        *error = file + ": the template contains itself";
        return nullptr;
    }
    loading_.push_back(path);
    auto prefab = std::make_unique<Prefab>();
    Scene& assets = engine_.AssetScene();
    // These two marks tell the cleanup which objects and which cached templates appeared during
    // this attempt.
    size_t firstNew = assets.Objects().size();
    size_t cachedBefore = loadOrder_.size();
    try {
        json doc = ParseFile(file);
        Builder builder(engine_, assets, false);
        if (!doc.contains("object")) {
            Fail(file, "", "a template holds one \"object\"");
        }
        for (auto it = doc.begin(); it != doc.end(); ++it) {
            if (it.key() != "object") {
                Fail(file, "/" + it.key(), "unknown member \"" + it.key() + "\"");
            }
        }
        // Entry and not Objects, because a template has exactly one root; it gets no parent and
        // the empty scope.
        prefab->root = builder.Entry(doc["object"], file, "/object", "", nullptr);
        if (!prefab->root) {
            Fail(file, "/object", "a template's object cannot be an include");
        }
        // Done while the path is still in loading_, so a field that refers to the template being
        // built is refused as well.
        builder.ResolvePending();
        // The table can be moved out because templates may not defer children, so no DeferredBuild
        // shares it.
        prefab->ids = std::move(builder.ids);
    } catch (const LoadError& e) {
        *error = e.message;
        // Templates nested in this one that loaded stay cached: their objects stay too.
        std::unordered_set<GameObject*> cached;
        // The objects of nested templates lie among the new ones. Say firstNew is 10, this
        // template made object 10, a nested one made 11 to 13, and its copy is 14 to 16: on
        // failure 11 to 13 stay, and 10 and 14 to 16 are erased.
        for (size_t i = cachedBefore; i < loadOrder_.size(); ++i) {
            ForEachInTree(prefabs_.at(loadOrder_[i])->root, [&](GameObject* o) { cached.insert(o); });
        }
        std::vector<GameObject*> partial;
        for (size_t i = firstNew; i < assets.Objects().size(); ++i) {
            if (!cached.contains(assets.Objects()[i].get())) {
                partial.push_back(assets.Objects()[i].get());
            }
        }
        assets.Erase(partial);
        loading_.pop_back();
        return nullptr;
    }
    loading_.pop_back();
    // Taken before the move, which leaves prefab null.
    GameObject* root = prefab->root;
    prefabs_[path] = std::move(prefab);
    // Nested templates finish first, so they stand before the one that holds them.
    loadOrder_.push_back(path);
    return root;
}

// Gives the ids as the template file names them, or null if the template is not loaded. The
// pointer refers to the cached entry, which stays in place when other templates are added.
const std::unordered_map<std::string, GameObject*>* PrefabLibrary::Ids(const std::string& path) const {
    auto it = prefabs_.find(path);
    return it == prefabs_.end() ? nullptr : &it->second->ids;
}

// Turns the name "Levels" into "scenes/Levels.json". *file is set in any case, also when the
// result is false.
bool FindSceneFile(const std::string& sceneName, std::string* file, std::string* error) {
    *file = "scenes/" + sceneName + ".json";
    std::filesystem::path path;
    if (!Assets::ResourcePath(*file, &path, error)) {
        *error = "unknown scene \"" + sceneName + "\": " + *error;
        return false;
    }
    // Only a name that surely has no file is unknown; any other trouble is the read's to tell.
    std::error_code ec;
    if (!std::filesystem::exists(path, ec) && !ec) {
        *error = "unknown scene \"" + sceneName + "\" (no " + path.string() + ")";
        return false;
    }
    return true;
}

// Fills a scene that should be empty or expendable, since a failure clears all of it and not just
// what this call added. Templates loaded on the way stay cached in either case.
bool LoadSceneFile(Engine& engine, const std::string& sceneName, Scene& into, std::string* error) {
    std::string file;
    if (!FindSceneFile(sceneName, &file, error)) {
        return false;
    }
    try {
        json doc = ParseFile(file);
        for (auto it = doc.begin(); it != doc.end(); ++it) {
            if (it.key() != "objects") {
                Fail(file, "/" + it.key(), "unknown member \"" + it.key() + "\"");
            }
        }
        Builder builder(engine, into, true);
        // A named constant makes the conditional below yield a reference into doc. A temporary
        // copy would be gone before ResolvePending reads the queued values.
        static const json kNone = json::array();
        builder.Objects(doc.contains("objects") ? doc["objects"] : kNone, file, "/objects", "", nullptr);
        builder.ResolvePending();
    } catch (const LoadError& e) {
        *error = e.message;
        // Also drops the deferred children recorded so far, whose keys are the objects being
        // destroyed.
        into.Clear();
        return false;
    }
    return true;
}

// Builds the children set aside for parent, in their original scope. Having nothing to build, or
// no scene, counts as success. The new objects go to the end of the scene's list, so they still
// stand behind their parent.
bool BuildDeferredChildren(Engine& engine, GameObject* parent, std::string* error) {
    Scene* scene = parent->GetScene();
    // Taking the entry out first means that the children are handed to a builder once, whatever
    // the outcome.
    std::unique_ptr<DeferredChildren> taken = scene ? scene->TakeDeferred(parent) : nullptr;
    if (!taken) {
        return true;
    }
    // The cast holds because a DeferredBuild is what Plain hands to Defer. The queued values point
    // into its children, so taken has to live until ResolvePending is done.
    const auto& later = static_cast<const DeferredBuild&>(*taken);
    size_t firstNew = scene->Objects().size();
    try {
        // Deferral is allowed again, so a deferred object among these children waits for its own
        // turn.
        Builder builder(engine, *scene, true, later.ids);
        builder.Objects(later.children, later.file, later.path, later.scope, parent->GetTransform());
        builder.ResolvePending();
    } catch (const LoadError& e) {
        *error = e.message;
        // Removes only what this call added. The parent and the rest of the scene are in use and
        // stay as they are.
        std::vector<GameObject*> partial;
        for (size_t i = firstNew; i < scene->Objects().size(); ++i) {
            partial.push_back(scene->Objects()[i].get());
        }
        scene->Erase(partial);
        return false;
    }
    return true;
}

} // namespace kivrana
