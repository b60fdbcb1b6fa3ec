#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/scene/SceneObject.h"
#include "ui/observable/ObservableList.h"

namespace Template::AssetPerformanceTesting {

/// One asset under test: the copies of it near the camera and far from it.
class IAssetTestData {
public:
    virtual ~IAssetTestData() = default;

    virtual const std::string& AssetName() const = 0;
    virtual const std::string& AssetGroup() const = 0;
    int AmountClose() const { return InstancesClose().Count(); }
    int AmountFar() const { return InstancesFar().Count(); }
    int TotalAmount() const { return AmountClose() + AmountFar(); }
    virtual const GameCore::IObservableList<Engine::Ref<Engine::SceneObject>>& InstancesClose() const = 0;
    virtual const GameCore::IObservableList<Engine::Ref<Engine::SceneObject>>& InstancesFar() const = 0;

    /// Asks the controller for so many copies; it answers by changing the list.
    virtual void RequestAmountCloseChange(int newAmount) = 0;
    virtual void RequestAmountFarChange(int newAmount) = 0;
};

}  // namespace Template::AssetPerformanceTesting
