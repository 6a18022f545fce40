#include "game/progression/user_song_controller.h"

#include <algorithm>
#include <numeric>
#include <string>

#include "engine/assets/data_assets.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/singleton.h"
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

bool IsSlot(int slot) { return slot >= 0 && static_cast<std::size_t>(slot) < kSlots; }

}  // namespace

std::int32_t UserSongController::SettingsPrice() {
  const std::int64_t price = engine::Settings::Current().Int("userSongPrice");
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(price, 0, SaveGameData::kCountLimit));
}

UserSongController::Difficulty UserSongController::SettingsDifficulty() {
  const std::string& name = engine::Settings::Current().String("userSongDifficulty");
  if (name == "Easy") return Difficulty::Easy;
  if (name == "Hard") return Difficulty::Hard;
  return Difficulty::Medium;
}

std::shared_ptr<const ShopItemAsset> UserSongController::Merged(const ShopItemAsset& builtIn, const UserSongList& songs,
                                                                std::span<const int> slots, std::int32_t price) {
  auto merged = std::make_shared<ShopItemAsset>(builtIn);
  for (std::size_t i = 0; i < songs.Songs.size() && i < slots.size(); ++i) {
    if (!IsSlot(slots[i])) continue;
    const UserSong& song = songs.Songs[i];
    ShopItemData item{
        .Title = song.Title, .AudioClip = engine::AssetRef<engine::AudioClip>(song.FileName), .Price = price};
    item.AudioClip.Resolve(song.Clip);
    merged->ShopItemDictionary[static_cast<ShopItemType>(slots[i])] = std::move(item);
  }
  return merged;
}

void UserSongController::Awake() {
  if (!engine::ClaimSingleton(Instance, this)) return;
  engine::GameObject::DontDestroyOnLoad(gameObject());
  const auto songs = engine::Engine::Current().Service<engine::DataAssets>().Get<UserSongList>();
  if (songs) {
    for (const std::string& problem : songs->Problems) Debug::LogWarning(problem);
    Bind(*songs);
  } else {
    Bind(UserSongList{});
  }
}

void UserSongController::OnDestroy() { engine::ReleaseSingleton(Instance, this); }

void UserSongController::Bind(const UserSongList& songs) {
  if (AssetController::Instance == nullptr || !AssetController::Instance->ShopItemAsset()) return;
  const ShopItemAsset& builtIn = *AssetController::Instance->ShopItemAsset();
  UserSongSlots::Slots taken{};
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
    _userDifficulty[slot] = songs.Songs[i].Difficulty;
    _shopOrder.push_back(slots[i]);
  }
  if (!slots.empty()) AssetController::Instance->SetShopItemAsset(Merged(builtIn, songs, slots, SettingsPrice()));
}

bool UserSongController::IsUserSong(int slot) const {
  return IsSlot(slot) && _userSlot[static_cast<std::size_t>(slot)];
}

UserSongController::Difficulty UserSongController::DifficultyOf(int slot) const {
  return IsUserSong(slot) ? _userDifficulty[static_cast<std::size_t>(slot)] : WorldController::DifficultyOfSong(slot);
}

UserSongController::Difficulty UserSongController::DifficultyOfSlot(int slot) {
  return Instance != nullptr ? Instance->DifficultyOf(slot) : WorldController::DifficultyOfSong(slot);
}

}  // namespace game
