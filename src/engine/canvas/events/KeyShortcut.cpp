/*
 * Works out where a key press lands among the enabled shortcuts. Each shortcut keeps itself in one
 * shared list while it is enabled, and `AimOf` walks that list to find either a point to press or
 * that the key is swallowed. `TargetOf` and `IsHeld` each run that search afresh and return one
 * half of its answer.
 */
#include "engine/canvas/events/KeyShortcut.h"

#include "engine/canvas/controls/TextField.h"
#include "engine/canvas/events/EventSystem.h"
#include "engine/content/Fields.h"
#include "engine/core/Time.h"

namespace Engine {

namespace {

// In the order in which they were enabled. The pointers are bare, so a shortcut has to leave
// through `OnDisabled` before it is destroyed.
Static<std::vector<KeyShortcut*>> liveShortcuts;

}  // namespace

REGISTER_TYPE(KeyShortcut, CanvasComponent);

void KeyShortcut::Describe(Fields<KeyShortcut>& fields) { fields.Required("keys", &KeyShortcut::_keys); }

KeyShortcut::NamedKey KeyShortcut::NamedKey::FromContent(const ContentNode& name) {
    if (const std::optional<Key> key = FindKey(name.Text())) return {*key};
    std::vector<std::string> names;
    for (int key = 0; key < static_cast<int>(Key::Count); key++) names.emplace_back(KeyName(static_cast<Key>(key)));
    name.FailUnknown("key", name.Text(), names);
}

KeyShortcut::Aim KeyShortcut::AimOf(Key key) {
    // While a text field is being edited, a key neither presses a control nor counts as held.
    if (TextField::IsAnyEditing()) return {};
    // Newest first. One that is covered but not held is passed over, and an older one may still
    // answer.
    for (KeyShortcut* shortcut : *liveShortcuts | std::views::reverse) {
        if (std::ranges::find(shortcut->_keys, key, &NamedKey::key) == shortcut->_keys.end()) continue;
        const Vector2 middle = shortcut->GetRectTransform()->ScreenRect().Center();
        const int pointer = EventSystem::KeyPointer(key);
        if (EventSystem::Reaches(middle, shortcut, pointer)) {
            if (Time::UnscaledNow() < shortcut->_keysHeldUntil) return {std::nullopt, true};
            return {middle, false};
        }
        // A window that has just opened by itself, or by this key's last press: the key may have been meant for what
        // stood there before.
        if (EventSystem::HoldsAt(middle, pointer)) return {std::nullopt, true};
    }
    return {};
}

std::optional<Vector2> KeyShortcut::TargetOf(Key key) { return AimOf(key).point; }

bool KeyShortcut::IsHeld(Key key) { return AimOf(key).isHeld; }

std::vector<Key> KeyShortcut::Keys() const {
    std::vector<Key> keys;
    for (const NamedKey& named : _keys) keys.push_back(named.key);
    return keys;
}

void KeyShortcut::SetKeys(std::span<const Key> keys) {
    _keys.clear();
    for (const Key key : keys) _keys.push_back({key});
}

void KeyShortcut::OnEnabled() {
    _enabledAt = Time::UnscaledNow();
    liveShortcuts->push_back(this);
}

void KeyShortcut::OnDisabled() { std::erase(*liveShortcuts, this); }

}  // namespace Engine
