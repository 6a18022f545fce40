/*
 * Holds the edited text and sends each change of it through Replace. The setters and Update run
 * text through Filter first; Replace ignores equal text, refreshes the label and placeholder, and
 * only then tells the value listeners. Focus follows selection, and typing is read only while the
 * field is focused.
 */
#include "engine/ui/input_field.h"

#include <utility>

#include "engine/input/input.h"
#include "engine/ui/event_system.h"

namespace engine {

namespace {

// Bytes in the UTF-8 character starting with `lead` (1 for a stray byte).
std::size_t CharLength(unsigned char lead) {
  // A lead byte of 0xC3 gives 2 and 0xE2 gives 3. The result is at least 1, so loops that step by
  // it always move on.
  if (lead >= 0xF0 && lead < 0xF8) return 4;
  if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
  if (lead >= 0xC0) return 2;
  return 1;
}

std::size_t CountChars(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); i += CharLength(static_cast<unsigned char>(text[i]))) ++count;
  return count;
}

void RemoveLastChar(std::string& text) {
  if (text.empty()) return;
  // Steps back over continuation bytes to the lead byte: for the bytes C3 A9 it skips A9 and
  // erases from C3, removing the whole character.
  std::size_t end = text.size() - 1;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  text.erase(end);
}

// `current` is the text before `ch`; a minus sign passes only while that is empty.
bool Accepts(std::string_view current, std::string_view ch, InputField::ContentType type) {
  if (ch.size() == 1 && (ch[0] == '\n' || ch[0] == '\r' || ch[0] == '\t')) return false;
  if (type == InputField::ContentType::Standard) return true;
  if (ch.size() != 1) return false;
  if (ch[0] >= '0' && ch[0] <= '9') return true;
  return ch[0] == '-' && current.empty();
}

}  // namespace

std::string InputField::Filter(std::string_view current, std::string_view text, ContentType type, int characterLimit) {
  std::string accepted;
  std::string running(current);
  // The count and the running text include what was accepted so far, so "-5-" filtered as an
  // integer into an empty field gives "-5".
  std::size_t count = CountChars(current);
  for (std::size_t i = 0; i < text.size();) {
    // Clips a character whose last bytes are missing at the end of the text.
    std::size_t length = std::min(CharLength(static_cast<unsigned char>(text[i])), text.size() - i);
    std::string_view ch = text.substr(i, length);
    i += length;
    if (characterLimit > 0 && count >= static_cast<std::size_t>(characterLimit)) break;
    if (!Accepts(running, ch, type)) continue;
    accepted += ch;
    running += ch;
    ++count;
  }
  return accepted;
}

void InputField::SetText(std::string_view text) { Replace(Filter({}, text, _contentType, _characterLimit), true); }

void InputField::SetTextWithoutNotify(std::string_view text) {
  Replace(Filter({}, text, _contentType, _characterLimit), false);
}

void InputField::SetContentType(ContentType type) {
  _contentType = type;
  Replace(Filter({}, _text, _contentType, _characterLimit), true);
}

void InputField::SetCharacterLimit(int limit) {
  _characterLimit = limit < 0 ? 0 : limit;
  Replace(Filter({}, _text, _contentType, _characterLimit), true);
}

void InputField::Replace(std::string text, bool notify) {
  // Also ends the recursion when a value listener sets the same text again.
  if (text == _text) return;
  _text = std::move(text);
  RefreshLabel();
  if (notify) _onValueChanged.Invoke(_text);
}

void InputField::SetTextComponent(Label* label) {
  _textComponent = label;
  RefreshLabel();
}

void InputField::SetPlaceholder(Graphic* graphic) {
  _placeholder = graphic;
  RefreshLabel();
}

void InputField::RefreshLabel() {
  if (Label* label = _textComponent.Get()) {
    // Typed tags must show as plain characters, not style the text.
    label->SetRichTextEnabled(false);
    label->SetText(_text);
  }
  if (Graphic* placeholder = _placeholder.Get()) placeholder->SetEnabled(_text.empty());
}

void InputField::ActivateInputField() {
  if (!IsInteractable()) return;
  _focused = true;
}

void InputField::DeactivateInputField() {
  if (!_focused) return;
  // Cleared before the listeners run, so a nested call returns early and each edit ends once.
  _focused = false;
  _onEndEdit.Invoke(_text);
}

void InputField::OnSelect() { ActivateInputField(); }
void InputField::OnDeselect() { DeactivateInputField(); }

void InputField::OnEnable() {
  Selectable::OnEnable();
  RefreshLabel();
}

void InputField::OnDisable() {
  DeactivateInputField();
  Selectable::OnDisable();
}

void InputField::Update() {
  if (!_focused) return;
  std::string edited = _text;
  edited += Filter(edited, Input::InputString(), _contentType, _characterLimit);
  // Runs after this frame's typing is added, so it can remove a character typed in the same frame.
  // The single Replace below then reports both as one change.
  if (Input::GetKeyDown(KeyCode::Backspace)) RemoveLastChar(edited);
  Replace(std::move(edited), true);
  if (Input::GetKeyDown(KeyCode::Return)) {
    // Ends the edit before the selection is cleared, so an OnDeselect that follows finds the field
    // unfocused and does not report the end twice.
    DeactivateInputField();
    EventSystem& events = EventSystem::Current();
    if (events.SelectedGameObject() == &gameObject()) events.SetSelectedGameObject(nullptr);
  }
}

}  // namespace engine
