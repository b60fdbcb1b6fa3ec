/*
 * Declares the controller of the asset test and the record it keeps for each template. Outside
 * code sees a record through its interface: it can read the lists and ask for an amount, but not
 * edit the lists. A request travels as an event from the record to the controller, which alone
 * creates and destroys copies.
 */
#pragma once

#include <memory>
#include <vector>

#include "admin/testing/assets/AssetTestData.h"
#include "engine/scene/Component.h"

namespace Template::Tools {
class RectArea;
}

namespace Template::AssetPerformanceTesting {

/// Fills the asset-test scene with copies of object templates, in a rectangle near the camera and one far from it.
class AssetPerformanceTestingController : public Engine::Component {
public:
    /// One template under test.
    class AssetTestData : public IAssetTestData {
    public:
        static void Describe(Engine::Fields<AssetTestData>& fields);

        const Engine::Ref<Engine::SceneObject>& AssetTemplate() const { return _assetTemplate; }
        const std::string& AssetName() const override { return _displayName; }
        const std::string& AssetGroup() const override { return _assetGroup; }
        // Returned as the read-only interface, so callers can watch the copies while changes stay
        // with the controller.
        const GameCore::IObservableList<Engine::Ref<Engine::SceneObject>>& InstancesClose() const override {
            return _instancesClose;
        }
        const GameCore::IObservableList<Engine::Ref<Engine::SceneObject>>& InstancesFar() const override {
            return _instancesFar;
        }

        // Changes nothing by itself: the amount moves only once the controller has subscribed,
        // which it does in OnCreated(). The record passes itself along, so one handler can serve
        // all records.
        void RequestAmountCloseChange(int newAmount) override { AmountCloseChangeRequestEvent.Raise(*this, newAmount); }
        void RequestAmountFarChange(int newAmount) override { AmountChangeFarRequestEvent.Raise(*this, newAmount); }

        Engine::Event<AssetTestData&, int> AmountCloseChangeRequestEvent;
        Engine::Event<AssetTestData&, int> AmountChangeFarRequestEvent;

    private:
        // Lets the controller edit the private lists and read the template, neither of which the
        // interface offers.
        friend class AssetPerformanceTestingController;

        Engine::Ref<Engine::SceneObject> _assetTemplate;
        std::string _displayName;
        // Optional in the scene data, unlike the template and the display name, so it may be
        // empty.
        std::string _assetGroup;
        GameCore::ObservableList<Engine::Ref<Engine::SceneObject>> _instancesClose;
        GameCore::ObservableList<Engine::Ref<Engine::SceneObject>> _instancesFar;
    };

    static void Describe(Engine::Fields<AssetPerformanceTestingController>& fields);

    // The pointers are borrowed from the controller; callers must not delete them or keep them
    // beyond its life.
    std::vector<IAssetTestData*> AssetConfigs();

    // The amount is the total wanted in that area, not a difference: asking for 10 with 4 present
    // adds 6.
    void ChangeAssetAmountClose(AssetTestData& record, int newAmount);
    void ChangeAssetAmountFar(AssetTestData& record, int newAmount);
    /// Empties every list and removes everything under both areas, whatever put it there.
    void ClearAll();

protected:
    void OnCreated() override;

private:
    void ChangeAssetAmount(AssetTestData& record, const Engine::Ref<Tools::RectArea>& area,
                           GameCore::ObservableList<Engine::Ref<Engine::SceneObject>>& list, int oldAmount,
                           int newAmount);

    // Holds the records by value, so their addresses, handed out by AssetConfigs(), depend on this
    // vector keeping its size.
    std::vector<AssetTestData> _assetConfigs;
    Engine::Ref<Tools::RectArea> _closeArea;
    Engine::Ref<Tools::RectArea> _farArea;
};

}  // namespace Template::AssetPerformanceTesting
