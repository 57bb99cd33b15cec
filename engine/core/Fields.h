/*
 * Turns member declarations into per-class lists of type-erased load, dump and copy functions.
 * ENGINE_FIELD expands to the member plus a static registrar, which during static initialisation
 * appends an entry to the list of the class named by Self. Each entry casts a void pointer back to
 * that class and hands the member to the FieldTraits of its type; lists and records recurse
 * through the same traits. Problems in content go to a LoadContext, which gathers them. References
 * are looked up in a CopyContext, so its map has to be filled before fields are copied.
 */
#pragma once
// Declared fields: a class declares each editor field once, next to the member, and the same
// declaration loads it from content, copies it when an object is instantiated, and dumps it.
//
//   class Turret : public engine::Component {
//       ENGINE_COMPONENT(Turret, engine::Component)
//   public:
//       ENGINE_FIELD(float, rotateSpeed, 90.0f);
//       ENGINE_FIELD(engine::Handle<engine::GameObject>, shotPrefab);
//   };
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

using Json = nlohmann::ordered_json;

class GameObject;
class Component;
class Transform;

// Resolves references while content is read, and collects errors with their place.
class LoadContext {
public:
    virtual ~LoadContext() = default;
    // An object named by its path inside the file being read ("" is the file's root for templates).
    virtual GameObject* ResolvePath(const std::string& path) = 0;
    // The root object of a template, by resource name ("WeaponMain/1/Laser1").
    virtual GameObject* ResolveTemplate(const std::string& name) = 0;

    void Error(const std::string& message);
    const std::vector<std::string>& Errors() const { return errors_; }
    bool Failed() const { return !errors_.empty(); }

    std::string file;   // file being read
    // List loading appends an index here for each element and puts the old text back afterwards,
    // so a message can point inside nested data.
    std::string where;  // object path and field being read
private:
    std::vector<std::string> errors_;
};

// Maps objects of a copied subtree to their copies, so references inside it follow the copy.
class CopyContext {
public:
    std::unordered_map<const Object*, Object*> map;
    // An object missing from the map is returned unchanged, so a reference that leaves the copied
    // subtree still points at the original target.
    Object* Remap(Object* source) const {
        auto it = map.find(source);
        return it == map.end() ? source : it->second;
    }
};

// Describes references when state is dumped.
class DumpContext {
public:
    virtual ~DumpContext() = default;
    virtual Json DescribeObject(const GameObject* object) const = 0;
};

// Declared without a body, so a field of a type with no matching specialisation fails to compile.
// Enable is the slot that the enable_if specialisations below use to select whole families of
// types.
template <class T, class Enable = void>
struct FieldTraits;

// One declared field with its type erased. The owner, source and target pointers must have been
// made from a pointer to the class that declared the field: a cast from void* applies no
// base-class offset.
struct FieldInfo {
    std::string name;
    std::function<void(void* owner, const Json& value, LoadContext& ctx)> load;
    std::function<Json(const void* owner, const DumpContext& ctx)> dump;
    std::function<void(const void* source, void* target, const CopyContext& ctx)> copy;
};

using FieldList = std::vector<FieldInfo>;

template <class C>
FieldList& FieldsOf() {
    // A local static is built on first use, so the list exists whichever registrar runs first. It
    // holds only the fields registered for C itself; those of a base class sit in the base's own
    // list.
    static FieldList list;
    return list;
}

template <class C, class T>
struct FieldRegistrar {
    // Captures the pointer to member, not an object, so one entry serves every instance of C.
    FieldRegistrar(const char* name, T C::*member) {
        FieldInfo info;
        info.name = name;
        info.load = [member](void* owner, const Json& value, LoadContext& ctx) {
            FieldTraits<T>::Load(value, static_cast<C*>(owner)->*member, ctx);
        };
        info.dump = [member](const void* owner, const DumpContext& ctx) {
            return FieldTraits<T>::Dump(static_cast<const C*>(owner)->*member, ctx);
        };
        info.copy = [member](const void* source, void* target, const CopyContext& ctx) {
            FieldTraits<T>::Copy(static_cast<const C*>(source)->*member, static_cast<C*>(target)->*member, ctx);
        };
        FieldsOf<C>().push_back(std::move(info));
    }
};

// Loads, dumps and copies every field of a list on one owner.
void LoadFields(const FieldList& fields, void* owner, const Json& values, LoadContext& ctx,
                const std::string& typeName);
Json DumpFields(const FieldList& fields, const void* owner, const DumpContext& ctx);
void CopyFields(const FieldList& fields, const void* source, void* target, const CopyContext& ctx);
const FieldInfo* FindField(const FieldList& fields, const std::string& name);

// Needs Self to name the enclosing class. ENGINE_FIELD(int, n) gives n = 0, because empty braces
// value-initialise. Braces also refuse narrowing, and a vector reads them as its elements:
// arguments of 3 for a std::vector<int> give one element of value 3, not three elements. A type
// containing a bare comma, such as a map, needs an alias, since the preprocessor would split it.
#define ENGINE_FIELD(Type, name, ...)                                             \
    Type name = Type{__VA_ARGS__};                                                \
    inline static const ::engine::FieldRegistrar<Self, Type> name##FieldDecl_ { \
        #name, &Self::name                                                        \
    }

// A plain record with declared fields (data inside components and assets).
#define ENGINE_RECORD(Name)                                                      \
public:                                                                          \
    using Self = Name;                                                           \
    static constexpr bool IsEngineRecord = true;                                 \
    static const ::engine::FieldList& EngineFields() { return ::engine::FieldsOf<Name>(); }

// An enum whose values are written by name in content.
#define ENGINE_ENUM(Name, ...)                                                          \
    enum class Name { __VA_ARGS__ };                                                    \
    inline const std::vector<std::string>& EngineEnumNames(Name*) {                     \
        static const std::vector<std::string> names = ::engine::SplitEnumNames(#__VA_ARGS__); \
        return names;                                                                   \
    }

std::vector<std::string> SplitEnumNames(const char* list);

// ---- traits for the field types -------------------------------------------------------------

void LoadError(LoadContext& ctx, const char* expected, const Json& value);

template <>
struct FieldTraits<bool> {
    // Only true and false are accepted; 0 and 1 are errors. On an error the member keeps the value
    // it had, which is how the scalar traits below behave too.
    static void Load(const Json& v, bool& out, LoadContext& ctx) {
        if (v.is_boolean()) out = v.get<bool>();
        else LoadError(ctx, "a flag", v);
    }
    static Json Dump(const bool& v, const DumpContext&) { return v; }
    static void Copy(const bool& s, bool& d, const CopyContext&) { d = s; }
};

// Whether a number read from content fits the type it is read into (a wrapped integer or an
// overflowing float would pass on a value nobody wrote).
template <class T>
bool FitsIn(const Json& v) {
    // The comparison is done in double, before narrowing. For a float, 1e39 is refused because it
    // lies above the maximum of about 3.4e38, while 0.1 passes although it will be rounded.
    if constexpr (std::is_floating_point_v<T>) {
        if (!v.is_number()) return false;
        const double d = v.get<double>();
        return std::isfinite(d) && std::fabs(d) <= static_cast<double>(std::numeric_limits<T>::max());
    } else {
        // Tested first because the library also reports unsigned numbers as integers, and one
        // above the signed 64-bit maximum would wrap if read as std::int64_t. For an 8-bit
        // unsigned field, 255 passes and 300 does not.
        if (v.is_number_unsigned())
            return v.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<T>::max());
        if (!v.is_number_integer()) return false;
        const std::int64_t n = v.get<std::int64_t>();
        // A signed type needs both bounds: -129 is refused for an 8-bit field. For an unsigned
        // type the sign is checked before the cast, as -1 would otherwise become the largest
        // 64-bit value and pass for a 64-bit field.
        if constexpr (std::is_signed_v<T>)
            return n >= static_cast<std::int64_t>(std::numeric_limits<T>::min()) &&
                   n <= static_cast<std::int64_t>(std::numeric_limits<T>::max());
        else
            return n >= 0 && static_cast<std::uint64_t>(n) <= static_cast<std::uint64_t>(std::numeric_limits<T>::max());
    }
}

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static void Load(const Json& v, T& out, LoadContext& ctx) {
        // Separate checks give separate messages: 2.0 is stored as a floating-point number and is
        // not an integer here, while 300 for an 8-bit field is an integer out of range.
        if (!v.is_number_integer()) LoadError(ctx, "an integer", v);
        else if (!FitsIn<T>(v)) LoadError(ctx, "an integer in the field's range", v);
        else out = v.get<T>();
    }
    static Json Dump(const T& v, const DumpContext&) { return v; }
    static void Copy(const T& s, T& d, const CopyContext&) { d = s; }
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static void Load(const Json& v, T& out, LoadContext& ctx) {
        // Whole numbers are accepted as well, so 3 loads as 3.0.
        if (!v.is_number()) LoadError(ctx, "a number", v);
        else if (!FitsIn<T>(v)) LoadError(ctx, "a finite number in the field's range", v);
        else out = v.get<T>();
    }
    static Json Dump(const T& v, const DumpContext&) { return v; }
    static void Copy(const T& s, T& d, const CopyContext&) { d = s; }
};

template <>
struct FieldTraits<std::string> {
    static void Load(const Json& v, std::string& out, LoadContext& ctx) {
        if (v.is_string()) out = v.get<std::string>();
        else if (v.is_null()) out.clear();
        else LoadError(ctx, "a text", v);
    }
    static Json Dump(const std::string& v, const DumpContext&) { return v; }
    static void Copy(const std::string& s, std::string& d, const CopyContext&) { d = s; }
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_enum_v<T>>> {
    // Finds the name function generated by ENGINE_ENUM through argument-dependent lookup on the
    // enum's pointer type. An enum without one yields nullptr and is handled by number alone.
    // Names are matched to values by position, so a named enum must count up from 0 without
    // explicit values.
    static const std::vector<std::string>* Names() {
        if constexpr (requires { EngineEnumNames(static_cast<T*>(nullptr)); })
            return &EngineEnumNames(static_cast<T*>(nullptr));
        else
            return nullptr;
    }
    static void Load(const Json& v, T& out, LoadContext& ctx) {
        auto* names = Names();
        if (v.is_number_integer()) {
            // Only the enum's own values: a cast of any other number is no value of the enum.
            if (names && FitsIn<int>(v) && v.get<int>() >= 0 && v.get<std::size_t>() < names->size())
                out = static_cast<T>(v.get<int>());
            else if (!names && FitsIn<std::underlying_type_t<T>>(v))
                out = static_cast<T>(v.get<std::underlying_type_t<T>>());
            else
                LoadError(ctx, "one of the enum's values", v);
        } else if (v.is_string() && names) {
            // The position found is the enum's value: with names A, B and C, "B" gives 1. The
            // match is exact, including case.
            for (std::size_t i = 0; i < names->size(); ++i)
                if ((*names)[i] == v.get<std::string>()) {
                    out = static_cast<T>(i);
                    return;
                }
            LoadError(ctx, "one of the enum's names", v);
        } else {
            LoadError(ctx, "an enum value", v);
        }
    }
    static Json Dump(const T& v, const DumpContext&) {
        auto* names = Names();
        // A negative value becomes a huge index here, fails the bounds test and is written as a
        // number instead of a name.
        auto i = static_cast<std::size_t>(v);
        if (names && i < names->size()) return (*names)[i];
        return static_cast<int>(v);
    }
    static void Copy(const T& s, T& d, const CopyContext&) { d = s; }
};

bool ReadFloats(const Json& v, float* out, int count);

template <>
struct FieldTraits<Vector2> {
    static void Load(const Json& v, Vector2& out, LoadContext& ctx) {
        // Left uninitialised, since it is read only when ReadFloats reports success.
        float f[2];
        if (ReadFloats(v, f, 2)) out = {f[0], f[1]};
        else LoadError(ctx, "[x, y]", v);
    }
    static Json Dump(const Vector2& v, const DumpContext&) { return Json::array({v.x, v.y}); }
    static void Copy(const Vector2& s, Vector2& d, const CopyContext&) { d = s; }
};

template <>
struct FieldTraits<Vector3> {
    static void Load(const Json& v, Vector3& out, LoadContext& ctx) {
        // The zeros supply z when only two numbers are written: [4, 5] loads as (4, 5, 0).
        float f[3] = {0, 0, 0};
        if (ReadFloats(v, f, 3) || ReadFloats(v, f, 2)) out = {f[0], f[1], f[2]};
        else LoadError(ctx, "[x, y, z]", v);
    }
    static Json Dump(const Vector3& v, const DumpContext&) { return Json::array({v.x, v.y, v.z}); }
    static void Copy(const Vector3& s, Vector3& d, const CopyContext&) { d = s; }
};

// Colours are written as 8-bit channels [r, g, b] or [r, g, b, a], or as "#rrggbb(aa)".
template <>
struct FieldTraits<Color> {
    static void Load(const Json& v, Color& out, LoadContext& ctx);
    static Json Dump(const Color& v, const DumpContext&);
    static void Copy(const Color& s, Color& d, const CopyContext&) { d = s; }
};

template <>
struct FieldTraits<Quaternion> {
    // A rotation is written as its z angle in degrees, or as Euler angles [x, y, z].
    static void Load(const Json& v, Quaternion& out, LoadContext& ctx);
    static Json Dump(const Quaternion& v, const DumpContext&);
    static void Copy(const Quaternion& s, Quaternion& d, const CopyContext&) { d = s; }
};

template <>
struct FieldTraits<Rect> {
    static void Load(const Json& v, Rect& out, LoadContext& ctx) {
        float f[4];
        if (ReadFloats(v, f, 4)) out = {f[0], f[1], f[2], f[3]};
        else LoadError(ctx, "[x, y, width, height]", v);
    }
    static Json Dump(const Rect& v, const DumpContext&) { return Json::array({v.x, v.y, v.width, v.height}); }
    static void Copy(const Rect& s, Rect& d, const CopyContext&) { d = s; }
};

template <class T>
struct FieldTraits<std::vector<T>> {
    // Null empties the list, whereas a value that is neither null nor an array leaves the old
    // contents alone. Elements are loaded by reference to T, so std::vector<bool>, whose elements
    // are proxies, cannot be a field.
    static void Load(const Json& v, std::vector<T>& out, LoadContext& ctx) {
        if (v.is_null()) {
            out.clear();
            return;
        }
        if (!v.is_array()) {
            LoadError(ctx, "a list", v);
            return;
        }
        // Clearing before resizing makes every element start from its defaults, so nothing from an
        // earlier list shows through. An element that fails keeps its default: [1, "a", 3] for
        // integers gives 1, 0, 3.
        out.clear();
        out.resize(v.size());
        std::string base = ctx.where;
        for (std::size_t i = 0; i < v.size(); ++i) {
            // Built from the saved base each time, so indices do not pile up: "shots" gives
            // "shots[0]", then "shots[1]". A list inside a list extends it further, as in
            // "grid[1][0]".
            ctx.where = base + "[" + std::to_string(i) + "]";
            FieldTraits<T>::Load(v[i], out[i], ctx);
        }
        // Without this, errors in later fields would carry the last index of this list.
        ctx.where = base;
    }
    static Json Dump(const std::vector<T>& v, const DumpContext& ctx) {
        Json arr = Json::array();
        for (const auto& item : v) arr.push_back(FieldTraits<T>::Dump(item, ctx));
        return arr;
    }
    // Goes element by element instead of assigning the whole vector, so that handles inside the
    // elements, or inside records among them, are remapped.
    static void Copy(const std::vector<T>& s, std::vector<T>& d, const CopyContext& ctx) {
        d.resize(s.size());
        for (std::size_t i = 0; i < s.size(); ++i) FieldTraits<T>::Copy(s[i], d[i], ctx);
    }
};

// Types without an IsEngineRecord member drop out of this match by substitution failure. Copying
// covers only the declared fields; other members of the target keep their values.
template <class T>
struct FieldTraits<T, std::enable_if_t<T::IsEngineRecord>> {
    static void Load(const Json& v, T& out, LoadContext& ctx) {
        if (!v.is_object()) {
            LoadError(ctx, "a record", v);
            return;
        }
        LoadFields(T::EngineFields(), &out, v, ctx, "record");
    }
    static Json Dump(const T& v, const DumpContext& ctx) { return DumpFields(T::EngineFields(), &v, ctx); }
    static void Copy(const T& s, T& d, const CopyContext& ctx) { CopyFields(T::EngineFields(), &s, &d, ctx); }
};

// References to objects and components: {"ref": "Path/In/File"}, {"template": "Folder/Name"} or null.
GameObject* LoadObjectReference(const Json& v, LoadContext& ctx);
// The first component on the object that the predicate accepts (the transform included).
Object* FindComponentOn(GameObject* object, bool (*matches)(Object*));
Json DumpObjectReference(const GameObject* object, const DumpContext& ctx);
GameObject* OwnerObject(Object* object);  // the object itself, or a component's object

template <class T>
struct FieldTraits<Handle<T>> {
    static void Load(const Json& v, Handle<T>& out, LoadContext& ctx) {
        // Emptied first, so a reference that cannot be resolved leaves no earlier target behind.
        out.reset();
        if (v.is_null()) return;
        GameObject* object = LoadObjectReference(v, ctx);
        if (!object) return;
        if constexpr (std::is_same_v<T, GameObject>) {
            out = object;
        } else {
            // The lambda captures nothing, so it converts to the plain function pointer that is
            // expected. The result comes back as an Object*, hence the second cast. Content names
            // only an object, so when it carries several components of type T, the first match is
            // taken.
            T* target = dynamic_cast<T*>(
                FindComponentOn(object, [](Object* o) { return dynamic_cast<T*>(o) != nullptr; }));
            if (!target) {
                ctx.Error(std::string("the referenced object has no ") + typeid(T).name() + " component");
                return;
            }
            out = target;
        }
    }
    static Json Dump(const Handle<T>& v, const DumpContext& ctx) {
        T* p = v.get();
        if (!p) return nullptr;
        // A component is written as a reference to its object; which component it was is worked
        // out again from T on loading.
        return DumpObjectReference(OwnerObject(p), ctx);
    }
    static void Copy(const Handle<T>& s, Handle<T>& d, const CopyContext& ctx) {
        T* p = s.get();
        // The downcast is unchecked: the map must pair each object with a copy of the same type.
        // If a turret refers to its own barrel, the copied turret gets the copied barrel; a target
        // outside the subtree stays shared.
        d = p ? static_cast<T*>(ctx.Remap(p)) : nullptr;
    }
};

// Reference to a shared asset loaded by name (sprites, clips, data assets). T supplies
// `static std::shared_ptr<T> LoadAsset(const std::string& name)`, returning nullptr (and logging)
// when there is no such asset.
template <class T>
class Asset {
public:
    Asset() = default;
    // The value is loaded from the name_ member, not from the parameter, which has been moved from
    // by then. This relies on name_ being declared before value_, as members are initialised in
    // declaration order. An empty name skips the lookup.
    explicit Asset(std::string name) : name_(std::move(name)), value_(name_.empty() ? nullptr : T::LoadAsset(name_)) {}
    Asset(std::string name, std::shared_ptr<T> value) : name_(std::move(name)), value_(std::move(value)) {}

    const std::string& name() const { return name_; }
    T* get() const { return value_.get(); }
    const std::shared_ptr<T>& shared() const { return value_; }
    explicit operator bool() const { return value_ != nullptr; }
    T* operator->() const {
        if (!value_) ThrowMissingReference(typeid(T).name());
        return value_.get();
    }
    T& operator*() const { return *operator->(); }
    // Compares the loaded objects, not the names, so two assets that both failed to load are equal
    // even if their names differ.
    bool operator==(const Asset& o) const { return value_ == o.value_; }

private:
    std::string name_;
    std::shared_ptr<T> value_;
};

template <class T>
struct FieldTraits<Asset<T>> {
    static void Load(const Json& v, Asset<T>& out, LoadContext& ctx) {
        // The type is tested before the text is read, because reading a non-string as a string
        // throws. Null and "" both mean no asset and are not errors.
        if (v.is_null() || (v.is_string() && v.get<std::string>().empty())) {
            out = Asset<T>();
            return;
        }
        if (!v.is_string()) {
            LoadError(ctx, "an asset name", v);
            return;
        }
        std::string name = v.get<std::string>();
        // Loaded here so that a miss is recorded in the context. The value is then passed along
        // with its name, which avoids a second lookup. The name is kept even after a miss, so Dump
        // still writes it.
        auto value = T::LoadAsset(name);
        if (!value) ctx.Error("no asset named \"" + name + "\"");
        out = Asset<T>(name, std::move(value));
    }
    static Json Dump(const Asset<T>& v, const DumpContext&) {
        if (v.name().empty()) return nullptr;
        return v.name();
    }
    // The copy shares the same loaded asset; nothing is remapped.
    static void Copy(const Asset<T>& s, Asset<T>& d, const CopyContext&) { d = s; }
};

}  // namespace engine
