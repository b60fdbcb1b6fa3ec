#pragma once

#include <memory>

#include "engine/scene/Component.h"
#include "ui/observable/Properties.h"

namespace Engine {
class Label;
}

namespace Template::ObservableProperties::Views {
class IntFieldPropertyView;
}

namespace Template::Tools {
class TweenTransform;
}

namespace Template::AssetPerformanceTesting {
class AssetPerformanceTestingController;
class IAssetTestData;
}  // namespace Template::AssetPerformanceTesting

namespace Template::AssetPerformanceTesting::UI {

/// One row of the asset panel: how many copies of one asset stand near and far, each a field with steps of 10.
class UIAssetTestData : public Engine::Component {
public:
    static void Describe(Engine::Fields<UIAssetTestData>& fields);

    /// Once; a second binding throws.
    void Set(IAssetTestData& assetTestData);

private:
    void ShowCounts();

    Engine::Ref<ObservableProperties::Views::IntFieldPropertyView> _closeAmountView;
    Engine::Ref<ObservableProperties::Views::IntFieldPropertyView> _farAmountView;
    std::shared_ptr<ObservableProperties::PropertyInt> _propertyAmountClose;
    std::shared_ptr<ObservableProperties::PropertyInt> _propertyAmountFar;
    IAssetTestData* _assetTestData = nullptr;
};

/// The panel of the asset-test scene: a row for each asset under the title of its group, sliding in and out.
class UIAssetPerformanceTesting : public Engine::Component {
public:
    static void Describe(Engine::Fields<UIAssetPerformanceTesting>& fields);

    void OnShowHidePressed();
    void OnResetPressed();

protected:
    void OnCreated() override;

private:
    Engine::Ref<AssetPerformanceTestingController> _controller;
    Engine::Ref<Engine::Transform> _assetConfigsRoot;
    Engine::Ref<Engine::Label> _groupTitleTemplate;
    Engine::Ref<UIAssetTestData> _uiAssetConfigTemplate;
    Engine::Ref<Tools::TweenTransform> _showTween;
    Engine::Ref<Tools::TweenTransform> _hideTween;
    bool _isShown = false;
};

}  // namespace Template::AssetPerformanceTesting::UI
