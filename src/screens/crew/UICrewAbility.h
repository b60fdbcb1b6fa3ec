#pragma once

#include <optional>

#include "engine/core/Color.h"
#include "engine/core/Curve.h"
#include "screens/crew/UICrew.h"

namespace Engine {
class CanvasGroup;
class ScrollView;
class VerticalLayout;
}  // namespace Engine

namespace GameCore {

/// One ability in full without its member: name, effect, level, value now and the next level's gain, on a bar.
class UICrewAbility : public Engine::Component {
public:
    static void Describe(Engine::Fields<UICrewAbility>& fields);

    void Set(const CrewAbility& ability, const CrewAbilityData& nextLevelAbilityData, CrewAbilityCheck isMaxLevelCheck,
             Scope abilityScope, bool animateUpdate);
    /// Also called by the update animation's delayed event.
    void UpdateStats();

    float DeltaValue() const { return NextLevelAbilityData.value - CurrentAbility.data.value; }
    bool ShowDelta() const { return isMaxLevelCheck && !isMaxLevelCheck(CurrentAbility.info.AbilityType()); }

    CrewAbility CurrentAbility;
    CrewAbilityData NextLevelAbilityData;
    Scope AbilityScope;

private:
    Engine::Ref<Engine::Label> title;
    Engine::Ref<Engine::Label> level;
    Engine::Ref<Engine::Label> type;
    Engine::Ref<Engine::Label> value;
    Engine::Ref<Engine::Label> delta;
    Engine::Ref<Engine::Image> ico;
    Engine::Ref<Engine::Image> deltaIco;
    Engine::Ref<DunmarTweener> deltaTweener;
    Engine::Ref<UIAnimation> updateAnimation;
    Engine::Ref<UIBarAnimated> bar;
    CrewAbilityCheck isMaxLevelCheck;
};

/// One level of an ability in the level scroll: the level, its value and price, drawn larger and brighter the nearer
/// it stands to the selection.
class UICrewAbilityScroll_Element : public Engine::Component {
public:
    static void Describe(Engine::Fields<UICrewAbilityScroll_Element>& fields);

    void Set(const CrewAbilityData& row);
    /// 0 far from the selection, 1 on it.
    void LerpVisual(float progress);

    const CrewAbilityData& Data() const { return _data; }
    int Index() const { return _data.level; }
    Engine::Ref<Engine::RectTransform> Rect() const { return rect; }
    float Height() const;

private:
    Engine::Ref<Engine::Label> level;
    Engine::Ref<Engine::Label> value;
    Engine::Ref<Engine::Label> cost;
    Engine::Color activeValueColor = Engine::Color::White;
    Engine::Color activeColor = Engine::Color::White;
    Engine::Color inactiveColor = Engine::Color::Gray;
    Engine::Vector3 activeSize{1, 1, 1};
    Engine::Vector3 inactiveSize{0.8f, 0.8f, 1};
    float acitveAlpha = 1.0f;
    float inactiveAlpha = 0.5f;
    Engine::Curve colorCurve = Engine::Curve::Linear(0, 0, 1, 1);
    Engine::Curve sizeCurve = Engine::Curve::Linear(0, 0, 1, 1);
    Engine::Curve alphaCurve = Engine::Curve::Linear(0, 0, 1, 1);
    Engine::Ref<Engine::CanvasGroup> group;
    Engine::Ref<Engine::RectTransform> rect;
    CrewAbilityData _data;
};

/// The levels of one ability in a column that turns, like a drum, to bring the current level under the selection.
class UICrewAbilityScroll : public Engine::Component {
public:
    static void Describe(Engine::Fields<UICrewAbilityScroll>& fields);

    /// Lays out every level, the current one under the selection at once.
    void Set(const CrewAbilityData& current, const std::vector<CrewAbilityData>& abilitiesData);
    /// Turns the column to the level over `duration` seconds of real time.
    void RotateToCurrentElement(const CrewAbilityData& current);

    Engine::Ref<UICrewAbilityScroll_Element> SelectedElement() const { return _selectedElement; }
    const DunmarTools::ListPoolable<UICrewAbilityScroll_Element>& Elements() const { return elementsPool; }
    /// Where an element's centre stands below the content's top.
    float ElementPosition(const UICrewAbilityScroll_Element& element) const;
    /// Where the content must stand for the element to be under the selection.
    Engine::Vector2 TargetOf(const UICrewAbilityScroll_Element& element) const;

protected:
    void OnCreated() override;

private:
    float ViewCentre() const;
    void UpdateElementsLook();
    Engine::Ref<UICrewAbilityScroll_Element> FindElement(int levelNumber) const;
    Engine::Routine Rotate(Engine::Vector2 from, Engine::Vector2 to);

    Engine::Ref<UICrewAbilityScroll_Element> scrollElementTemplate;
    Engine::Ref<Engine::VerticalLayout> scrollElementsHolder;
    Engine::Ref<Engine::ScrollView> scrollView;
    Engine::Ref<Engine::RectTransform> selection;
    Engine::Ref<DunmarTweener> selectionTweener;
    std::optional<Engine::Curve> curve;
    float duration = 0.3f;  ///< s
    bool isReverse = false;
    DunmarTools::ListPoolable<UICrewAbilityScroll_Element> elementsPool;
    Engine::Ref<UICrewAbilityScroll_Element> _selectedElement;
};

}  // namespace GameCore
