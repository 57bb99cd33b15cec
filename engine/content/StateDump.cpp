/*
 * Turns the running world into JSON, object by object, reading component fields through the field
 * lists their classes declare. An object reference dumped through the context becomes a short path
 * or template name instead of a nested object, so objects that point at each other cannot make the
 * dump recurse. The world can be had in two ways, as one whole tree or as text written while the
 * objects are walked; both take the remaining members and the added sections from the same helper.
 */
#include "engine/content/StateDump.h"

#include <algorithm>

#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

namespace {

// Built on first use, so a section can be added even during static initialisation; the vector
// keeps sections in the order they were added.
std::vector<std::pair<std::string, StateDump::Section>>& Sections() {
    static std::vector<std::pair<std::string, StateDump::Section>> sections;
    return sections;
}

class Describe : public DumpContext {
public:
    Json DescribeObject(const GameObject* object) const override { return StateDump::Reference(object); }
};

}  // namespace

Json StateDump::Reference(const GameObject* object) {
    if (!object) return nullptr;
    if (Resources::IsTemplateObject(object)) {
        const GameObject* root = &object->transform().root()->gameObject();
        Json out = {{"template", Resources::NameOf(root)}};
        // The path inside the template drops the root's name and one separator: under the root
        // "Enemy", "Enemy/Body/Gun" becomes "Body/Gun".
        if (root != object) {
            std::string full = object->Path();
            out["path"] = full.substr(root->name().size() + 1);
        }
        return out;
    }
    return {{"ref", object->Path()}};
}

Json StateDump::Component(const engine::Component& component) {
    Describe ctx;
    Json fields = Json::object();
    // Base class fields come first, so a derived field of the same name overwrites the inherited
    // one, which is also the one FindField would pick.
    component.type().ForEachField([&](const FieldInfo& f) { fields[f.name] = f.dump(&component, ctx); });
    return {{"type", component.type().name}, {"enabled", component.enabled()}, {"fields", fields}};
}

Json StateDump::Object(const GameObject& object) {
    const Transform& t = object.transform();
    Vector3 p = t.position();
    Vector3 s = t.lossyScale();
    Json comps = Json::array();
    // The Transform is left out because its position, rotation and scale are written as members of
    // the object itself.
    for (auto& c : object.components())
        if (c.get() != &t) comps.push_back(Component(*c));
    return {{"path", object.Path()},
            {"activeSelf", object.activeSelf()},
            {"activeInHierarchy", object.activeInHierarchy()},
            {"tag", object.tag()},
            {"layer", object.layer()},
            {"position", {p.x, p.y, p.z}},
            {"rotation", t.rotation().zAngle()},
            {"scale", {s.x, s.y, s.z}},
            {"kept", object.scene() == &engine::World::Get().persistentScene()},
            {"components", comps}};
}

namespace {

// The dump's members in their order, the objects' place holding an empty list.
Json WorldMembers(Json objects) {
    Json world = {{"scene", engine::World::Get().activeScene().name()},
                  {"frame", Time::frameCount()},
                  {"time", Time::time()},
                  {"realTime", Time::realtimeSinceStartup()},
                  {"objects", std::move(objects)}};
    // Sections run anew for each dump. They must not add or remove sections, as that would change
    // the vector under this loop.
    for (auto& [name, section] : Sections()) world[name] = section();
    return world;
}

}  // namespace

Json StateDump::World() {
    Json objects = Json::array();
    engine::World::Get().ForEachObject([&](GameObject& o) { objects.push_back(Object(o)); }, true);
    return WorldMembers(std::move(objects));
}

std::string StateDump::WorldText() {
    // The library's own layout: each member on its own line one space in, each object two in.
    const Json world = WorldMembers(Json::array());
    std::string out;
    // The writer appends to the same string as the += lines, so both kinds of write must stay in
    // output order.
    nlohmann::detail::serializer<Json> writer(nlohmann::detail::output_adapter<char>(out), ' ');
    out += "{\n";
    std::size_t left = world.size();
    for (auto& [name, value] : world.items()) {
        out += ' ';
        writer.dump(Json(name), true, false, 1, 1);
        out += ": ";
        if (name != "objects") {
            writer.dump(value, true, false, 1, 1);
        } else {
            bool any = false;
            engine::World::Get().ForEachObject(
                [&](GameObject& o) {
                    out += any ? ",\n  " : "[\n  ";
                    any = true;
                    writer.dump(Object(o), true, false, 1, 2);
                },
                true);
            out += any ? "\n ]" : "[]";
        }
        out += --left > 0 ? ",\n" : "\n";
    }
    out += '}';
    return out;
}

void StateDump::AddSection(const std::string& name, Section section) {
    for (auto& [existing, s] : Sections())
        if (existing == name) {
            // A replaced section keeps its earlier place in the order.
            s = std::move(section);
            return;
        }
    Sections().emplace_back(name, std::move(section));
}

void StateDump::RemoveSection(const std::string& name) {
    auto& all = Sections();
    all.erase(std::remove_if(all.begin(), all.end(), [&](const auto& s) { return s.first == name; }), all.end());
}

}  // namespace engine
