/*
 * Builds a list of asset rows under group titles and keeps the two number fields of each row in
 * step with one record. An edit goes from the field's property to the record as a request, and
 * changes in the record's lists come back through ShowCounts. The panel reads its records from the
 * controller once, on creation, so records added after that get no row.
 */
#include "admin/testing/assets/UIAssetPerformanceTesting.h"

#include "admin/testing/assets/AssetPerformanceTestingController.h"
#include "engine/canvas/text/Label.h"
#include "engine/content/Fields.h"
#include "toolkit/collections/EnumerableExtensions.h"
#include "ui/observable/views/FieldViews.h"
#include "ui/tweens/TweenComponents.h"

using namespace Engine;
using namespace Template::ObservableProperties;

namespace Template::AssetPerformanceTesting::UI {
namespace {

constexpr float AmountStep = 10.0f;

// The asset name goes both to the property and to its view data, so the near and far properties of
// a row carry the same name.
std::shared_ptr<PropertyInt> AmountProperty(const IAssetTestData& record, int count) {
    return std::make_shared<PropertyInt>(
        record.AssetName(), count, 0, std::nullopt,
        ViewData{NamePropertyViewData{record.AssetName()}, ChangeAmountViewData{AmountStep}});
}

}  // namespace

REGISTER_TYPE(UIAssetTestData, Component);
REGISTER_TYPE(UIAssetPerformanceTesting, Component);

void UIAssetTestData::Describe(Fields<UIAssetTestData>& fields) {
    fields.Required("closeAmountView", &UIAssetTestData::_closeAmountView)
        .Required("farAmountView", &UIAssetTestData::_farAmountView);
}

// Keeps a plain pointer to the record and does not own it. The record has to outlive the row's use
// of it, because the listeners and ShowCounts go through that pointer.
void UIAssetTestData::Set(IAssetTestData& assetTestData) {
    if (_assetTestData) throw std::logic_error("UIAssetTestData::Set is not implemented for a second record");
    _assetTestData = &assetTestData;
    assetTestData.InstancesClose().ListChangedEvent.Subscribe(this, &UIAssetTestData::ShowCounts);
    assetTestData.InstancesFar().ListChangedEvent.Subscribe(this, &UIAssetTestData::ShowCounts);

    // The current counts go in at construction, before any listener is added, so filling the row
    // sends no request back to the record.
    _propertyAmountClose = AmountProperty(assetTestData, assetTestData.AmountClose());
    _propertyAmountFar = AmountProperty(assetTestData, assetTestData.AmountFar());
    _propertyAmountClose->AddValueChangedEventListener(
        this, [this](PropertyInt& amount) { _assetTestData->RequestAmountCloseChange(amount.Value()); });
    _propertyAmountFar->AddValueChangedEventListener(
        this, [this](PropertyInt& amount) { _assetTestData->RequestAmountFarChange(amount.Value()); });
    _closeAmountView->SetTarget(*_propertyAmountClose);
    _farAmountView->SetTarget(*_propertyAmountFar);
}

// Runs on a change in either list and checks both counts. If the record drops to 0 while the field
// shows 20, the field is set to 0, and a request raised by that asks for the 0 the record already
// has.
void UIAssetTestData::ShowCounts() {
    // The echo of each request finds the count it asks for, and changes nothing.
    if (_propertyAmountClose->Value() != _assetTestData->AmountClose()) {
        _propertyAmountClose->TrySetValue(_assetTestData->AmountClose());
    }
    if (_propertyAmountFar->Value() != _assetTestData->AmountFar()) {
        _propertyAmountFar->TrySetValue(_assetTestData->AmountFar());
    }
}

void UIAssetPerformanceTesting::Describe(Fields<UIAssetPerformanceTesting>& fields) {
    fields.Required("controller", &UIAssetPerformanceTesting::_controller)
        .Required("assetConfigsRoot", &UIAssetPerformanceTesting::_assetConfigsRoot)
        .Required("groupTitleTemplate", &UIAssetPerformanceTesting::_groupTitleTemplate)
        .Required("uiAssetConfigTemplate", &UIAssetPerformanceTesting::_uiAssetConfigTemplate)
        .Add("showTween", &UIAssetPerformanceTesting::_showTween)
        .Add("hideTween", &UIAssetPerformanceTesting::_hideTween)
        .Operation("OnShowHidePressed", &UIAssetPerformanceTesting::OnShowHidePressed)
        .Operation("OnResetPressed", &UIAssetPerformanceTesting::OnResetPressed);
}

void UIAssetPerformanceTesting::OnCreated() {
    // Records of one group need not be neighbours: groups in the order A, B, A give a title A with
    // two rows, then a title B with one.
    const auto groups = Tools::EnumerableExtensions::GroupByFirstSeen(
        _controller->AssetConfigs(), [](const IAssetTestData* record) { return record->AssetGroup(); });
    for (const auto& [group, records] : groups) {
        // Titles and rows share one parent, so the order of creation is what puts each row under
        // its own title.
        Instantiate(_groupTitleTemplate, _assetConfigsRoot)->SetText(group);
        for (IAssetTestData* record : records) {
            const Ref<UIAssetTestData> row = Instantiate(_uiAssetConfigTemplate, _assetConfigsRoot);
            row->GetObject()->SetName(record->AssetName());
            // Each record gets a fresh row, which keeps to the rule that Set runs once per row.
            row->Set(*record);
        }
    }
}

void UIAssetPerformanceTesting::OnShowHidePressed() {
    // The tween is chosen before the flag flips, so the first press plays the show tween. Both
    // tweens are optional, and the flag flips even when there is none to play.
    const Ref<Tools::TweenTransform>& tween = _isShown ? _hideTween : _showTween;
    if (tween) tween->Play();
    _isShown = !_isShown;
}

// The rows are not touched here: any list change this causes reaches their fields through
// ShowCounts.
void UIAssetPerformanceTesting::OnResetPressed() { _controller->ClearAll(); }

}  // namespace Template::AssetPerformanceTesting::UI
