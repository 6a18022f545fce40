/*
 * Connects the play loop's hooks to the game's service singletons, so that the loop itself never
 * names them. Bind fills the hooks group by group, and nearly every one is a small lambda that
 * looks up its singleton's Instance when it is called, not when it is bound. Services may
 * therefore be created, replaced or destroyed after binding. While a service is absent, its hook
 * does nothing or answers a neutral value. Only the song weights keep storage of their own, a
 * buffer that lives as long as the hook.
 */
#include "game/gameplay/world_services.h"

#include <array>
#include <memory>

#include "game/privacy/analytics_controller.h"
#include "game/progression/mission_controller.h"
#include "game/progression/shop_item_asset.h"
#include "game/progression/user_song_controller.h"
#include "game/services/asset_controller.h"
#include "game/services/audio_controller.h"
#include "game/services/game_controller.h"
#include "game/services/pool_controller.h"
#include "game/services/save/save_game_controller.h"

namespace game {

// The groups assign separate hooks, so their order is free. Hooks that no group assigns, such as
// the canvas and paddle ones, keep what the scene put there; one that is assigned here loses any
// earlier binding.
void WorldServices::Bind(WorldController::Hooks& hooks) {
  BindPools(hooks);
  BindSaveRecord(hooks);
  BindAudio(hooks);
  BindScoreAndMissions(hooks);
  BindAnalytics(hooks);
}

void WorldServices::BindAnalytics(WorldController::Hooks& hooks) {
  hooks.customEvent = [](const char* eventName) {
    if (AnalyticsController::Instance != nullptr) AnalyticsController::Instance->CustomEvent(eventName);
  };
}

// Without a pool controller takeFromPool answers nullptr, so a caller has to test the object
// before placing it.
void WorldServices::BindPools(WorldController::Hooks& hooks) {
  hooks.takeFromPool = [](PoolController::PoolType type) -> engine::GameObject* {
    return PoolController::Instance != nullptr ? PoolController::Instance->GetPooledObject(type) : nullptr;
  };
  hooks.returnToPool = [](PoolController::PoolType type, engine::GameObject& object) {
    if (PoolController::Instance != nullptr) PoolController::Instance->ReturnPooledObject(type, object);
  };
  hooks.returnAllPooled = [] {
    if (PoolController::Instance == nullptr) return;
    PoolController::Instance->ReturnAllPooledObjects();
    PoolController::Instance->ReturnAllPooledParticleSystems();
  };
}

void WorldServices::BindSaveRecord(WorldController::Hooks& hooks) {
  hooks.newGameReset = [] {
    if (SaveGameController::Instance != nullptr) SaveGameController::Instance->SaveGameData().NewGameReset();
  };
  hooks.saveGame = [] {
    if (SaveGameController::Instance != nullptr) SaveGameController::Instance->SaveGame();
  };
  hooks.mergeSaves = [](bool on) {
    if (SaveGameController::Instance != nullptr) SaveGameController::Instance->SetMergingSaves(on);
  };
  // A slot without a song in the shop (a song of the player's whose file is
  // away) is not drawn; its weight stays in the record for when the file is back.
  hooks.songWeights =
      [drawn = std::make_shared<std::array<float, SaveGameData::kArrayLength>>()]() -> std::span<const float> {
    // An empty span means there is no record to draw from, which differs from a full span of zero
    // weights.
    if (SaveGameController::Instance == nullptr) return {};
    const auto& weights = SaveGameController::Instance->SaveGameData().ShopItemSelectionProbabilityArray;
    const auto* assets = AssetController::Instance;
    // With no shop catalogue to check against, every slot counts as present. The span then views
    // the record's own array, so later changes to the record show through it.
    if (assets == nullptr || !assets->ShopItemAsset()) return weights;
    const auto& items = assets->ShopItemAsset()->ShopItemDictionary;
    // The slot index doubles as the ShopItemType value. Weights 2, 1, 3 with no item for slot 1
    // become 2, 0, 3: positions stay put, so a drawn index is still the song's number. Every entry
    // is rewritten on each call, so an item that returns gets its weight back at once.
    for (std::size_t i = 0; i < weights.size(); ++i)
      (*drawn)[i] = items.contains(static_cast<ShopItemType>(i)) ? weights[i] : 0.0f;
    // The span points into the shared buffer: the next call overwrites it, and copies of the hook
    // share it. Use the result before asking again.
    return *drawn;
  };
  // A static function bound directly, so no Instance is looked up here.
  hooks.songDifficulty = &UserSongController::DifficultyOfSlot;
  hooks.backgroundMusicVolume = [] {
    return SaveGameController::Instance != nullptr ? SaveGameController::Instance->SaveGameData().BackgroundMusicVolume
                                                   : 1.0f;
  };
  hooks.gamePlayCounter = [] {
    return SaveGameController::Instance != nullptr ? SaveGameController::Instance->SaveGameData().GamePlayCounter : 0;
  };
}

void WorldServices::BindAudio(WorldController::Hooks& hooks) {
  using BackgroundMusicType = AudioController::BackgroundMusicType;
  hooks.playMenuMusic = [] {
    if (AudioController::Instance != nullptr) AudioController::Instance->PlayMenuMusic();
  };
  hooks.stopMenuMusic = [] {
    if (AudioController::Instance != nullptr)
      AudioController::Instance->StopBackgroundMusic(BackgroundMusicType::MenuBackgroundMusic);
  };
  // The song's clip comes from the shop item of that index, which the audio
  // controller already reaches for its shop previews.
  hooks.playSong = [](int song) {
    AudioController* audio = AudioController::Instance;
    if (audio == nullptr || !audio->_shopItemClip) return;
    // A song without a clip starts nothing, and the music is left as it was.
    if (engine::AudioClipRef clip = audio->_shopItemClip(song)) audio->PlayBackgroundMusic(std::move(clip));
  };
  // The -1 matches the hook's rule that a negative position means no song is playing; 0 would read
  // as the very start of one.
  hooks.songPosition = [] {
    return AudioController::Instance != nullptr ? AudioController::Instance->GameplayMusicPosition() : -1.0;
  };
  hooks.seekSong = [](double seconds) {
    if (AudioController::Instance != nullptr) AudioController::Instance->SetGameplayMusicPosition(seconds);
  };
  hooks.setBackgroundMusicVolume = [](float volume) {
    if (AudioController::Instance != nullptr) AudioController::Instance->SetBackgroundMusicVolume(volume);
  };
  hooks.fadeOutBackgroundMusic = [](float duration) {
    if (AudioController::Instance != nullptr) AudioController::Instance->FadeOutBackgroundMusic(duration);
  };
  hooks.backgroundMusicStrike = [](float duration) {
    if (AudioController::Instance != nullptr) AudioController::Instance->BackgroundMusicStrike(duration);
  };
  hooks.playSoundEffect = [](AudioController::SoundEffectType effect) {
    if (AudioController::Instance != nullptr) AudioController::Instance->PlaySoundEffect(effect);
  };
}

void WorldServices::BindScoreAndMissions(WorldController::Hooks& hooks) {
  hooks.setScore = [](int amount, float duration) {
    if (GameController::Instance != nullptr) GameController::Instance->SetScore(amount, duration);
  };
  hooks.addScore = [](int amount, float duration) {
    if (GameController::Instance != nullptr) GameController::Instance->AddScore(amount, duration);
  };
  hooks.addCoin = [](int amount, float duration) {
    if (GameController::Instance != nullptr) GameController::Instance->AddCoin(amount, duration);
  };
  hooks.resetMissionCheck = [] {
    if (MissionController::Instance != nullptr) MissionController::Instance->ResetCurrentMissionCheckOnGameplay();
  };
  hooks.updateMissionCounter = [](MissionController::MissionType mission, int amount,
                                  MissionController::MissionCounterType counterType) {
    if (MissionController::Instance != nullptr)
      MissionController::Instance->UpdateMissionCounter(mission, amount, counterType);
  };
}

}  // namespace game
