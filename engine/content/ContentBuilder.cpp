/*
 * Builds objects from JSON in two passes. BuildObject first creates the tree with its instances,
 * components and children, and queues a Pending entry for each object; LoadPending then fills in
 * the component fields once the whole tree stands, so a path given to ResolvePath can reach
 * objects that come later in the document. Mistakes are reported with `where` naming the place,
 * and building goes on, so a result may be partial. Pending entries point into the document, which
 * has to outlive the build.
 */
#include "engine/content/ContentBuilder.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

namespace {
// Keys outside this list are reported, so a misspelt one does not pass unnoticed. "comment" is
// accepted but not read.
const std::set<std::string> kObjectKeys = {"name",     "tag",        "layer",  "active", "position",
                                           "rotation", "scale",      "components", "children",
                                           "instance", "fields",     "set",    "comment"};
// Narrower than the list above: "set" adjusts an existing child, and cannot add components or
// children to it.
const std::set<std::string> kSetKeys = {"name", "tag", "layer", "active", "position", "rotation", "scale", "fields"};

// Gives "Arm" for an empty first part, and "Body/Arm" for "Body" and "Arm".
std::string Join(const std::string& a, const std::string& b) { return a.empty() ? b : a + "/" + b; }

// Every coordinate of a loaded position within this of the origin; every axis of a scale within
// this of 0. The game's world spans a few thousand units.
constexpr float kWorldExtent = 100000.0f;
constexpr float kMaxScale = 1000.0f;

// Every number of a position or scale, read as written (before any rounding to float).
bool WithinExtent(const Json& value, float extent) {
    auto within = [extent](const Json& n) { return n.is_number() && std::fabs(n.get<double>()) <= extent; };
    if (value.is_number()) return within(value);
    // An empty list would pass here, so callers check the shape with IsAxes first.
    return value.is_array() && std::all_of(value.begin(), value.end(), within);
}

// [x, y] or [x, y, z].
bool IsAxes(const Json& value) {
    return value.is_array() && (value.size() == 2 || value.size() == 3) &&
           std::all_of(value.begin(), value.end(), [](const Json& n) { return n.is_number(); });
}

// Read only once within bounds, so every number fits a float.
Vector3 AxesOf(const Json& value, float z) {
    // The given z is used only for a pair: [2, 3] becomes (2, 3, 0) as a position and (2, 3, 1) as
    // a scale.
    return {value[0].get<float>(), value[1].get<float>(), value.size() == 3 ? value[2].get<float>() : z};
}

std::string AxisBoundText(float extent) {
    // The cast to int keeps decimals out of the message, so 1000 reads "each axis from -1000 to
    // 1000".
    const std::string e = std::to_string(static_cast<int>(extent));
    return "each axis from -" + e + " to " + e;
}
}  // namespace

ContentBuilder::ContentBuilder(std::string fileName, Kind kind) : kind_(kind) { file = std::move(fileName); }

std::unique_ptr<Scene> ContentBuilder::BuildScene(const Json& document, const std::string& sceneName) {
    auto scene = std::make_unique<Scene>();
    scene->name_ = sceneName;
    scene_ = scene.get();
    if (!document.is_object() || !document.contains("objects") || !document["objects"].is_array()) {
        where.clear();
        Error("a scene file holds {\"objects\": [...]}");
        return scene;
    }
    for (const Json& node : document["objects"]) {
        // This name only starts the path used in error messages; the object's own name is set in
        // ApplyProperties.
        std::string name = node.is_object() && node.contains("name") && node["name"].is_string()
                               ? node["name"].get<std::string>()
                               : std::string();
        auto object = BuildObject(node, name);
        // Objects are attached before any fields are loaded, because ResolvePath searches the
        // roots of the scene.
        World::Get().Attach(std::move(object), nullptr, *scene_);
    }
    for (const Pending& p : pending_) LoadPending(p);
    return scene;
}

std::unique_ptr<GameObject> ContentBuilder::BuildTemplate(const Json& document) {
    std::string name = document.is_object() && document.contains("name") && document["name"].is_string()
                           ? document["name"].get<std::string>()
                           : std::string();
    auto root = BuildObject(document, name);
    // This must be set before the fields are loaded: in a template, ResolvePath finds nothing
    // without a root.
    root_ = root.get();
    for (const Pending& p : pending_) LoadPending(p);
    return root;
}

std::unique_ptr<GameObject> ContentBuilder::BuildObject(const Json& node, const std::string& path) {
    where = path;
    if (!node.is_object()) {
        Error("an object must be a JSON object");
        // A placeholder is returned so that callers can attach the result without testing for
        // null. It is not queued, as it has no fields to load.
        return World::NewObject("Invalid");
    }
    for (auto& [key, value] : node.items())
        if (!kObjectKeys.count(key)) Error("unknown object property \"" + key + "\"");
    std::unique_ptr<GameObject> object;
    if (node.contains("instance")) {
        const Json& inst = node["instance"];
        GameObject* tmpl = inst.is_string() ? ResolveTemplate(inst.get<std::string>()) : nullptr;
        if (!tmpl) {
            Error("no template " + inst.dump());
            // An empty object takes the place of the missing template, so the rest of the node is
            // still applied and checked.
            object = World::NewObject(inst.is_string() ? inst.get<std::string>() : "Invalid");
        } else {
            // The changes below go to a clone, which leaves the template as it is for other
            // instances.
            object = World::Get().CloneTree(*tmpl);
        }
    } else {
        object = World::NewObject("GameObject");
    }
    // Runs after cloning, so the node's own properties replace those that came from the template.
    ApplyProperties(*object, node);
    Pending p{object.get(), &node, {}};
    if (node.contains("components")) AddComponents(*object, node["components"], p.added);
    if (node.contains("set")) {
        const Json& set = node["set"];
        if (!set.is_object()) {
            Error("\"set\" must map child paths to properties");
        } else {
            // At this point the node's own "children" are not built yet, so the paths are looked
            // up among the children the instance brought along.
            for (auto& [childPath, props] : set.items()) {
                where = Join(path, childPath);
                // An empty path means the instance itself.
                GameObject* target = childPath.empty() ? object.get() : nullptr;
                if (!target)
                    if (Transform* t = object->transform().Find(childPath)) target = &t->gameObject();
                if (!target) {
                    Error("the instance has no child at this path");
                    continue;
                }
                if (!props.is_object()) {
                    Error("\"set\" entries are objects of properties");
                    continue;
                }
                for (auto& [key, value] : props.items())
                    if (!kSetKeys.count(key)) Error("unknown property \"" + key + "\" in \"set\"");
                ApplyProperties(*target, props);
            }
        }
    }
    // Queued ahead of the children, so a parent's fields are loaded before those of its children.
    // The object pointer stays valid, because moving the owning pointer does not move the object.
    pending_.push_back(std::move(p));
    if (node.contains("children")) AddChildren(*object, node["children"], path);
    return object;
}

void ContentBuilder::ApplyProperties(GameObject& object, const Json& node) {
    // An absent key leaves the current value alone, which for an instance is the template's; a
    // value of the wrong type is reported and not applied.
    auto readString = [&](const char* key, auto apply) {
        if (!node.contains(key)) return;
        if (node[key].is_string()) apply(node[key].get<std::string>());
        else Error(std::string("\"") + key + "\" must be a text");
    };
    readString("name", [&](std::string v) { object.name_ = std::move(v); });
    readString("tag", [&](std::string v) { object.tag_ = std::move(v); });
    if (node.contains("layer")) {
        if (node["layer"].is_number_integer() && node["layer"].get<int>() >= 0 && node["layer"].get<int>() <= 31)
            object.layer_ = node["layer"].get<int>();
        else Error("\"layer\" must be an integer 0..31");
    }
    if (node.contains("active")) {
        if (node["active"].is_boolean()) object.activeSelf_ = node["active"].get<bool>();
        else Error("\"active\" must be a flag");
    }
    // A transform the physics cannot hold is refused; the object keeps its default.
    Transform& t = object.transform();
    if (node.contains("position")) {
        const Json& p = node["position"];
        // The shape is tested before the bounds, and the numbers are converted to float only after
        // both.
        if (!IsAxes(p)) Error("\"position\" must be [x, y] or [x, y, z]");
        else if (!WithinExtent(p, kWorldExtent))
            Error("\"position\" " + p.dump() + " lies outside the world (" + AxisBoundText(kWorldExtent) + ")");
        else t.SetLocalPosition(AxesOf(p, 0.0f));
    }
    if (node.contains("rotation")) {
        Quaternion q;
        // Load reports problems through this builder, so an unchanged error count shows that the
        // rotation was read; otherwise it is not applied.
        std::size_t before = Errors().size();
        FieldTraits<Quaternion>::Load(node["rotation"], q, *this);
        if (Errors().size() == before) t.SetLocalRotation(q);
    }
    if (node.contains("scale")) {
        const Json& s = node["scale"];
        // A single number scales all axes alike, so 2 gives (2, 2, 2), while the list [2, 3] gives
        // (2, 3, 1).
        if (!s.is_number() && !IsAxes(s)) Error("\"scale\" must be a number or [x, y, z]");
        else if (!WithinExtent(s, kMaxScale))
            Error("\"scale\" " + s.dump() + " is larger than the physics can weigh (" + AxisBoundText(kMaxScale) + ")");
        else if (s.is_number()) t.SetLocalScale(Vector3{1, 1, 1} * s.get<float>());
        else t.SetLocalScale(AxesOf(s, 1.0f));
    }
}

void ContentBuilder::AddComponents(GameObject& object, const Json& list, std::vector<Component*>& added) {
    if (!list.is_array()) {
        Error("\"components\" must be a list");
        return;
    }
    for (const Json& c : list) {
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
            Error("a component is {\"type\": name, \"fields\": {...}}");
            // A null entry keeps `added` in step with the JSON list, since LoadComponentList
            // matches the two by index.
            added.push_back(nullptr);
            continue;
        }
        std::string typeName = c["type"].get<std::string>();
        const ComponentType* type = ComponentRegistry::Find(typeName);
        // Types without a create function cannot be made here, and Transform is refused because
        // the object already has one.
        if (!type || !type->create || type == &Transform::StaticType()) {
            Error("unknown component \"" + typeName + "\"");
            added.push_back(nullptr);
            continue;
        }
        std::unique_ptr<Component> comp = type->create();
        comp->gameObject_ = &object;
        if (c.contains("enabled")) {
            if (c["enabled"].is_boolean()) comp->enabled_ = c["enabled"].get<bool>();
            else Error("\"enabled\" must be a flag");
        }
        for (auto& [key, value] : c.items())
            if (key != "type" && key != "enabled" && key != "fields" && key != "comment")
                Error("unknown component property \"" + key + "\"");
        // The pointer is taken before ownership moves into the object, and stays valid because the
        // component itself does not move.
        added.push_back(comp.get());
        // Counted only when the object already belongs to a scene, and before the move below
        // leaves `comp` empty.
        if (object.scene_) GameObject::CountInScenes(*comp, 1);
        object.components_.push_back(std::move(comp));
    }
}

void ContentBuilder::AddChildren(GameObject& object, const Json& list, const std::string& path) {
    if (!list.is_array()) {
        Error("\"children\" must be a list");
        return;
    }
    for (const Json& node : list) {
        // The path for error messages uses the name, then the template's name, then "GameObject".
        std::string name = node.is_object() && node.contains("name") && node["name"].is_string()
                               ? node["name"].get<std::string>()
                           : node.is_object() && node.contains("instance") && node["instance"].is_string()
                               ? node["instance"].get<std::string>()
                               : std::string("GameObject");
        auto child = BuildObject(node, Join(path, name));
        // The parent is written directly, so the transform is told afterwards through Moved.
        child->parent_ = &object;
        child->transform().Moved();
        object.children_.push_back(std::move(child));
    }
}

void ContentBuilder::LoadComponentFields(GameObject& object, const Json& byType) {
    if (!byType.is_object()) {
        Error("\"fields\" must map component names to their fields");
        return;
    }
    // The place is extended for each component, starting from this base, and put back at the end
    // for the caller.
    std::string base = where;
    for (auto& [typeName, values] : byType.items()) {
        where = base + ": " + typeName;
        Component* target = nullptr;
        // The first component of that type name is taken; a second one of the same type gets its
        // fields through the "components" list instead.
        for (auto& c : object.components_)
            if (c->type().name == typeName) {
                target = c.get();
                break;
            }
        if (!target) {
            Error("the object has no such component");
            continue;
        }
        if (!values.is_object()) {
            Error("fields must be an object");
            continue;
        }
        LoadFields(*target, values);
    }
    where = base;
}

void ContentBuilder::LoadComponentList(const std::vector<Component*>& added, const Json& list) {
    std::string base = where;
    // The list of added components is empty when "components" was not a list, so the loop then
    // does nothing.
    for (std::size_t i = 0; i < added.size() && i < list.size(); ++i) {
        Component* c = added[i];
        // A null marks an entry that was already reported. A component that exists proves its
        // entry is an object, so the lookup of "fields" is valid.
        if (!c || !list[i].contains("fields")) continue;
        where = base + ": " + c->type().name;
        if (!list[i]["fields"].is_object()) {
            Error("fields must be an object");
            continue;
        }
        LoadFields(*c, list[i]["fields"]);
    }
    where = base;
}

void ContentBuilder::LoadFields(Component& component, const Json& values) {
    std::string base = where;
    // Each field extends the place in turn, for example to "Ship: Mover.speed", so an error names
    // the exact field.
    for (auto& [key, value] : values.items()) {
        where = base + "." + key;
        // Fields are looked up by key in the component's type, and the field's own loader converts
        // the value. An unknown key is reported without stopping the others.
        const FieldInfo* f = component.type().FindField(key);
        if (!f) {
            Error("unknown field");
            continue;
        }
        f->load(&component, value, *this);
    }
    where = base;
}

// The order decides which value remains when a field is given more than once: first the fields of
// the added components, then "fields" for the object, then those in "set".
void ContentBuilder::LoadPending(const Pending& p) {
    where = p.object->Path();
    const Json& node = *p.node;
    if (node.contains("components")) LoadComponentList(p.added, node["components"]);
    if (node.contains("fields")) LoadComponentFields(*p.object, node["fields"]);
    if (node.contains("set") && node["set"].is_object()) {
        for (auto& [childPath, props] : node["set"].items()) {
            // Entries that are not objects were already reported in BuildObject, so they are
            // passed over here.
            if (!props.is_object() || !props.contains("fields")) continue;
            GameObject* target = childPath.empty() ? p.object : nullptr;
            if (!target)
                if (Transform* t = p.object->transform().Find(childPath)) target = &t->gameObject();
            if (!target) continue;
            where = target->Path();
            LoadComponentFields(*target, props["fields"]);
        }
    }
}

GameObject* ContentBuilder::ResolvePath(const std::string& path) {
    // Template paths start below the root and leave out its name; an empty path or "." is the root
    // itself. Scene paths start with the name of a root object.
    if (kind_ == Kind::Template) {
        if (!root_) return nullptr;
        if (path.empty() || path == ".") return root_;
        Transform* t = root_->transform().Find(path);
        return t ? &t->gameObject() : nullptr;
    }
    if (!scene_) return nullptr;
    std::size_t slash = path.find('/');
    // For "Ship/Gun" this is "Ship", and "Gun" is searched below it. Without a slash the whole
    // path is the root's name.
    std::string first = path.substr(0, slash);
    for (auto& r : scene_->roots_)
        if (r->name_ == first) {
            if (slash == std::string::npos) return r.get();
            // When the rest is not found, the loop goes on, so another root with the same name can
            // still match.
            if (Transform* t = r->transform().Find(path.substr(slash + 1))) return &t->gameObject();
        }
    return nullptr;
}

GameObject* ContentBuilder::ResolveTemplate(const std::string& name) {
    std::vector<std::string> errors;
    GameObject* t = Resources::Load(name, &errors);
    // Problems met while loading the template are passed on as errors of this build.
    for (auto& e : errors) Error(e);
    return t;
}

}  // namespace engine
