/*
 * Adds a fixed amount to the terrain's detail distance when the cannon camera zooms in, and takes
 * it off again on the return to normal view. Both handlers share one flag that tells whether the
 * amount is currently added, so repeated events change nothing.
 */
#include "battle/cannon/environment/TerrainBasemapDistanceWhenAiming.h"

#include "battle/cannon/gun/CannonCamera.h"
#include "engine/content/Fields.h"
#include "engine/render/Camera.h"
#include "engine/render/terrain/Terrain.h"

namespace GameCore {

using namespace Engine;

REGISTER_TYPE(TerrainBasemapDistanceWhenAiming, Component);

void TerrainBasemapDistanceWhenAiming::Describe(Fields<TerrainBasemapDistanceWhenAiming>& fields) {
    fields.Add("terrain", &TerrainBasemapDistanceWhenAiming::_terrain)
        .Add("addBasemapDistanceWhenAiming", &TerrainBasemapDistanceWhenAiming::_addBasemapDistanceWhenAiming);
}

Ref<Terrain> TerrainBasemapDistanceWhenAiming::GetTerrain() const { return _terrain ? _terrain : Terrain::Current(); }

void TerrainBasemapDistanceWhenAiming::OnEnabled() {
    CannonCamera::OnSetZoomView->Subscribe(this, &TerrainBasemapDistanceWhenAiming::OnZoomView);
    CannonCamera::OnSetNormalView->Subscribe(this, &TerrainBasemapDistanceWhenAiming::OnNormalView);
}

void TerrainBasemapDistanceWhenAiming::OnDisabled() {
    CannonCamera::OnSetZoomView->UnsubscribeAll(this);
    CannonCamera::OnSetNormalView->UnsubscribeAll(this);
    // No normal-view event will arrive after unsubscribing, so the added distance is taken off
    // here. When nothing was added, the flag makes this call do nothing.
    OnNormalView();
}

void TerrainBasemapDistanceWhenAiming::OnZoomView() {
    const auto terrain = GetTerrain();
    // Without this check a second zoom event would add the amount twice: 1000 would go to 1500 and
    // then 2000, and one normal view would leave 1500.
    if (_isBasemapAdjusted || !terrain) return;
    terrain->detailDistance += _addBasemapDistanceWhenAiming;
    _isBasemapAdjusted = true;
}

void TerrainBasemapDistanceWhenAiming::OnNormalView() {
    const auto terrain = GetTerrain();
    if (!_isBasemapAdjusted || !terrain) return;
    terrain->detailDistance -= _addBasemapDistanceWhenAiming;
    _isBasemapAdjusted = false;
}

}  // namespace GameCore
