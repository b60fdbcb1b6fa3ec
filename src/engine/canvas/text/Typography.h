#pragma once

#include "engine/canvas/graphics/Sprite.h"
#include "engine/canvas/text/Font.h"
#include "engine/canvas/text/LabelStyle.h"

/// The tables of content/canvas/ that text is set from, each read on first use.
namespace Engine::Typography {

const Font& GetFont(bool bold);
/// The style of a label that names none.
const LabelStyle& DefaultStyle();
/// The picture of `<sprite="name" index=N>`; an index beyond those listed gives the first. None for an unknown name.
Sprite InlineSprite(const std::string& name, int index);

}  // namespace Engine::Typography
