#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/content/ContentNode.h"

namespace Engine {

class Component;
class DataAsset;
class Linker;
class Remapper;

/// How to read and copy the values of one C++ type.
struct ValueType {
    const std::type_info& type;
    void (*read)(const ContentNode& node, void* value, Linker& linker);
    void (*copy)(const void* from, void* to, const Remapper& remapper);
};

struct FieldInfo {
    std::string name;
    std::ptrdiff_t offset;
    const ValueType* value;
    bool required;
    /// A mistake in it damages the whole file (`DamagedFile`), where another field's is logged and leaves the default.
    bool strict = false;
    /// The least number it may hold, where it has one (`Fields::AtLeast`, `Fields::NotBelow`).
    std::optional<std::int64_t> least;
};

/// A member function that content can bind to an event.
struct OperationInfo {
    std::string name;
    std::function<void(void* object, const ContentNode& argument)> call;
};

/// What is known at run time of a class that has authored fields. Its objects are passed as pointers to that very
/// class.
class TypeInfo {
public:
    explicit TypeInfo(const std::type_info& type);

    /// Registered types only; none if there is no such type.
    static const TypeInfo* Find(std::string_view name);
    static const TypeInfo* Find(const std::type_info& type);
    static std::vector<const TypeInfo*> All();  ///< by name

    /// The object as one of its described bases, or none.
    void* CastTo(const TypeInfo& target, void* object) const;
    bool DerivesFrom(const TypeInfo& ancestor) const;  ///< true for itself

    /// Reads a map into the fields, the bases' included. Each mistake is logged and the rest is still read.
    void Read(const ContentNode& node, void* object, Linker& linker) const;
    void Copy(const void* from, void* to, const Remapper& remapper) const;

    /// Visits the fields, the bases' first, with the address of each.
    void ForEachField(void* object, const std::function<void(const FieldInfo&, void*)>& visit) const;

    const std::type_info& type;
    std::string name;
    bool isAbstract = false;
    const TypeInfo* base = nullptr;
    void* (*toBase)(void* object) = nullptr;
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;

    /// Set for registered classes that can be made: the first for components, the second for all others.
    Component* (*createComponent)() = nullptr;
    std::shared_ptr<void> (*createShared)() = nullptr;
};

/// A class's name with its namespace, and without.
std::string FullTypeName(const std::type_info& type);
std::string PlainTypeName(const std::type_info& type);

namespace Detail {
/// Under the plain name, or with `qualified` under the name as written.
bool Register(TypeInfo& type, const char* name, bool qualified = false);
}  // namespace Detail

}  // namespace Engine
