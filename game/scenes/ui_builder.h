// The pieces the game's screens are put together from, on a UI canvas: areas
// placed on their parent, rounded faces, pictures, labels and buttons with
// their captions. Each returns what it made, for the caller to bind or adjust;
// what they make catches no pointers unless it is a button's face.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/handle.h"
#include "engine/core/rect_transform.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "game/scenes/text_style.h"

namespace game {

class UiBuilder {
 public:
  // A new rectangle covering the whole of `parent`.
  static engine::RectTransform& Stretch(const std::string& name, engine::Transform& parent);

  // A screen: a full-canvas object with its animator, and its content, the first child.
  struct ScreenParts {
    engine::GameObject& screen;
    engine::RectTransform& content;
  };
  static ScreenParts ScreenContent(const std::string& name, engine::RectTransform& canvas);
  // A list that scrolls up and down: a masked viewport called `name` filling the
  // parent but `top` and `bottom` units, and its rows' container, `height` tall,
  // hung from the viewport's top edge.
  struct VerticalListParts {
    engine::RectTransform& viewport;
    engine::RectTransform& rows;
    engine::ScrollRect& scroll;
  };
  static VerticalListParts VerticalList(const std::string& name, engine::RectTransform& parent, float top, float bottom,
                                        float height, engine::ScrollRect::Movement movement);
  // A rounded panel called `name` at the centre of `parent`, its face `faceName`
  // of `size` inside an edge of its own; hands back the face.
  static engine::RectTransform& EdgedPanel(const std::string& name, engine::Transform& parent, engine::Vector2 size,
                                           const std::string& faceName);
  // A dialog's rounded, edged panel of `size` at the centre of `content`, with its
  // title in `titleStyle`; hands back the panel's edge, its face and its title.
  struct DialogParts {
    engine::Image& edge;
    engine::RectTransform& face;
    engine::Label& title;
  };
  static DialogParts DialogPanel(engine::RectTransform& content, engine::Vector2 size, std::string_view title,
                                 const TextStyle& titleStyle);
  // A box of `size` whose pivot sits at `anchor` of the parent, moved by `offset`.
  static engine::RectTransform& Box(const std::string& name, engine::Transform& parent, engine::Vector2 anchor,
                                    engine::Vector2 size, engine::Vector2 offset = {0, 0});
  // A rectangle from `min` to `max` of the parent, inset by `inset` on every side.
  static engine::RectTransform& Area(const std::string& name, engine::Transform& parent, engine::Vector2 min,
                                     engine::Vector2 max, engine::Vector2 inset = {0, 0});

  // A plain image of `color` over the area.
  static engine::Image& Fill(engine::RectTransform& area, engine::Color color);
  static engine::Image& Picture(engine::RectTransform& area, engine::SpriteRef sprite, engine::Color color,
                                bool preserveAspect = false);
  // A rounded rectangle stretched over the area, its corners `radius` canvas units.
  static engine::Image& Rounded(engine::RectTransform& area, engine::Color color, int radius);
  // Makes `image` fill by `method` from `origin`, for a bar, a ring or a sweep.
  static engine::Image& Filled(engine::Image& image, engine::Image::FillMethod method, int origin);
  // A horizontal bar over the area, empty, filling from the left in `color` on a
  // darker track with corners `radius` units; hands back the fill.
  static engine::Image& FillBar(engine::RectTransform& area, engine::Color color, int radius);

  // A horizontal slider over the area, set to `value` (0..1): a rounded track that
  // takes the press, so the whole bar can be touched, its fill in `color` and a
  // round white handle `handleSize` across.
  static engine::Slider& HorizontalSlider(engine::RectTransform& area, engine::Color color, int radius,
                                          float handleSize, float value);

  // Text in `style` over the area, middled vertically, wrapping at its edges.
  static engine::Label& Text(engine::RectTransform& area, std::string_view text, const TextStyle& style);
  // The same on one line that never wraps.
  static engine::Label& Line(engine::RectTransform& area, std::string_view text, const TextStyle& style);

  // A rounded button face over the area with its bold white caption; nothing bound to it yet.
  static engine::Button& CaptionedButton(engine::RectTransform& area, std::string_view caption, engine::Color color,
                                         float textSize);
  // The same, running `onClick` with `owner` while `owner` lives.
  template <class Owner, class Action>
  static engine::Button& MakeButton(engine::RectTransform& area, std::string_view caption, engine::Color color,
                                    float textSize, Owner& owner, Action onClick) {
    return Bind(CaptionedButton(area, caption, color, textSize), owner, onClick);
  }
  // Has `button` run `onClick` with `owner` while `owner` lives; a press after it is gone does nothing.
  template <class Owner, class Action>
  static engine::Button& Bind(engine::Button& button, Owner& owner, Action onClick) {
    button.OnClick().AddListener(engine::Handle<engine::Object>(&owner),
                                 [target = engine::Handle<Owner>(&owner), onClick] {
                                   if (Owner* live = target.Get()) onClick(*live);
                                 });
    return button;
  }

 private:
  struct EdgedParts {
    engine::Image& edge;
    engine::RectTransform& face;
  };
  static EdgedParts Edged(const std::string& name, engine::Transform& parent, engine::Vector2 size,
                          const std::string& faceName);
};

}  // namespace game
