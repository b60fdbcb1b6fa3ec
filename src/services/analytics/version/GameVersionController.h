#pragma once

#include <optional>
#include <string>

#include "toolkit/singletons/GameSingleton.h"

namespace GameCore::Version {

/// Compares the game's version with the published one, and holds an outdated game at the update dialog.
class GameVersionController : public GameSingleton<GameVersionController> {
public:
    static void Describe(Engine::Fields<GameVersionController>& fields);

    /// The result of the latest check: none while it runs, and after one that failed.
    std::optional<bool> IsActual() const { return _isActual; }

    /// One check. It takes 5 s at most, and no time when there is no address.
    Engine::Routine CompareGameVersion();
    /// Checks, and for an outdated game shows the dialog and waits until it is gone.
    Engine::Routine TryToShowVersionDialog();

private:
    void Compare(const std::string& versionFile);

    std::string versionFileURL;  ///< of a JSON file such as {"Version": "1.2.0"}
    std::optional<bool> _isActual;
};

}  // namespace GameCore::Version
