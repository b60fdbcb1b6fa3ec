/*
 * Builds a dialog's content out of containers, text, pictures and particles whose looks are
 * changed through chained `With` calls. The first change of a property saves the authored value in
 * an optional, and `ResetElement` writes it back, so a reused element does not keep its last
 * user's looks. Elements go back by having their objects switched off: `ReturnAllBelow` does so
 * for a whole subtree, and a container applies it to its own content whenever it is reset or
 * disabled.
 */
#include "ui/dialogs/DialogElements.h"

#include "engine/canvas/graphics/CanvasParticles.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/text/Label.h"
#include "engine/content/Fields.h"

using namespace Engine;

namespace GameCore {

REGISTER_TYPE(UIDialogElementBase, Component);
REGISTER_TYPE(UIDialogContainer, UIDialogElementBase);
REGISTER_TYPE(UIDialogText, UIDialogElementBase);
REGISTER_TYPE(UIDialogSprite, UIDialogElementBase);
REGISTER_TYPE(UIDialogSpriteOutOfBorders, UIDialogSprite);
REGISTER_TYPE(UIDialogParticles, UIDialogSprite);
REGISTER_TYPE(UIDialogCurrencyConversion, UIDialogElementBase);

void UIDialogElementBase::ReturnAllBelow(const Ref<Transform>& parent) {
    // Inactive elements are searched too, so those below an object that is already off are
    // switched off themselves and do not reappear with it. The parent is skipped, as it may be an
    // element that stays in use.
    for (const auto& element : parent->GetAllInChildren<UIDialogElementBase>(Inactive::Include)) {
        if (element->GetTransform() != parent) element->GetObject()->SetActive(false);
    }
}

void UIDialogContainer::Describe(Fields<UIDialogContainer>& fields) {
    fields.Required("content", &UIDialogContainer::_content);
}

Ref<UIDialogContainer> UIDialogContainer::WithContent(const std::vector<Ref<UIDialogElementBase>>& elements) {
    int index = 0;
    for (const auto& element : elements) {
        WithContent(element);
        // The element was just attached; the index then moves it ahead of older content. Adding X
        // and Y to a container holding A and B gives X, Y, A, B.
        element->GetTransform()->SetSiblingIndex(index++);
    }
    return this;
}

Ref<UIDialogContainer> UIDialogContainer::WithContent(const Ref<UIDialogElementBase>& element) {
    element->GetTransform()->SetParent(_content, false);
    return this;
}

void UIDialogText::Describe(Fields<UIDialogText>& fields) { fields.Required("textMesh", &UIDialogText::_textMesh); }

std::string UIDialogText::Text() const { return _textMesh->Text(); }

void UIDialogText::SetText(std::string text) { _textMesh->SetText(std::move(text)); }

Ref<UIDialogText> UIDialogText::WithText(std::string text) {
    SetText(std::move(text));
    return this;
}

Ref<UIDialogText> UIDialogText::WithFontSize(float size) {
    // Saved on the first call alone: with an authored size of 30, calls with 40 and then 50 still
    // leave 30 to return to.
    if (!_defaultTextSize) _defaultTextSize = _textMesh->FontSize();
    _textMesh->SetFontSize(size);
    return this;
}

Ref<UIDialogText> UIDialogText::WithColor(Color color) {
    if (!_defaultTextColor) _defaultTextColor = _textMesh->GetColor();
    _textMesh->SetColor(color);
    return this;
}

Ref<UIDialogText> UIDialogText::WithTimer(float seconds, CountdownText updateText, std::function<void()> onFinish) {
    // `emplace` destroys any earlier timer together with its callbacks, so a second call replaces
    // the countdown. The update callback reads `_timer` through `this`, which holds because the
    // element owns the timer.
    _timer.emplace(seconds).Run();
    _timer->SetOnUpdate(this, [this, updateText] { SetText(updateText(_timer->LeftInt())); });
    if (onFinish) _timer->SetOnFinish(this, std::move(onFinish));
    return this;
}

// The string itself stays as it was, so the next user has to set it. The saved defaults are kept
// for later resets, and dropping the timer ends the countdown.
void UIDialogText::ResetElement() {
    if (_defaultTextSize) _textMesh->SetFontSize(*_defaultTextSize);
    if (_defaultTextColor) _textMesh->SetColor(*_defaultTextColor);
    _timer.reset();
}

void UIDialogText::OnFrame() {
    if (_timer) _timer->UpdateActions();
}

void UIDialogSprite::Describe(Fields<UIDialogSprite>& fields) { fields.Required("sprite", &UIDialogSprite::_sprite); }

Ref<UIDialogSprite> UIDialogSprite::WithImage(Sprite sprite) {
    if (!_defaultSprite) _defaultSprite = _sprite->GetSprite();
    _sprite->SetSprite(std::move(sprite));
    return this;
}

Ref<UIDialogSprite> UIDialogSprite::WithSize(Vector2 size) {
    // `Size` and `Resize` are virtual and must measure the same rect, or the reset would write one
    // object's size to another. Here it is the image's rect; `UIDialogParticles` uses the
    // element's own.
    if (!_defaultSize) _defaultSize = Size();
    Resize(size);
    return this;
}

void UIDialogSprite::ResetElement() {
    if (_defaultSprite) _sprite->SetSprite(*_defaultSprite);
    if (_defaultSize) Resize(*_defaultSize);
}

void UIDialogSprite::Resize(Vector2 size) { _sprite->GetRectTransform()->SetSize(size); }

Vector2 UIDialogSprite::Size() const { return _sprite->GetRectTransform()->Size(); }

Ref<UIDialogSpriteOutOfBorders> UIDialogSpriteOutOfBorders::WithContainerSize(Vector2 size) {
    // This is the element's own rect, while `WithSize` changes the image's: a picture of 300 by
    // 300 can so stand in a room of 100 by 100.
    if (!_defaultContainerSize) _defaultContainerSize = RectTransform::Of(this)->Size();
    RectTransform::Of(this)->SetSize(size);
    return this;
}

void UIDialogSpriteOutOfBorders::ResetElement() {
    UIDialogSprite::ResetElement();
    if (_defaultContainerSize) RectTransform::Of(this)->SetSize(*_defaultContainerSize);
}

void UIDialogParticles::Describe(Fields<UIDialogParticles>& fields) {
    fields.Required("particles", &UIDialogParticles::_particles);
}

void UIDialogParticles::Resize(Vector2 size) {
    RectTransform::Of(this)->SetSize(size);
    // Height alone sets the scale: a size of 200 by 80 gives 80. The reset also comes through
    // here, so the particles shrink or grow back with the element.
    _particles->SetScale(size.y);
}

Vector2 UIDialogParticles::Size() const { return RectTransform::Of(GetTransform())->Size(); }

}  // namespace GameCore
