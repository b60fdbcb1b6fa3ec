#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Static.h"
#include "engine/scene/Component.h"

namespace GameCore::Admin {

/// Hides its object while testers have switched its kind of scene element off ("trees", "houses", "shadow"...). The
/// keys switched off are kept in the preferences, so the choice outlives scene loads and restarts.
class AdminDisableElement : public Engine::Component {
public:
    static void Describe(Engine::Fields<AdminDisableElement>& fields);

    /// The keys switched off, in the order they were; read from the preferences at the first call of the run.
    static const std::vector<std::string>& DisableKeys();
    static bool IsDisabled(std::string_view key);
    /// Saves and tells the elements; does nothing if the key is already so.
    static void SetDisableKey(const std::string& key, bool disable);

    /// (key, disable)
    static inline Engine::Static<Engine::Event<std::string, bool>> DisableKeysChangedEvent;

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDestroyed() override;

private:
    void OnDisableKeysChanged(std::string key, bool disable);

    std::string _key;
};

}  // namespace GameCore::Admin
