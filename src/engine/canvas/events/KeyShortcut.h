#pragma once

#include "engine/canvas/CanvasComponent.h"
#include "engine/input/Key.h"

namespace Engine {

/// Lets keys press its object like a finger on its middle, for as long as they are held. A covered object is not
/// pressed.
class KeyShortcut final : public CanvasComponent {
public:
    static void Describe(Fields<KeyShortcut>& fields);

    /// The screen point that the key presses now, if any.
    static std::optional<Vector2> TargetOf(Key key);

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    struct NamedKey {
        static NamedKey FromContent(const ContentNode& name);

        Key key = Key::None;
    };

    std::vector<NamedKey> _keys;
};

}  // namespace Engine
