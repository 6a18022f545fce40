// A pick-one list: the caption label shows the chosen option; a click opens a
// list of the options below the widget (above it when there is no room), on top
// of everything else on its canvas, scrolling when it is taller than the
// style's limit. Clicking an option picks it and closes the list; clicking
// anywhere else closes it too (a see-through blocker covers the canvas while it
// is open).
//
// Picking an option always tells the listeners and shows it in the caption,
// even when it is the option already chosen: a caption showing a prompt (such
// as "Month") must be able to take the first option. Setting the value from
// code tells them only of a change.
#pragma once

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/math/color.h"
#include "engine/ui/label.h"
#include "engine/ui/listener_list.h"
#include "engine/ui/selectable.h"

namespace engine {

class Dropdown : public Selectable, public IPointerClickHandler {
 public:
  // The look of the opened list, in canvas units.
  struct ListStyle {
    float itemHeight = 40.0f;
    float maxListHeight = 320.0f;
    float fontSize = 24.0f;
    float textInset = 10.0f;
    Color listColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color itemColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color chosenItemColor{0.85f, 0.85f, 0.85f, 1.0f};
    Color textColor{0.1f, 0.1f, 0.1f, 1.0f};
  };

  const std::vector<std::string>& Options() const { return _options; }
  void SetOptions(std::vector<std::string> options);
  void AddOptions(const std::vector<std::string>& options);
  void ClearOptions();

  // The chosen option's index (0 with no options).
  int Value() const { return _value; }
  // Clamped to the options; listeners hear a change.
  void SetValue(int value);
  void SetValueWithoutNotify(int value);

  Label* CaptionText() const { return _caption.Get(); }
  void SetCaptionText(Label* label);
  // Shows the chosen option in the caption.
  void RefreshShownValue();

  const ListStyle& Style() const { return _style; }
  void SetListStyle(const ListStyle& style) { _style = style; }

  bool IsExpanded() const { return _list.Alive(); }
  void Show();
  void Hide();
  // The opened list's object (its items are below "Content"), or nullptr.
  GameObject* ListObject() const { return _list.Get(); }

  ListenerList<int>& OnValueChanged() { return _onValueChanged; }

  // What a click on the option `index` of the opened list does: it is chosen,
  // shown and told to the listeners (even when it was chosen already), and the
  // list closes. An index outside the options only closes the list.
  void Pick(int index);

  void OnPointerClick(PointerEventData& eventData) override;

 protected:
  void OnDisable() override;

 private:
  void Set(int value, bool notify);
  void BuildItem(RectTransform& content, int index);

  std::vector<std::string> _options;
  int _value = 0;
  Handle<Label> _caption;
  ListStyle _style;
  Handle<GameObject> _list;
  Handle<GameObject> _blocker;
  ListenerList<int> _onValueChanged;
};

}  // namespace engine
