/*
 * Places a selection frame at a given position, at once or by a slide, and opens or closes its
 * header by scaling it vertically. Both ways kill the stored tween first, so that an earlier move
 * cannot go on changing the position or the header afterwards.
 */
#include "screens/widgets/buttons/UISelectionBorder.h"

#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/text/Label.h"
#include "engine/content/Fields.h"
#include "engine/tween/TransformTweens.h"

using namespace Engine;

namespace GameCore {

REGISTER_TYPE(UISelectionBorder, Component);

void UISelectionBorder::Describe(Fields<UISelectionBorder>& fields) {
    fields.Required("label", &UISelectionBorder::label)
        .Required("header", &UISelectionBorder::header)
        .Add("slideDuration", &UISelectionBorder::slideDuration)
        .Add("headerDuration", &UISelectionBorder::headerDuration);
}

// The header starts closed, whatever scale it was authored with.
void UISelectionBorder::OnCreated() { FoldHeader(false); }

void UISelectionBorder::SetLabel(std::string text) { label->SetText(std::move(text)); }

void UISelectionBorder::Set(Vector3 position, bool showHeader) {
    _move.Kill();
    GetTransform()->SetAsLastSibling();
    GetTransform()->SetLocalPosition(position);
    FoldHeader(showHeader);
}

void UISelectionBorder::MoveTo(Vector3 position, bool showHeader) {
    _move.Kill();
    GetTransform()->SetAsLastSibling();
    // The steps run one after the other: with the default durations, the slide takes 0.2 s and the
    // header the next 0.1 s.
    _move = TweenSequence(this)
                .Append(TweenLocalMove(GetTransform(), position, slideDuration))
                .Append(TweenScaleY(header->GetTransform(), showHeader ? 1.0f : 0.0f, headerDuration));
}

void UISelectionBorder::FoldHeader(bool shown) { header->GetTransform()->SetLocalScale({1, shown ? 1 : 0, 1}); }

}  // namespace GameCore
