#include "ui/bubbles/Bubble.h"

#include "engine/content/Fields.h"
#include "ui/elements/UIManager.h"

using namespace Engine;

namespace GameCore {

REGISTER_TYPE(Bubble, GameSingleton<Bubble>);

void Bubble::Describe(Fields<Bubble>& fields) { fields.Required("bubbleTemplate", &Bubble::_bubbleTemplate); }

Ref<UIBubble> Bubble::Set(const BubbleSettings& settings) {
    const Ref<UILayer> layer = UIManager::CoverLayer();
    const Ref<UIBubble> bubble = Instance()->pool.Get(Instance()->_bubbleTemplate, layer->GetTransform());
    bubble->ClearContent();
    bubble->Set(settings);
    bubble->ApplySorting(layer->GetTopSortingOrder() + layer->SortingOrderStep());
    // A lesson's veil may have the same order, and the later sibling wins; windows lie higher.
    bubble->GetTransform()->SetAsLastSibling();
    bubble->AddText(settings.text);
    bubble->Rebuild().Show();
    return bubble;
}

void Bubble::ClearAll() { Instance()->pool.DeactivateAll(); }

}  // namespace GameCore
