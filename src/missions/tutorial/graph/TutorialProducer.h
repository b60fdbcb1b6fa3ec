#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "game/campaign/MissionKey.h"
#include "missions/tutorial/graph/TutorialGraph.h"
#include "toolkit/pools/Poolables.h"

namespace GameCore {

class SunlightEffect;

/// Runs one tutorial graph: enters its nodes, lets those that wait finish in their own time and walks on along each
/// node's outputs, so that several chains may run at once. Each start walks a copy of its own, which ends with the
/// producer.
class TutorialProducer final : public Engine::Component {
public:
    static void Describe(Engine::Fields<TutorialProducer>& fields);

    /// Starts, or resumes behind the last checkpoint reached. Each call walks again.
    void Init();
    bool TryStartFromCheckpoint(const TutorialGraph& graph);
    void InitializeNodes(const TutorialNodeList& nodes);
    void NextStep(const Engine::Ref<TutorialNodeBase>& node);

    const Engine::Ref<TutorialGraph>& Scenario() const { return tutorialScenario; }
    /// One pooled world effect a key, for the effect nodes.
    DunmarTools::DictionaryPoolable<std::string, Engine::Component>& EffectsPool() { return effectsPool; }
    /// Waiting nodes completed so far, over all chains.
    int Index() const { return index; }
    /// Where it will start by itself once enabled, shows each beam of its graph on its unit, while a loading screen
    /// hides the world: a drawing of the hidden world then draws the beam and its lamp, and so the renderer has made
    /// what the frame that first shows the beam draws with. `PutAwayShownAhead` ends that before the world is seen.
    /// Tells whether it showed any.
    bool ShowBeamsAhead();
    void PutAwayShownAhead();

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDestroyed() override;

private:
    Engine::Routine StartAfterDelay();
    bool StartsByItself() const;
    void OnNodeComplete(const Engine::Ref<TutorialNodeBase>& node);

    bool isStartOnEnable = false;
    int playerLevelToStart = 0;  ///< the campaign's level count at which it starts by itself
    int campaign = 0;
    MissionMode missionMode = MissionMode::Main;
    bool isUpdateVCamOnPause = false;  ///< the camera blends on while the game time stands
    Engine::Ref<TutorialGraph> tutorialScenario;
    bool canSendTutorialEvent = false;  ///< kept with the scene; nothing reads it
    int tutorialStep = 0;               ///< the funnel step of the first completion
    DunmarTools::DictionaryPoolable<std::string, Engine::Component> effectsPool;
    int index = 0;

    std::vector<std::shared_ptr<Engine::NodeGraph>> _runs;
    TutorialNodeList _waiting;  ///< entered and not yet complete, over all runs
    std::vector<Engine::Ref<SunlightEffect>> _shownAhead;
};

/// A tag and the producer that it starts.
struct TutorialPair {
    static void Describe(Engine::Fields<TutorialPair>& fields);

    std::string Key;
    Engine::Ref<TutorialProducer> Value;
};

/// Starts the scene's tutorials by tag: "GoToMapTutorial", "GoToBattleTutorial", "UpgradeTutorial", "CrewTutorial".
class TutorialProducerManager : public Engine::Component {
public:
    static void Describe(Engine::Fields<TutorialProducerManager>& fields);

    /// Logs an error for an unknown tag.
    void StartTutorial(std::string_view tag);
    Engine::Ref<TutorialProducer> GetTutorialProducer(std::string_view tag) const;

private:
    std::vector<TutorialPair> pairList;
};

/// Starts a tutorial by tag on the hangar's manager; logs an error when the scene has none.
void StartHangarTutorial(std::string_view tag);

}  // namespace GameCore
