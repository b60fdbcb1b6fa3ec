#pragma once

#include <array>
#include <bit>
#include <map>

#include "engine/System.h"
#include "engine/content/Enum.h"
#include "engine/content/Types.h"
#include "engine/core/Color.h"
#include "engine/core/Curve.h"
#include "engine/core/Geometry.h"
#include "engine/core/Maths.h"
#include "engine/scene/Object.h"

// Included by the .cpp files that describe a class; docs/content.md shows how each kind of value is written.

namespace Engine {

template <class T>
TypeInfo& TypeOf();

/// Turns the references written in content into objects.
class Linker {
public:
    virtual ~Linker() = default;

    /// The object at a path. Without a scene around it, only "templates/..." can be found.
    virtual Ref<SceneObject> FindObject(const ContentNode& path);

    /// The component at "path", "path:Type" or "path:Type#label" that the caster accepts.
    virtual Detail::Match FindComponent(const ContentNode& path, const std::type_info& wanted, Detail::Caster caster);
};

/// Knows the counterparts of the objects being copied.
class Remapper {
public:
    virtual ~Remapper() = default;

    /// None for an object outside the copy.
    virtual Receiver* CopyOf(const Detail::Life* original) const { return nullptr; }
};

/// How a field of type `T` is read and copied. A type of your own joins by one of:
/// - `static void Describe(Fields<T>&)`: a record, written as a map;
/// - `static T FromContent(const ContentNode&)`: written as you like, copied by assignment;
/// - `static std::shared_ptr<const T> FromContent(const ContentNode&)`: an asset shared by all who name it;
/// - `REGISTER_TYPE(Derived, T)`: in a `std::shared_ptr<T>` field, a record chosen by its `kind`;
/// - a specialisation of this template.
template <class T>
struct Codec;

namespace Detail {

void Read(const ContentNode& node, bool& value);
void Read(const ContentNode& node, std::string& value);
void Read(const ContentNode& node, Vector2& value);
void Read(const ContentNode& node, Vector3& value);
void Read(const ContentNode& node, Vector4& value);
void Read(const ContentNode& node, Quaternion& value);
void Read(const ContentNode& node, Color& value);
void Read(const ContentNode& node, Rect& value);
void Read(const ContentNode& node, Curve& value);
void Read(const ContentNode& node, Gradient& value);
void Read(const ContentNode& node, ContentNode& value);
double ReadNumber(const ContentNode& node);
std::int64_t ReadInteger(const ContentNode& node, std::int64_t min, std::uint64_t max);
int ReadEnum(const ContentNode& node, const EnumTable& table);

/// A list's items; a table cell holds them with semicolons between.
std::vector<ContentNode> ItemsOf(const ContentNode& node);

/// The class that `name` picks among those derived from `base`; `base` itself for null.
const TypeInfo& ReadSubtype(const ContentNode& name, const TypeInfo& base);

Ref<DataAsset> ReadDataAsset(const ContentNode& path, const TypeInfo& type);
std::shared_ptr<void> ReadKind(const ContentNode& node, const TypeInfo& base, Linker& linker);
std::shared_ptr<void> CopyKind(const std::type_info& actual, const void* whole, const TypeInfo& base,
                               const Remapper& remapper);

template <class T>
struct Assigned {
    static void Copy(const T& from, T& to, const Remapper&) { to = from; }
};

template <class T>
concept BuiltIn = requires(const ContentNode& node, T& value) { Detail::Read(node, value); };
template <class T>
concept SelfReading = requires(const ContentNode& node) { T::FromContent(node); };
template <class T>
concept Described = requires { &T::Describe; };

template <class T>
inline const ValueType valueType{
    typeid(T),
    [](const ContentNode& node, void* value, Linker& linker) { Codec<T>::Read(node, *static_cast<T*>(value), linker); },
    [](const void* from, void* to, const Remapper& remapper) {
        Codec<T>::Copy(*static_cast<const T*>(from), *static_cast<T*>(to), remapper);
    }};

}  // namespace Detail

template <class T>
struct Codec {
    static void Read(const ContentNode& node, T& value, Linker& linker) {
        if constexpr (Detail::SelfReading<T>) {
            value = T::FromContent(node);
        } else if constexpr (Detail::Described<T>) {
            TypeOf<T>().Read(node, &value, linker);
        } else if constexpr (Detail::BuiltIn<T>) {
            Detail::Read(node, value);
        } else if constexpr (std::is_floating_point_v<T>) {
            value = static_cast<T>(Detail::ReadNumber(node));
        } else if constexpr (std::is_integral_v<T>) {
            using Limits = std::numeric_limits<T>;
            value = static_cast<T>(Detail::ReadInteger(node, Limits::min(), Limits::max()));
        } else {
            static_assert(NamedEnum<T>, "This type cannot be a field: see Codec, and ENUM_NAMES for an enumeration.");
            value = static_cast<T>(Detail::ReadEnum(node, EnumTableOf(T{})));
        }
    }

    static void Copy(const T& from, T& to, const Remapper& remapper) {
        if constexpr (Detail::Described<T> && !Detail::SelfReading<T>) {
            TypeOf<T>().Copy(&from, &to, remapper);
        } else {
            to = from;
        }
    }
};

template <class T>
struct Codec<Ref<T>> {
    static void Read(const ContentNode& node, Ref<T>& value, Linker& linker) {
        if (node.IsNull()) {
            value = nullptr;
        } else if constexpr (std::is_same_v<T, SceneObject>) {
            value = linker.FindObject(node);
        } else if constexpr (std::is_base_of_v<DataAsset, T>) {
            value = Detail::ReadDataAsset(node, TypeOf<T>()).template As<T>();
        } else {
            const auto match = linker.FindComponent(node, typeid(T), &Detail::CastTo<T>);
            value = Ref<T>(static_cast<T*>(match.object), match.life);
        }
    }

    static void Copy(const Ref<T>& from, Ref<T>& to, const Remapper& remapper) {
        Receiver* copy = remapper.CopyOf(from.Life());
        to = copy ? Ref<T>(dynamic_cast<T*>(copy), copy->Token().Get()) : from;
    }
};

template <class T>
struct Codec<std::vector<T>> {
    static void Read(const ContentNode& node, std::vector<T>& values, Linker& linker) {
        const auto items = Detail::ItemsOf(node);
        values = std::vector<T>(items.size());
        for (std::size_t i = 0; i < items.size(); ++i) Codec<T>::Read(items[i], values[i], linker);
    }

    static void Copy(const std::vector<T>& from, std::vector<T>& to, const Remapper& remapper) {
        to = std::vector<T>(from.size());
        for (std::size_t i = 0; i < from.size(); ++i) Codec<T>::Copy(from[i], to[i], remapper);
    }
};

template <class Key, class T>
struct Codec<std::map<Key, T>> {
    static void Read(const ContentNode& node, std::map<Key, T>& values, Linker& linker) {
        values.clear();
        for (const auto& [key, value] : node.Entries()) Codec<T>::Read(value, values[key.template As<Key>()], linker);
    }

    static void Copy(const std::map<Key, T>& from, std::map<Key, T>& to, const Remapper& remapper) {
        to.clear();
        for (const auto& [key, value] : from) Codec<T>::Copy(value, to[key], remapper);
    }
};

template <class T>
struct Codec<std::optional<T>> {
    static void Read(const ContentNode& node, std::optional<T>& value, Linker& linker) {
        value.reset();
        if (node) Codec<T>::Read(node, value.emplace(), linker);
    }

    static void Copy(const std::optional<T>& from, std::optional<T>& to, const Remapper& remapper) {
        to.reset();
        if (from) Codec<T>::Copy(*from, to.emplace(), remapper);
    }
};

template <class T>
struct Codec<std::shared_ptr<T>> {
    using Plain = std::remove_const_t<T>;

    static void Read(const ContentNode& node, std::shared_ptr<T>& value, Linker& linker) {
        if (node.IsNull()) {
            value = nullptr;
        } else if constexpr (Detail::SelfReading<Plain>) {
            value = Plain::FromContent(node);
        } else {
            value = std::static_pointer_cast<T>(Detail::ReadKind(node, TypeOf<Plain>(), linker));
        }
    }

    static void Copy(const std::shared_ptr<T>& from, std::shared_ptr<T>& to, const Remapper& remapper) {
        if constexpr (Detail::SelfReading<Plain>) {
            to = from;
        } else if (!from) {
            to = nullptr;
        } else {
            const T& record = *from;
            const void* whole = &record;
            if constexpr (std::is_polymorphic_v<T>) whole = dynamic_cast<const void*>(&record);
            to = std::static_pointer_cast<T>(Detail::CopyKind(typeid(record), whole, TypeOf<Plain>(), remapper));
        }
    }
};

template <class T>
T ContentNode::As() const {
    T value{};
    Linker linker;
    Codec<T>::Read(*this, value, linker);
    return value;
}

/// The list of a class's authored fields, filled by its `Describe`. It serves loading, copying and checking.
template <class T>
class Fields {
public:
    explicit Fields(TypeInfo& type) : _type(type) {}

    template <class V, class Class>
    Fields& Add(const char* name, V Class::* member) {
        return AddField<V>(name, member, false);
    }

    /// Content must give it.
    template <class V, class Class>
    Fields& Required(const char* name, V Class::* member) {
        return AddField<V>(name, member, true);
    }

    /// Makes a mistake in the field added last damage the whole file, rather than be logged and leave the default: for
    /// a value whose default would change what the file means, as a price read as 0 gives the thing away. Given as
    /// null, or left out where it is required, it damages the file too.
    Fields& Strict() {
        _type.fields.back().strict = true;
        return *this;
    }

    /// Makes the number in the field added last damage the file when it is below `least`, and the field strict
    /// (`Strict`): a price below 0 would be paid as none, as one written wrong would.
    Fields& AtLeast(std::int64_t least) {
        NotBelow(least);
        return Strict();
    }

    /// Makes the number in the field added last damage the file when it is below `least`, where another mistake in it
    /// is logged: an amount paid out below 0 would take from the player what the file means to give.
    Fields& NotBelow(std::int64_t least) {
        _type.fields.back().least = least;
        return *this;
    }

    /// Lets `Bindings` call a member function that takes nothing, or one value.
    template <class Result, class Class, class... Argument>
    Fields& Operation(const char* name, Result (Class::*method)(Argument...)) {
        static_assert(sizeof...(Argument) <= 1);
        _type.operations.push_back({name, [method](void* object, [[maybe_unused]] const ContentNode& argument) {
                                        (static_cast<T*>(object)->*method)(argument.As<std::decay_t<Argument>>()...);
                                    }});
        return *this;
    }

    /// Names the base of a class that `REGISTER_TYPE` cannot name: a class template, or a plain record.
    template <class Base>
    Fields& Inherit() {
        _type.base = &TypeOf<Base>();
        _type.toBase = [](void* object) -> void* { return static_cast<Base*>(static_cast<T*>(object)); };
        return *this;
    }

private:
    template <class V>
    Fields& AddField(const char* name, V T::* member, bool required) {
        // A pointer to a data member is its offset, which spares each field a function of its own.
        _type.fields.push_back({name, std::bit_cast<std::ptrdiff_t>(member), &Detail::valueType<V>, required});
        return *this;
    }

    TypeInfo& _type;
};

namespace Detail {

template <class T>
T* DescribedClass(void (*)(Fields<T>&));

template <class T>
TypeInfo* MakeType() {
    auto* type = new TypeInfo(typeid(T));
    type->isAbstract = std::is_abstract_v<T>;
    Fields<T> fields(*type);
    if constexpr (Described<T>) {
        using Describer = std::remove_pointer_t<decltype(DescribedClass(&T::Describe))>;
        if constexpr (std::is_same_v<Describer, T>) {
            if constexpr (std::is_base_of_v<Component, T> && !std::is_same_v<Component, T>) {
                fields.template Inherit<Component>();
            }
            T::Describe(fields);
        } else {
            fields.template Inherit<Describer>();
        }
    }
    if constexpr (std::is_default_constructible_v<T>) {
        if constexpr (std::is_base_of_v<Component, T>) {
            type->createComponent = []() -> Component* { return new T(); };
        } else {
            type->createShared = [] { return std::shared_ptr<void>(std::shared_ptr<T>(new T())); };
        }
    }
    return type;
}

template <class T, class Base>
bool RegisterType(const char* name, bool qualified = false) {
    static_assert(std::is_base_of_v<Base, T>);
    Fields<T>(TypeOf<T>()).template Inherit<Base>();
    return Register(TypeOf<T>(), name, qualified);
}

}  // namespace Detail

template <class T>
TypeInfo& TypeOf() {
    static TypeInfo* const type = Detail::MakeType<T>();
    return *type;
}

}  // namespace Engine

/// Makes a component, data asset or record kind known to content under its class name, with its direct base.
/// Register abstract classes in between too, so that their fields are inherited.
#define REGISTER_TYPE(Type, ...) ENGINE_AT_START(::Engine::Detail::RegisterType<Type, __VA_ARGS__>(#Type))

/// The same under the name with its namespace, "Space::Type", for a class that shares its plain name with another.
#define REGISTER_QUALIFIED_TYPE(Type, ...) \
    ENGINE_AT_START(::Engine::Detail::RegisterType<Type, __VA_ARGS__>(#Type, true))
