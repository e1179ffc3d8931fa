/*
 * Lists, for each user-interface and renderer type, the fields and methods that can be reached by
 * name, and registers the types together with their base. Each Describe ties a name to a member
 * pointer and lists only what its own class adds; shared members are described on the base, such
 * as Graphic or Selectable. RegisterUiTypes is the entry point that hands all these types to a
 * Registry.
 */
#include "engine/UiTypes.hpp"

#include "engine/Registry.hpp"
#include "engine/Ui.hpp"

namespace engine {

// These five are the authored values; size_ and the position on the Transform are derived from
// them by LayOut, so they are not listed.
void RectTransform::Describe(TypeBuilder<RectTransform>& t) {
    t.Field("anchorMin", &RectTransform::anchorMin);
    t.Field("anchorMax", &RectTransform::anchorMax);
    t.Field("anchoredPosition", &RectTransform::anchoredPosition);
    t.Field("sizeDelta", &RectTransform::sizeDelta);
    t.Field("pivot", &RectTransform::pivot);
}

void Canvas::Describe(TypeBuilder<Canvas>& t) {
    t.Field("renderMode", &Canvas::renderMode);  // 0 overlay, 1 camera
    t.Field("worldCamera", &Canvas::worldCamera);
    t.Field("planeDistance", &Canvas::planeDistance);
    t.Field("sortingOrder", &Canvas::sortingOrder);
}

void CanvasScaler::Describe(TypeBuilder<CanvasScaler>& t) {
    t.Field("referenceResolution", &CanvasScaler::referenceResolution);
    t.Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
}

// Image and Text name this type as their base and do not repeat these two fields. The alpha of
// color is multiplied by the group alpha in EffectiveAlpha.
void Graphic::Describe(TypeBuilder<Graphic>& t) {
    t.Field("color", &Graphic::color);
    t.Field("raycastTarget", &Graphic::raycastTarget);
}

void Image::Describe(TypeBuilder<Image>& t) {
    t.Field("sprite", &Image::sprite);
    t.Field("fillAmount", &Image::fillAmount);
    t.Field("fillMethod", &Image::fillMethod);
    // Callable by name; it leaves the rectangle alone unless the sprite has a positive width and
    // height.
    t.Method("SetNativeSize", &Image::SetNativeSize);
}

void Text::Describe(TypeBuilder<Text>& t) {
    t.Field("text", &Text::text);
    t.Field("fontSize", &Text::fontSize);
    t.Field("alignment", &Text::alignment);
}

void CanvasGroup::Describe(TypeBuilder<CanvasGroup>& t) {
    // Graphic::EffectiveAlpha takes its group factor from CanvasGroup, so fading a group leaves
    // each element's own color untouched.
    t.Field("alpha", &CanvasGroup::alpha);
    t.Field("interactable", &CanvasGroup::interactable);
    t.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

void Selectable::Describe(TypeBuilder<Selectable>& t) {
    // Separate from the interactable of CanvasGroup: one belongs to a single control, the other to
    // a group.
    t.Field("interactable", &Selectable::interactable);
}

void Button::Describe(TypeBuilder<Button>& t) {
    // Only the event is added here, as interactable is described on Selectable.
    t.Field("onClick", &Button::onClick);
}

void Toggle::Describe(TypeBuilder<Toggle>& t) {
    // Authored state is set without raising the event; SetIsOn from data raises it on a change.
    t.Property("isOn", &Toggle::isOn, &Toggle::SetIsOnWithoutNotify);
    t.Field("onValueChanged", &Toggle::onValueChanged);
    t.Field("onClick", &Toggle::onClick);
    t.Field("group", &Toggle::group);
    t.Method("SetIsOn", &Toggle::SetIsOn);
}

void ToggleGroup::Describe(TypeBuilder<ToggleGroup>& t) {
    t.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
}

// The sorting fields are listed once here for the sprite, line and mesh renderers, which are
// registered with this base.
void Renderer::Describe(TypeBuilder<Renderer>& t) {
    t.Field("sortingLayerID", &Renderer::sortingLayerID);
    t.Field("sortingOrder", &Renderer::sortingOrder);
}

void SpriteRenderer::Describe(TypeBuilder<SpriteRenderer>& t) {
    t.Field("sprite", &SpriteRenderer::sprite);
    t.Field("color", &SpriteRenderer::color);
    t.Field("flipX", &SpriteRenderer::flipX);
    t.Field("flipY", &SpriteRenderer::flipY);
}

// Adds no fields of its own, so the parameter stays unnamed to avoid an unused warning.
void MeshRenderer::Describe(TypeBuilder<MeshRenderer>& /*t*/) {}

void LineRenderer::Describe(TypeBuilder<LineRenderer>& t) {
    t.Field("positions", &LineRenderer::positions);
    t.Field("useWorldSpace", &LineRenderer::useWorldSpace);
    t.Field("startWidth", &LineRenderer::startWidth);
    t.Field("endWidth", &LineRenderer::endWidth);
    t.Field("startColor", &LineRenderer::startColor);
    t.Field("endColor", &LineRenderer::endColor);
}

void ParticleSystem::Describe(TypeBuilder<ParticleSystem>& t) {
    t.Field("duration", &ParticleSystem::duration);
    t.Field("loop", &ParticleSystem::loop);
    t.Field("playOnAwake", &ParticleSystem::playOnAwake);
    t.Method("Play", &ParticleSystem::Play);  // the argument: with children
    t.Method("Stop", &ParticleSystem::Stop);
}

// In the Scroller, left and right narrow the cells, while top and bottom lengthen the content.
void Padding::Describe(TypeBuilder<Padding>& t) {
    t.Field("left", &Padding::left);
    t.Field("right", &Padding::right);
    t.Field("top", &Padding::top);
    t.Field("bottom", &Padding::bottom);
}

// The delegate and cellFactory are not listed, so they have to be set from code; without a
// delegate ReloadData logs an error and empties the list.
void Scroller::Describe(TypeBuilder<Scroller>& t) {
    t.Field("spacing", &Scroller::spacing);
    t.Field("padding", &Scroller::padding);
    // Zero or less turns every jump into an immediate one.
    t.Field("jumpDuration", &Scroller::jumpDuration);
    t.Field("onBeginDrag", &Scroller::onBeginDrag);
    // May be left empty, in which case Awake creates a container.
    t.Field("container", &Scroller::container);
}

void ScrollRect::Describe(TypeBuilder<ScrollRect>& t) {
    // Must be a direct child of the object holding the ScrollRect, otherwise ScrollBy moves
    // nothing.
    t.Field("content", &ScrollRect::content);
    // Turning an axis off makes its part of each scroll zero.
    t.Field("horizontal", &ScrollRect::horizontal);
    t.Field("vertical", &ScrollRect::vertical);
    t.Field("onBeginDrag", &ScrollRect::onBeginDrag);
}

// The second type argument names the base. Bases stand above the types derived from them, such as
// Graphic before Image and Renderer before SpriteRenderer; keep that order when adding a type.
void RegisterUiTypes(Registry& r) {
    r.Register<RectTransform, Component>("RectTransform");
    r.Register<Canvas, Behaviour>("Canvas");
    r.Register<CanvasScaler, Behaviour>("CanvasScaler");
    r.Register<Graphic, Behaviour>("Graphic");
    r.Register<Image, Graphic>("Image");
    r.Register<Text, Graphic>("Text");
    r.Register<CanvasGroup, Behaviour>("CanvasGroup");
    r.Register<Selectable, Behaviour>("Selectable");
    r.Register<Button, Selectable>("Button");
    r.Register<Toggle, Selectable>("Toggle");
    r.Register<ToggleGroup, Behaviour>("ToggleGroup");
    r.Register<Renderer, Behaviour>("Renderer");
    r.Register<SpriteRenderer, Renderer>("SpriteRenderer");
    r.Register<LineRenderer, Renderer>("LineRenderer");
    r.Register<MeshRenderer, Renderer>("MeshRenderer");
    r.Register<ParticleSystem, Behaviour>("ParticleSystem");
    // A plain value used as a field of Scroller, not a component, so it has no base.
    r.Register<Padding>("Padding");
    r.Register<CellView, Behaviour>("CellView");
    r.Register<Scroller, Behaviour>("Scroller");
    r.Register<ScrollRect, Behaviour>("ScrollRect");
}

}  // namespace engine
