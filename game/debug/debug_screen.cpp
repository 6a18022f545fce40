/*
 * Keeps a bounded queue of coloured entries and shows them joined in one label. The logging calls
 * all go through AddEntry, which needs the panel built by Awake and drops messages until then.
 * Moving the panel is separate: a changed _anchor waits for Update, which calls Place.
 */
#include "game/debug/debug_screen.h"

#include "engine/core/dump_registry.h"
#include "engine/core/game_object.h"

namespace game {

void DebugScreen::Awake() {
  // Disabled, or on a second debug object that its controller is taking away.
  if (!Enabled() || gameObject().IsBeingDestroyed()) return;
  _textArray.clear();
  _debugController = GetComponent<DebugController>();
  const DebugController::Panel panel = DebugController::BuildPanel(kPanelName, _fontSize, *this);
  _rectTransform = panel.rect;
  _button = panel.button;
  _text = panel.text;
  _built = true;
  Place();
  engine::DumpRegistry::Current().Add(*this, "debugLog", [this] {
    engine::DumpValue entries = engine::DumpValue::Array();
    for (const std::string& entry : _textArray) entries.Append(entry);
    return entries;
  });
}

void DebugScreen::Update() {
  if (!_built || _anchor == _previousAnchor) return;
  Place();
}

void DebugScreen::Place() {
  if (DebugController* controller = _debugController.Get())
    controller->SetAnchorPosition(_anchor, *_rectTransform, *_text);
  Order();
  _previousAnchor = _anchor;
}

void DebugScreen::Order() {
  engine::RectTransform& panel = *_rectTransform;
  if (panel.Parent() == nullptr) return;
  if (DebugController::IsTopCorner(_anchor))
    panel.SetSiblingIndex(panel.Parent()->ChildCount() - 1);
  else
    panel.SetAsFirstSibling();
}

// Makes room before adding: with a limit of 4 and four entries held, one goes and the new one is
// the fourth. With a limit of 0 or less the queue is emptied, yet the new entry is still shown.
void DebugScreen::AddEntry(std::string_view colour, std::string_view message) {
  if (!_built || !Enabled()) return;
  while (!_textArray.empty() && static_cast<std::int32_t>(_textArray.size()) >= _maxMessages) _textArray.pop_front();
  std::string entry;
  // The 9 is the closing tag's 8 characters and the line feed.
  entry.reserve(colour.size() + message.size() + 9);
  entry.append(colour).append(message).append("</color>\n");
  _textArray.push_back(std::move(entry));
  _joined.clear();
  for (const std::string& shown : _textArray) _joined += shown;
  _text->SetText(_joined);
}

void DebugScreen::ChangeAnchorPosition() {
  if (!Enabled()) return;
  _anchor = DebugController::Swapped(_anchor);
}

}  // namespace game
