/*
 * Paints the tutorial's colour page from the palette of the world controller. OnEnable repaints
 * without condition, and Update then compares the palette type each frame and repaints only on a
 * change. Both go through Show, which sets colours, marks and words together and remembers the
 * type it showed.
 */
#include "game/ui/screens/tutorial_palette_view.h"

#include <fmt/format.h>

#include <string>
#include <string_view>

#include "game/gameplay/world_controller.h"

namespace game {

namespace {

// Without a world controller the page falls back to the Standard palette.
const Palette& FieldPalette() {
  const WorldController* world = WorldController::Instance;
  return Palette::Of(world != nullptr ? world->CurrentPalette() : PaletteType::Standard);
}

void Tint(const engine::Handle<engine::Image>& image, engine::Color color) {
  if (engine::Image* live = image.Get()) live->SetColor(color);
}

void Switch(const engine::Handle<engine::GameObject>& object, bool on) {
  if (engine::GameObject* live = object.Get()) live->SetActive(on);
}

// "A coral circle", "An orange circle".
std::string WithArticle(std::string_view colour) {
  // Goes by the first letter; the empty check must come first, as front() needs a character.
  const bool vowel = !colour.empty() && std::string_view("aeiouAEIOU").find(colour.front()) != std::string_view::npos;
  return fmt::format("{} {}", vowel ? "An" : "A", colour);
}

}  // namespace

// {2} is the left name with its article, since it opens a sentence. With "coral" and "teal" the
// unmarked text begins "Drag the paddles. A coral circle goes to the coral paddle, a teal one to
// the teal".
std::string TutorialPaletteView::PageText(const Palette& palette) {
  if (!palette.marks) {
    return fmt::format(
        "Drag the paddles. {2} circle goes to the {0} paddle, a {1} one to the {1}; a white circle to either.",
        palette.leftName, palette.rightName, WithArticle(palette.leftName));
  }
  return fmt::format(
      "Drag the paddles. {2} circle with a dot goes to the {0} paddle with dots, a {1} striped one to the striped "
      "{1} paddle; a white ringed circle to either.",
      palette.leftName, palette.rightName, WithArticle(palette.leftName));
}

void TutorialPaletteView::OnEnable() { Show(FieldPalette()); }

void TutorialPaletteView::Update() {
  const Palette& palette = FieldPalette();
  // An empty _shownPalette differs from every type, so a page not yet painted is painted here too.
  if (_shownPalette != palette.type) Show(palette);
}

void TutorialPaletteView::Show(const Palette& palette) {
  Tint(_leftHalo, palette.left);
  Tint(_rightHalo, palette.right);
  Tint(_leftPaddle, palette.left);
  Tint(_rightPaddle, palette.right);
  for (const auto* mark : {&_leftMark, &_rightMark, &_leftPaddleMark, &_rightPaddleMark}) Switch(*mark, palette.marks);
  Switch(_anyMark, palette.marks);
  if (engine::Label* text = _pageText.Get()) text->SetText(PageText(palette));
  _shownPalette = palette.type;
}

}  // namespace game
