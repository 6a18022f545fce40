// The behaviour of the showcase scene: it starts the tweens and timed routines and
// answers the widgets. Every reference it keeps is a checked handle.
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/math/color.h"
#include "game/scenes/showcase_asset.h"

namespace engine {
class AudioSource;
class Image;
class Label;
class ParticleSystem;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace game {

class ShowcaseController : public engine::Component {
 public:
  // Set by the scene before Awake; _asset is never empty.
  engine::Handle<engine::Transform> _leftDisc;
  engine::Handle<engine::Transform> _rightDisc;
  engine::Handle<engine::Transform> _star;
  engine::Handle<engine::Transform> _coin;
  engine::Handle<engine::ParticleSystem> _burst;
  engine::Handle<engine::Image> _progressFill;
  engine::Handle<engine::Image> _radialFill;
  engine::Handle<engine::Label> _statusLabel;
  engine::Handle<engine::AudioSource> _clickSource;
  engine::Handle<engine::SpriteRenderer> _skyline;
  std::shared_ptr<const ShowcaseAsset> _asset;
  int _burstSize = 24;

  void OnPlayClicked();
  void OnVolumeChanged(float volume);
  void OnSkylineToggled(bool on);
  void OnPaletteChosen(int index);
  void OnBurstSizeEdited(const std::string& text);

 protected:
  void Awake() override;
  void Start() override;

 private:
  engine::Routine PulseCoin();
  engine::Routine BurstNow(engine::Color color);
  void SetStatus(const std::string& text);
  // What scripted runs read: plays, burstSize, skyline, volume, status.
  void RegisterDumpFields();

  // The chosen palette's colours, for the bursts of each side.
  engine::Color _left;
  engine::Color _right;
  int _plays = 0;
  float _volume = 1.0f;
};

}  // namespace game
