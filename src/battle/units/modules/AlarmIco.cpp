/*
 * Fills a pooled warning icon over the seconds of a countdown, then leaves its owner to play the
 * hiding tween.
 */
#include "battle/units/modules/AlarmIco.h"

#include "engine/canvas/graphics/Image.h"
#include "engine/content/Fields.h"
#include "engine/core/Time.h"
#include "ui/tweener/DunmarTweener.h"

namespace GameCore::UI {

using namespace Engine;

REGISTER_TYPE(AlarmIco, Component);

void AlarmIco::Describe(Fields<AlarmIco>& fields) {
    fields.Required("fillImage", &AlarmIco::_fillImage).Required("hideTweener", &AlarmIco::_hideTweener);
}

Ref<AlarmIco> AlarmIco::Create(const Ref<Transform>& parent, Vector3 offset, std::string_view name) {
    const auto icon = Pool->Get(PoolableTemplateProvider::Instance()->GetTemplate<AlarmIco>(name), parent);
    // Moved in world space after parenting, so a turned parent doesn't turn the offset.
    icon->GetTransform()->SetPosition(icon->GetTransform()->Position() + offset);
    icon->Set(0);
    return icon;
}

void AlarmIco::Set(float progress) { _fillImage->SetFillAmount(progress); }

Routine AlarmIco::CountDown(float seconds) {
    // An icon in use again may still be playing its hide tween, which has to stop before the
    // rewind.
    _hideTweener->Stop();
    _hideTweener->SetProgress(0);
    // Zero seconds skips the loop, and with it the division.
    for (float elapsed = 0; elapsed < seconds;) {
        elapsed += Time::Delta();
        Set(elapsed / seconds);
        co_await NextFrame;
    }
    Set(1);
}

void AlarmIco::Hide() { _hideTweener->Play(); }

}  // namespace GameCore::UI
