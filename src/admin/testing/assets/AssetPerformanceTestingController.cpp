/*
 * Turns a requested number of copies into spawned or destroyed scene objects. A record raises an
 * event with itself and the wanted amount; the controller picks the near or far area and list, and
 * one shared method makes up the difference. Observers of the lists see the result there, so the
 * lists and the scene have to change together.
 */
#include "admin/testing/assets/AssetPerformanceTestingController.h"

#include "engine/content/Fields.h"
#include "engine/core/Random.h"
#include "toolkit/components/RectArea.h"

using namespace Engine;

namespace Template::AssetPerformanceTesting {

REGISTER_QUALIFIED_TYPE(Template::AssetPerformanceTesting::AssetPerformanceTestingController, Engine::Component);

void AssetPerformanceTestingController::AssetTestData::Describe(Fields<AssetTestData>& fields) {
    fields.Required("assetTemplate", &AssetTestData::_assetTemplate)
        .Required("displayName", &AssetTestData::_displayName)
        .Add("assetGroup", &AssetTestData::_assetGroup);
}

void AssetPerformanceTestingController::Describe(Fields<AssetPerformanceTestingController>& fields) {
    fields.Add("assetConfigs", &AssetPerformanceTestingController::_assetConfigs)
        .Required("closeArea", &AssetPerformanceTestingController::_closeArea)
        .Required("farArea", &AssetPerformanceTestingController::_farArea);
}

std::vector<IAssetTestData*> AssetPerformanceTestingController::AssetConfigs() {
    std::vector<IAssetTestData*> configs;
    // These point into the controller's own vector, so they hold only while it is neither resized
    // nor destroyed.
    for (AssetTestData& record : _assetConfigs) configs.push_back(&record);
    return configs;
}

void AssetPerformanceTestingController::OnCreated() {
    // By reference, because the events belong to the stored records; subscribing to copies would
    // have no effect.
    for (AssetTestData& record : _assetConfigs) {
        record.AmountCloseChangeRequestEvent.Subscribe(this,
                                                       &AssetPerformanceTestingController::ChangeAssetAmountClose);
        record.AmountChangeFarRequestEvent.Subscribe(this, &AssetPerformanceTestingController::ChangeAssetAmountFar);
    }
}

void AssetPerformanceTestingController::ChangeAssetAmountClose(AssetTestData& record, int newAmount) {
    ChangeAssetAmount(record, _closeArea, record._instancesClose, record._instancesClose.Count(), newAmount);
}

void AssetPerformanceTestingController::ChangeAssetAmountFar(AssetTestData& record, int newAmount) {
    ChangeAssetAmount(record, _farArea, record._instancesFar, record._instancesFar.Count(), newAmount);
}

// At most one of the two loops runs. Going from 2 to 5 adds three copies (i = 2, 3, 4); going from
// 5 to 3 removes two (i = 3, 4).
void AssetPerformanceTestingController::ChangeAssetAmount(AssetTestData& record, const Ref<Tools::RectArea>& area,
                                                          GameCore::ObservableList<Ref<SceneObject>>& list,
                                                          int oldAmount, int newAmount) {
    if (oldAmount == newAmount) return;
    for (int i = oldAmount; i < newAmount; i++) {
        const Quaternion turn = Euler(0.0f, Random::Range(0.0f, 360.0f), 0.0f);
        // Each copy gets a random place and a random turn about the vertical axis, and becomes a
        // child of the area, which is where ClearAll() looks for it.
        list.Add(Instantiate(record._assetTemplate, area->RandomPosition(), turn, area->GetTransform()), true);
    }
    for (int i = newAmount; i < oldAmount; i++) {
        // The reference is copied out of the list because it is still needed for Destroy() after
        // its entry has been removed.
        const Ref<SceneObject> copy = list.List()[Random::Range(0, list.Count())];
        list.Remove(copy, true);
        Destroy(copy);
    }
    // Called once for each change of amount, after the last copy is added or removed.
    list.NotifyLateChanges();
}

void AssetPerformanceTestingController::ClearAll() {
    for (AssetTestData& record : _assetConfigs) {
        record._instancesClose.Clear();
        record._instancesFar.Clear();
    }
    for (const Ref<Tools::RectArea>& area : {_closeArea, _farArea}) {
        for (const Ref<Transform>& child : area->GetTransform()->Children()) Destroy(child->GetObject());
    }
}

}  // namespace Template::AssetPerformanceTesting
