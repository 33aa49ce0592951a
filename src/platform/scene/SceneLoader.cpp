/*
 * Turns JSON text into a Scene in one pass and then settles its references. LoadFile reads a file
 * and hands the text to LoadText, which parses it, lets Builder create the objects recursively,
 * resolves references through the LoadContext, checks the required ones and warns of duplicate
 * names. Builder and its helpers share that LoadContext: its file, objectPath and field follow the
 * place being read, so they must be set before a step that can fail. Failures travel up as an
 * optional LoadError; the first one ends the load and no scene is returned.
 */
#include "platform/scene/SceneLoader.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/data/DataText.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TypeRegistry.h"

namespace velmora {
namespace {

using Json = nlohmann::json;
using Failure = std::optional<LoadError>;

// Prefabs open inside one another. The object limit below cannot replace this one: a prefab whose
// root is itself a prefab instance opens the next file before any object exists, so a file that
// places itself that way would never get deeper in objects.
constexpr int kMaxPrefabDepth = 16;
// Objects inside objects, counted from the scene's top, prefabs' objects included.
constexpr int kMaxObjectDepth = 64;

// The level a new child of `parent` would have: 1 for a top object (null parent), 4 below a parent
// on level 3.
int DepthBelow(const SceneObject* parent) {
    int depth = 1;
    for (const SceneObject* o = parent; o; o = o->Parent()) ++depth;
    return depth;
}

// Two objects of one name under one parent: a path reaches only the first, which is seldom
// what the file meant. The scene still loads.
void WarnOfDuplicateNames(const std::vector<SceneObject*>& siblings, const std::string& fileLabel) {
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        for (std::size_t k = 0; k < i; ++k) {
            // Each later namesake is reported once, against the first: children 1, 2 and 3 of one
            // name give the pairs 1 and 2, then 1 and 3.
            if (siblings[k]->name != siblings[i]->name) continue;
            const std::string path = PrintableText(siblings[i]->Path());
            Log::Warning(PrintableText(fileLabel) + ": objects '" + path + "' (child " + std::to_string(k + 1) +
                         ") and '" + path + "' (child " + std::to_string(i + 1) +
                         ") share one name at one level; a path finds only the first");
            break;
        }
    }
    for (const SceneObject* o : siblings) WarnOfDuplicateNames(o->Children(), fileLabel);
}

// What a message quotes from the file is short and valid UTF-8, however the file was made.
LoadError Tidy(LoadError error) {
    error.file = PrintableText(error.file, 400);
    error.objectPath = PrintableText(error.objectPath);
    error.field = PrintableText(error.field);
    error.message = PrintableText(error.message, 400);
    return error;
}

// The names joined as "a, b" for the message about an unknown field, or "none" for a type that
// describes no fields.
std::string FieldNames(const BehaviourType& type) {
    std::string names;
    for (const FieldInfo& f : type.fields) names += (names.empty() ? "" : ", ") + f.name;
    return names.empty() ? "none" : names;
}

// The first behaviour whose required reference the file left empty.
Failure MissingRequiredReference(const Scene& scene, const std::string& fileLabel) {
    // Run this after ResolveAll: a reference may still be waiting for its object while the file is
    // being read, and would look empty here.
    for (const Behaviour* b : scene.AllBehaviours()) {
        const BehaviourType& type = b->Type();
        for (const FieldInfo& f : type.fields)
            if (IsRequiredReferenceMissing(f, type.constSelf(b)))
                return LoadError{fileLabel, b->Object().Path(), type.name + "." + f.name,
                                 "must name an object of the scene (" + f.kind + "); it is empty"};
    }
    return std::nullopt;
}

// Creates objects depth first, parents before children. Objects calls Object for each entry;
// Object hands an entry with a "prefab" key to PrefabInstance, which comes back to Object through
// PrefabRoot. What was created before a failure stays in the scene, and LoadText then drops the
// scene as a whole.
class Builder {
public:
    explicit Builder(LoadContext& ctx) : ctx(ctx) {}

    // `key` serves only the message, since the same code reads the scene's "objects" and an
    // object's "children".
    Failure Objects(const Json& list, SceneObject* parent, const char* key) {
        if (!list.is_array()) return ctx.Fail(std::string("'") + key + "' must be a list of objects");
        for (const Json& o : list)
            if (Failure f = Object(o, parent)) return f;
        return std::nullopt;
    }

    Failure Object(const Json& j, SceneObject* parent) {
        ctx.field.clear();
        // A provisional name for messages until the object exists: its name, else its prefab's,
        // else "?". An unnamed instance of the prefab Sword under Hero shows as "Hero/Sword".
        std::string shown = "?";
        if (j.is_object() && j.contains("name") && j["name"].is_string())
            shown = j["name"].get<std::string>();
        else if (j.is_object() && j.contains("prefab") && j["prefab"].is_string())
            shown = j["prefab"].get<std::string>();
        ctx.objectPath = parent ? parent->Path() + "/" + shown : shown;
        if (!j.is_object()) return ctx.Fail("an object must be a JSON object, got " + Short(j));
        // Checked before anything is created, so a deep file also cannot drive the recursion
        // further: level 64 is accepted, 65 is refused.
        if (DepthBelow(parent) > kMaxObjectDepth)
            return ctx.Fail("objects nested deeper than " + std::to_string(kMaxObjectDepth) +
                            " levels (children inside children, prefabs included)");
        // Instances branch off before the key check because they accept other keys ("prefab" and
        // "set") and may leave out the name.
        if (j.contains("prefab")) return PrefabInstance(j, parent);

        for (auto it = j.begin(); it != j.end(); ++it) {
            static const char* known[] = {"name",     "tag",   "active",     "position",
                                          "rotation", "scale", "components", "children"};
            // An unknown key ends the load, so that a misspelt "postion" is reported instead of
            // leaving the object silently at its default place.
            if (std::find_if(std::begin(known), std::end(known), [&](const char* k) { return it.key() == k; }) ==
                std::end(known)) {
                ctx.field = it.key();
                return ctx.Fail(
                    "unknown key; an object has name, tag, active, position, rotation, scale, "
                    "components and children (or prefab and set)");
            }
        }
        // Header checks a name only when there is one, so a plain object's missing name has to be
        // caught here, before CreateObject.
        if (!j.contains("name") || !j["name"].is_string() || j["name"].get<std::string>().empty()) {
            ctx.field = "name";
            return ctx.Fail("every object needs a non-empty name");
        }
        SceneObject& o = ctx.scene.CreateObject(j["name"].get<std::string>(), parent);
        ctx.objectPath = o.Path();
        if (Failure f = Header(j, o)) return f;
        if (j.contains("components")) {
            const Json& list = j["components"];
            if (!list.is_array()) {
                ctx.field = "components";
                return ctx.Fail("expected a list of behaviours");
            }
            for (const Json& c : list)
                if (Failure f = Component(c, o)) return f;
        }
        if (j.contains("children")) {
            ctx.field = "children";
            if (Failure f = Objects(j["children"], &o, "children")) return f;
        }
        return std::nullopt;
    }

private:
    static std::string Short(const Json& j) { return ShortJson(j, 60); }

    // name, tag, active and placement, shared by plain objects and prefab instances.
    Failure Header(const Json& j, SceneObject& o) {
        // Only keys that are present change the object. A prefab instance therefore keeps the
        // prefab's own name, tag and placement wherever it gives none.
        if (j.contains("name")) {
            ctx.field = "name";
            if (!j["name"].is_string() || j["name"].get<std::string>().empty())
                return ctx.Fail("expected a non-empty text");
            o.name = j["name"].get<std::string>();
            // The path has changed with the name; later messages must show the new one.
            ctx.objectPath = o.Path();
        }
        if (j.contains("tag")) {
            ctx.field = "tag";
            if (!j["tag"].is_string()) return ctx.Fail("expected a text, got " + Short(j["tag"]));
            o.tag = j["tag"].get<std::string>();
        }
        if (j.contains("active")) {
            ctx.field = "active";
            if (!j["active"].is_boolean()) return ctx.Fail("expected true or false, got " + Short(j["active"]));
            // On an object that has not joined the scene this stores the flag and nothing more;
            // see SceneObject::RefreshActiveInScene.
            o.SetActive(j["active"].get<bool>());
        }
        std::string error;
        if (j.contains("position")) {
            ctx.field = "position";
            Vec3 p;
            // The codec fills a local value, so the object's placement is set only from a value
            // that was read in full. Rotation and scale follow the same pattern.
            if (!FieldCodec<Vec3>::Load(DataNode(&j["position"]), p, ctx, error)) return ctx.Fail(error);
            o.SetLocalPosition(p);
        }
        if (j.contains("rotation")) {
            ctx.field = "rotation";
            Quat r;
            if (!FieldCodec<Quat>::Load(DataNode(&j["rotation"]), r, ctx, error)) return ctx.Fail(error);
            o.SetLocalRotation(r);
        }
        if (j.contains("scale")) {
            ctx.field = "scale";
            Vec3 s;
            if (!FieldCodec<Vec3>::Load(DataNode(&j["scale"]), s, ctx, error)) return ctx.Fail(error);
            o.SetLocalScale(s);
        }
        ctx.field.clear();
        return std::nullopt;
    }

    // Adds one behaviour to `o` and loads its fields in place. The type is looked up first, as it
    // supplies both the factory and the field descriptions.
    Failure Component(const Json& c, SceneObject& o) {
        ctx.field = "components";
        if (!c.is_object()) return ctx.Fail("a behaviour must be a JSON object, got " + Short(c));
        ctx.field = "type";
        if (!c.contains("type") || !c["type"].is_string()) return ctx.Fail("every behaviour needs a type");
        const std::string typeName = c["type"].get<std::string>();
        const BehaviourType* type = TypeRegistry::Find(typeName);
        if (!type) return ctx.Fail("unknown behaviour type '" + typeName + "'");
        Behaviour& b = o.AddBehaviour(type->create());
        // Fields are described against the concrete class, whose address may differ from that of
        // its Behaviour base; passing &b itself as a void pointer would be wrong for such a class.
        void* self = type->self(&b);
        for (auto it = c.begin(); it != c.end(); ++it) {
            if (it.key() == "type") continue;
            ctx.field = typeName + "." + it.key();
            // "enabled" belongs to every behaviour and is taken before the type's fields are
            // searched, so a described field of that name cannot be set from a file.
            if (it.key() == "enabled") {
                if (!it->is_boolean()) return ctx.Fail("expected true or false, got " + Short(*it));
                b.SetEnabled(it->get<bool>());
                continue;
            }
            if (Failure f = Field(*type, self, it.key(), *it)) return f;
        }
        ctx.field.clear();
        return std::nullopt;
    }

    // Loads one value into the field `name` of the object at `self`, for Component and Overrides
    // alike. Both set ctx.field to "Type.field" beforehand; DropDeferred is given that text with
    // `self`, so the two must go on spelling it the same way.
    Failure Field(const BehaviourType& type, void* self, const std::string& name, const Json& value) {
        const FieldInfo* field = type.FindField(name);
        if (!field) return ctx.Fail("no such field; " + type.name + " has: " + FieldNames(type));
        // The same field may be loaded twice, first by the prefab and then by a "set" entry. What
        // the first load left to be resolved must go, or it could still be applied over the newer
        // value.
        ctx.DropDeferred(self, ctx.field);
        // The owner is set only for the length of this load, and cleared before the result is
        // looked at so that a failure leaves none behind.
        ctx.owner = self;
        std::string error;
        const bool ok = field->load(self, DataNode(&value), ctx, error);
        ctx.owner = nullptr;
        if (!ok) return ctx.Fail(error.empty() ? "expected " + field->kind : error);
        return std::nullopt;
    }

    // Places a prefab under `parent` in two phases: first the prefab's own content with ctx
    // switched to the prefab's file, then what the instance adds or changes with ctx switched
    // back. An error thus names the file in which the faulty text stands.
    Failure PrefabInstance(const Json& j, SceneObject* parent) {
        ctx.field = "prefab";
        if (!j["prefab"].is_string()) return ctx.Fail("expected the name of a file in prefabs/");
        const std::string prefabName = j["prefab"].get<std::string>();
        for (auto it = j.begin(); it != j.end(); ++it) {
            static const char* known[] = {"prefab",   "name",  "tag", "active",     "position",
                                          "rotation", "scale", "set", "components", "children"};
            if (std::find_if(std::begin(known), std::end(known), [&](const char* k) { return it.key() == k; }) ==
                std::end(known)) {
                ctx.field = it.key();
                return ctx.Fail(
                    "unknown key; a prefab instance has prefab, name, tag, active, position, "
                    "rotation, scale, set, components and children");
            }
        }
        // `depth` is 0 for a prefab placed by the scene itself, so 16 may be open at once and a
        // 17th is refused.
        if (depth >= kMaxPrefabDepth)
            return ctx.Fail("prefabs nested too deep (does '" + prefabName + "' place itself?)");
        std::string error;
        const auto* prefab = static_cast<const Json*>(ctx.ReadAsset("prefabs", prefabName, error));
        if (!prefab) return ctx.Fail(error);

        // The prefab's own objects, with references relative to its root.
        const std::string outerFile = ctx.file;
        SceneObject* outerBase = ctx.referenceBase;
        ctx.file = ctx.dataDir + "/prefabs/" + prefabName + ".json";
        // The number of siblings before the prefab is built; afterwards it must be one more, which
        // shows that the last sibling is the new root.
        const std::size_t before = parent ? parent->Children().size() : ctx.scene.Roots().size();
        // Counts only while the prefab's own content is built. Children that the instance adds are
        // read after the decrement and belong to the outer level.
        ++depth;
        ctx.referenceBase = nullptr;  // set once the root exists, below
        Failure f = PrefabRoot(*prefab, parent);
        --depth;
        // The context still points into the prefab here, which does no harm: the error is already
        // made and the whole load ends with it.
        if (f) return f;
        const auto& siblings = parent ? parent->Children() : ctx.scene.Roots();
        if (siblings.size() != before + 1) return ctx.Fail("a prefab file holds exactly one object");
        SceneObject& root = *siblings.back();

        // The instance's overrides, written in the outer file's terms.
        ctx.file = outerFile;
        ctx.referenceBase = outerBase;
        ctx.objectPath = root.Path();
        // The header goes first so that a new name is in place before later messages show the
        // root's path.
        if (Failure h = Header(j, root)) return h;
        // Behaviours the instance adds to the prefab's root (a level's director on the hero),
        // before the overrides so that "set" may reach them too.
        if (j.contains("components")) {
            ctx.field = "components";
            if (!j["components"].is_array()) return ctx.Fail("expected a list of behaviours");
            for (const Json& c : j["components"])
                if (Failure f = Component(c, root)) return f;
        }
        if (j.contains("set")) {
            if (Failure s = Overrides(j["set"], root)) return s;
        }
        // Children come after "set", so an override reaches the prefab's own children but not
        // those the instance adds here.
        if (j.contains("children")) {
            ctx.field = "children";
            if (Failure c = Objects(j["children"], &root, "children")) return c;
        }
        return std::nullopt;
    }

    Failure PrefabRoot(const Json& prefab, SceneObject* parent) {
        // References inside a prefab name objects below its root: the root is the base.
        if (!prefab.is_object()) return ctx.Fail("a prefab file holds one object");
        // The root is created from a copy without children and behaviours. Those may hold
        // references relative to the root, so they can be read only after the root exists and is
        // the reference base.
        Json shell = prefab;
        shell.erase("children");
        shell.erase("components");
        // A root that is itself an instance goes on whole: PrefabInstance reads its components and
        // children too, and sets the base for the inner file.
        if (prefab.contains("prefab")) return Object(prefab, parent);
        if (Failure f = Object(shell, parent)) return f;
        const auto& siblings = parent ? parent->Children() : ctx.scene.Roots();
        // Relies on a new object being put last among its siblings.
        SceneObject& root = *siblings.back();
        ctx.referenceBase = &root;
        ctx.objectPath = root.Path();
        if (prefab.contains("components")) {
            if (!prefab["components"].is_array()) {
                ctx.field = "components";
                return ctx.Fail("expected a list of behaviours");
            }
            for (const Json& c : prefab["components"])
                if (Failure f = Component(c, root)) return f;
        }
        if (prefab.contains("children")) {
            ctx.field = "children";
            if (Failure f = Objects(prefab["children"], &root, "children")) return f;
        }
        return std::nullopt;
    }

    // "set": {"Sword/EnemyWeapon.damage": 1, "PlayerController.movementSpeed": 0.3}
    Failure Overrides(const Json& set, SceneObject& root) {
        ctx.field = "set";
        if (!set.is_object())
            return ctx.Fail("expected {\"[child/]Type.field\": value, \"[child/]active\": bool, ...}");
        // The JSON library keeps keys sorted, so overrides are applied in the order of their
        // names, not in the order of the file.
        for (auto it = set.begin(); it != set.end(); ++it) {
            const std::string& key = it.key();
            // Each key names its own object: the root until the key's child is found.
            ctx.objectPath = root.Path();
            ctx.field = "set." + key;
            // The last slash splits off the child path, then the first dot after it splits type
            // from field: "Arm/Sword/EnemyWeapon.damage" gives child "Arm/Sword", type
            // "EnemyWeapon" and field "damage". With the slash taken first, a child's name may
            // itself contain a dot.
            const std::size_t slash = key.rfind('/');
            const std::string childPath = slash == std::string::npos ? "" : key.substr(0, slash);
            const std::string rest = slash == std::string::npos ? key : key.substr(slash + 1);
            if (rest == "active") {
                // "RollButton/active": false switches a child of the prefab off at start.
                SceneObject* target = childPath.empty() ? &root : root.FindChild(childPath);
                if (!target) return ctx.Fail("the prefab has no child '" + childPath + "'");
                ctx.objectPath = target->Path();
                if (!it->is_boolean()) return ctx.Fail("expected true or false, got " + Short(*it));
                target->SetActive(it->get<bool>());
                continue;
            }
            const std::size_t dot = rest.find('.');
            if (dot == std::string::npos) return ctx.Fail("expected \"[child/]Type.field\" or \"[child/]active\"");
            const std::string typeName = rest.substr(0, dot);
            const std::string fieldName = rest.substr(dot + 1);
            SceneObject* target = childPath.empty() ? &root : root.FindChild(childPath);
            if (!target) return ctx.Fail("the prefab has no child '" + childPath + "'");
            ctx.objectPath = target->Path();
            Behaviour* b = nullptr;
            // Matches the exact type name and takes the first; a second behaviour of that type on
            // the same object is out of reach for "set".
            for (const auto& candidate : target->Behaviours())
                if (candidate->Type().name == typeName) {
                    b = candidate.get();
                    break;
                }
            if (!b) return ctx.Fail("'" + target->Path() + "' has no " + typeName);
            // From "set.…" to the form Component uses, which Field needs to find what the prefab's
            // load deferred.
            ctx.field = typeName + "." + fieldName;
            if (fieldName == "enabled") {
                if (!it->is_boolean()) return ctx.Fail("expected true or false");
                b->SetEnabled(it->get<bool>());
                continue;
            }
            if (Failure f = Field(b->Type(), b->Type().self(b), fieldName, *it)) return f;
        }
        ctx.objectPath = root.Path();
        ctx.field.clear();
        return std::nullopt;
    }

    LoadContext& ctx;
    // Prefabs being built at this moment, not the depth of objects.
    int depth = 0;
};

}  // namespace

SceneLoadResult SceneLoader::LoadFile(const std::string& path, const std::string& sceneName) const {
    std::ifstream in(path);
    if (!in) return {nullptr, LoadError{path, "", "", "cannot read the file"}};
    std::stringstream text;
    text << in.rdbuf();
    return LoadText(text.str(), path, sceneName);
}

SceneLoadResult SceneLoader::LoadText(const std::string& text, const std::string& fileLabel,
                                      const std::string& sceneName) const {
    // The parse comes before the scene is made, so malformed text costs no scene and its error
    // carries no object path.
    Json root;
    std::string textError;
    if (!ParseDataText(text, root, textError)) return {nullptr, Tidy(LoadError{fileLabel, "", "", textError})};
    auto scene = std::make_unique<Scene>(sceneName);
    // Held before the first object is created and released once below, after success and failure
    // alike.
    scene->HoldJoining();
    LoadContext ctx(*scene, dataDir);
    ctx.file = fileLabel;
    Failure failure;
    // The JSON library reports a wrong access by throwing. Such an exception becomes an ordinary
    // failure at the place ctx last recorded, and ReleaseJoining is still reached.
    try {
        if (!root.is_object() || !root.contains("objects")) {
            failure = LoadError{fileLabel, "", "objects", "a scene file is {\"objects\": [...]}"};
        } else {
            for (auto it = root.begin(); it != root.end() && !failure; ++it)
                if (it.key() != "objects")
                    failure = LoadError{fileLabel, "", it.key(), "unknown key; a scene file holds \"objects\""};
            if (!failure) failure = Builder(ctx).Objects(root["objects"], nullptr, "objects");
        }
        // References wait until every object exists, so one may name an object that stands further
        // down in the file.
        if (!failure) failure = ctx.ResolveAll();
        if (!failure) failure = MissingRequiredReference(*scene, fileLabel);
    } catch (const std::exception& e) {
        failure = ctx.Fail(std::string("unreadable value: ") + e.what());
    }
    scene->ReleaseJoining();
    // The half-built scene is destroyed on return; the caller gets either a scene or an error.
    if (failure) return {nullptr, Tidy(*failure)};
    WarnOfDuplicateNames(scene->Roots(), fileLabel);
    return {std::move(scene), std::nullopt};
}

}  // namespace velmora
