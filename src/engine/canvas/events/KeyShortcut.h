#pragma once

#include <span>

#include "engine/canvas/CanvasComponent.h"
#include "engine/input/Key.h"

namespace Engine {

/// Lets keys press its object like a finger on its middle, for as long as they are held. A covered object is not
/// pressed.
class KeyShortcut final : public CanvasComponent {
public:
    static void Describe(Fields<KeyShortcut>& fields);

    /// The screen point that the key presses now, if any. The topmost control of the key that stands in or under a
    /// group holding input back swallows the key, as a tap there would be swallowed: nothing below it is pressed.
    static std::optional<Vector2> TargetOf(Key key);
    /// Whether the key would now be swallowed so.
    static bool IsHeld(Key key);

    /// When it last came on, in real seconds.
    float EnabledAt() const { return _enabledAt; }

    /// The keys that press it; none leaves it pressed by no key.
    std::vector<Key> Keys() const;
    void SetKeys(std::span<const Key> keys);
    /// Until then, in real seconds, its keys are swallowed where they would press it, as by a window that has just
    /// opened by itself: what it stands for has not been in view long enough for a press to be meant for it.
    void HoldKeysUntil(float realSeconds) { _keysHeldUntil = realSeconds; }

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    /// Where the key presses, or that it is swallowed.
    struct Aim {
        std::optional<Vector2> point;
        bool isHeld = false;
    };
    static Aim AimOf(Key key);

    struct NamedKey {
        static NamedKey FromContent(const ContentNode& name);

        Key key = Key::None;
    };

    std::vector<NamedKey> _keys;
    float _enabledAt = 0;
    float _keysHeldUntil = 0;
};

}  // namespace Engine
