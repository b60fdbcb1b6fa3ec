#include "toolkit/debug/IMGUITools.h"

#include "engine/canvas/RectTransform.h"
#include "engine/canvas/text/Label.h"
#include "engine/content/Fields.h"
#include "engine/content/Resources.h"
#include "engine/core/Screen.h"

namespace GameCore::IMGUITools {

using namespace Engine;

namespace {

struct Overlay {
    Overlay() {
        const Ref<SceneObject> canvas = Instantiate(Resources::LoadTemplate("debug/overlay"));
        canvas->SurviveSceneLoads();
        label = canvas->GetInChildren<Engine::Label>();
    }

    Ref<Engine::Label> label;
    std::string lines;  ///< of this frame
};

Static<Overlay> overlay;

void FillDebugOverlay() {
    if (!overlay.Exists() || !overlay->label) return;
    const Rect area = GetRect(ScreenPosition::TopLeft);
    const Ref<RectTransform> rect = RectTransform::Of(overlay->label);
    rect->SetSize(area.Size());
    rect->SetAnchoredPosition({area.x, -area.y});
    overlay->label->SetText(std::exchange(overlay->lines, {}));
}

REGISTER_SYSTEM(Phase::Effects, FillDebugOverlay);

}  // namespace

int ColumnWidth() { return TruncateToInt(Screen::Width() / (2 * PaddingHorizontalRelativeToColumn + ColumnsInScreen)); }

int PaddingHorizontal() { return TruncateToInt(PaddingHorizontalRelativeToColumn * ColumnWidth()); }

int LineHeight() { return TruncateToInt(Screen::Height() / (2 * PaddingVerticalRelativeToLine + LinesInScreen)); }

int PaddingVertical() { return TruncateToInt(PaddingVerticalRelativeToLine * LineHeight()); }

Vector2 ToPixelCoordinates(ScreenPosition screenPosition) {
    if (screenPosition != ScreenPosition::TopLeft) throw std::logic_error("That screen position is not implemented.");
    return Vector2(PaddingHorizontal(), PaddingVertical());
}

Rect GetRect(ScreenPosition screenPosition, std::optional<int> widthColumns, std::optional<int> heightLines) {
    const Vector2 corner = ToPixelCoordinates(screenPosition);
    const Vector2 size(widthColumns.value_or(ColumnsInScreen) * ColumnWidth(),
                       heightLines.value_or(LinesInScreen) * LineHeight());
    return Rect::FromMinMax(corner, corner + size);
}

void Label(std::string_view message, int fontSize) {
    overlay->lines += fmt::format("<size={}>{}</size>\n", fontSize, message);
}

}  // namespace GameCore::IMGUITools
