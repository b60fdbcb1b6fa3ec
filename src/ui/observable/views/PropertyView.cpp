/*
 * Keeps a view and its property in step. `Bind` shows the property's value and, while the view is
 * active, listens for further changes; edits go the other way through `OnEdited` and `Apply`. A
 * tooltip component beside the view follows each new target by `TargetPropertyChangedEvent`.
 */
#include "ui/observable/views/PropertyView.h"

#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/text/Label.h"
#include "engine/content/Fields.h"
#include "engine/core/Log.h"

using namespace Engine;

namespace Template::ObservableProperties::Views {

REGISTER_TYPE(IPropertyView, Component);
REGISTER_TYPE(PropertyViewTooltip, Component);

void IPropertyView::Describe(Fields<IPropertyView>& fields) {
    fields.Add("ApplyWhenChanged", &IPropertyView::ApplyWhenChanged)
        .Add("label", &IPropertyView::_label)
        .Add("image", &IPropertyView::_image);
}

void IPropertyView::OnEnabled() {
    if (_target) _target->AddValueChangedEventListener(this, &IPropertyView::ResetViewValueToTargetValue);
}

void IPropertyView::OnDisabled() {
    if (_target) _target->RemoveValueChangedEventListener(this, &IPropertyView::ResetViewValueToTargetValue);
}

void IPropertyView::Bind(IProperty& property) {
    // Must run while `_target` is still the old property, or the view would go on following it. It
    // also keeps a second binding to the same property from subscribing twice.
    OnDisabled();
    _target = &property;
    ResetViewValueToTargetValue();
    // An inactive view is not subscribed here; `OnEnabled` does it later, using the target stored
    // above.
    if (IsActiveAndEnabled()) OnEnabled();
    if (IsEnabled()) TargetPropertyChangedEvent.Raise(*this);
    ShowNameAndIcon();
}

void IPropertyView::ShowNameAndIcon() {
    const auto* name = _target->FirstViewData<NamePropertyViewData>();
    // An empty name counts as no name, so the label falls back to the key.
    if (_label) _label->SetText(name && !name->PropertyName.empty() ? name->PropertyName : _target->Key());
    const auto* icon = _target->FirstViewData<SpritePropertyViewData>();
    // Without an icon hint the image is left as it is.
    if (_image && icon) _image->SetSprite(icon->Sprite);
}

void IPropertyView::Apply() {
    std::string error;
    // Both the result and the reason for a refusal are dropped.
    TryApplyValue(error);
}

void IPropertyView::OnEdited() {
    if (ApplyWhenChanged) Apply();
}

void PropertyViewTooltip::Describe(Fields<PropertyViewTooltip>& fields) {
    fields.Required("tooltipText", &PropertyViewTooltip::_tooltipText);
}

void PropertyViewTooltip::OnCreated() {
    _propertyView = Get<IPropertyView>();
    if (!_propertyView) {
        Log::Error("PropertyViewTooltip должен соседствовать с компонентом $IPropertyView.");
        return;
    }
    // Covers a view that was bound before this component was created; the subscription covers
    // later bindings. With no target yet, the update does nothing.
    UpdateTooltip();
    _propertyView->TargetPropertyChangedEvent.Subscribe(this, &PropertyViewTooltip::UpdateTooltip);
}

void PropertyViewTooltip::UpdateTooltip() {
    const auto& property = _propertyView->TargetProperty();
    if (!property) return;
    if (const auto* tooltip = property->SingleViewData<TooltipPropertyViewData>()) _tooltipText->SetText(tooltip->Text);
}

}  // namespace Template::ObservableProperties::Views
