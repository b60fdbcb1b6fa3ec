/*
 * Animates a rocket rack and a row of sight dots, both set off by the same gun event,
 * `CannonFire::OnShot`. Each handler starts a routine that lets one frame pass and then follows
 * the gun's reload: the rack asks again and again whether the cooldown is still on, while the
 * sight reads the reload time once and divides it among its dots. The two share no state of their
 * own, so either works without the other.
 */
#include "missions/polygon/Nebelwerfer.h"

#include "battle/cannon/gun/CannonController.h"
#include "battle/cannon/gun/CannonFire.h"
#include "battle/cannon/hud/UICannon.h"
#include "engine/content/Fields.h"
#include "engine/render/effects/ParticleSystem.h"
#include "ui/elements/UILayer.h"
#include "ui/elements/UIManager.h"
#include "ui/switchers/StateSwitcher.h"

namespace GameCore {

using namespace Engine;

REGISTER_TYPE(NebelwerferAnimRocket, Component);
REGISTER_TYPE(NebelwerferShootAnim, Component);
REGISTER_TYPE(UICannonAim_Nebelwerfer, Component);

void NebelwerferAnimRocket::Describe(Fields<NebelwerferAnimRocket>& fields) {
    fields.Required("rocket", &NebelwerferAnimRocket::rocket).Add("vfx", &NebelwerferAnimRocket::vfx);
}

void NebelwerferAnimRocket::Launch() {
    if (vfx) vfx->Play();
    rocket->SetActive(false);
}

void NebelwerferAnimRocket::Reset() { rocket->SetActive(true); }

void NebelwerferShootAnim::Describe(Fields<NebelwerferShootAnim>& fields) {
    fields.Required("cannonFire", &NebelwerferShootAnim::cannonFire)
        .Required("rockets", &NebelwerferShootAnim::rockets)
        .Add("launchedRocketIndex", &NebelwerferShootAnim::launchedRocketIndex);
}

void NebelwerferShootAnim::OnEnabled() { CannonFire::OnShot->Subscribe(this, &NebelwerferShootAnim::OnShot); }

void NebelwerferShootAnim::OnDisabled() { CannonFire::OnShot->Unsubscribe(this, &NebelwerferShootAnim::OnShot); }

void NebelwerferShootAnim::OnShot() {
    // An empty rack has to stop here, since `Reload` divides by the number of rockets as well.
    if (rockets.empty()) return;
    rockets[launchedRocketIndex % rockets.size()]->Launch();
    StartRoutine(Reload());
}

Routine NebelwerferShootAnim::Reload() {
    // The cooldown is first asked about a frame after the shot; if it had not begun yet, the wait
    // below would end at once and the rocket would be back immediately.
    co_await NextFrame;
    const Ref<CannonFire> fire = cannonFire;
    co_await While([fire] { return fire && fire->IsCooldown(); });
    rockets[launchedRocketIndex % rockets.size()]->Reset();
    // The index moves on only after the reload, so `Launch` and `Reset` reach the same rocket. In
    // a rack of three, index 2 is followed by 0.
    launchedRocketIndex = (launchedRocketIndex + 1) % static_cast<int>(rockets.size());
}

void UICannonAim_Nebelwerfer::Describe(Fields<UICannonAim_Nebelwerfer>& fields) {
    fields.Add("reloadDotState", &UICannonAim_Nebelwerfer::reloadDotState)
        .Add("defaultDotState", &UICannonAim_Nebelwerfer::defaultDotState)
        .Required("dots", &UICannonAim_Nebelwerfer::dots);
}

// The gun is looked up again at each enabling. If the HUD or its controller is missing,
// `cannonFire` stays null and `FillDots` ends without touching a dot.
void UICannonAim_Nebelwerfer::OnEnabled() {
    const auto hud = UIManager::Instance() ? UIManager::MainLayer()->GetElement<UICannon>() : nullptr;
    const auto controller = hud ? hud->GetCannonController() : nullptr;
    cannonFire = controller ? controller->FireBehaviour() : nullptr;
    CannonFire::OnShot->Subscribe(this, &UICannonAim_Nebelwerfer::OnShot);
}

void UICannonAim_Nebelwerfer::OnDisabled() {
    // The sight may be switched off with its row half filled, so the dots are put back here.
    SwitchAll(defaultDotState);
    CannonFire::OnShot->Unsubscribe(this, &UICannonAim_Nebelwerfer::OnShot);
}

void UICannonAim_Nebelwerfer::SwitchAll(const std::string& state) {
    for (const auto& dot : dots) {
        if (dot) dot->Switch(state);
    }
}

void UICannonAim_Nebelwerfer::OnShot() { StartRoutine(FillDots()); }

Routine UICannonAim_Nebelwerfer::FillDots() {
    co_await NextFrame;
    // Without dots, the division for the time per dot would be by zero.
    if (!cannonFire || dots.empty()) co_return;
    // The reload that runs, which may have been cut short by an instant reload: a fresh reading of the reload
    // record would draw that chance again.
    const float dotTime = cannonFire->ReloadTimer.Seconds() / static_cast<float>(dots.size());
    // A dot switches first and waits afterwards. With a 3 s reload and six dots each takes 0.5 s:
    // the first switches at 0 s, the last at 2.5 s, and the whole row goes back at 3 s.
    for (const auto& dot : dots) {
        dot->Switch(reloadDotState);
        co_await Seconds(dotTime);
    }
    SwitchAll(defaultDotState);
}

}  // namespace GameCore
