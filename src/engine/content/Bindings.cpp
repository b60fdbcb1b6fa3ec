/*
 * Reads event bindings from content and runs them by name at play time. Reading resolves each
 * target and rejects an unknown operation at once, with the line of the content; running then
 * walks the same type tables again to find the function. `SendMessage` shares that walk but takes
 * its name from the caller, so there an unknown name just gives false.
 */
#include "engine/content/Bindings.h"

#include "engine/content/Fields.h"
#include "engine/core/Guarded.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace Engine {
namespace {

constexpr std::string_view SetActive = "SetActive";

/// Calls `visit` with each operation of a component, its bases' included, until that returns true.
bool VisitOperations(Component& component, const std::function<bool(const OperationInfo&, void*)>& visit) {
    // The tables are looked up by the dynamic type, so the walk must start from the address of the
    // whole object, which a cast to `void*` gives.
    void* object = dynamic_cast<void*>(&component);
    for (const TypeInfo* type = TypeInfo::Find(typeid(component)); type; type = type->base) {
        for (const OperationInfo& operation : type->operations) {
            if (visit(operation, object)) return true;
        }
        // A base may lie at another address inside the object, so the pointer moves along with the
        // type.
        if (type->base) object = type->toBase(object);
    }
    return false;
}

void RequireOperation(Component& component, const std::string& name, const ContentNode& call) {
    std::vector<std::string> names;
    // The visit stops at a match, so `names` is complete just when it is needed: for the message
    // about an unknown name.
    const bool found = VisitOperations(component, [&](const OperationInfo& operation, void*) {
        names.push_back(operation.name);
        return operation.name == name;
    });
    if (!found) call.FailUnknown(component.TypeName() + " operation", name, names);
}

}  // namespace

void Bindings::Invoke() const {
    // Loops over a copy, since an operation may change the bindings that are being run.
    for (const Call& call : std::vector(_calls)) {
        if (!call.target) continue;
        RunGuarded(call.operation, [&] {
            const auto component = call.target.As<Component>();
            // A target that is no component comes from a `SetActive` entry.
            if (!component) return call.target->GetObject()->SetActive(call.argument.As<bool>());
            VisitOperations(*component, [&](const OperationInfo& operation, void* object) {
                if (operation.name == call.operation) operation.call(object, call.argument);
                // Stops at the first match; derived classes come first, so their operation hides a
                // base's of the same name.
                return operation.name == call.operation;
            });
        });
    }
}

bool SendMessage(SceneObject& object, std::string_view operation, const std::optional<std::string>& text) {
    const ContentNode argument = text ? ContentNode::At("message", 0).WithText(*text) : ContentNode();
    for (Component* component : std::vector(object.Components())) {
        bool found = false;
        RunGuarded(std::string(operation), [&] {
            found = VisitOperations(*component, [&](const OperationInfo& info, void* instance) {
                if (info.name != operation) return false;
                info.call(instance, argument);
                return true;
            });
        });
        if (found) return true;
    }
    return false;
}

void Bindings::Invoke(bool value) const {
    Bindings filled = *this;
    for (Call& call : filled._calls) {
        // `IsScalar` goes first because `Text` throws on a list or map.
        const bool takesValue = call.argument.IsScalar() && call.argument.Text() == "value";
        if (takesValue) call.argument = call.argument.WithText(value ? "true" : "false");
    }
    filled.Invoke();
}

void Codec<Bindings>::Read(const ContentNode& node, Bindings& value, Linker& linker) {
    value._calls.clear();
    for (const ContentNode& item : node.Items()) {
        item.AllowKeys({"target", "call", "with"});
        // `WithText` keeps the line of the item, so a mistake in the default target is still
        // reported there.
        const ContentNode target = item["target"] ? item["target"] : item.WithText(".");
        const ContentNode call = item.Require("call");
        if (call.Text() == SetActive) {
            value._calls.push_back({linker.FindObject(target), call.Text(), item.Require("with")});
            continue;
        }
        const std::size_t dot = call.Text().rfind('.');
        if (dot == std::string::npos) call.Fail("expected Class.Operation or SetActive");
        // Target `Panel` with call `UIUpgradeButton.UpdateStats` looks up `Panel:UIUpgradeButton`
        // and keeps `UpdateStats` as the operation.
        const std::string operation = call.Text().substr(dot + 1);
        Ref<Component> component;
        Codec<Ref<Component>>::Read(target.WithText(target.Text() + ":" + call.Text().substr(0, dot)), component,
                                    linker);
        RequireOperation(*component, operation, call);
        value._calls.push_back({component, operation, item["with"]});
    }
}

void Codec<Bindings>::Copy(const Bindings& from, Bindings& to, const Remapper& remapper) {
    to = from;
    // The source is a temporary copy because the remapped reference is written over the same
    // field.
    for (Bindings::Call& call : to._calls) Codec<Ref<SceneMember>>::Copy(Ref(call.target), call.target, remapper);
}

}  // namespace Engine
