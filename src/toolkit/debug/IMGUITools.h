#pragma once

#include <optional>
#include <string_view>

#include "engine/core/Geometry.h"

/// A grid for developers' read-outs over the screen, in whole pixels from its top left corner.
namespace GameCore::IMGUITools {

enum class ScreenPosition { TopLeft };

inline constexpr int ColumnsInScreen = 5;
inline constexpr float PaddingHorizontalRelativeToColumn = 0.25f;
inline constexpr int LinesInScreen = 15;
inline constexpr float PaddingVerticalRelativeToLine = 0.25f;

int ColumnWidth();
int PaddingHorizontal();
int LineHeight();
int PaddingVertical();

Engine::Vector2 ToPixelCoordinates(ScreenPosition screenPosition);

/// A count that is not given is that of the whole screen.
Engine::Rect GetRect(ScreenPosition screenPosition, std::optional<int> widthColumns = {},
                     std::optional<int> heightLines = {});

/// Shows a line in this frame only, below the frame's earlier ones.
void Label(std::string_view message, int fontSize);

}  // namespace GameCore::IMGUITools
