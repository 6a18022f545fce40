/*
 * Turns the songs found at load into entries of the shop. Awake claims the singleton, joins the
 * background writer and calls Bind once, which gives the songs their slots and swaps the asset
 * controller's shop asset for a merged copy. The slot tables Bind fills are only read afterwards,
 * by the order and difficulty queries. A difficulty the file name does not give is looked up in
 * the settings at each query, so a new choice needs no second Bind. Writes of that choice run in
 * the background, and their failures are picked up in Update.
 */
#include "game/progression/user_song_controller.h"

#include <algorithm>
#include <numeric>
#include <string>

#include "engine/assets/data_assets.h"
#include "engine/core/engine.h"
#include "engine/core/enum_names.h"
#include "engine/core/game_object.h"
#include "engine/core/singleton.h"
#include "engine/platform/background_file_writer.h"
#include "engine/platform/data_folder_owner.h"
#include "engine/platform/settings.h"
#include "game/debug/debug.h"
#include "game/progression/user_song_list.h"
#include "game/progression/user_song_slots.h"
#include "game/services/asset_controller.h"
#include "game/services/save/save_game_controller.h"

namespace game {

UserSongController* UserSongController::Instance = nullptr;

namespace {

constexpr std::size_t kSlots = SaveGameData::kArrayLength;

// Turns away -1, the mark of a song without room, and slots past the end; callers test this before
// they cast and index.
bool IsSlot(int slot) { return slot >= 0 && static_cast<std::size_t>(slot) < kSlots; }

}  // namespace

std::int32_t UserSongController::SettingsPrice() {
  const std::int64_t price = engine::Settings::Current().Int("userSongPrice");
  // Clamped while still 64 bits wide, because narrowing first could wrap a huge setting into a
  // negative price. A setting of -5 gives 0.
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(price, 0, SaveGameData::kCountLimit));
}

UserSongController::Difficulty UserSongController::SettingsDifficulty() {
  const std::string& name = engine::Settings::Current().String("userSongDifficulty");
  if (name == "Easy") return Difficulty::Easy;
  if (name == "Hard") return Difficulty::Hard;
  // The comparison is exact, so "easy" in lower case, like any unknown text, means Medium.
  return Difficulty::Medium;
}

std::shared_ptr<const ShopItemAsset> UserSongController::Merged(const ShopItemAsset& builtIn, const UserSongList& songs,
                                                                std::span<const int> slots, std::int32_t price) {
  // Works on a copy; the asset passed in stays as it was.
  auto merged = std::make_shared<ShopItemAsset>(builtIn);
  for (std::size_t i = 0; i < songs.Songs.size() && i < slots.size(); ++i) {
    if (!IsSlot(slots[i])) continue;
    const UserSong& song = songs.Songs[i];
    ShopItemData item{
        .Title = song.Title, .AudioClip = engine::AssetRef<engine::AudioClip>(song.FileName), .Price = price};
    // Hands over the clip the folder read already opened.
    item.AudioClip.Resolve(song.Clip);
    merged->ShopItemDictionary[static_cast<ShopItemType>(slots[i])] = std::move(item);
  }
  return merged;
}

void UserSongController::ChooseSettingsDifficulty(Difficulty difficulty) {
  const std::string name(engine::EnumNames::Name(difficulty));
  engine::Settings& settings = engine::Settings::Current();
  if (auto set = settings.Set("userSongDifficulty", name); !set) {
    Debug::LogWarning(set.Error());
    // A value the settings refuse must not reach the file either.
    return;
  }
  if (Instance != nullptr) Instance->KeepInSettingsFile("userSongDifficulty", name);
}

void UserSongController::KeepInSettingsFile(std::string_view key, const std::string& value) {
  const std::filesystem::path& file = engine::Settings::Current().File();
  if (file.empty() || !engine::Engine::Current().Service<engine::DataFolderOwner>().Owned()) return;
  _settingsFile.Submit(file, key, value);
  engine::Engine::Current().Service<engine::BackgroundFileWriter>().Schedule(_settingsFile);
}

void UserSongController::Awake() {
  // A second instance leaves before it joins the writer, so _writerJoined stays false and its
  // OnDestroy removes nothing.
  if (!engine::ClaimSingleton(Instance, this)) return;
  engine::GameObject::DontDestroyOnLoad(gameObject());
  engine::Engine::Current().Service<engine::BackgroundFileWriter>().Add(_settingsFile);
  _writerJoined = true;
  const auto songs = engine::Engine::Current().Service<engine::DataAssets>().Get<UserSongList>();
  if (songs) {
    for (const std::string& problem : songs->Problems) Debug::LogWarning(problem);
    Bind(*songs);
  } else {
    // Bind runs even without a list, because the shop order of the game's own songs is filled
    // there too.
    Bind(UserSongList{});
  }
}

void UserSongController::Update() { ReportSettingsFailure(); }

void UserSongController::OnDestroy() {
  if (_writerJoined) {
    // The job is a member of this object, so the writer has to let go of it before the object
    // dies. The failure check comes after that, as no further Update will report it.
    engine::Engine::Current().Service<engine::BackgroundFileWriter>().Remove(_settingsFile);
    _writerJoined = false;
    ReportSettingsFailure();
  }
  engine::ReleaseSingleton(Instance, this);
}

void UserSongController::ReportSettingsFailure() {
  std::string reason;
  if (_settingsFile.TakeFailure(reason)) Debug::LogWarning(reason);
}

// Appends to _shopOrder without clearing it, so it may run only once per object.
void UserSongController::Bind(const UserSongList& songs) {
  if (AssetController::Instance == nullptr || !AssetController::Instance->ShopItemAsset()) return;
  const ShopItemAsset& builtIn = *AssetController::Instance->ShopItemAsset();
  UserSongSlots::Slots taken{};
  // The map iterates by key, which puts the game's songs into _shopOrder in slot order.
  for (const auto& [type, item] : builtIn.ShopItemDictionary) {
    const int slot = static_cast<int>(type);
    if (IsSlot(slot)) taken[static_cast<std::size_t>(slot)] = true;
    _shopOrder.push_back(slot);
  }
  std::vector<int> slots;
  if (SaveGameController::Instance != nullptr && !songs.Songs.empty()) {
    std::vector<std::string> names;
    for (const UserSong& song : songs.Songs) names.push_back(song.FileName);
    if (UserSongSlots::Bind(SaveGameController::Instance->SaveGameData(), taken, names, slots))
      SaveGameController::Instance->SaveGame();
  }
  for (std::size_t i = 0; i < slots.size(); ++i) {
    if (!IsSlot(slots[i])) continue;
    const auto slot = static_cast<std::size_t>(slots[i]);
    _userSlot[slot] = true;
    // Songs without a named difficulty stay unset here: their Difficulty field is only the
    // fallback from load time, and storing it would hide later changes of the setting.
    if (songs.Songs[i].DifficultyInName) _namedDifficulty[slot] = songs.Songs[i].Difficulty;
    _shopOrder.push_back(slots[i]);
  }
  // The merged copy is complete before the old asset is replaced; builtIn refers to that old asset
  // and must not be used after this line.
  if (!slots.empty()) AssetController::Instance->SetShopItemAsset(Merged(builtIn, songs, slots, SettingsPrice()));
}

bool UserSongController::IsUserSong(int slot) const {
  return IsSlot(slot) && _userSlot[static_cast<std::size_t>(slot)];
}

UserSongController::Difficulty UserSongController::DifficultyOf(int slot) const {
  if (!IsUserSong(slot)) return WorldController::DifficultyOfSong(slot);
  return _namedDifficulty[static_cast<std::size_t>(slot)].value_or(SettingsDifficulty());
}

UserSongController::Difficulty UserSongController::DifficultyOfSlot(int slot) {
  return Instance != nullptr ? Instance->DifficultyOf(slot) : WorldController::DifficultyOfSong(slot);
}

}  // namespace game
