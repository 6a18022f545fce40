/*
 * Carries a promoted game from the ad server's answer to the button in two routines, one for the
 * list and one for the icon. The answer is merged into _pidList and the game dictionary, and
 * _availablePidList is derived from these and the save record. HideCrossPromotion is the hub: the
 * list routine, a failed icon and a press all end in it, and when _updateCrossPromotionGame is set
 * it picks a game and starts the icon download. DisplayCrossPromotion starts no download; it
 * refuses until _crossPromotionGameLoaded says the icon is in. A press must therefore drop its id
 * and set the update flag before it hides the button.
 */
#include "game/ads/ui_marketing_controller.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

#include <fmt/format.h>

#include "engine/net/placeholder_host.h"
#include "engine/core/dump_registry.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/singleton.h"
#include "engine/net/network_system.h"
#include "engine/net/web_request.h"
#include "engine/platform/application.h"
#include "engine/platform/json_record.h"
#include "engine/platform/reachability.h"
#include "engine/platform/settings.h"
#include "engine/render/sprite.h"
#include "engine/tween/easing.h"
#include "engine/ui/ui_tween.h"
#include "game/ads/cross_promotion.h"
#include "game/debug/debug.h"
#include "game/privacy/analytics_controller.h"
#include "game/privacy/ui_privacy_controller.h"
#include "game/services/audio_controller.h"
#include "game/services/game_controller.h"
#include "game/services/save/save_game_controller.h"
#include "game/ui/screens/ui_controller.h"
#include "game/util/list_extension.h"

namespace game {

UIMarketingController* UIMarketingController::Instance = nullptr;

namespace {

bool RunsOnIPhone() {
  return engine::Application::PlatformFlavour() == engine::Application::PlatformFlavourType::IPhone;
}

// The game controller's check when there is one; the same engine answer otherwise.
bool NetworkReachable() {
  if (GameController::Instance != nullptr) return GameController::Instance->CheckInternetAvailability();
  return engine::Engine::Current().Service<engine::Reachability>().Reachable();
}

// False as well while there is no UIController, so the button is not displayed before the screens
// exist.
bool OnMainMenu() {
  return UIController::Instance != nullptr && UIController::Instance->ActiveUI() == UIController::UIType::MainMenu;
}

bool Contains(const std::vector<std::int32_t>& list, std::int32_t id) {
  return std::find(list.begin(), list.end(), id) != list.end();
}

// Without an analytics controller the event is dropped, not kept for later.
void SendEvent(std::string_view eventName) {
  if (AnalyticsController::Instance != nullptr) AnalyticsController::Instance->CustomEvent(eventName);
}

// What a failed request looks like in the log.
std::string FailureOf(const engine::WebRequest& request) {
  // The transport error goes first: a status code means something only when the server answered at
  // all.
  if (request.IsNetworkError()) return request.Error();
  return fmt::format("HTTP status {}", request.ResponseCode());
}

// An HTTP error counts as a failure too, so the body of an error page is never read as a list or
// an icon.
bool Failed(const engine::WebRequest& request) { return request.IsNetworkError() || request.IsHttpError(); }

// A list or an icon that has not come in 15 seconds, or stalls for 5, will not come.
engine::WebRequestOptions Limits() {
  // Only the time limits are shared; each caller adds its own cap on the body size.
  engine::WebRequestOptions options;
  options.totalTimeout = std::chrono::seconds(15);
  options.lowSpeedTime = std::chrono::seconds(5);
  return options;
}

}  // namespace

// Hidden and shown lie on opposite sides of zero, the edge itself: at the bottom the button goes
// from -85 up to 24, at the top from 85 down to -24. An unknown value is treated as Bottom.
UIMarketingController::EdgePositions UIMarketingController::PositionsOf(CrossPromotionType type) {
  switch (type) {
    case CrossPromotionType::LeftSide:
      return {-85.0f, 8.0f};
    case CrossPromotionType::RightSide:
      return {85.0f, -8.0f};
    case CrossPromotionType::Top:
      return {85.0f, -24.0f};
    case CrossPromotionType::Bottom:
    default:
      return {-85.0f, 24.0f};
  }
}

// The same id is sent to the server as "pid" and removed from the promoted games, so both uses
// must go through here.
std::int32_t UIMarketingController::OwnTindrelId() {
  const engine::Settings& settings = engine::Settings::Current();
  return static_cast<std::int32_t>(settings.Int(RunsOnIPhone() ? "iOSTindrelId" : "androidTindrelId"));
}

std::string UIMarketingController::CrossPromotionListUrl() {
  // Trailing slashes are dropped so that the path joins with exactly one, however the setting is
  // written.
  std::string base = engine::Settings::Current().String("adServerBaseUrl");
  while (!base.empty() && base.back() == '/') base.pop_back();
  return fmt::format("{}/crosspromotion?pid={}", base, OwnTindrelId());
}

std::string UIMarketingController::RedirectUrlForPlatform(const std::string& redirectUrl, bool iPhone) {
  // An address that already carries the mark is returned as it is, so applying this twice adds
  // nothing.
  if (!iPhone || redirectUrl.empty() || redirectUrl.find(kAppStoreMark) != std::string::npos) return redirectUrl;
  // With no '&' the mark goes at the end: "app" becomes "app?mt=8". An address with an '&' but no
  // "&utm_campaign" passes through the loop below unchanged.
  if (redirectUrl.find('&') == std::string::npos) return redirectUrl + "?" + kAppStoreMark;
  static constexpr std::string_view kCampaign = "&utm_campaign";
  const std::string marked = fmt::format("?{}{}", kAppStoreMark, kCampaign);
  std::string url = redirectUrl;
  // The replacement contains the searched text itself, so the search resumes after all of it (18
  // characters); resuming at the match would find the same place forever. "app&utm_campaign=x"
  // becomes "app?mt=8&utm_campaign=x".
  for (std::size_t at = url.find(kCampaign); at != std::string::npos; at = url.find(kCampaign, at + marked.size()))
    url.replace(at, kCampaign.size(), marked);
  return url;
}

void UIMarketingController::Awake() {
  if (!engine::ClaimSingleton(Instance, this)) return;
  engine::GameObject::DontDestroyOnLoad(gameObject());
  // The button's parts are looked up before the list is requested, because the hide that ends the
  // request moves the button through these handles. A part the scene lacks leaves its handle
  // empty, and the methods using it skip that step.
  if (engine::GameObject* button = _crossPromotionGameObject.Get()) {
    button->SetActive(true);
    _crossPromotionRectTransform = button->rectTransform();
    if (auto* promotion = button->GetComponent<CrossPromotion>()) _crossPromotionIconImage = promotion->IconImage();
    _uiCrossPromotionRectTransformPunchScaleAnimator = button->GetComponent<UIRectTransformPunchScaleAnimator>();
  }
  RegisterDumpFields();
  SetupCrossPromotionGameData();
}

void UIMarketingController::OnDestroy() { engine::ReleaseSingleton(Instance, this); }

void UIMarketingController::SetupCrossPromotionGameData() {
  if (!NetworkReachable()) return;
  // The settings still name the placeholder server: there is no list to ask for.
  if (engine::PlaceholderHost::InUrl(CrossPromotionListUrl())) return;
  // A repeated call replaces the request under way, so that two routines never share _listRequest.
  StopRoutine(_requestRoutine);
  _requestRoutine = StartRoutine(RequestCrossPromotionGameData());
}

engine::Routine UIMarketingController::RequestCrossPromotionGameData() {
  engine::WebRequestOptions options = Limits();
  // A few hundred games fit many times over; a larger answer is no list of ours.
  options.maxBodyBytes = kMaxListBytes;
  _listRequest = engine::NetworkSystem::Client().Get(CrossPromotionListUrl(), options);
  co_await engine::WaitUntil([this] { return _listRequest->IsDone(); });
  if (Failed(*_listRequest)) {
    Debug::LogWarning(fmt::format("Cross-promotion list not received: {}", FailureOf(*_listRequest)));
  } else {
    TakeAnswer(_listRequest->Text());
  }
  _listRequest.reset();
  // Runs after a failure too. After the first good answer the update flag still has its initial
  // true, so this hide picks the first game and starts its icon download.
  HideCrossPromotion();
}

void UIMarketingController::TakeAnswer(std::string_view body) {
  auto answer = engine::JsonRecord::FromText<::game::CrossPromotionData>(body);
  if (!answer) {
    // The list stays as it was.
    Debug::LogWarning(fmt::format("Cross-promotion list unreadable: {}", answer.Error()));
    return;
  }
  // The answer is kept whole, even past the limit on games; the merge copies what it takes into
  // the dictionary.
  _crossPromotionData = std::move(answer.Value());
  MergeGames(_crossPromotionData->CrossPromotionGameDataList);
}

void UIMarketingController::MergeGames(const std::vector<CrossPromotionGameData>& games) {
  if (games.size() > kMaxPromotedGames)
    Debug::LogWarning(
        fmt::format("Cross-promotion list of {} games cut to its first {}", games.size(), kMaxPromotedGames));
  const std::size_t taken = std::min(games.size(), kMaxPromotedGames);
  // The first entry for an id wins; later ones with the same id are the server's repeats.
  // New ids go at the end and the whole list is sorted once: the same list as
  // putting each in front, without moving the list for every id.
  for (std::size_t i = 0; i < taken; ++i) {
    const CrossPromotionGameData& game = games[i];
    // The dictionary outlives one answer, so an id from an earlier answer keeps its first data and
    // is not appended again. An id the scene put in _pidList is not in the dictionary yet and does
    // get a second entry there, which SetupAvailablePidList filters out.
    if (!_crossPromotionGameDataDictionary.emplace(game.Pid, game).second) continue;
    _pidList.push_back(game.Pid);
  }
  ListExtension::SortLowestToHighest(_pidList);
  // Must come before the available list is built, or this game could promote itself. Its
  // dictionary entry may stay, since picks start from the available ids.
  RemoveOwnId();
  SetupAvailablePidList();
}

void UIMarketingController::RemoveOwnId() { std::erase(_pidList, OwnTindrelId()); }

// Rebuilds the list from scratch and keeps the order of _pidList. With ids 3, 3, 7, 9 and 7
// already pressed, the result is 3, 9. Without a save controller no id counts as pressed.
void UIMarketingController::SetupAvailablePidList() {
  static const std::vector<std::int32_t> kNonePressed;
  const std::vector<std::int32_t>& pressed =
      SaveGameController::Instance != nullptr ? SaveGameController::Instance->SaveGameData().CrossPromotionUsedPidList
                                              : kNonePressed;
  const std::unordered_set<std::int32_t> pressedIds(pressed.begin(), pressed.end());
  std::unordered_set<std::int32_t> taken;
  _availablePidList.clear();
  for (std::int32_t id : _pidList)
    if (!pressedIds.contains(id) && taken.insert(id).second) _availablePidList.push_back(id);
}

// Only pressed ids are excluded, so the game now on the button can be drawn again. With nothing
// available the previous selection stays, and SelectedGameShowable then rejects it.
void UIMarketingController::SetupCrossPromotion() {
  // The list's answer comes in at no set frame: the pick keeps off the play's random stream.
  if (_availablePidList.empty()) return;
  const int pick = engine::Random::SideRange(0, static_cast<int>(_availablePidList.size()));
  const std::int32_t id = _availablePidList[static_cast<std::size_t>(pick)];
  auto found = _crossPromotionGameDataDictionary.find(id);
  if (found != _crossPromotionGameDataDictionary.end()) _selectedCrossPromotionGameData = found->second;
}

engine::Routine UIMarketingController::GetPNG() {
  const std::string imageUrl = _selectedCrossPromotionGameData ? _selectedCrossPromotionGameData->ImageURL : "";
  // Checked and decoded on the web stack's own thread: the frame only takes the pixels.
  engine::WebRequestOptions options = Limits();
  // The byte cap limits the download and the pixel cap the decoded picture; a small file can still
  // unpack into a very large image.
  options.maxBodyBytes = kMaxIconBytes;
  options.pictureMaxPixels = kMaxIconPixels;
  _iconRequest = engine::NetworkSystem::Client().Get(imageUrl, options);
  co_await engine::WaitUntil([this] { return _iconRequest->IsDone(); });
  // Taken out of the member because a hide below may start another download, which puts its own
  // request there while this one is still being read.
  std::shared_ptr<engine::WebRequest> request = std::move(_iconRequest);
  // This routine ends here; the hide below must not stop it halfway.
  _iconRoutine = {};
  if (Failed(*request)) {
    Debug::LogWarning(fmt::format("Cross-promotion icon not received: {}", FailureOf(*request)));
    HideCrossPromotion();
    co_return;
  }
  if (!request->HasPicture()) {
    // A body that is no picture would leave the button blank: it stays hidden instead.
    Debug::LogWarning(fmt::format("Cross-promotion icon unreadable: {}", request->PictureError()));
    HideCrossPromotion();
    co_return;
  }
  ShowIcon(engine::Sprite::FromPixels(
      request->TakePicture(), {.name = "Cross Promotion Icon", .pixelsPerUnit = 100.0f, .pivot = {0.5f, 0.5f}}));
  // Set only after the sprite is in place. This does not bring the button in; that waits for the
  // next DisplayCrossPromotion.
  _crossPromotionGameLoaded = true;
}

void UIMarketingController::ShowIcon(engine::SpriteRef sprite) {
  if (engine::Image* icon = _crossPromotionIconImage.Get()) icon->SetSprite(std::move(sprite));
}

bool UIMarketingController::SlidesVertically() const {
  return _crossPromotionType == CrossPromotionType::Bottom || _crossPromotionType == CrossPromotionType::Top;
}

// Jumps without a tween and changes only the axis of the button's edge. Hidden at the bottom with
// a scale of 2, y becomes -85 * 2 = -170 and x keeps its scene value.
void UIMarketingController::MoveButtonTo(float position) {
  engine::RectTransform* rect = _crossPromotionRectTransform.Get();
  if (rect == nullptr) return;
  engine::Vector2 anchored = rect->AnchoredPosition();
  (SlidesVertically() ? anchored.y : anchored.x) = position * _edgeUnitScale;
  rect->SetAnchoredPosition(anchored);
}

engine::TweenHandle UIMarketingController::SlideButtonTo(float position) {
  engine::RectTransform* rect = _crossPromotionRectTransform.Get();
  if (rect == nullptr) return {};
  const float end = position * _edgeUnitScale;
  // OutBack runs a little past the end and settles back, so the button briefly overshoots its
  // shown position.
  engine::TweenHandle slide = SlidesVertically() ? engine::UiTween::AnchoredPositionY(*rect, end, kShowSeconds)
                                                 : engine::UiTween::AnchoredPositionX(*rect, end, kShowSeconds);
  // Screens slide on real time; the button comes in with its menu.
  slide.SetEase(engine::Ease::OutBack).SetUpdate(true);
  return slide;
}

void UIMarketingController::HideCrossPromotion() {
  // The slide is stopped first; a tween still running would pull the button back on screen after
  // the jump.
  _crossPromotionAnimationSequence.Kill();
  MoveButtonTo(PositionsOf(_crossPromotionType).hidden);
  if (auto* pulse = _uiCrossPromotionRectTransformPunchScaleAnimator.Get()) pulse->StopAnimation();
  // This return leaves the update flag set, so a hide after the list has filled again still picks
  // a game.
  if (_availablePidList.empty()) {
    // Nothing left to promote: the button stays where it is now, off screen.
    _crossPromotionDisplayed = false;
    return;
  }
  if (_updateCrossPromotionGame) {
    // Both flags are cleared before the download starts. Loaded goes false so that the old icon
    // cannot be shown for the new game. The update flag goes false because a failed download calls
    // this method again, and with the flag still set it would start one download after another.
    _crossPromotionGameLoaded = false;
    _updateCrossPromotionGame = false;
    SetupCrossPromotion();
    StopRoutine(_iconRoutine);
    _iconRoutine = StartRoutine(GetPNG());
  }
  _crossPromotionDisplayed = false;
  if (engine::GameObject* button = _crossPromotionGameObject.Get()) button->SetActive(false);
}

// A Pid of 0 is the default for an entry whose answer left the key out, so only positive ids
// count. The second test rejects a game that was pressed but is still selected because no other
// could be picked.
bool UIMarketingController::SelectedGameShowable() const {
  if (!_selectedCrossPromotionGameData) return false;
  const std::int32_t id = _selectedCrossPromotionGameData->Pid;
  return id > 0 && Contains(_availablePidList, id);
}

void UIMarketingController::DisplayCrossPromotion() {
  if (!NetworkReachable()) return;
  if (UIPrivacyController::CurrentAgeRange() == UIPrivacyController::AgeRangeType::YoungerThanThirteen) return;
  if (_availablePidList.empty() || !SelectedGameShowable()) return;
  // Until the selected game's icon is in, the button would show another game's or none.
  if (!_crossPromotionGameLoaded) return;
  if (!OnMainMenu()) return;
  if (engine::GameObject* button = _crossPromotionGameObject.Get()) button->SetActive(true);
  _crossPromotionAnimationSequence.Kill();
  // Slides from wherever the button stands, normally the hidden position set by the last hide. At
  // the bottom with a scale of 2 it ends at y = 24 * 2 = 48.
  _crossPromotionAnimationSequence = SlideButtonTo(PositionsOf(_crossPromotionType).shown);
  if (auto* pulse = _uiCrossPromotionRectTransformPunchScaleAnimator.Get()) pulse->StartAnimation();
  _crossPromotionDisplayed = true;
  SendEvent("UIMarketingCrossPromotionSaw");
}

void UIMarketingController::CrossPromotionClicked() {
  if (!_selectedCrossPromotionGameData) return;
  if (AudioController::Instance != nullptr)
    AudioController::Instance->PlaySoundEffect(AudioController::SoundEffectType::ButtonClick);
  const CrossPromotionGameData pressed = *_selectedCrossPromotionGameData;
  // Removed here as well as recorded in the save, since the available list is not rebuilt on a
  // press and the hide below would otherwise be able to pick the same game again.
  std::erase(_availablePidList, pressed.Pid);
  if (SaveGameController* save = SaveGameController::Instance) {
    save->SaveGameData().CrossPromotionUsedPidList.push_back(pressed.Pid);
    save->SaveGame();
  }
  const std::string url = RedirectUrlForPlatform(pressed.RedirectURL, RunsOnIPhone());
  SendEvent("UIMarketingCrossPromotionClicked");
  // The address is the server's: only a store page on the stores the settings name.
  const engine::Settings& settings = engine::Settings::Current();
  engine::Application::OpenServerURL(
      url, {.webHosts = {settings.String("androidStoreHost"), settings.String("iOSStoreHost")}, .allowMail = false});
  // Set before the hide, which reads it to choose the next game. If the pressed game was the last
  // one, the hide only moves the button off screen.
  _updateCrossPromotionGame = true;
  HideCrossPromotion();
}

void UIMarketingController::RegisterDumpFields() {
  // The lambda reads the state when the dump is taken: an array with the displayed game's id, or
  // an empty one while the button is hidden.
  engine::DumpRegistry::Current().Add(*this, "crossPromotion", [this] {
    engine::DumpValue shown = engine::DumpValue::Array();
    if (_crossPromotionDisplayed && _selectedCrossPromotionGameData)
      shown.Append(engine::DumpValue(static_cast<std::int64_t>(_selectedCrossPromotionGameData->Pid)));
    return shown;
  });
}

}  // namespace game
