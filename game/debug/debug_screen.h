// The overlay's short on-screen log: the last few entries (four by default),
// oldest first, each in its kind's colour. DebugException sends every uncaught
// exception here, its message and then its first stack frame. Tapping the
// panel swaps it between the left and right corners at the next frame. Sits on
// the debug object beside DebugController. Main thread.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/rect_transform.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/debug/debug_controller.h"

namespace game {

class DebugScreen : public engine::Component {
 public:
  static constexpr std::string_view kPanelName = "Debug Screen";

  void Log(std::string_view message) { AddEntry(_normalColor, message); }
  void LogWarning(std::string_view message) { AddEntry(_warningColor, message); }
  void LogError(std::string_view message) { AddEntry(_errorColor, message); }
  void LogException(std::string_view message) { AddEntry(_exceptionColor, message); }

  // Bound to the panel's tap.
  void ChangeAnchorPosition();

  DebugController::AnchorType Anchor() const { return _anchor; }
  // The entries shown, oldest first, each with its colour tag and line end.
  const std::deque<std::string>& Entries() const { return _textArray; }
  // The panel's label; nullptr before creation or when disabled then.
  engine::Label* Text() const { return _text.Get(); }
  engine::RectTransform* Panel() const { return _rectTransform.Get(); }

  // ---- Scene data ----------------------------------------------------------
  DebugController::AnchorType _anchor = DebugController::AnchorType::TopLeft;
  std::int32_t _maxMessages = 4;
  float _fontSize = 6.0f;
  std::string _normalColor = "<#FFFFFFFF>";
  std::string _warningColor = "<#ECE058FF>";
  std::string _errorColor = "<#F95B5BFF>";
  std::string _exceptionColor = "<#E35BF9FF>";

 protected:
  void Awake() override;
  void Update() override;

 private:
  void AddEntry(std::string_view colour, std::string_view message);
  void Place();
  // The log goes last in a top corner and first in a bottom one, so an FPS
  // panel sharing its corner stays nearer the screen's edge.
  void Order();

  DebugController::AnchorType _previousAnchor = DebugController::AnchorType::TopLeft;
  engine::Handle<engine::RectTransform> _rectTransform;
  engine::Handle<engine::Button> _button;
  engine::Handle<engine::Label> _text;
  std::deque<std::string> _textArray;
  std::string _joined;
  engine::Handle<DebugController> _debugController;
  bool _built = false;
};

}  // namespace game
