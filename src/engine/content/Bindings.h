#pragma once

#include <optional>

#include "engine/content/ContentNode.h"
#include "engine/scene/Object.h"

namespace Engine {

class Linker;
class Remapper;
template <class T>
struct Codec;

/// A field that binds an event to operations, apart from the listeners added at run time:
///
///     onFinished: [{target: Panel, call: UIUpgradeButton.UpdateStats}, {target: Glow, call: SetActive, with: false}]
///
/// `target` defaults to the own object. `call` is "Class.Operation" (see `Fields::Operation`) or "SetActive".
class Bindings {
public:
    /// Calls each operation whose target still exists; an exception ends that one call.
    void Invoke() const;

    /// The same for an event with a flag, which goes to the operations that say `with: value`.
    void Invoke(bool value) const;
    bool IsEmpty() const { return _calls.empty(); }

private:
    friend struct Codec<Bindings>;

    struct Call {
        Ref<SceneMember> target;
        std::string operation;
        ContentNode argument;
    };

    std::vector<Call> _calls;
};

/// Calls the operation of that name on the first of the object's components that has one, as a platform plugin calls
/// back by name: with a text, or with nothing. False when none has it; an exception ends the call and is logged.
bool SendMessage(SceneObject& object, std::string_view operation, const std::optional<std::string>& text = {});

template <>
struct Codec<Bindings> {
    static void Read(const ContentNode& node, Bindings& value, Linker& linker);
    static void Copy(const Bindings& from, Bindings& to, const Remapper& remapper);
};

}  // namespace Engine
