#pragma once

#include "engine/scene/Component.h"

namespace GameCore::UI::RateUs {

/// A row of stars that are unlit until the player points at one: then it and those before it light, as the rating
/// that a tap there gives.
///
/// Each child that is a control is a star; its child "Lit" is shown while it is lit.
class UIRatingStars : public Engine::Component {
public:
    /// The stars lit now: the place of the last one under the pointer or pressed, 0 for none.
    int Lit() const;

protected:
    void OnEnabled() override;

private:
    void OnFrame() override;
    void Light(int count);
};

}  // namespace GameCore::UI::RateUs
