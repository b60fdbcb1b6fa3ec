#pragma once

#include <typeinfo>

#include "engine/content/Types.h"
#include "engine/core/Color.h"
#include "missions/conditions/Condition.h"

namespace Engine {
class Image;
class Label;
}  // namespace Engine

namespace GameCore {

/// One line of the battle HUD's list of conditions: a text and a check mark, ticked with a sound when the condition is
/// done. The list builds one for each condition that it shows, by kind.
class UIMissionConditionElementBase : public Engine::Component {
public:
    static void Describe(Engine::Fields<UIMissionConditionElementBase>& fields);

    virtual Engine::Ref<Condition> Data() const = 0;
    virtual const std::type_info& DataType() const = 0;
    /// Throws for a condition of another kind than the element shows.
    virtual void Set(const Engine::Ref<Condition>& condition) = 0;

    void SetText(std::string text);
    /// Shows what the condition is now, without a sound.
    virtual void SetView();

protected:
    /// What changed while the element was hidden (a condition restarted by a second chance) shows at once.
    void OnEnabled() override {
        if (Data()) SetView();
        Listen();
    }
    void OnDisabled() override { StopListening(); }

    /// The handlers on the condition's events. They are added once, however often the element is bound and enabled.
    virtual void Subscribe();
    virtual void Unsubscribe();
    void Listen();
    void StopListening();

    void OnConditionDone(const Engine::Ref<Condition>& condition);
    void SetCheckmark(bool complete, bool animate);

    Engine::Ref<Engine::Label> conditionText;
    Engine::Ref<Engine::Image> checkmarkBack;
    Engine::Ref<Engine::Image> checkmark;
    Engine::Color completeCheckmarkColor = Engine::Color::White;
    Engine::Color defaultCheckmarkColor = Engine::Color::White;

private:
    Engine::Ref<Condition> _listenedTo;
};

/// The element of one kind of condition.
template <class T>
class UIMissionConditionElement : public UIMissionConditionElementBase {
public:
    Engine::Ref<Condition> Data() const override { return CurrentData; }
    const std::type_info& DataType() const override { return typeid(T); }

    void Set(const Engine::Ref<Condition>& condition) override {
        const Engine::Ref<T> typed = condition.As<T>();
        if (!typed) {
            throw std::invalid_argument("Data is " + (condition ? condition->TypeName() : std::string("nothing")) +
                                        " but expected " + Engine::PlainTypeName(typeid(T)));
        }
        StopListening();
        CurrentData = typed;
        SetView();
        Listen();
    }

    Engine::Ref<T> CurrentData;
};

}  // namespace GameCore
