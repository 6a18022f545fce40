/*
 * Shows the tutorial one page at a time, with a row of dots marking the current page and game time
 * stopped while the screen is open. SetupTutorial builds the page and dot lists from the scene;
 * from then on _currentTutorialPageIndex decides what is visible. A page change sets the index,
 * shows page and dots, stops the animators on all pages and starts those of the current one.
 * DisplayTutorial only decides whether to open and leaves the opening to UIController. Setup and
 * the return to the first page on opening and closing happen only when _usingScrollRect is set.
 */
#include "game/ui/screens/ui_tutorial.h"

#include <algorithm>
#include <utility>

#include "game/privacy/analytics_controller.h"
#include "game/services/audio_controller.h"
#include "game/services/game_controller.h"
#include "game/services/save/save_game_controller.h"
#include "game/ui/animators/ui_image_color_animator.h"
#include "game/ui/animators/ui_image_sprite_animator.h"
#include "game/ui/animators/ui_rect_transform_anchored_position_animator.h"
#include "game/ui/animators/ui_rect_transform_double_scale_animator.h"
#include "game/ui/animators/ui_rect_transform_punch_scale_animator.h"
#include "game/ui/animators/ui_rect_transform_rotation_animator.h"
#include "game/ui/animators/ui_rect_transform_scale_animator.h"
#include "game/ui/animators/ui_rect_transform_size_delta_animator.h"
#include "game/ui/animators/ui_text_alpha_animator.h"
#include "game/ui/animators/ui_text_color_animator.h"

namespace game {

namespace {

// Only the first animator of each kind on a page takes part.
template <class... Kinds>
void ForFirstOfEachKind(const engine::GameObject& page, void (TweenAnimator::*action)()) {
  // A page without an animator of some kind yields null, which is skipped. The comma fold below
  // runs this once per kind, in the order listed.
  auto visit = [&](TweenAnimator* animator) {
    if (animator != nullptr) (animator->*action)();
  };
  (visit(page.GetComponentInChildren<Kinds>(true)), ...);
}

// Starting and stopping share this list of kinds, so whatever one page change starts, the next one
// can stop. An animator of a kind not listed here is left alone by both.
void ForPageAnimators(const engine::GameObject& page, void (TweenAnimator::*action)()) {
  ForFirstOfEachKind<UIImageColorAnimator, UIImageSpriteAnimator, UIRectTransformAnchoredPositionAnimator,
                     UIRectTransformDoubleScaleAnimator, UIRectTransformPunchScaleAnimator,
                     UIRectTransformRotationAnimator, UIRectTransformScaleAnimator, UIRectTransformSizeDeltaAnimator,
                     UITextAlphaAnimator, UITextColorAnimator>(page, action);
}

void Look(engine::Image& dot, const TutorialPageIndexData& look) {
  dot.SetSprite(look.Sprite);
  dot.SetColor(look.Color);
  dot.transform().SetLocalScale({look.Scale.x, look.Scale.y, 0.0f});
}

// A dot like the template: its size and its picture; the look follows.
void CopyDot(const engine::RectTransform& dot, engine::RectTransform& container, std::string name) {
  engine::RectTransform& copy = *engine::GameObject::CreateUI(std::move(name), &container).rectTransform();
  copy.SetAnchors(dot.AnchorMin(), dot.AnchorMax());
  copy.SetPivot(dot.Pivot());
  copy.SetSizeDelta(dot.SizeDelta());
  auto& image = copy.gameObject().AddComponent<engine::Image>();
  if (const auto* original = dot.gameObject().GetComponent<engine::Image>()) {
    image.SetSprite(original->Sprite());
    image.SetPreserveAspect(original->PreserveAspect());
  }
  // The dots are only markers, so the copies take no part in hit testing.
  image.SetRaycastTarget(false);
}

// The dots side by side about the container's centre, a dot's width apart.
void ArrangeInARow(engine::RectTransform& container) {
  const int count = container.ChildCount();
  for (int i = 0; i < count; ++i) {
    auto* dot = static_cast<engine::RectTransform*>(container.GetChild(i));
    const float step = dot->SizeDelta().x * 2.0f;
    // The step is twice the dot's width, which leaves a gap one dot wide, and subtracting half of
    // count - 1 centres the row. Three dots 10 wide land at -20, 0 and 20, two at -10 and 10.
    dot->SetAnchoredPosition({(static_cast<float>(i) - static_cast<float>(count - 1) / 2.0f) * step, 0.0f});
  }
}

}  // namespace

std::string UITutorial::DotName(int number) { return "Tutorial Page Selected (" + std::to_string(number) + ")"; }

void UITutorial::Awake() {
  UIScreen::Awake();
  if (_usingScrollRect) SetupTutorial();
}

void UITutorial::Start() {
  // A size delta of zero makes the container exactly as large as the rectangle its anchors span.
  if (engine::RectTransform* pages = _tutorialPageContainer.Get()) pages->SetSizeDelta({0, 0});
}

void UITutorial::SetupTutorial() {
  _tutorialPageList.clear();
  if (engine::RectTransform* pages = _tutorialPageContainer.Get()) {
    // The direct children are the pages, and their order in the hierarchy is the page order.
    for (int i = 0; i < pages->ChildCount(); ++i) _tutorialPageList.emplace_back(&pages->GetChild(i)->gameObject());
  }
  const bool paged = _tutorialPageList.size() > 1;
  // The dot container is held as a RectTransform, so it is turned into a GameObject handle to
  // share the loop with the two buttons; a missing one becomes an empty handle and is skipped.
  for (const auto& part : {engine::Handle<engine::GameObject>(_tutorialPageIndexContainer.Get() != nullptr
                                                                  ? &_tutorialPageIndexContainer.Get()->gameObject()
                                                                  : nullptr),
                           _previousTutorialPageButtonGameObject, _nextTutorialPageButtonGameObject}) {
    if (engine::GameObject* object = part.Get()) object->SetActive(paged);
  }
  _currentTutorialPageIndex = 0;
  _maxTutorialPages = static_cast<int>(_tutorialPageList.size());
  _tutorialPageIndexArray.clear();
  if (engine::RectTransform* dots = _tutorialPageIndexContainer.Get(); dots != nullptr && dots->ChildCount() > 0) {
    const engine::RectTransform& dot = *static_cast<engine::RectTransform*>(dots->GetChild(0));
    // The template itself serves as the first dot, so copies start at number 2: four pages need
    // three copies, numbered 2 to 4, and a single page needs none.
    for (int number = 2; number <= _maxTutorialPages; ++number) CopyDot(dot, *dots, DotName(number));
    ArrangeInARow(*dots);
    std::vector<engine::Image*> images;
    // Collected after the copying, so that the template and its copies are all found. ShowDots
    // picks from this array by page index, so its order has to match that of the pages.
    dots->gameObject().GetComponentsInChildren<engine::Image>(images, true);
    for (engine::Image* image : images) _tutorialPageIndexArray.emplace_back(image);
  }
  ShowDots();
  ShowPage();
  // Setup leaves the first page at rest; its animations begin with FirstTutorialPage when the
  // screen opens.
  StopAllTutorialPageAnimations();
}

// Opens the screen only if this component allows it, the save record has the tutorial switched on,
// and either the display type is Always or the play counter is at most 1. Without a save
// controller nothing opens; without a GameController only Always does.
void UITutorial::DisplayTutorial() {
  if (!_tutorialEnabled) return;
  if (SaveGameController::Instance == nullptr || !SaveGameController::Instance->SaveGameData().TutorialEnabled) return;
  const bool firstSong = GameController::Instance != nullptr && GameController::Instance->GamePlayCounter() <= 1;
  if (_displayType == DisplayType::Always || firstSong) {
    if (UIController::Instance != nullptr) UIController::Instance->DisplayUITutorial();
  }
}

void UITutorial::Display(bool displayUIBackground) {
  UIScreen::Display(displayUIBackground);
  if (GameController::Instance != nullptr) GameController::Instance->PauseGame();
  if (_usingScrollRect) FirstTutorialPage();
  if (AnalyticsController::Instance != nullptr) AnalyticsController::Instance->CustomEvent("UITutorial");
}

void UITutorial::Hide(bool hideUIBackground) {
  UIScreen::Hide(hideUIBackground);
  if (GameController::Instance != nullptr) GameController::Instance->ResumeGame();
  StopAllTutorialPageAnimations();
  // Goes back to the first page as FirstTutorialPage does, but starts no animations, since the
  // screen is closing.
  if (_usingScrollRect) {
    _currentTutorialPageIndex = 0;
    ShowDots();
    ShowPage();
  }
}

void UITutorial::FirstTutorialPage() {
  _currentTutorialPageIndex = 0;
  ShowPage();
  ShowDots();
  // The stop covers the current page too, so it must come before the start; the other way round it
  // would halt what had just begun. The previous and next buttons keep the same order.
  StopAllTutorialPageAnimations();
  StartAnimationsCurrentTutorialPage();
}

void UITutorial::PreviousTutorialPage() {
  if (AudioController::Instance != nullptr)
    AudioController::Instance->PlaySoundEffect(AudioController::SoundEffectType::ButtonClick);
  // Held at 0, so a call on the first page stays there and restarts its animations.
  _currentTutorialPageIndex = std::max(0, _currentTutorialPageIndex - 1);
  ShowPage();
  ShowDots();
  StopAllTutorialPageAnimations();
  StartAnimationsCurrentTutorialPage();
}

void UITutorial::NextTutorialPage() {
  if (AudioController::Instance != nullptr)
    AudioController::Instance->PlaySoundEffect(AudioController::SoundEffectType::ButtonClick);
  // Held at the last page: with three pages, index 2 stays 2. With no pages the result is -1,
  // which the range checks in ShowDots and StartAnimationsCurrentTutorialPage turn away.
  _currentTutorialPageIndex = std::min(_maxTutorialPages - 1, _currentTutorialPageIndex + 1);
  ShowPage();
  ShowDots();
  StopAllTutorialPageAnimations();
  StartAnimationsCurrentTutorialPage();
}

void UITutorial::StartAnimationsCurrentTutorialPage() {
  if (_currentTutorialPageIndex < 0 || _currentTutorialPageIndex >= static_cast<int>(_tutorialPageList.size())) return;
  if (const engine::GameObject* page = _tutorialPageList[static_cast<std::size_t>(_currentTutorialPageIndex)].Get())
    ForPageAnimators(*page, &TweenAnimator::StartAnimation);
}

void UITutorial::StopAllTutorialPageAnimations() {
  for (const auto& handle : _tutorialPageList)
    if (const engine::GameObject* page = handle.Get()) ForPageAnimators(*page, &TweenAnimator::StopAnimation);
}

void UITutorial::ShowPage() {
  // Sets each page on or off by comparing its index with the current one, so the page shown before
  // need not be remembered.
  for (std::size_t i = 0; i < _tutorialPageList.size(); ++i)
    if (engine::GameObject* page = _tutorialPageList[i].Get())
      page->SetActive(static_cast<int>(i) == _currentTutorialPageIndex);
  ShowPageButtons();
}

void UITutorial::ShowPageButtons() {
  // With one page or none SetupTutorial has hidden both buttons, and returning here keeps them
  // hidden.
  if (_maxTutorialPages <= 1) return;
  // There is nowhere to go before the first page or after the last.
  if (engine::GameObject* previous = _previousTutorialPageButtonGameObject.Get())
    previous->SetActive(_currentTutorialPageIndex > 0);
  if (engine::GameObject* next = _nextTutorialPageButtonGameObject.Get())
    next->SetActive(_currentTutorialPageIndex < _maxTutorialPages - 1);
}

void UITutorial::ShowDots() {
  // All dots go back to the plain look first, so the one that was selected loses its mark without
  // being tracked.
  for (const auto& handle : _tutorialPageIndexArray)
    if (engine::Image* dot = handle.Get()) Look(*dot, _tutorialPageIndexData);
  // Checked against the number of dots, not pages, because the dot list is empty when the scene
  // has no dot container or no template in it.
  if (_currentTutorialPageIndex < 0 || _currentTutorialPageIndex >= static_cast<int>(_tutorialPageIndexArray.size()))
    return;
  if (engine::Image* current = _tutorialPageIndexArray[static_cast<std::size_t>(_currentTutorialPageIndex)].Get())
    Look(*current, _selectedTutorialPageIndexData);
}

}  // namespace game
