/*
 * Keeps one list of switched-off keys for the whole run and mirrors it in the preferences as JSON.
 * A change goes through SetDisableKey(), which updates the list, saves it and then raises an
 * event. Each element compares the event's key with its own and shows or hides its object, and it
 * also checks the list when created and when enabled.
 */
#include "admin/switches/AdminDisableElement.h"

#include "engine/content/Fields.h"
#include "engine/core/JSONObject.h"
#include "engine/storage/Preferences.h"

namespace GameCore::Admin {

REGISTER_TYPE(AdminDisableElement, Engine::Component);

namespace {

constexpr std::string_view PrefsKey = "AdminDisableModels";

struct Keys {
    Keys() {
        // Nothing saved yet simply means an empty list, with nothing to report.
        if (!Engine::Preferences::HasKey(PrefsKey)) return;
        const auto stored = Engine::JSONObject::Parse(Engine::Preferences::GetString(PrefsKey));
        if (!stored) {
            Engine::Preferences::ReportUnreadable(PrefsKey, "a list of keys", "none");
            return;
        }
        try {
            for (const Engine::JSONValue& key : stored->GetArray("keys")) list.push_back(key.AsString());
        } catch (const Engine::JSONError& error) {
            // Keys read before the bad one are already in the list. If the third of three fails,
            // the first two are dropped as well, so the list agrees with the "none" being
            // reported.
            list.clear();
            Engine::Preferences::ReportUnreadable(PrefsKey, fmt::format("a list of keys ({})", error.what()), "none");
        }
    }

    std::vector<std::string> list;
};

Engine::Static<Keys> _disableKeys;

}  // namespace

void AdminDisableElement::Describe(Engine::Fields<AdminDisableElement>& fields) {
    fields.Add("key", &AdminDisableElement::_key);
}

const std::vector<std::string>& AdminDisableElement::DisableKeys() { return _disableKeys->list; }

bool AdminDisableElement::IsDisabled(std::string_view key) {
    return std::ranges::find(_disableKeys->list, key) != _disableKeys->list.end();
}

void AdminDisableElement::SetDisableKey(const std::string& key, bool disable) {
    std::vector<std::string>& list = _disableKeys->list;
    const auto found = std::ranges::find(list, key);
    // Leaves when the key is already as asked. This keeps the list free of duplicates and
    // guarantees that the erase below has a valid position.
    if ((found != list.end()) == disable) return;
    if (disable) {
        list.push_back(key);
    } else {
        list.erase(found);
    }
    Engine::Preferences::SetString(PrefsKey, Engine::JSONObject{{"keys", list}}.ToString());
    Engine::Preferences::Commit();
    if (DisableKeysChangedEvent->HasSubscribers()) DisableKeysChangedEvent->Raise(key, disable);
}

void AdminDisableElement::OnCreated() {
    DisableKeysChangedEvent->Subscribe(this, &AdminDisableElement::OnDisableKeysChanged);
    GetObject()->SetActive(!IsDisabled(_key));
}

void AdminDisableElement::OnEnabled() {
    // Hides the object again if other code activates it while its key is off.
    if (IsDisabled(_key)) GetObject()->SetActive(false);
}

void AdminDisableElement::OnDestroyed() {
    DisableKeysChangedEvent->Unsubscribe(this, &AdminDisableElement::OnDisableKeysChanged);
}

void AdminDisableElement::OnDisableKeysChanged(std::string key, bool disable) {
    // The second test skips objects already in the wanted state: with disable true, an inactive
    // object gives false != true and is left alone.
    if (key != _key || GetObject()->IsActiveSelf() != disable) return;
    GetObject()->SetActive(!disable);
}

}  // namespace GameCore::Admin
