/*
 * Binds a panel of labels, text fields, toggles and sliders to the live records of the gun in the
 * scene. OnEnabled looks for a cannon, then for an AA gun, and passes pointers into its
 * configuration to Set, with null for the records that this kind of gun lacks. Set stores the
 * pointers, hides the boxes that have no record and fills the rows. A setter for a gun record
 * returns on a null pointer; otherwise it parses its row's text, writes the record in place, shows
 * the stored value again and logs it. Movement speeds, render scale and the mission shortcuts work
 * without a gun.
 */
#include "admin/panel/UIAdminPanel.h"

#include <cmath>

#include "battle/cannon/gun/AAGunController.h"
#include "battle/cannon/gun/CannonController.h"
#include "battle/cannon/gun/CannonFire.h"
#include "battle/cannon/hud/widgets/CannonAim.h"
#include "battle/cannon/records/CannonConfig.h"
#include "battle/units/Unit.h"
#include "battle/units/UnitData.h"
#include "battle/units/UnitObserver.h"
#include "engine/canvas/controls/Button.h"
#include "engine/canvas/controls/Slider.h"
#include "engine/canvas/controls/TextField.h"
#include "engine/canvas/text/Label.h"
#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/render/Quality.h"
#include "engine/scene/Scenes.h"
#include "game/campaign/CampaignManager.h"
#include "game/campaign/ProgressionController.h"
#include "game/configs/UnitConfigs.h"
#include "game/economy/RewardManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/mission/State_Mission.h"
#include "missions/Mission.h"
#include "missions/conditions/Condition.h"
#include "ui/elements/UILayer.h"
#include "ui/elements/UIManager.h"

using namespace Engine;
using namespace GameCore;

namespace Vuroza::UI {
namespace {

// The range in which OnSetZoom stores the multiplicity: a slider value of 25 is stored as 20, and
// 0.5 as 1.
constexpr float MinZoom = 1;
constexpr float MaxZoom = 20;

std::string Value(float value) { return Text::Number(value); }

// `read` is called only when there is a record, so the lambdas passed in may dereference it
// freely. A missing record gives the text "null", which lands in rows whose box Set has hidden.
template <class Record, class Read>
std::string ValueOf(const Record* record, Read read) {
    return record ? Value(read(*record)) : "null";
}

}  // namespace

REGISTER_TYPE(UIAdminPanel, UIElementAnimated);

// `current` may be left out of a row, so Show and ShowMovement test it before use. `input` is
// required, and the readers and writers below use it without a test.
void UIAdminPanel::Row::Describe(Fields<Row>& fields) {
    fields.Add("current", &Row::current).Required("input", &Row::input);
}

// The editable rows are optional entries here, while the boxes, summaries, toggles, sliders, zoom
// and scale labels and both movement records are required; the code below uses those without null
// checks. A new member that is used unchecked belongs among the required ones.
void UIAdminPanel::Describe(Fields<UIAdminPanel>& fields) {
    fields.Required("damageBox", &UIAdminPanel::damageBox)
        .Required("reloadBox", &UIAdminPanel::reloadBox)
        .Required("fireRateBox", &UIAdminPanel::fireRateBox)
        .Required("projectileBox", &UIAdminPanel::projectileBox)
        .Required("heatBox", &UIAdminPanel::heatBox)
        .Required("aaRecoilBox", &UIAdminPanel::aaRecoilBox)
        .Required("recoilBox", &UIAdminPanel::recoilBox)
        .Required("rotationBox", &UIAdminPanel::rotationBox)
        .Required("trajectoryBox", &UIAdminPanel::trajectoryBox)
        .Required("zoomBox", &UIAdminPanel::zoomBox)
        .Add("damage", &UIAdminPanel::damage)
        .Add("reload", &UIAdminPanel::reload)
        .Add("fireRate", &UIAdminPanel::fireRate)
        .Add("maxDistance", &UIAdminPanel::maxDistance)
        .Add("recoilDuration", &UIAdminPanel::recoilDuration)
        .Add("recoilBottom", &UIAdminPanel::recoilBottom)
        .Add("recoilTop", &UIAdminPanel::recoilTop)
        .Add("recoilLeft", &UIAdminPanel::recoilLeft)
        .Add("recoilRight", &UIAdminPanel::recoilRight)
        .Add("aaRecoilMaxAngle", &UIAdminPanel::aaRecoilMaxAngle)
        .Add("aaRecoilRate", &UIAdminPanel::aaRecoilRate)
        .Add("aaFocusRate", &UIAdminPanel::aaFocusRate)
        .Add("heatCapacity", &UIAdminPanel::heatCapacity)
        .Add("heatRate", &UIAdminPanel::heatRate)
        .Add("coolingRate", &UIAdminPanel::coolingRate)
        .Add("overheatedCoolingRate", &UIAdminPanel::overheatedCoolingRate)
        .Add("turnSpeed", &UIAdminPanel::turnSpeed)
        .Add("tiltSpeed", &UIAdminPanel::tiltSpeed)
        .Add("tankSpeed", &UIAdminPanel::tankSpeed)
        .Add("tankRotation", &UIAdminPanel::tankRotation)
        .Add("truckSpeed", &UIAdminPanel::truckSpeed)
        .Add("truckRotation", &UIAdminPanel::truckRotation)
        .Required("tankMovement", &UIAdminPanel::tankMovement)
        .Required("truckMovement", &UIAdminPanel::truckMovement)
        .Required("heatSummary", &UIAdminPanel::heatSummary)
        .Required("recoilSummary", &UIAdminPanel::recoilSummary)
        .Required("rotationSummary", &UIAdminPanel::rotationSummary)
        .Required("trajectoryToggle", &UIAdminPanel::trajectoryToggle)
        .Required("ricochetToggle", &UIAdminPanel::ricochetToggle)
        .Required("aoeToggle", &UIAdminPanel::aoeToggle)
        .Required("zoomSlider", &UIAdminPanel::zoomSlider)
        .Required("renderScaleSlider", &UIAdminPanel::renderScaleSlider)
        .Required("zoomCurrent", &UIAdminPanel::zoomCurrent)
        .Required("zoomSliderLabel", &UIAdminPanel::zoomSliderLabel)
        .Required("renderScaleCurrent", &UIAdminPanel::renderScaleCurrent)
        .Required("renderScaleSliderLabel", &UIAdminPanel::renderScaleSliderLabel)
        .Required("missionInfo", &UIAdminPanel::_missionInfo)
        .Operation("OnSetDamage", &UIAdminPanel::OnSetDamage)
        .Operation("OnSetFireRate", &UIAdminPanel::OnSetFireRate)
        .Operation("OnSetReloadSpeed", &UIAdminPanel::OnSetReloadSpeed)
        .Operation("OnSetMaxDistance", &UIAdminPanel::OnSetMaxDistance)
        .Operation("OnSetRecoilDuration", &UIAdminPanel::OnSetRecoilDuration)
        .Operation("OnSetRecoilBottomAngle", &UIAdminPanel::OnSetRecoilBottomAngle)
        .Operation("OnSetRecoilTopAngle", &UIAdminPanel::OnSetRecoilTopAngle)
        .Operation("OnSetRecoilLeftAngle", &UIAdminPanel::OnSetRecoilLeftAngle)
        .Operation("OnSetRecoilRightAngle", &UIAdminPanel::OnSetRecoilRightAngle)
        .Operation("OnSetAARecoilMaxAngle", &UIAdminPanel::OnSetAARecoilMaxAngle)
        .Operation("OnSetAARecoilRate", &UIAdminPanel::OnSetAARecoilRate)
        .Operation("OnSetAAFocusRate", &UIAdminPanel::OnSetAAFocusRate)
        .Operation("OnSetHeatCapacity", &UIAdminPanel::OnSetHeatCapacity)
        .Operation("OnSetHeatRate", &UIAdminPanel::OnSetHeatRate)
        .Operation("OnSeCoolingRate", &UIAdminPanel::OnSeCoolingRate)
        .Operation("OnSetCoolingRateAfterOverheat", &UIAdminPanel::OnSetCoolingRateAfterOverheat)
        .Operation("OnSetTurnSpeed", &UIAdminPanel::OnSetTurnSpeed)
        .Operation("OnSetTiltSpeed", &UIAdminPanel::OnSetTiltSpeed)
        .Operation("OnSetTankMovementSpeed", &UIAdminPanel::OnSetTankMovementSpeed)
        .Operation("OnSetTankRotationSpeed", &UIAdminPanel::OnSetTankRotationSpeed)
        .Operation("OnSetTruckMovementSpeed", &UIAdminPanel::OnSetTruckMovementSpeed)
        .Operation("OnSetTruckRotationSpeed", &UIAdminPanel::OnSetTruckRotationSpeed)
        .Operation("OnToggleTrajectory", &UIAdminPanel::OnToggleTrajectory)
        .Operation("OnZoomChange", &UIAdminPanel::OnZoomChange)
        .Operation("OnSetZoom", &UIAdminPanel::OnSetZoom)
        .Operation("OnSetRenderScale", &UIAdminPanel::OnSetRenderScale)
        .Operation("WinLevel", &UIAdminPanel::WinLevel)
        .Operation("LoseLevel", &UIAdminPanel::LoseLevel)
        .Operation("SkipTutorial", &UIAdminPanel::SkipTutorial)
        .Operation("SkipToSpecOps", &UIAdminPanel::SkipToSpecOps)
        .Operation("SkipToPolygon", &UIAdminPanel::SkipToPolygon)
        .Operation("DisableZoomScope", &UIAdminPanel::DisableZoomScope)
        .Operation("ShowRicochetChance", &UIAdminPanel::ShowRicochetChance)
        .Operation("AllowPlayerAoeDamagingFriendly", &UIAdminPanel::AllowPlayerAoeDamagingFriendly)
        .Operation("OnClose", &UIAdminPanel::OnClose);
}

void UIAdminPanel::OnCreated() {
    UIElementAnimated::OnCreated();
    // OnToggleTrajectory takes no argument and reads the toggle itself, because Set also calls it
    // directly; the lambda drops the event's value. The zoom slider is handled the same way, while
    // the two debug toggles pass their bool straight on.
    trajectoryToggle->OnChanged.Subscribe(this, [this](bool) { OnToggleTrajectory(); });
    zoomSlider->OnChanged.Subscribe(this, [this](float) { OnZoomChange(); });
    ricochetToggle->OnChanged.Subscribe(this, &UIAdminPanel::ShowRicochetChance);
    aoeToggle->OnChanged.Subscribe(this, &UIAdminPanel::AllowPlayerAoeDamagingFriendly);
}

void UIAdminPanel::OnEnabled() {
    UIElementAnimated::OnEnabled();
    cannonController = Scenes::Find<CannonController>();
    // The AA gun is looked up only when there is no cannon, so at most one of the two references
    // is set. Both must be assigned before Set runs, since Set, ShowZoom and OnToggleTrajectory
    // branch on cannonController.
    aaGunController = cannonController ? nullptr : Scenes::Find<AAGunController>();
    if (cannonController) {
        const std::shared_ptr<CannonConfig> data = cannonController->Data();
        _configuration = data;
        // The arguments are told apart by position alone. A cannon has no fire rate, heat or AA
        // recoil record, so the second, sixth and eighth are null; its own recoil goes in seventh
        // place.
        Set(&data->damageData, nullptr, &data->reloadData, &data->projectileData, &data->rotationData, nullptr,
            &data->recoilData, nullptr);
    } else if (aaGunController) {
        const std::shared_ptr<AAGunConfig> data = aaGunController->Data();
        _configuration = data;
        // An AA gun has a fire rate in place of a reload time, so the third argument is null. Its
        // recoil record is of the AA type and goes last, leaving the cannon recoil in seventh
        // place null.
        Set(&data->damageData, &data->fireRateData, nullptr, &data->projectileData, &data->rotationData,
            &data->heatData, nullptr, &data->recoilData);
    } else {
        // Set does not run in this case, so the record pointers, the boxes and the texts stay as
        // they were before.
        Log::Error("Can't find any cannon controller");
    }
}

void UIAdminPanel::Set(DamageData* damageRecord, FireRateData* fireRateRecord, ReloadData* reloading,
                       CannonProjectileData* projectileData, CannonRotationData* rotation, HeatGunData* heatData,
                       CannonRecoilData* recoil, AAGunRecoilData* aaRecoil) {
    Damage = damageRecord;
    FireRate = fireRateRecord;
    ReloadingData = reloading;
    ProjectileData = projectileData;
    RotationData = rotation;
    HeatData = heatData;
    RecoilData = recoil;
    AARecoilData = aaRecoil;

    // Each box is shown exactly when its record pointer is not null, so a row whose setter would
    // return at once is not offered.
    damageBox->SetActive(Damage);
    fireRateBox->SetActive(FireRate);
    reloadBox->SetActive(ReloadingData);
    projectileBox->SetActive(ProjectileData);
    rotationBox->SetActive(RotationData);
    heatBox->SetActive(HeatData);
    recoilBox->SetActive(RecoilData);
    aaRecoilBox->SetActive(AARecoilData);
    // Trajectory and zoom have no record pointer of their own; they work through the cannon
    // controller and are therefore shown for a cannon only.
    trajectoryBox->SetActive(static_cast<bool>(cannonController));
    zoomBox->SetActive(static_cast<bool>(cannonController));

    // Base damage is a whole number, so it is written with to_string and read back with
    // ReadWholeInput, unlike the other rows, which go through the float formatting of ValueOf.
    Show(damage, Damage ? std::to_string(Damage->baseDamage) : "null");
    Show(reload, ValueOf(ReloadingData, [](const ReloadData& r) { return r.baseReloadTime; }));
    Show(fireRate, ValueOf(FireRate, [](const FireRateData& r) { return r.fireRate; }));
    Show(maxDistance, ValueOf(ProjectileData, [](const CannonProjectileData& r) { return r.baseShotDistance; }));
    Show(heatCapacity, ValueOf(HeatData, [](const HeatGunData& r) { return r.heatCapacity; }));
    Show(heatRate, ValueOf(HeatData, [](const HeatGunData& r) { return r.heatRate; }));
    Show(coolingRate, ValueOf(HeatData, [](const HeatGunData& r) { return r.coolingRate; }));
    Show(overheatedCoolingRate, ValueOf(HeatData, [](const HeatGunData& r) { return r.overheatedCoolingRate; }));
    Show(aaRecoilMaxAngle, ValueOf(AARecoilData, [](const AAGunRecoilData& r) { return r.maxRecoilAngle; }));
    Show(aaRecoilRate, ValueOf(AARecoilData, [](const AAGunRecoilData& r) { return r.recoilRate; }));
    Show(aaFocusRate, ValueOf(AARecoilData, [](const AAGunRecoilData& r) { return r.focusRate; }));
    Show(recoilDuration, ValueOf(RecoilData, [](const CannonRecoilData& r) { return r.recoilDuration; }));
    Show(recoilBottom, ValueOf(RecoilData, [](const CannonRecoilData& r) { return r.maxBottomAngleRecoil; }));
    Show(recoilTop, ValueOf(RecoilData, [](const CannonRecoilData& r) { return r.maxTopAngleRecoil; }));
    Show(recoilLeft, ValueOf(RecoilData, [](const CannonRecoilData& r) { return r.maxLeftAngleRecoil; }));
    Show(recoilRight, ValueOf(RecoilData, [](const CannonRecoilData& r) { return r.maxRightAngleRecoil; }));
    // Turn and tilt speed are read through their accessors rather than from the fields, here, in
    // the setters and in ShowRotation, so the three places agree on what they show.
    Show(turnSpeed, ValueOf(RotationData, [](const CannonRotationData& r) { return r.TurnSpeed(); }));
    Show(tiltSpeed, ValueOf(RotationData, [](const CannonRotationData& r) { return r.TiltSpeed(); }));
    ShowHeat();
    ShowRecoil();
    ShowRotation();

    // Resetting the toggle without a notification does not reach the handler subscribed in
    // OnCreated, so the next line calls it by hand. Without that call the gun could go on drawing
    // its trajectory while the toggle reads off.
    trajectoryToggle->SetOnWithoutNotify(false);
    OnToggleTrajectory();
    ShowZoom();
    ShowRenderScale(Quality::Current().renderScale);
    // ShowRenderScale writes the two labels only, so the slider has to be moved here as well;
    // doing it without a notification keeps the refresh from counting as a change by the user.
    renderScaleSlider->SetValueWithoutNotify(Quality::Current().renderScale);
    ShowMovement(tankSpeed, tankMovement->movementSpeed);
    ShowMovement(tankRotation, tankMovement->rotationSpeed);
    ShowMovement(truckSpeed, truckMovement->movementSpeed);
    ShowMovement(truckRotation, truckMovement->rotationSpeed);

    // The label's object is switched in both branches, so the outcome does not depend on its state
    // in the scene or on an earlier opening of the panel.
    if (GameManager::IsProduction()) {
        _missionInfo->GetObject()->SetActive(false);
    } else {
        const MissionKey key = CampaignManager::CurrentMissionKey();
        _missionInfo->GetObject()->SetActive(true);
        _missionInfo->SetText(Text::Format("ID: {0}, Campaign: {1}, Mode: {2}", key.id, key.campaign, key.missionMode));
    }
}

// Text that does not parse, and a parsed infinity or NaN, give the fallback; the sign is dropped.
// "-2,5" becomes "-2.5" and returns 2.5, while an input still reading "null" returns the fallback.
// Callers store the result at once, so a bad entry replaces the old value instead of keeping it.
float UIAdminPanel::ReadInput(const Row& row, float fallback) {
    // The fields show numbers in the language's way, which may write a comma before the decimals.
    std::string text = row.input->Text();
    std::ranges::replace(text, ',', '.');
    const auto value = Text::ParseFloat(text);
    return value && std::isfinite(*value) ? std::abs(*value) : fallback;
}

int UIAdminPanel::ReadWholeInput(const Row& row, int fallback) {
    const auto value = Text::ParseInt(row.input->Text());
    // The lowest int has no positive counterpart, so std::abs would overflow on it; it takes the
    // fallback like unreadable text. "-40" returns 40.
    return value && *value != std::numeric_limits<int>::min() ? std::abs(*value) : fallback;
}

// The input is written without a notification, so a setter that shows its stored value does not
// set off the field's change event again. Writing it back also makes the field show what was
// really stored: after "-40" it reads 40.
void UIAdminPanel::Show(const Row& row, const std::string& text) {
    if (row.current) row.current->SetText(text);
    row.input->SetTextWithoutNotify(text);
}

void UIAdminPanel::ShowHeat() {
    // The pointer to member lets one lambda serve all four fields, and ValueOf applies it only
    // when there is a heat record. For a cannon the summary therefore reads "null" in each place.
    const auto heat = [this](float HeatGunData::* field) {
        return ValueOf(HeatData, [field](auto& r) { return r.*field; });
    };
    heatSummary->SetText(
        Text::Format("capacity: {0} heatRate: {1}\n", heat(&HeatGunData::heatCapacity), heat(&HeatGunData::heatRate)) +
        Text::Format("coolingRate: {0} OCR: {1}", heat(&HeatGunData::coolingRate),
                     heat(&HeatGunData::overheatedCoolingRate)));
}

void UIAdminPanel::ShowRecoil() {
    const auto angle = [this](float CannonRecoilData::* field) {
        return ValueOf(RecoilData, [field](auto& r) { return r.*field; });
    };
    recoilSummary->SetText(Text::Format("bottom: {0} top: {1} ", angle(&CannonRecoilData::maxBottomAngleRecoil),
                                        angle(&CannonRecoilData::maxTopAngleRecoil)) +
                           Text::Format("left: {0} right: {1}\n", angle(&CannonRecoilData::maxLeftAngleRecoil),
                                        angle(&CannonRecoilData::maxRightAngleRecoil)) +
                           Text::Format("duration: {0}", angle(&CannonRecoilData::recoilDuration)));
}

void UIAdminPanel::ShowRotation() {
    rotationSummary->SetText(Text::Format("turn : {0} tilt : {1}",
                                          ValueOf(RotationData, [](auto& r) { return r.TurnSpeed(); }),
                                          ValueOf(RotationData, [](auto& r) { return r.TiltSpeed(); })));
}

void UIAdminPanel::ShowZoom() {
    // Set calls this for an AA gun too, when there is no cannon to ask, so the labels get "null"
    // and the slider stays where it was.
    if (!cannonController) {
        zoomCurrent->SetText("null");
        zoomSliderLabel->SetText("slider value: null");
        return;
    }
    const float multiplicity = cannonController->Data()->zoomData.multiplicity;
    zoomCurrent->SetText(Text::Number(multiplicity, "0.#"));
    // The silent update does not reach OnZoomChange, which otherwise writes the slider's label, so
    // the label is set here by hand. The format keeps at most one decimal: 4 is shown as "4" and
    // 2.5 as "2.5".
    zoomSlider->SetValueWithoutNotify(multiplicity);
    zoomSliderLabel->SetText("slider value: " + Text::Number(multiplicity, "0.#"));
}

void UIAdminPanel::ShowRenderScale(float scale) {
    renderScaleCurrent->SetText(Text::Number(scale, "0.##"));
    renderScaleSliderLabel->SetText(Text::Format("slider value: {0:0.##}", scale));
}

// The label is rounded to two decimals, while the input gets the same plain number format as the
// other rows. A speed of 1.234 reads 1.23 in the label, so the two can differ slightly.
void UIAdminPanel::ShowMovement(const Row& row, float value) {
    if (row.current) row.current->SetText(Text::Number(value, "0.##"));
    row.input->SetTextWithoutNotify(Value(value));
}

// `speed` picks which field of the record is written, so one body serves the four handlers below.
// Unreadable text sets the speed to 1. The record is shared, so the change is not limited to a
// single unit.
void UIAdminPanel::SetMovement(const Row& row, UnitMovementConfig& movement, float UnitMovementConfig::* speed,
                               const char* what) {
    movement.*speed = ReadInput(row, 1);
    ShowMovement(row, movement.*speed);
    Log::Info("[Admin] set {0} to: {1}", what, movement.*speed);
}

// The four movement handlers need no gun and have no null check: both records are required
// references of the panel, not pointers taken from a gun.
void UIAdminPanel::OnSetTankMovementSpeed() {
    SetMovement(tankSpeed, *tankMovement, &UnitMovementConfig::movementSpeed, "tank movement speed");
}

void UIAdminPanel::OnSetTankRotationSpeed() {
    SetMovement(tankRotation, *tankMovement, &UnitMovementConfig::rotationSpeed, "tank rotation speed");
}

void UIAdminPanel::OnSetTruckMovementSpeed() {
    SetMovement(truckSpeed, *truckMovement, &UnitMovementConfig::movementSpeed, "truck movement speed");
}

void UIAdminPanel::OnSetTruckRotationSpeed() {
    SetMovement(truckRotation, *truckMovement, &UnitMovementConfig::rotationSpeed, "truck rotation speed");
}

void UIAdminPanel::OnSetDamage() {
    if (!Damage) return;
    // The fallback is 0, so text that is not a whole number leaves the gun with no base damage.
    // Fire rate, reload time and distance also fall back to 0, whereas recoil, heat, turning and
    // movement fall back to 1.
    Damage->baseDamage = ReadWholeInput(damage, 0);
    Show(damage, std::to_string(Damage->baseDamage));
    Log::Info("[Admin] set cannon damage to {0}", Damage->baseDamage);
}

void UIAdminPanel::OnSetFireRate() {
    // Only an AA gun supplies this record. The reload record in the next setter comes only from a
    // cannon, so with either gun one of the two handlers does nothing.
    if (!FireRate) return;
    FireRate->fireRate = ReadInput(fireRate, 0);
    Show(fireRate, Value(FireRate->fireRate));
    Log::Info("[Admin] set aa gun fire rate to {0}", FireRate->fireRate);
}

void UIAdminPanel::OnSetReloadSpeed() {
    if (!ReloadingData) return;
    ReloadingData->baseReloadTime = ReadInput(reload, 0);
    Show(reload, Value(ReloadingData->baseReloadTime));
    Log::Info("[Admin] set cannon reload speed to {0}", ReloadingData->baseReloadTime);
}

void UIAdminPanel::OnSetMaxDistance() {
    // Both kinds of gun supply a projectile record, so the distance can be set for either.
    if (!ProjectileData) return;
    ProjectileData->baseShotDistance = ReadInput(maxDistance, 0);
    Show(maxDistance, Value(ProjectileData->baseShotDistance));
    Log::Info("[Admin] set cannon max distance to {0}", ProjectileData->baseShotDistance);
}

// `row` names a Row of the panel and `field` a member of the record; `what` is joined to the texts
// beside it at compile time and so must be a string literal. Only the input is rewritten here, and
// ShowRecoil brings the new value into the summary. The AA recoil and heat macros further down
// follow the same pattern but write the row through Show, and the heat one also refreshes its own
// summary.
#define ADMIN_RECOIL_SETTER(Handler, row, field, what)                             \
    void UIAdminPanel::Handler() {                                                 \
        if (!RecoilData) return;                                                   \
        RecoilData->field = ReadInput(row, 1);                                     \
        row.input->SetTextWithoutNotify(Value(RecoilData->field));                 \
        ShowRecoil();                                                              \
        Log::Info("[Admin] set cannon recoil " what " to {0}", RecoilData->field); \
    }

// In this first use the row and the field share one name: the row is the panel's member, the field
// is the one in RecoilData. Typing "3,5" for the left angle stores 3.5 in maxLeftAngleRecoil.
ADMIN_RECOIL_SETTER(OnSetRecoilDuration, recoilDuration, recoilDuration, "duration")
ADMIN_RECOIL_SETTER(OnSetRecoilBottomAngle, recoilBottom, maxBottomAngleRecoil, "max bottom angle")
ADMIN_RECOIL_SETTER(OnSetRecoilTopAngle, recoilTop, maxTopAngleRecoil, "max top angle")
ADMIN_RECOIL_SETTER(OnSetRecoilLeftAngle, recoilLeft, maxLeftAngleRecoil, "max left angle")
ADMIN_RECOIL_SETTER(OnSetRecoilRightAngle, recoilRight, maxRightAngleRecoil, "max right angle")

#define ADMIN_AA_RECOIL_SETTER(Handler, row, field, what)                     \
    void UIAdminPanel::Handler() {                                            \
        if (!AARecoilData) return;                                            \
        AARecoilData->field = ReadInput(row, 1);                              \
        Show(row, Value(AARecoilData->field));                                \
        Log::Info("[Admin] set aa-gun " what " to {0}", AARecoilData->field); \
    }

ADMIN_AA_RECOIL_SETTER(OnSetAARecoilMaxAngle, aaRecoilMaxAngle, maxRecoilAngle, "recoil max angle")
ADMIN_AA_RECOIL_SETTER(OnSetAARecoilRate, aaRecoilRate, recoilRate, "recoil rate")
ADMIN_AA_RECOIL_SETTER(OnSetAAFocusRate, aaFocusRate, focusRate, "focus rate")

#define ADMIN_HEAT_SETTER(Handler, row, field, what)                   \
    void UIAdminPanel::Handler() {                                     \
        if (!HeatData) return;                                         \
        HeatData->field = ReadInput(row, 1);                           \
        Show(row, Value(HeatData->field));                             \
        ShowHeat();                                                    \
        Log::Info("[Admin] set gun " what " to {0}", HeatData->field); \
    }

ADMIN_HEAT_SETTER(OnSetHeatRate, heatRate, heatRate, "heat rate")
ADMIN_HEAT_SETTER(OnSeCoolingRate, coolingRate, coolingRate, "cooling rate")
ADMIN_HEAT_SETTER(OnSetCoolingRateAfterOverheat, overheatedCoolingRate, overheatedCoolingRate,
                  "overheated cooling rate")

void UIAdminPanel::OnSetHeatCapacity() {
    // This setter is written out instead of using the heat macro because it has one step more, the
    // event raised below.
    if (!HeatData) return;
    HeatData->heatCapacity = ReadInput(heatCapacity, 1);
    Show(heatCapacity, Value(HeatData->heatCapacity));
    ShowHeat();
    // Raised after the record holds the new capacity, so a listener that reads the record sees the
    // new value and not the old one.
    OnUpdateHeatCapacity->Raise();
    Log::Info("[Admin] set gun heat capacity to {0}", HeatData->heatCapacity);
}

void UIAdminPanel::OnSetTurnSpeed() {
    if (!RotationData) return;
    RotationData->turnSpeed = ReadInput(turnSpeed, 1);
    // The row shows what TurnSpeed() returns after the write, whereas the log gives the bare
    // field. OnSetTiltSpeed makes the same distinction.
    Show(turnSpeed, Value(RotationData->TurnSpeed()));
    ShowRotation();
    Log::Info("[Admin] set cannon turn speed : {0}", RotationData->turnSpeed);
}

void UIAdminPanel::OnSetTiltSpeed() {
    if (!RotationData) return;
    RotationData->tiltSpeed = ReadInput(tiltSpeed, 1);
    Show(tiltSpeed, Value(RotationData->TiltSpeed()));
    ShowRotation();
    Log::Info("[Admin] set cannon tilt speed : {0}", RotationData->tiltSpeed);
}

void UIAdminPanel::OnToggleTrajectory() {
    // Set calls this for an AA gun as well, which has no trajectory to show here, so a missing
    // cannon is a normal case.
    if (!cannonController) return;
    cannonController->FireBehaviour()->SetTrajectoryShown(trajectoryToggle->IsOn());
}

// Moving the slider changes only this label; the zoom itself is applied by OnSetZoom.
void UIAdminPanel::OnZoomChange() {
    zoomSliderLabel->SetText("slider value: " + Text::Number(zoomSlider->Value(), "0.#"));
}

void UIAdminPanel::OnSetZoom() {
    if (!cannonController) return;
    const float value = zoomSlider->Value();
    cannonController->Data()->zoomData.multiplicity = Clamp(value, MinZoom, MaxZoom);
    cannonController->SetZoom(value);
    zoomCurrent->SetText(Text::Number(value, "0.#"));
    Log::Info("[Admin] set field of view to zoom virtual camera {0}", value);
}

void UIAdminPanel::OnSetRenderScale() {
    // The reference matters: assigning through it changes the current quality settings themselves,
    // while a copy would change only the labels.
    float& scale = Quality::Current().renderScale;
    scale = renderScaleSlider->Value();
    ShowRenderScale(scale);
    Log::Info("[Admin] set Render Scale to {0}", scale);
}

void UIAdminPanel::Win() {
    const Ref<GameCore::Mission> mission = Scenes::Find<GameCore::Mission>();
    if (!mission) return;
    const auto state = GameManager::CurrentState<State_Mission>();
    // The units stand below the scene's unit observer, not below the mission.
    if (const Ref<UnitObserver> observer = Scenes::Find<UnitObserver>(Inactive::Include)) {
        for (const Ref<Unit>& unit : observer->GetObject()->GetAllInChildren<Unit>(Inactive::Include)) {
            // A unit without a data provider is passed over before InitUnit and before its reward
            // is looked at.
            if (!unit->Get<UnitDataProvider>()) continue;
            // InitUnit runs for each remaining unit, allies included, but only while the mission
            // state is the current one; the rewards are counted either way.
            if (state) state->InitUnit(unit);
            const auto reward = unit->Get<UnitRewardInfo>();
            if (reward && !unit->IsFriendly()) RewardManager::UpdateKilledUnits(*reward);
        }
    }
    // The conditions come after the rewards, so the kills are already recorded when the first
    // condition reports that it is met. Empty entries in the list are skipped.
    for (const Ref<Condition>& condition : mission->winConditions) {
        if (condition) condition->SetStateCondition(true);
    }
}

void UIAdminPanel::WinLevel() { Win(); }

// Unlike Win, this leaves units and rewards alone and only meets the lose conditions.
void UIAdminPanel::LoseLevel() {
    const Ref<GameCore::Mission> mission = Scenes::Find<GameCore::Mission>();
    if (!mission) return;
    for (const Ref<Condition>& condition : mission->loseConditions) {
        if (condition) condition->SetStateCondition(true);
    }
}

// Wins the running mission and then moves the main missions' progress ahead. It does nothing in a
// campaign after the first, or once the main level has passed `threshold`. Both checks come before
// the first change, so a refused skip leaves no flag set and no mission won.
void UIAdminPanel::Skip(int threshold, int targetLevel, int targetCount) {
    if (CampaignManager::CurrentCampaign() > 1) return;
    if (CampaignManager::GetMissionLevel(1, MissionMode::Main) > threshold) return;
    CampaignManager::SetSkipTutorialByAdmin(true);
    Win();
    CampaignManager::TrySetMissionProgress(CampaignManager::CurrentCampaign(), MissionMode::Main, targetLevel);
    ProgressionController::Instance()->SetMissionProgression(MissionMode::Main, 1, targetCount);
}

// Acts up to main level 4 and sets the level to 5 and the progression count to 5; at level 5 it
// returns without effect.
void UIAdminPanel::SkipTutorial() { Skip(4, 5, 5); }

// Acts up to main level 9. The two targets differ here: the campaign level is set to 11 but the
// progression count to 10.
void UIAdminPanel::SkipToSpecOps() { Skip(9, 11, 10); }

// Acts up to main level 14, with level 16 and count 15 as targets, again one apart.
void UIAdminPanel::SkipToPolygon() { Skip(14, 16, 15); }

void UIAdminPanel::DisableZoomScope() {
    const Ref<CannonAim> aim = Scenes::Find<CannonAim>(Inactive::Include);
    // The child count is tested first because the next step takes child 0. An aim without children
    // is left alone.
    if (!aim || aim->GetTransform()->ChildCount() == 0) return;
    const Ref<Transform> first = aim->GetTransform()->Child(0);
    // Each part is looked up by name below the first child and skipped when it is absent, so one
    // missing part does not keep the other from being hidden. This class has no operation that
    // shows them again.
    for (const char* name : {"Eye", "Hole"}) {
        if (const Ref<Transform> part = first->Find(name)) part->GetObject()->SetActive(false);
    }
}

// The flag is in debug settings shared by all units, not in the panel. Opening the panel does not
// reset it, nor the one for friendly blast damage below, so both keep their value until their
// toggle changes.
void UIAdminPanel::ShowRicochetChance(bool isOn) { Unit::Debug->ShowRicochetLogs = isOn; }

void UIAdminPanel::AllowPlayerAoeDamagingFriendly(bool isOn) { Unit::Debug->IsPlayerAoeDamagingFriendly = isOn; }

// Closes whichever state is on top of the main layer, so it relies on this panel being the top one
// when it is called.
void UIAdminPanel::OnClose() { GameCore::UIManager::MainLayer()->CloseTopState(); }

}  // namespace Vuroza::UI
