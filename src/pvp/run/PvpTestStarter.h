#pragma once

#include <memory>

#include "engine/scene/Component.h"
#include "pvp/configs/PvpCollection.h"
#include "pvp/run/PvpRunImpl.h"

namespace GameCore {

class PvpMatchSettings;
class PvpRewardConfig;

/// Holds the match scene's own settings. Started on its own, the scene plays a whole match by them; loaded by the
/// game, it only lends them.
class PvpTestStarter : public Engine::Component {
public:
    static void Describe(Engine::Fields<PvpTestStarter>& fields);

    PvpTestStarter();
    ~PvpTestStarter() override;

    const PvpMatchSettings& MatchSettings() const { return *_matchSettings; }

protected:
    void OnCreated() override;
    void OnStarted() override;

private:
    Engine::Routine RunMatch();
    /// What a match that was left shows in place of its result.
    std::shared_ptr<const PvpMatchResult_Finish> SubstituteResult() const;

    PvpRunImpl::CannonComponentsTemplates _cannonComponentsTemplates;
    PvpBotCannonTemplateReferences _botCannonTemplateReferences;
    std::shared_ptr<PvpMatchSettings> _matchSettings;
    Engine::Ref<PvpRewardConfig> _pvpRewardConfig;
    bool _isStartedByGame = false;
};

}  // namespace GameCore
