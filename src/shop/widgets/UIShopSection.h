#pragma once

#include "engine/scene/Component.h"
#include "shop/widgets/ShopViews.h"

namespace Engine {
class ContentSizeFitter;
class Label;
}  // namespace Engine

namespace Template::Shop::Impl::UI {

class ShopTopLine;

/// A section of the shop: a key, the rectangle that holds its cards and, when asked for, a line of text above them.
class UIShopSection : public Engine::Component, public IShopSectionView {
public:
    static void Describe(Engine::Fields<UIShopSection>& fields);

    /// Removes every card under the content holder; a top line made earlier stays.
    Engine::Ref<UIShopSection> Set(std::string sectionKey, bool showTopLine);

    const std::string& Key() const override { return _key; }
    Engine::Ref<Engine::RectTransform> GetRectTransform() const override;
    Engine::Ref<Engine::RectTransform> ContentHolder() const override { return _contentHolder; }

private:
    std::string _key;
    Engine::Ref<Engine::RectTransform> _contentHolder;
    Engine::Ref<ShopTopLine> topLineTemplate;
};

/// A line of text above a section, as wide as its words up to a limit.
class ShopTopLine : public Engine::Component {
public:
    static void Describe(Engine::Fields<ShopTopLine>& fields);

protected:
    void OnEnabled() override;

private:
    Engine::Routine FitOnce();

    Engine::Ref<Engine::ContentSizeFitter> textContentSizeFitter;
    Engine::Ref<Engine::RectTransform> textRect;
    int textMaxSize = 900;  ///< canvas units
};

/// A label that shows a timer's time left through a format, or the text of a function, every frame.
class UIShopTimer : public Engine::Component, public ITimerView {
public:
    static void Describe(Engine::Fields<UIShopTimer>& fields);

    Engine::Ref<Tools::ITimer> Timer() const override { return _timer; }
    void Set(Engine::Ref<Tools::ITimer> timer, std::function<std::string(float)> formatTimeSecText) override;
    void Set(std::function<std::string()> remainingTimeTextFunc);
    const Engine::Ref<Engine::Label>& TimerText() const { return _timerText; }

private:
    void OnFrame() override;

    Engine::Ref<Tools::ITimer> _timer;
    Engine::Ref<Engine::Label> _timerText;
    std::function<std::string(float)> _formatTimeSecText;
    std::function<std::string()> _remainingTimeTextFunc;
};

}  // namespace Template::Shop::Impl::UI
