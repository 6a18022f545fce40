// A one-line text field: pressed, it takes the keyboard; typed text (the
// frame's Input::InputString) is appended, Backspace removes the last
// character, Return ends the edit, and so does pressing anywhere else.
//
// Integer content accepts digits only, and a minus sign as the first
// character; a character limit (0: none) counts UTF-8 characters. Text set from
// code goes through the same filter. The text shows in the text label; the
// placeholder graphic shows while the text is empty. Listeners hear every
// change (value changed) and the end of each edit (end edit, with the text).
#pragma once

#include <string>
#include <string_view>

#include "engine/core/handle.h"
#include "engine/ui/label.h"
#include "engine/ui/listener_list.h"
#include "engine/ui/selectable.h"

namespace engine {

class InputField : public Selectable, public ISelectHandler, public IDeselectHandler {
 public:
  enum class ContentType { Standard, IntegerNumber };

  const std::string& Text() const { return _text; }
  void SetText(std::string_view text);
  void SetTextWithoutNotify(std::string_view text);

  ContentType GetContentType() const { return _contentType; }
  // Re-filters the current text.
  void SetContentType(ContentType type);
  int CharacterLimit() const { return _characterLimit; }
  void SetCharacterLimit(int limit);

  Label* TextComponent() const { return _textComponent.Get(); }
  void SetTextComponent(Label* label);
  Graphic* Placeholder() const { return _placeholder.Get(); }
  void SetPlaceholder(Graphic* graphic);

  bool IsFocused() const { return _focused; }
  void ActivateInputField();
  void DeactivateInputField();

  ListenerList<const std::string&>& OnValueChanged() { return _onValueChanged; }
  ListenerList<const std::string&>& OnEndEdit() { return _onEndEdit; }

  // The characters of `text` this field would accept after `current`, in order.
  static std::string Filter(std::string_view current, std::string_view text, ContentType type, int characterLimit);

  void OnSelect() override;
  void OnDeselect() override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Replace(std::string text, bool notify);
  void RefreshLabel();

  std::string _text;
  ContentType _contentType = ContentType::Standard;
  int _characterLimit = 0;
  Handle<Label> _textComponent;
  Handle<Graphic> _placeholder;
  bool _focused = false;
  ListenerList<const std::string&> _onValueChanged;
  ListenerList<const std::string&> _onEndEdit;
};

}  // namespace engine
