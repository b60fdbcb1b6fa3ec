#include "shop/screens/UIShop_LoadingIndicator.h"

#include "engine/content/Fields.h"

namespace Vuroza::Shop {

REGISTER_TYPE(UIShop_LoadingIndicator, GameCore::UIElement);

}  // namespace Vuroza::Shop
