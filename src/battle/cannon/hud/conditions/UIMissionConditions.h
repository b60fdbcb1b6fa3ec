#pragma once

#include <string>
#include <typeinfo>
#include <vector>

#include "toolkit/pools/ObjectPool.h"
#include "ui/elements/UIElement.h"

namespace Engine {
class Image;
class Label;
class RectTransform;
}  // namespace Engine

namespace GameCore {

class Condition;
class UIMissionConditionElementBase;

/// The mission's goals, upper left: a line for each condition, the time limits and the main target's health at the top
/// in the middle, and a line of extra information.
class UIMissionConditions : public UIElement {
public:
    static void Describe(Engine::Fields<UIMissionConditions>& fields);

    /// Builds the list anew. None leaves it as it is.
    void Set(const std::vector<Engine::Ref<Condition>>* conditions, const std::string& info);
    /// Builds the list anew from the conditions that it shows, beside that info: a step-by-step condition's line then
    /// stands for the goal of the step it has reached.
    void Refresh(const std::string& info);
    /// The first template for the condition's counter, then for its exact kind, then for a kind that it derives from.
    /// Throws when there is none.
    Engine::Ref<UIMissionConditionElementBase> GetConditionTemplate(const Engine::Ref<Condition>& condition) const;
    Engine::Ref<Engine::Transform> GetTargetElementTransform(const Engine::Ref<Condition>& condition) const;
    /// Hidden when empty.
    void SetInfo(const std::string& text);
    /// Each strip full for two lines or more, a little over half for one.
    void FillBackground(int lines);

private:
    std::vector<Engine::Ref<UIMissionConditionElementBase>> conditionsElementsTemplates;
    std::vector<Engine::Ref<Engine::Image>> background;
    Engine::Ref<Engine::Transform> layout;
    Engine::Ref<Engine::RectTransform> info;
    Engine::Ref<Engine::Label> infoText;
    Engine::Ref<Engine::RectTransform> topMiddleTransform;
    DunmarTools::ObjectPool<UIMissionConditionElementBase> elementsPool;
    std::vector<Engine::Ref<Condition>> conditions;
};

}  // namespace GameCore
