// The tutorial's colour page in the palette the field uses: the circles'
// halos and the paddles in its two colours, its marks on them when it has
// marks, and the page's words naming its colours (and the marks). Follows a
// change of palette on the options screen the next time the page is shown.
// Main thread only.
#pragma once

#include <optional>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/gameplay/palette.h"

namespace game {

class TutorialPaletteView : public engine::Component {
 public:
  // Scene data: what takes the left and the right colour, the marks, the page's words.
  engine::Handle<engine::Image> _leftHalo;
  engine::Handle<engine::Image> _rightHalo;
  engine::Handle<engine::Image> _leftPaddle;
  engine::Handle<engine::Image> _rightPaddle;
  engine::Handle<engine::GameObject> _leftMark;
  engine::Handle<engine::GameObject> _rightMark;
  engine::Handle<engine::GameObject> _leftPaddleMark;
  engine::Handle<engine::GameObject> _rightPaddleMark;
  engine::Handle<engine::GameObject> _anyMark;
  engine::Handle<engine::Label> _pageText;

  // The palette shown, once one has been.
  std::optional<PaletteType> ShownPalette() const { return _shownPalette; }
  // The words of the page for `palette`.
  static std::string PageText(const Palette& palette);

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void Show(const Palette& palette);
  std::optional<PaletteType> _shownPalette;
};

}  // namespace game
