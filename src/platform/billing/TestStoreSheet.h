#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace Engine {
class Label;
}

namespace Platform {

struct StoreProduct;

/// The test store's payment sheet: what is bought and for how much, with buy and cancel. It removes itself when
/// answered.
class TestStoreSheet : public Engine::Component {
public:
    static void Describe(Engine::Fields<TestStoreSheet>& fields);

    /// `title` is a term.
    void Show(const std::string& title, const StoreProduct& product);

    /// Raised once, with whether the player paid.
    Engine::Event<bool> OnAnswered;

private:
    void Buy() { Answer(true); }
    void Cancel() { Answer(false); }
    void Answer(bool isPaid);

    Engine::Ref<Engine::Label> _product;
    Engine::Ref<Engine::Label> _price;
};

}  // namespace Platform
