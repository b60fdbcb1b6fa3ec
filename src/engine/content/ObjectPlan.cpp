/*
 * Reads the description of an object into a plan, laying its entries over a copy of the template
 * that it names. Each entry renames the object, changes a setting, or adds, changes or removes a
 * child or a component, and children are read by the same path, so templates nest to any depth.
 * Finished template plans are kept by name in a shared map, where an entry still empty marks one
 * being read and so reveals a template that contains itself. A mistake is logged where it is met
 * and costs only the entry or child around it.
 */
#include "engine/content/ObjectPlan.h"

#include <map>
#include <optional>

#include "engine/content/Content.h"
#include "engine/content/LoadingStep.h"
#include "engine/content/Types.h"
#include "engine/core/Log.h"
#include "engine/core/Static.h"

namespace Engine {
namespace {

constexpr std::array SettingKeys{"active", "tag", "layer", "position", "rotation", "scale", "rect"};

/// An entry without a value is being read.
Static<std::map<std::string, std::optional<ObjectPlan>>> templates;

// Declared ahead because `OverrideChild` and `Apply` call each other.
void Apply(ObjectPlan& plan, const ContentNode& node);

// With several children of one name, only the first can be reached.
auto FindChild(ObjectPlan& plan, std::string_view name) {
    return std::ranges::find(plan.children, name, &ObjectPlan::name);
}

auto FindPart(ObjectPlan& plan, std::string_view key) {
    return std::ranges::find(plan.components, key, &ObjectPlan::Part::key);
}

std::vector<std::string> ChildNames(const ObjectPlan& plan) {
    std::vector<std::string> names;
    for (const ObjectPlan& child : plan.children) names.push_back(child.name);
    return names;
}

// Walks down one name at a time: "Body/Gun" goes to the child Body and applies the entry to its
// child Gun. A leading "./" is dropped; it forces a key to mean a child where a component or a
// setting has the same name. An entry without a value removes the child.
void OverrideChild(ObjectPlan& plan, std::string_view path, const ContentNode::Entry& entry) {
    const std::size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    if (name == "." && slash != path.npos) return OverrideChild(plan, path.substr(slash + 1), entry);

    const auto child = FindChild(plan, name);
    if (child == plan.children.end()) entry.key.FailUnknown("child", name, ChildNames(plan));
    if (slash != path.npos) {
        OverrideChild(*child, path.substr(slash + 1), entry);
    } else if (entry.value) {
        Apply(*child, entry.value);
    } else {
        plan.children.erase(child);
    }
}

// The label is cut off first, so "Gun#left" is looked up as "Gun". A registered class that cannot
// be made as a component counts as unknown; the list below only serves the message.
const TypeInfo& ComponentType(const ObjectPlan& plan, const ContentNode& key) {
    const std::string name = key.Text().substr(0, key.Text().find('#'));
    const TypeInfo* type = TypeInfo::Find(name);
    if (type && type->createComponent) return *type;

    std::vector<std::string> valid = ChildNames(plan);
    valid.insert(valid.end(), SettingKeys.begin(), SettingKeys.end());
    valid.insert(valid.end(), {"name", "use", "children"});
    for (const TypeInfo* other : TypeInfo::All()) {
        if (other->createComponent) valid.push_back(other->name);
    }
    key.FailUnknown("component or child", name, valid);
}

void OverrideComponent(ObjectPlan& plan, const ContentNode::Entry& entry) {
    const std::string& key = entry.key.Text();
    const TypeInfo& type = ComponentType(plan, entry.key);
    const ContentNode replaced = entry.value["replaces"];
    const ContentNode fields = entry.value.Without({"replaces"});
    // With "replaces" the old part is found by its own key, then takes the new key and class in
    // its place in the order, and its fields stay under the new ones.
    const auto part = FindPart(plan, replaced ? replaced.Text() : key);

    // An entry without a value means two things: it adds a component that is not there yet, with
    // its defaults, and removes one that is.
    if (part == plan.components.end()) {
        if (replaced) replaced.Fail(fmt::format("there is no {} to replace", replaced.Text()));
        plan.components.push_back({key, &type, fields});
    } else if (entry.value) {
        *part = {key, &type, Merge(part->fields, fields)};
    } else {
        plan.components.erase(part);
    }
}

void AddChild(ObjectPlan& plan, const ContentNode& node) {
    const ContentNode before = node["before"];
    // "before" has to go, or `Read` would take it for a component. With children A and B, "before:
    // B" gives A, the new child, B.
    ObjectPlan child = ObjectPlan::Read(node.Without({"before"}));
    const auto place = before ? FindChild(plan, before.Text()) : plan.children.end();
    if (before && place == plan.children.end()) before.FailUnknown("child", before.Text(), ChildNames(plan));
    plan.children.insert(place, std::move(child));
}

void ApplyEntry(ObjectPlan& plan, const ContentNode::Entry& entry) {
    const std::string& key = entry.key.Text();
    // A key that names both a child and a component means the component.
    const bool namesChild = FindChild(plan, key) != plan.children.end() && FindPart(plan, key) == plan.components.end();
    if (key == "name") {
        plan.name = entry.value.Text();
    } else if (std::ranges::count(SettingKeys, key) > 0) {
        plan.settings = Merge(plan.settings, entry.key.WithEntries({entry}));
    } else if (namesChild || key.find('/') != key.npos) {
        OverrideChild(plan, key, entry);
    } else {
        OverrideComponent(plan, entry);
    }
}

void Apply(ObjectPlan& plan, const ContentNode& node) {
    // Children come last, so that a new child's name never hides a class.
    for (const ContentNode::Entry& entry : node.Entries()) {
        if (entry.key.Text() != "children") LogMistakes([&] { ApplyEntry(plan, entry); });
    }
    for (const ContentNode& child : node["children"].Items()) LogMistakes([&] { AddChild(plan, child); });
}

ObjectPlan ReadOver(const ContentNode& node, const char* baseKey, std::string defaultName) {
    ObjectPlan plan;
    if (const ContentNode base = node[baseKey]) {
        // A template still being read is in the map too, so it goes straight to `OfTemplate`,
        // which reports the loop.
        if (!templates->contains(base.Text())) Content::Resolve(base, "templates", ".yaml");
        // This copies the kept plan, so the overrides applied below do not change the template for
        // others.
        plan = ObjectPlan::OfTemplate(base.Text());
    }
    // The name comes from the base, then from the file for a template, and a "name" entry applied
    // below wins over both.
    if (!defaultName.empty()) plan.name = std::move(defaultName);
    Apply(plan, node.Without({baseKey}));
    return plan;
}

}  // namespace

// The first handler keeps a `DamagedFile` from being logged as a mere mistake by the second.
void LogMistakes(const std::function<void()>& read) {
    try {
        read();
    } catch (const DamagedFile&) {
        throw;
    } catch (const ContentError& error) {
        LogContentMistake(error.what());
    }
}

ObjectPlan ObjectPlan::Read(const ContentNode& node) { return ReadOver(node, "use", ""); }

const ObjectPlan& ObjectPlan::OfTemplate(const std::string& name) {
    const std::string path = "templates/" + name + ".yaml";
    // The empty entry is placed before the file is read, to mark it as under way. A map keeps its
    // entries in place when others are added, so the iterator and the reference returned stay
    // valid through nested reads.
    const auto [entry, isNew] = templates->try_emplace(name);
    if (!isNew && !entry->second) throw ContentError(Content::Named(path) + ": the template contains itself");
    if (!isNew) return *entry->second;
    try {
        // For "units/Tank" the slash is at 5, so the name starts at 6: "Tank". Without a slash,
        // npos + 1 wraps to 0 and the whole name is taken.
        entry->second = ReadOver(Content::ReadYaml(path), "extends", name.substr(name.rfind('/') + 1));
    } catch (...) {
        // Left in place, the empty entry would make the next call report a template that contains
        // itself.
        templates->erase(entry);
        throw;
    }
    return *entry->second;
}

ObjectPlan ObjectPlan::ReadTemplate(const std::string& name) {
    if (templates->contains(name)) return OfTemplate(name);
    OfTemplate(name);
    const auto entry = templates->find(name);
    ObjectPlan plan = std::move(*entry->second);
    // Plans built on this one hold copies, so none of them points into the erased entry.
    templates->erase(entry);
    return plan;
}

}  // namespace Engine
