#pragma once

#include "engine/scene/Component.h"
#include "toolkit/pools/ObjectPool.h"
#include "toolkit/pools/PoolableTemplateProvider.h"

namespace Engine {
class Image;
}

namespace GameCore {

class DunmarTweener;

namespace UI {

/// A warning over a unit, which fills as a countdown runs.
class AlarmIco : public Engine::Component, public IPoolableMark {
public:
    static void Describe(Engine::Fields<AlarmIco>& fields);

    static inline Engine::Static<DunmarTools::ObjectPool<AlarmIco>> Pool;

    /// An empty icon from the poolable template of that name. `offset` is along the world's axes.
    static Engine::Ref<AlarmIco> Create(const Engine::Ref<Engine::Transform>& parent, Engine::Vector3 offset,
                                        std::string_view name = "AlarmIco");

    /// 0 to 1.
    void Set(float progress);
    /// Shows and fills it, and ends in the frame after it is full.
    Engine::Routine CountDown(float seconds);
    void Hide();

private:
    Engine::Ref<Engine::Image> _fillImage;
    Engine::Ref<DunmarTweener> _hideTweener;
};

}  // namespace UI
}  // namespace GameCore
