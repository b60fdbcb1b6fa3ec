#pragma once

#include "engine/canvas/controls/ScrollView.h"
#include "engine/canvas/layout/Layout.h"
#include "engine/core/Curve.h"

/// Measuring the elements of a scroll view, and scrolling to them.
namespace Template::Tools::ScrollViewExtensions {

using RectRef = Engine::Ref<Engine::RectTransform>;
using ScrollRef = Engine::Ref<Engine::ScrollView>;

/// The rectangle in the own space of `relativeTo`.
Engine::Rect GetRelativeRect(const RectRef& rectTransform, const RectRef& relativeTo);
/// In units of the content's size, from its lower-left corner.
Engine::Rect GetRect01RelativeToContent(const ScrollRef& scrollView, const RectRef& element);

/// The content is wider or higher than the viewport.
bool IsScrollRequired(const ScrollRef& scrollView);
/// The middle of the viewport lies within the element.
bool IsCenteredOnElement(const ScrollRef& scrollView, const RectRef& element);
/// Touching the viewport from outside does not count.
bool IsElementVisible(const ScrollRef& scrollView, const RectRef& element);

/// The content's local position that brings the element as near to the middle as it goes with the viewport covered.
Engine::Vector2 GetContentPositionToFitElement(const ScrollRef& scrollView, const RectRef& element);
/// These do nothing unless scrolling is required. The move takes real seconds, and eases in and out by default.
void JumpToElement(const ScrollRef& scrollView, const RectRef& element);
Engine::Routine MoveToElement(ScrollRef scrollView, RectRef element, float timeSec,
                              std::optional<Engine::Curve> curve = std::nullopt);

/// Fits its object at once, and leaves the fitter enabled.
void UpdateSize(const Engine::Ref<Engine::ContentSizeFitter>& fitter);

}  // namespace Template::Tools::ScrollViewExtensions
