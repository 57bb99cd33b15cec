/*
 * Loads, dumps and copies an object's declared fields by walking a list of FieldInfo records, and
 * converts colours, rotations and object references to and from JSON. Bad input does not stop a
 * load: the problem is added to the context together with the file and field path where it arose,
 * and loading goes on with the next field.
 */
#include "engine/core/Fields.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/GameObject.h"

namespace engine {

void LoadContext::Error(const std::string& message) {
    // With file "a.json" and where "hero.speed" the entry reads "a.json: hero.speed: message"; an
    // empty part is left out along with its colon.
    std::string place = file;
    if (!where.empty()) place += (place.empty() ? "" : ": ") + where;
    errors_.push_back(place.empty() ? message : place + ": " + message);
}

void LoadError(LoadContext& ctx, const char* expected, const Json& value) {
    ctx.Error(std::string("expected ") + expected + ", found " + value.dump());
}

void LoadFields(const FieldList& fields, void* owner, const Json& values, LoadContext& ctx,
                const std::string& typeName) {
    // Nested loads extend ctx.where, so it is rebuilt from this base for each key and put back at
    // the end. Fields absent from the JSON are not touched.
    std::string base = ctx.where;
    for (auto& [key, value] : values.items()) {
        const FieldInfo* f = FindField(fields, key);
        ctx.where = base + (base.empty() ? "" : ".") + key;
        if (!f) {
            ctx.Error("unknown field of " + typeName);
            continue;
        }
        f->load(owner, value, ctx);
    }
    ctx.where = base;
}

Json DumpFields(const FieldList& fields, const void* owner, const DumpContext& ctx) {
    Json out = Json::object();
    for (const FieldInfo& f : fields) out[f.name] = f.dump(owner, ctx);
    return out;
}

void CopyFields(const FieldList& fields, const void* source, void* target, const CopyContext& ctx) {
    for (const FieldInfo& f : fields) f.copy(source, target, ctx);
}

const FieldInfo* FindField(const FieldList& fields, const std::string& name) {
    for (const FieldInfo& f : fields)
        if (f.name == name) return &f;
    return nullptr;
}

std::vector<std::string> SplitEnumNames(const char* list) {
    std::vector<std::string> names;
    std::string current;
    // The closing null is handled like a comma, so the last name is kept too. "None, Low = 1,
    // High" gives None, Low and High; blank pieces, as after a trailing comma, are dropped.
    for (const char* p = list;; ++p) {
        if (*p == ',' || *p == '\0') {
            std::size_t eq = current.find('=');
            if (eq != std::string::npos) current.resize(eq);
            std::size_t a = current.find_first_not_of(" \t\n");
            std::size_t b = current.find_last_not_of(" \t\n");
            if (a != std::string::npos) names.push_back(current.substr(a, b - a + 1));
            current.clear();
            if (*p == '\0') break;
        } else {
            current += *p;
        }
    }
    return names;
}

bool ReadFloats(const Json& v, float* out, int count) {
    if (!v.is_array() || static_cast<int>(v.size()) != count) return false;
    // A bad element fails after the earlier ones were written, so out may be half filled when this
    // returns false.
    for (int i = 0; i < count; ++i) {
        if (!FitsIn<float>(v[i])) return false;
        out[i] = v[i].get<float>();
    }
    return true;
}

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

void FieldTraits<Color>::Load(const Json& v, Color& out, LoadContext& ctx) {
    if (v.is_string()) {
        std::string s = v.get<std::string>();
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            int ch[4] = {255, 255, 255, 255};
            bool ok = true;
            // Each step reads the two digits after position i: 0, 2 and 4 for seven characters,
            // which leaves alpha at 255, and also 6 for nine. "#ff8000" gives 255, 128, 0, 255.
            for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
                int hi = HexDigit(s[i + 1]), lo = HexDigit(s[i + 2]);
                if (hi < 0 || lo < 0) ok = false;
                else ch[i / 2] = hi * 16 + lo;
            }
            if (ok) {
                out = Color::From8Bit(ch[0], ch[1], ch[2], ch[3]);
                return;
            }
        }
        LoadError(ctx, "a colour \"#rrggbb\" or \"#rrggbbaa\"", v);
        return;
    }
    float f[4] = {0, 0, 0, 255};
    auto channels = [&f] { return std::all_of(f, f + 4, [](float c) { return c >= 0.0f && c <= 255.0f; }); };
    // A list of three fails the first read on its length, before anything is written, so alpha
    // keeps its 255. The range check must come before the casts to int, which cut fractions.
    if ((ReadFloats(v, f, 4) || ReadFloats(v, f, 3)) && channels()) {
        out = Color::From8Bit(static_cast<int>(f[0]), static_cast<int>(f[1]), static_cast<int>(f[2]),
                              static_cast<int>(f[3]));
        return;
    }
    LoadError(ctx, "a colour [r, g, b, a] in 0..255", v);
}

Json FieldTraits<Color>::Dump(const Color& v, const DumpContext&) {
    return Json::array({Color::To8Bit(v.r), Color::To8Bit(v.g), Color::To8Bit(v.b), Color::To8Bit(v.a)});
}

void FieldTraits<Quaternion>::Load(const Json& v, Quaternion& out, LoadContext& ctx) {
    float e[3];
    if (FitsIn<float>(v)) out = Quaternion::FromZ(v.get<float>());
    else if (ReadFloats(v, e, 3)) out = Quaternion::Euler(e[0], e[1], e[2]);
    else LoadError(ctx, "an angle in degrees or [x, y, z]", v);
}

Json FieldTraits<Quaternion>::Dump(const Quaternion& v, const DumpContext&) {
    Vector3 e = v.eulerAngles();
    // A turn about z alone is written as one number, which Load accepts back; x and y below 0.001
    // count as zero.
    if (std::fabs(e.x) < 1e-3f && std::fabs(e.y) < 1e-3f) return e.z;
    return Json::array({e.x, e.y, e.z});
}

// A path or template name that does not resolve is reported and gives null, so callers must expect
// null.
GameObject* LoadObjectReference(const Json& v, LoadContext& ctx) {
    if (v.is_object() && v.contains("ref") && v["ref"].is_string()) {
        std::string path = v["ref"].get<std::string>();
        GameObject* o = ctx.ResolvePath(path);
        if (!o) ctx.Error("no object at \"" + path + "\"");
        return o;
    }
    if (v.is_object() && v.contains("template") && v["template"].is_string()) {
        std::string name = v["template"].get<std::string>();
        GameObject* o = ctx.ResolveTemplate(name);
        if (!o) ctx.Error("no template \"" + name + "\"");
        return o;
    }
    LoadError(ctx, "{\"ref\": path}, {\"template\": name} or null", v);
    return nullptr;
}

// The object must not be null. The first match in component order wins.
Object* FindComponentOn(GameObject* object, bool (*matches)(Object*)) {
    for (auto& c : object->components())
        if (matches(c.get())) return c.get();
    return nullptr;
}

GameObject* OwnerObject(Object* object) {
    // A null pointer fails both casts and gives null.
    if (auto* g = dynamic_cast<GameObject*>(object)) return g;
    if (auto* c = dynamic_cast<Component*>(object)) return &c->gameObject();
    return nullptr;
}

// The context picks the form; the one used by the state dump gives a path or a template name.
Json DumpObjectReference(const GameObject* object, const DumpContext& ctx) { return ctx.DescribeObject(object); }

}  // namespace engine
