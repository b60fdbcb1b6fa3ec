/*
 * Builds the mission goal widgets from a list of conditions. Set copies the list and hands over to
 * Refresh, which returns the pooled widgets and then, for each condition, picks a template by
 * runtime type, takes a widget under the matching parent, binds it and switches it on. Because the
 * list is kept, Refresh can run again with new info text and no list from the caller. The info
 * line and the background strips are handled outside the pool.
 */
#include "battle/cannon/hud/conditions/UIMissionConditions.h"

#include <stdexcept>

#include "battle/cannon/hud/conditions/UIMissionConditionHPElement.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/text/Label.h"
#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "game/configs/ArtCollection.h"
#include "missions/conditions/ConditionCounter_UnitsHealthBar.h"
#include "missions/conditions/IsTimeOver.h"
#include "missions/hud/UIMissionConditionElement.h"
#include "missions/steps/StepByStepGlobalCondition.h"
#include "toolkit/configs/ConfigsProvider.h"

using namespace Engine;

namespace GameCore {

namespace {

constexpr float OneLineFill = 0.55f;

// A type that TypeInfo::Find does not know gives false, so the template search moves on to its
// next candidate instead of dereferencing null.
bool DerivesFrom(const std::type_info& type, const std::type_info& ancestor) {
    const TypeInfo* info = TypeInfo::Find(type);
    const TypeInfo* base = TypeInfo::Find(ancestor);
    return info && base && info->DerivesFrom(*base);
}

}  // namespace

REGISTER_TYPE(UIMissionConditions, UIElement);

void UIMissionConditions::Describe(Fields<UIMissionConditions>& fields) {
    fields.Add("conditionsElementsTemplates", &UIMissionConditions::conditionsElementsTemplates)
        .Add("background", &UIMissionConditions::background)
        .Required("layout", &UIMissionConditions::layout)
        .Add("info", &UIMissionConditions::info)
        .Add("infoText", &UIMissionConditions::infoText)
        .Required("topMiddleTransform", &UIMissionConditions::topMiddleTransform);
}

void UIMissionConditions::Set(const std::vector<Ref<Condition>>* list, const std::string& info) {
    // A null list leaves the info text alone too, while an empty list removes the goals and still
    // sets the text.
    if (!list) return;
    conditions = *list;
    Refresh(info);
}

void UIMissionConditions::Refresh(const std::string& info) {
    elementsPool.ReturnAll(true);

    for (const Ref<Condition>& listed : conditions) {
        // A step-by-step condition stands for the first win condition of its step.
        const auto steps = listed.As<StepByStepGlobalCondition>();
        // The template and the parent are chosen from the current step's condition, not from its
        // wrapper, so a step that is a time limit moves to the top middle. The list keeps the
        // wrapper, which lets the next Refresh ask for the step again.
        const Ref<Condition> condition = steps ? steps->GetCurrentCondition() : listed;
        const Ref<UIMissionConditionElementBase> element =
            elementsPool.Get(GetConditionTemplate(condition), GetTargetElementTransform(condition));
        element->Set(condition);
        if (const auto hp = element.As<UIMissionConditionHPElement>()) {
            hp->SetHealthParent(topMiddleTransform->GetTransform());
            if (const auto health = condition->AdditionalCounter().As<ConditionCounter_UnitsHealthBar>()) {
                hp->SetIcon(ConfigsProvider::GetConfig<ArtCollection>()->GetMainTargetIcon(health->MainTargetType));
            }
        }
        element->GetObject()->SetActive(true);
    }
    SetInfo(info);
}

Ref<UIMissionConditionElementBase> UIMissionConditions::GetConditionTemplate(const Ref<Condition>& condition) const {
    // The reference matters: typeid on a dereferenced polymorphic object gives its dynamic type,
    // while typeid on the Ref would give the Ref's own. The condition must not be null.
    const Condition& bound = *condition;
    const std::type_info& kind = typeid(bound);
    // A counter whose view has no template is only logged; the search then falls through to the
    // condition's own kind.
    if (const Ref<ConditionCounter> counter = condition->AdditionalCounter()) {
        const std::type_info& view = counter->GetViewType();
        for (const auto& candidate : conditionsElementsTemplates) {
            const UIMissionConditionElementBase& widget = *candidate;
            if (typeid(widget) == view) return candidate;
        }
        Log::Error("The condition counter's view {} has no registered widget template", PlainTypeName(view));
    }
    // This pass covers the whole list before derived kinds are tried, so a base kind's template at
    // index 0 cannot take a condition whose exact template sits at index 3.
    for (const auto& candidate : conditionsElementsTemplates) {
        if (candidate->DataType() == kind) return candidate;
    }
    for (const auto& candidate : conditionsElementsTemplates) {
        // When several templates fit through inheritance, the first in the list wins, however
        // distant the ancestor.
        if (DerivesFrom(kind, candidate->DataType())) return candidate;
    }
    throw std::logic_error("Not implemented: the condition " + PlainTypeName(kind) +
                           " has no registered widget template");
}

Ref<Transform> UIMissionConditions::GetTargetElementTransform(const Ref<Condition>& condition) const {
    return condition.As<IsTimeOver>() ? topMiddleTransform->GetTransform() : layout;
}

void UIMissionConditions::SetInfo(const std::string& text) {
    if (info) info->GetObject()->SetActive(!text.empty());
    if (infoText) infoText->SetText(text);
}

void UIMissionConditions::FillBackground(int lines) {
    // Zero or a negative count gives 0, one line gives 0.55, and two or more give 1.
    const float fill = lines <= 0 ? 0.0f : lines == 1 ? OneLineFill : 1.0f;
    for (const auto& strip : background) {
        if (strip) strip->SetFillAmount(fill);
    }
}

}  // namespace GameCore
