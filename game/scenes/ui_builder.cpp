/*
 * Builds UI objects in two steps: one group of functions creates a named child and sets its
 * rectangle, the other puts an image, label, slider or button on a rectangle that already exists.
 * A caller places an area first, then dresses it, and the larger pieces here are made the same way
 * from the smaller ones. Images made through Fill let pointers pass, so a piece that must be
 * pressed switches its raycast target back on. Skin colours are read from ScreenStyle::Current()
 * while a piece is being built. No state is kept between calls, and the returned references last
 * only as long as the objects under the parent.
 */
#include "game/scenes/ui_builder.h"

#include "game/ui/screens/ui_animator.h"

#include <utility>

#include "engine/core/game_object.h"
#include "engine/render/shape_sprites.h"
#include "engine/ui/rect_mask.h"
#include "game/scenes/screen_style.h"

namespace game {

using namespace engine;

// With the anchors on opposite corners, the size delta is what the rectangle adds to its parent's
// size, so zero means the same size. Callers inset the result by setting a negative delta.
RectTransform& UiBuilder::Stretch(const std::string& name, Transform& parent) {
  RectTransform& rect = *GameObject::CreateUI(name, &parent).rectTransform();
  rect.SetAnchors({0, 0}, {1, 1});
  rect.SetPivot({0.5f, 0.5f});
  rect.SetAnchoredPosition({0, 0});
  rect.SetSizeDelta({0, 0});
  return rect;
}

// Content is created before the caller gets the screen, which makes it the first child; whatever
// is added to the screen later comes after it.
UiBuilder::ScreenParts UiBuilder::ScreenContent(const std::string& name, RectTransform& canvas) {
  RectTransform& screen = Stretch(name, canvas);
  screen.gameObject().AddComponent<UIAnimator>();
  return {screen.gameObject(), Stretch("Content", screen)};
}

UiBuilder::EdgedParts UiBuilder::Edged(const std::string& name, Transform& parent, Vector2 size,
                                       const std::string& faceName) {
  // The box is widened by the edge on both sides and the face shrunk by the same amount, so the
  // face ends up exactly `size`. With an edge of 6, a size of 800 x 600 gives a box of 812 x 612
  // around a face of 800 x 600.
  RectTransform& edge =
      Box(name, parent, {0.5f, 0.5f}, {size.x + 2 * ScreenStyle::kPanelEdge, size.y + 2 * ScreenStyle::kPanelEdge});
  const ScreenStyle& style = ScreenStyle::Current();
  Image& edgeImage = Rounded(edge, style.PanelEdgeColor, ScreenStyle::kButtonRadius);
  RectTransform& face = Stretch(faceName, edge);
  face.SetSizeDelta({-2 * ScreenStyle::kPanelEdge, -2 * ScreenStyle::kPanelEdge});
  Rounded(face, style.PanelColor, ScreenStyle::kPanelFaceRadius);
  return {edgeImage, face};
}

RectTransform& UiBuilder::EdgedPanel(const std::string& name, Transform& parent, Vector2 size,
                                     const std::string& faceName) {
  return Edged(name, parent, size, faceName).face;
}

UiBuilder::DialogParts UiBuilder::DialogPanel(RectTransform& content, Vector2 size, std::string_view title,
                                              const TextStyle& titleStyle) {
  const EdgedParts panel = Edged("Panel", content, size, "Panel Face");
  // Anchor and pivot are both the face's top centre, so the negative offset drops the title one
  // padding below the top edge.
  Label& titleLabel =
      Text(Box("Title", panel.face, {0.5f, 1}, {size.x - 2 * ScreenStyle::kPadding, 110}, {0, -ScreenStyle::kPadding}),
           title, titleStyle);
  return {panel.edge, panel.face, titleLabel};
}

// Adds its clear image directly, because Fill would switch off the raycast target that dragging
// between rows depends on.
UiBuilder::VerticalListParts UiBuilder::VerticalList(const std::string& name, RectTransform& parent, float top,
                                                     float bottom, float height, ScrollRect::Movement movement) {
  RectTransform& viewport = *GameObject::CreateUI(name, &parent).rectTransform();
  viewport.SetAnchors({0, 0}, {1, 1});
  viewport.SetPivot({0.5f, 0.5f});
  viewport.SetSizeDelta({0, -(top + bottom)});
  // Moves the centre by half the difference of the margins. In a parent 1000 tall, top 200 and
  // bottom 100 give a height of 700 centred 50 below the middle, so it spans 100 to 800 from the
  // bottom.
  viewport.SetAnchoredPosition({0, (bottom - top) / 2});
  // A clear face, so that a drag between two rows still moves the list.
  viewport.gameObject().AddComponent<Image>().SetColor(Color{0, 0, 0, 0});
  viewport.gameObject().AddComponent<RectMask>();
  RectTransform& rows = *GameObject::CreateUI("Rows", &viewport).rectTransform();
  // Anchored and pivoted at the top edge, the rows take the viewport's width, and a greater height
  // extends them downwards only.
  rows.SetAnchors({0, 1}, {1, 1});
  rows.SetPivot({0.5f, 1});
  rows.SetAnchoredPosition({0, 0});
  rows.SetSizeDelta({0, height});
  auto& scroll = viewport.gameObject().AddComponent<ScrollRect>();
  scroll.SetContent(&rows);
  scroll.SetHorizontal(false);
  scroll.SetVertical(true);
  scroll.SetMovementType(movement);
  return {viewport, rows, scroll};
}

RectTransform& UiBuilder::Box(const std::string& name, Transform& parent, Vector2 anchor, Vector2 size,
                              Vector2 offset) {
  RectTransform& rect = *GameObject::CreateUI(name, &parent).rectTransform();
  rect.SetAnchors(anchor, anchor);
  rect.SetPivot(anchor);
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(offset);
  return rect;
}

// Shrinks about the centre pivot that Stretch set, hence twice the inset. From 0 to 0.5 of a
// parent 1000 wide with an inset of 20, the width is 500 - 40 = 460, running from 20 to 480.
RectTransform& UiBuilder::Area(const std::string& name, Transform& parent, Vector2 min, Vector2 max, Vector2 inset) {
  RectTransform& rect = Stretch(name, parent);
  rect.SetAnchors(min, max);
  rect.SetSizeDelta({-2 * inset.x, -2 * inset.y});
  return rect;
}

Image& UiBuilder::Fill(RectTransform& area, Color color) {
  auto& image = area.gameObject().AddComponent<Image>();
  image.SetColor(color);
  image.SetRaycastTarget(false);
  return image;
}

Image& UiBuilder::Picture(RectTransform& area, SpriteRef sprite, Color color, bool preserveAspect) {
  Image& image = Fill(area, color);
  image.SetSprite(std::move(sprite));
  image.SetPreserveAspect(preserveAspect);
  return image;
}

Image& UiBuilder::Rounded(RectTransform& area, Color color, int radius) {
  Image& image = Fill(area, color);
  // Slicing stretches the middle of the sprite and keeps its corners, so a small sprite derived
  // from the radius alone serves an area of any size.
  image.SetSprite(ShapeSprites::RoundedBar(radius * 4, radius * 2));
  image.SetType(Image::Type::Sliced);
  return image;
}

// An image has one type at a time, so this replaces the slicing of an image made by Rounded.
Image& UiBuilder::Filled(Image& image, Image::FillMethod method, int origin) {
  image.SetType(Image::Type::Filled);
  image.SetFillMethod(method);
  image.SetFillOrigin(origin);
  return image;
}

Image& UiBuilder::FillBar(RectTransform& area, Color color, int radius) {
  Rounded(area, ScreenStyle::Current().TrackColor, radius);
  Image& image = Filled(Fill(Stretch("Fill", area), color), Image::FillMethod::Horizontal,
                        static_cast<int>(Image::OriginHorizontal::Left));
  image.SetFillAmount(0.0f);
  return image;
}

Slider& UiBuilder::HorizontalSlider(RectTransform& area, Color color, int radius, float handleSize, float value) {
  Rounded(area, ScreenStyle::Current().TrackColor, radius).SetRaycastTarget(true);
  RectTransform& fill = Stretch("Fill", area);
  Rounded(fill, color, radius);
  RectTransform& handle = Box("Handle", area, {1, 0.5f}, {handleSize, handleSize});
  // Box put the pivot on the handle's right edge; centring it lets the handle's middle sit on the
  // anchor.
  handle.SetPivot({0.5f, 0.5f});
  Picture(handle, ShapeSprites::Disc(128), ScreenStyle::Current().TitleColor, true);
  auto& slider = area.gameObject().AddComponent<Slider>();
  slider.SetFillRect(&fill);
  slider.SetHandleRect(&handle);
  // Sets the starting value without reporting it as a change made by the player.
  slider.SetValueWithoutNotify(value);
  return slider;
}

Label& UiBuilder::Text(RectTransform& area, std::string_view text, const TextStyle& style) {
  auto& label = area.gameObject().AddComponent<Label>();
  label.SetText(text);
  label.SetFontSize(style.Size);
  label.SetBold(style.Bold);
  label.SetColor(style.TextColor);
  label.SetAlignment(style.Alignment, Label::VerticalAlignment::Middle);
  label.SetWordWrap(true);
  label.SetRaycastTarget(false);
  return label;
}

Label& UiBuilder::Line(RectTransform& area, std::string_view text, const TextStyle& style) {
  Label& label = Text(area, text, style);
  label.SetWordWrap(false);
  return label;
}

engine::Button& UiBuilder::CaptionedButton(RectTransform& area, std::string_view caption, Color color, float textSize) {
  auto& button = area.gameObject().AddComponent<engine::Button>();
  Image& face = Rounded(area, color, ScreenStyle::kButtonRadius);
  // Rounded goes through Fill, which turned the raycast target off; without this line the face
  // would take no press.
  face.SetRaycastTarget(true);
  button.SetTargetGraphic(&face);
  const TextStyle captionStyle{.Size = textSize, .TextColor = ScreenStyle::Current().TitleColor, .Bold = true};
  Text(Stretch("Caption", area), caption, captionStyle);
  return button;
}

}  // namespace game
