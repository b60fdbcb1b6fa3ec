#pragma once

#include <string_view>

#include "engine/scene/Component.h"
#include "toolkit/pools/ObjectPool.h"

namespace GameCore {

/// A plain bar drawn in the world: a fill sprite that scales from the bar's left end. Pooled; templates/HPBars/.
class HPBar : public Engine::Component {
public:
    static void Describe(Engine::Fields<HPBar>& fields);

    /// The template "HPBars/<name>".
    static Engine::Ref<HPBar> GetTemplate(std::string_view name);
    /// A bar of the "HPBar" template from the pool, under the parent at its local origin; none without the template.
    static Engine::Ref<HPBar> CreateBar(const Engine::Ref<Engine::Transform>& parent);

    void Set(float current, float max) { SetValue(current / max); }

    /// As given; the fill shows it within 0 to 1.
    float Value() const { return _value; }
    void SetValue(float value);

protected:
    void OnCreated() override { SetValue(_value); }

private:
    static DunmarTools::ObjectPool<HPBar>& Pool();

    Engine::Ref<Engine::Transform> _foreground;  ///< the fill, centred on the bar when full
    float _width = 1.0f;                         ///< m, the full bar
    float _factor = 1.0f;                        ///< the fill's scale for each metre of width
    float _value = 1.0f;
};

}  // namespace GameCore
