#pragma once

#include "engine/net/WebRequest.h"
#include "services/kit/infrastructure/DomainSetStorage.h"
#include "toolkit/tasks/Task.h"

namespace CorvellKit {

/// The race that chooses the backend's base address at start-up.
namespace DomainSelectionImpl {

constexpr int RequestTimeoutSec = 10;

/// Asks every domain at once. The result is the first in set order that has answered well when any has, or none. The
/// job goes on for a second after giving it.
Tools::Task<OptionalText> FindBestDomain(DomainSet domains);

}  // namespace DomainSelectionImpl

/// What the game can learn of the race.
class DomainSelectionEvents {
public:
    /// The winner, or the configured address if there was none; empty without a race.
    static std::string SelectedDomain() { return *_selectedDomain; }
    static void SetSelectedDomain(std::string domain) { *_selectedDomain = std::move(domain); }

    static DomainSet CurrentDomainSet();

    static inline Engine::Static<Engine::Event<const DomainSet&, const std::string&>> DomainSelectedEvent;
    static inline Engine::Static<Engine::Event<const DomainSet&>> DomainSelectionFailed;
    /// The last argument is the response time in seconds.
    static inline Engine::Static<Engine::Event<const DomainSet&, const std::string&, const Engine::WebRequest&, float>>
        DomainCheckCompleted;

private:
    static inline Engine::Static<std::string> _selectedDomain;
};

}  // namespace CorvellKit
