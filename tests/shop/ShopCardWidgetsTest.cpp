/*
 * Checks how a shop card gets, replaces and gives back its views, and how single price and
 * consumable views treat the data they are set with. The card asks two providers for its views,
 * and the card's steps and the providers' work go into one journal, so a single list shows the
 * order across all of them. The other tests set data on a view directly and watch a label, a list
 * of requested keys or a sprite, with the fixture's world running frames where a view waits to be
 * switched on.
 */
#include <gtest/gtest.h>

#include "engine/canvas/text/Label.h"
#include "shop/items/Goods.h"
#include "shop/model/Shop.h"
#include "shop/widgets/UIShopItemWidgets.h"
#include "support/World.h"

namespace Template::Shop::Impl::UI {
namespace {

using namespace ShopItemPrices;

using Engine::RectTransform;
using Engine::Ref;
using Engine::SceneObject;

/// An item with a price and a consumable of the test's choice.
class Item final : public ShopItem, public IShopItemWithProperties {
public:
    Item(ShopItemPricePtr price, ConsumablePtr consumable)
        : ShopItem(nullptr), _price(std::move(price)), _consumable(std::move(consumable)) {}

    std::string Key() const override { return "item"; }
    bool IsAllowedToBuy() const override { return true; }
    ShopItemPricePtr Price() const override { return _price; }
    ConsumablePtr Consumable() const override { return _consumable; }
    std::vector<ViewPropertyPtr> ViewProperties() const override { return {}; }

private:
    ShopItemPricePtr _price;
    ConsumablePtr _consumable;
};

struct Good final : IShopItemConsumable {
    std::string Key() const override { return "good"; }
};

std::shared_ptr<Item> MakeItem(ShopItemPricePtr price = std::make_shared<ShopItemPrice_ViewAds>()) {
    return std::make_shared<Item>(std::move(price), std::make_shared<Good>());
}

Ref<RectTransform> Rect(const std::string& name, const Ref<Engine::Transform>& parent = nullptr) {
    return RectTransform::Of(SceneObject::Create(name, parent, std::make_unique<RectTransform>()));
}

/// Canvas components need a rectangle.
template <class T>
Ref<T> Make(const std::string& name, const Ref<Engine::Transform>& parent = nullptr) {
    return Rect(name, parent)->GetObject()->Add<T>();
}

/// Records each step of the card, and each view that the providers make and take back, in one journal.
using Journal = std::vector<std::string>;

class GoodView final : public UIShopItemConsumableOf<Good> {
protected:
    // Draws nothing: the tests need only the view's presence and the type check that SetData makes
    // for `Good`.
    void UpdateViewFromData() override {}
};

/// Makes views of `TMade` where the card asks for `TView`.
template <class TModel, class TView, class TMade>
class Provider final : public IProvideView<TModel, TView, ShopItemPtr> {
public:
    Provider(std::string name, Journal& journal) : _name(std::move(name)), _journal(journal) {}

    Ref<TView> CreateView(const TModel& model, const Ref<RectTransform>& root, const ShopItemPtr& item) override {
        // The object takes the provider's name under the given root, which is why the test finds
        // the price view at `Price/price`.
        const Ref<TView> view =
            Engine::SceneObject::Create(_name, root, std::make_unique<RectTransform>())->Add<TMade>();
        view->SetData(model, item);
        // The number counts the views made over the provider's life, so `create price 2` shows
        // that a second Set got a new view, not the first one again.
        _journal.push_back("create " + _name + " " + std::to_string(++_made));
        return view;
    }
    void DisposeView(const Ref<TView>& view) override {
        _journal.push_back("dispose " + _name);
        Engine::DestroyNow(view->GetObject());
    }

private:
    std::string _name;
    Journal& _journal;
    int _made = 0;
};

class Card final : public UIShopItem<IShopItemWithProperties, Card> {
public:
    // Must run before Set: the overrides below write through `_journal` unchecked, and it is null
    // until then. It also gives the card one container for the price and one position for a
    // consumable.
    void Place(Journal& journal) {
        _journal = &journal;
        _priceContainer = Rect("Price", GetTransform());
        _consumablePositions = {Rect("Good", GetTransform())};
    }

protected:
    void ResetProperties() override { _journal->push_back("reset"); }
    void ApplyProperties() override { _journal->push_back("apply"); }
    void SubscribeToItem() override { _journal->push_back("subscribe"); }
    void UnsubscribeFromItem() override { _journal->push_back("unsubscribe"); }
    void DisplayItemExceptConsumablesAndProperties() override { _journal->push_back("display"); }

private:
    Journal* _journal = nullptr;
};

class ShopCardWidgets : public testing::Test {
protected:
    Testing::World world;
    // Stands before the providers because they hold a reference to it: members are built in this
    // order and destroyed in reverse, so the journal outlives both.
    Journal journal;
    Provider<ShopItemPricePtr, UIShopItemPrice, UIShopItemPrice_ViewAds> prices{"price", journal};
    Provider<ConsumablePtr, UIShopItemConsumable, GoodView> goods{"good", journal};
};

TEST_F(ShopCardWidgets, ACardGivesItsViewsBackToTheirProvidersBeforeItIsSetAgainAndWhenItGoes) {
    const auto card = Make<Card>("Card");
    card->Place(journal);
    const auto item = MakeItem();
    Ref<Card> pressed;
    card->BuyPressedEvent.SubscribeStatic([&pressed](const Ref<Card>& from) { pressed = from; });

    EXPECT_EQ(card->Set(item, &prices, &goods), card);
    EXPECT_EQ(card->ShopItem(), item);
    // A first Set already resets and unsubscribes, with no view to dispose. The views are made
    // before the properties are applied, and the display step comes last.
    EXPECT_EQ(journal,
              (Journal{"reset", "unsubscribe", "create price 1", "create good 1", "apply", "subscribe", "display"}));
    EXPECT_TRUE(card->GetTransform()->Find("Price/price")->GetObject()->Get<UIShopItemPrice>());
    EXPECT_TRUE(card->GetTransform()->Find("Good/good")->GetObject()->Get<UIShopItemConsumable>());

    journal.clear();
    // No provider for consumables this time, yet the good view still goes back to the one that
    // made it. Views are given back in reverse of their creation, good before price, and before
    // the card unsubscribes.
    card->Set(item, &prices, nullptr);
    EXPECT_EQ(journal, (Journal{"reset", "dispose good", "dispose price", "unsubscribe", "create price 2", "apply",
                                "subscribe", "display"}));

    // The subscription made before the first Set still holds after the second, and the event
    // passes the card itself.
    card->OnBuyPressed();
    EXPECT_EQ(pressed, card);

    // Set without consumables, it has none to give back.
    journal.clear();
    Engine::DestroyNow(card->GetObject());
    EXPECT_EQ(journal, (Journal{"dispose price", "unsubscribe"}));
}

TEST_F(ShopCardWidgets, AViewRefusesDataOfAnotherKindAndKeepsItsOwn) {
    const auto view = Make<UIShopItemPrice_InGameCurrency>("Price");
    const auto amount = Make<Engine::Label>("Amount", view->GetTransform());
    // The text element is editor data; the test fills the field as a template would.
    struct Access : UIShopItemPrice_InGameCurrency {
        static void SetText(UIShopItemPrice_InGameCurrency& price, Ref<Engine::Label> label) {
            static_cast<Access&>(price).AmountText = std::move(label);
        }
    };
    Access::SetText(*view, amount);
    // The view takes its text from this callback, so it is in place before the first SetData; a
    // price of 800 comes out as "800".
    view->SetResourceAmountStringProvider([](const std::shared_ptr<IShopItemPrice_InGameResource>& price) {
        return std::to_string(dynamic_cast<const Vuroza::Shop::ResourcePrice&>(*price).Amount());
    });
    const ShopItemPtr item = MakeItem();

    view->SetData(ShopItemPricePtr(std::make_shared<Vuroza::Shop::SoftCurrencyPrice>(800)), item);
    EXPECT_EQ(amount->Text(), "800");

    struct Case {
        ShopItemPricePtr price;
        std::string given;
    };
    const Case cases[] = {
        {std::make_shared<ShopItemPrice_ViewAds>(), "ShopItemPrice_ViewAds"},
        {nullptr, ""},
    };
    for (const auto& [price, given] : cases) {
        SCOPED_TRACE(given);
        try {
            view->SetData(price, item);
            // ADD_FAILURE neither throws nor returns, so the label is still checked and the next
            // case still runs.
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& error) {
            EXPECT_EQ(std::string(error.what()),
                      "Data is expected to be of type IShopItemPrice_InGameResource but have " + given);
        }
        // The amount of the accepted price stays, so the refused data never reached the label.
        EXPECT_EQ(amount->Text(), "800");
    }

    const auto good = Make<GoodView>("Good");
    EXPECT_THROW(good->SetData(ConsumablePtr(), item), std::invalid_argument);
    EXPECT_NO_THROW(good->SetData(ConsumablePtr(std::make_shared<Good>()), item));
}

TEST_F(ShopCardWidgets, AStorePriceSetWhileItsViewIsOffIsAskedForWhenTheViewComesOn) {
    const auto view = Make<UIShopItemPrice_IAP>("Price");
    std::vector<std::string> asked;
    view->SetPriceStringProvider([&asked](const std::string& iapKey) {
        asked.push_back(iapKey);
        return Tools::Task<std::string>::CreateFakeTask("$0.99");
    });
    view->GetObject()->SetActive(false);
    view->SetData(ShopItemPricePtr(std::make_shared<ShopItemPrice_IAP>("ironhowl.gold.item01")), MakeItem());
    // Frames run while the object is off, so a request merely put off to a later frame would be
    // caught too.
    world.RunFrames();
    EXPECT_TRUE(asked.empty());

    view->GetObject()->SetActive(true);
    world.RunFrames();
    EXPECT_EQ(asked, (std::vector<std::string>{"ironhowl.gold.item01"}));
}

/// Gives each picture two frames after it is asked for.
class Pictures final : public ILoadableConsumableSpriteSource {
public:
    Tools::Task<Engine::Sprite> GetShopConsumableSprite(const std::string& key, int nominal) override {
        asked.push_back(key + " " + std::to_string(nominal));
        // The lambda captures nothing and takes its context by value, so the coroutine itself
        // keeps what it needs across the waits; captures would live in the lambda object, which
        // may be gone by then.
        return Tools::Task<Engine::Sprite>([](Tools::TaskContext<Engine::Sprite> context) -> Engine::Routine {
            co_await Engine::NextFrame;
            co_await Engine::NextFrame;
            context.SetResult(Engine::Sprite::Load("shop/gold_1"));
        });
    }
    std::vector<std::string> asked;
};

class PictureView final : public UIShopItemConsumable_LoadableSprite<Good> {
public:
    void Place() { Image = GetObject()->Add<Engine::Image>(); }
    const Engine::Sprite& Shown() const { return Image->GetSprite(); }

protected:
    // With the key "good" this asks the source for "good 7", the entry that the test looks for.
    void UpdateViewFromData() override { UpdateLoadableImage(Data->Key(), 7); }
};

TEST_F(ShopCardWidgets, APictureAskedForWhileItsViewIsOffIsLoadedWhenTheViewComesOn) {
    Pictures pictures;
    const auto view = Make<PictureView>("Good");
    view->Place();
    view->SetSpriteSource(&pictures);
    view->GetObject()->SetActive(false);
    view->SetData(ConsumablePtr(std::make_shared<Good>()), MakeItem());
    // Three frames are more than the two that a picture takes, so the same count serves here and
    // for the load below.
    world.RunFrames(3);
    EXPECT_TRUE(pictures.asked.empty());

    view->GetObject()->SetActive(true);
    world.RunFrames(3);
    EXPECT_EQ(pictures.asked, (std::vector<std::string>{"good 7"}));
    EXPECT_EQ(view->Shown().Name(), "shop/gold_1");
}

}  // namespace
}  // namespace Template::Shop::Impl::UI
