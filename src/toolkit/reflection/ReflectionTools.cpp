/*
 * Creates objects from registered type records and keeps one list of subclass instances for each
 * base class, built on first request and then served from a cache.
 */
#include "toolkit/reflection/ReflectionTools.h"

#include <map>

#include "engine/core/Static.h"

using namespace Engine;

namespace Template::Tools::ReflectionTools {
namespace {

Static<std::map<const TypeInfo*, std::vector<Detail::Instance>>> _subclassInstancesCache;

}  // namespace

std::shared_ptr<void> CreateInstanceWithParameterlessConstructor(const TypeInfo& type) {
    if (type.createShared) return type.createShared();
    throw std::logic_error(
        fmt::format("Unable to create instance of type {} - unable to get parameterless constructor", type.name));
}

const std::vector<Detail::Instance>& Detail::SharedInstances(const TypeInfo& base) {
    if (!_subclassInstancesCache->contains(&base)) {
        // The list is cached only when complete, so if a constructor throws, no partial entry
        // remains and the next call starts over.
        std::vector<Instance> instances;
        for (const TypeInfo* type : TypeInfo::All()) {
            if (type == &base || type->isAbstract || !type->DerivesFrom(base)) continue;
            instances.push_back({type, CreateInstanceWithParameterlessConstructor(*type)});
        }
        _subclassInstancesCache->emplace(&base, std::move(instances));
    }
    // Map entries do not move, so this reference stays valid when other bases are added.
    return _subclassInstancesCache->at(&base);
}

}  // namespace Template::Tools::ReflectionTools
