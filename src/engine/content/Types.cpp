/*
 * Keeps the registry of described classes and reads, copies and casts their objects through field
 * offsets. Classes enter it through `Detail::Register` and are then found by name or by C++ type.
 * An object travels as an untyped pointer that must fit the `TypeInfo` it is used with, so each
 * step to a base class also moves the pointer. Reading goes on past ordinary mistakes and stops at
 * those that damage the file.
 */
#include "engine/content/Types.h"

#include <cxxabi.h>

#include <map>
#include <typeindex>
#include <unordered_map>

#include "engine/content/Fields.h"
#include "engine/content/LoadingStep.h"
#include "engine/core/Log.h"

namespace Engine {
namespace {

// The pointers are not owned, so a registered `TypeInfo` has to outlive every lookup.
struct Registry {
    std::map<std::string, const TypeInfo*, std::less<>> byName;
    std::unordered_map<std::type_index, const TypeInfo*> byType;
};

// Made at the first call, so that registration during static initialization works whatever order
// the source files are initialized in.
Registry& Registered() {
    static Registry registry;
    return registry;
}

// Looks for "::" only before the first "<", so template arguments keep theirs:
// "Engine::Ref<Engine::Node>" becomes "Ref<Engine::Node>".
std::string WithoutNamespace(std::string_view name) {
    const std::size_t colons = name.substr(0, name.find('<')).rfind("::");
    return std::string(colons == name.npos ? name : name.substr(colons + 2));
}

/// The field of that name nearest to the class itself, with its address.
std::pair<const FieldInfo*, void*> FindField(const TypeInfo& type, void* object, std::string_view name) {
    for (const FieldInfo& field : type.fields) {
        if (field.name == name) return {&field, static_cast<char*>(object) + field.offset};
    }
    // Offsets count from the class that declares the field, so the pointer moves to the base along
    // with the search. A field of the derived class hides one of the same name in a base.
    if (!type.base) return {};
    return FindField(*type.base, type.toBase(object), name);
}

void ReadField(const TypeInfo& type, const ContentNode::Entry& entry, void* object, Linker& linker) {
    const auto [field, address] = FindField(type, object, entry.key.Text());
    if (!field) {
        std::vector<std::string> names;
        type.ForEachField(object, [&](const FieldInfo& valid, void*) { names.push_back(valid.name); });
        entry.key.FailUnknown(type.name + " field", entry.key.Text(), names);
    }
    // Null, like an empty cell, leaves the default.
    if (entry.value) {
        field->value->read(entry.value, address, linker);
        // Checked after the value is read. With a least of 1, 1 passes and 0 throws, whether or
        // not the field is strict.
        if (field->least && entry.value.As<double>() < static_cast<double>(*field->least)) {
            throw DamagedFile(fmt::format("{}: {} {} is below {}", entry.value.Where(), field->name, entry.value.Text(),
                                          *field->least));
        }
    } else if (field->strict) {
        throw DamagedFile(fmt::format("{}: '{}' has no value", entry.key.Where(), field->name));
    }
}

}  // namespace

std::string FullTypeName(const std::type_info& type) {
    // The demangled name is allocated with malloc, so it is released with free. It is null on
    // failure, and the raw name is used then.
    const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                           &std::free);
    return name ? name.get() : type.name();
}

std::string PlainTypeName(const std::type_info& type) { return WithoutNamespace(FullTypeName(type)); }

TypeInfo::TypeInfo(const std::type_info& type) : type(type), name(PlainTypeName(type)) {}

const TypeInfo* TypeInfo::Find(std::string_view name) {
    const auto found = Registered().byName.find(name);
    return found == Registered().byName.end() ? nullptr : found->second;
}

const TypeInfo* TypeInfo::Find(const std::type_info& type) {
    const auto found = Registered().byType.find(type);
    return found == Registered().byType.end() ? nullptr : found->second;
}

std::vector<const TypeInfo*> TypeInfo::All() {
    std::vector<const TypeInfo*> all;
    for (const auto& [name, type] : Registered().byName) all.push_back(type);
    return all;
}

// Climbs one base at a time and adjusts the pointer at each step, since a base may lie at another
// address within the object.
void* TypeInfo::CastTo(const TypeInfo& target, void* object) const {
    if (this == &target) return object;
    return base ? base->CastTo(target, toBase(object)) : nullptr;
}

bool TypeInfo::DerivesFrom(const TypeInfo& ancestor) const {
    return this == &ancestor || (base && base->DerivesFrom(ancestor));
}

void TypeInfo::Read(const ContentNode& node, void* object, Linker& linker) const {
    for (const ContentNode::Entry& entry : node.Entries()) {
        try {
            ReadField(*this, entry, object, linker);
        } catch (const DamagedFile&) {
            throw;
        } catch (const ContentError& error) {
            // The field is looked up again because the error does not tell which it was. An
            // unknown field has none, so it is only logged.
            const FieldInfo* field = entry.key.IsScalar() ? FindField(*this, object, entry.key.Text()).first : nullptr;
            if (field && field->strict) throw DamagedFile(error.what());
            LogContentMistake(error.what());
        }
    }
    // A second pass, since a missing field has no entry to meet above. One that is present but
    // could not be read is not reported again; one without a value counts as missing.
    for (const TypeInfo* owner = this; owner; owner = owner->base) {
        for (const FieldInfo& field : owner->fields) {
            if (!field.required || node[field.name]) continue;
            const std::string told = fmt::format("{}: {} needs '{}'", node.Where(), name, field.name);
            if (field.strict) throw DamagedFile(told);
            LogContentMistake(told);
        }
    }
}

void TypeInfo::Copy(const void* from, void* to, const Remapper& remapper) const {
    // `toBase` takes a pointer to non-const, hence the cast; the source is only read from.
    if (base) base->Copy(toBase(const_cast<void*>(from)), toBase(to), remapper);
    for (const FieldInfo& field : fields) {
        field.value->copy(static_cast<const char*>(from) + field.offset, static_cast<char*>(to) + field.offset,
                          remapper);
    }
}

void TypeInfo::ForEachField(void* object, const std::function<void(const FieldInfo&, void*)>& visit) const {
    if (base) base->ForEachField(toBase(object), visit);
    for (const FieldInfo& field : fields) visit(field, static_cast<char*>(object) + field.offset);
}

bool Detail::Register(TypeInfo& type, const char* name, bool qualified) {
    type.name = qualified ? std::string(name) : WithoutNamespace(name);
    // emplace returns the entry already there if the name is taken, so registering the same
    // `TypeInfo` twice passes and another one throws. Classes A::Gun and B::Gun both become "Gun"
    // and clash unless registered as qualified.
    if (Registered().byName.emplace(type.name, &type).first->second != &type) {
        throw std::logic_error("Two classes are registered as " + type.name);
    }
    Registered().byType.emplace(type.type, &type);
    return true;
}

}  // namespace Engine
