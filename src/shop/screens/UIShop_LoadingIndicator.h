#pragma once

#include "ui/elements/UIElement.h"

namespace Vuroza::Shop {

/// Covers the screen, so that nothing else is pressed while the store takes a payment.
class UIShop_LoadingIndicator : public GameCore::UIElement {};

}  // namespace Vuroza::Shop
