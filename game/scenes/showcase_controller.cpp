#include "game/scenes/showcase_controller.h"

#include <charconv>
#include <cmath>
#include <fmt/core.h>
#include <vector>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/sequence.h"
#include "engine/tween/transform_tween.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_tween.h"
#include "game/util/color_extension.h"

namespace game {

using engine::Ease;
using engine::LoopType;

namespace {

// A short plucked tone: a decaying sine with a little second harmonic.
std::shared_ptr<const engine::AudioClip> MakeClickClip() {
  constexpr int rate = 44100;
  constexpr int length = rate / 8;
  std::vector<float> samples(length);
  for (int i = 0; i < length; ++i) {
    float t = static_cast<float>(i) / rate;
    float envelope = std::exp(-t * 28.0f);
    samples[i] = envelope * (0.6f * std::sin(2.0f * 3.14159265f * 880.0f * t) +
                             0.2f * std::sin(2.0f * 3.14159265f * 1760.0f * t));
  }
  return engine::AudioClip::Create("click", samples, 1, rate).Value();
}

}  // namespace

void ShowcaseController::Awake() { clickClip_ = MakeClickClip(); }

void ShowcaseController::Start() {
  if (auto* source = _clickSource.Get()) source->SetClip(clickClip_);
  // Two discs fall and rise on yoyo loops, a star turns a full circle forever.
  if (auto* disc = _leftDisc.Get())
    engine::TransformTween::LocalMoveY(*disc, 2.3f, 1.6f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
  if (auto* disc = _rightDisc.Get())
    engine::TransformTween::LocalMoveY(*disc, 2.3f, 1.6f)
        .SetEase(Ease::InOutSine)
        .SetDelay(0.8f)
        .SetLoops(-1, LoopType::Yoyo);
  if (auto* star = _star.Get())
    engine::TransformTween::LocalRotate(*star, {0, 0, -360}, 4.0f, engine::RotateMode::FastBeyond360)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Restart);
  // The bars fill and empty in a sequence, on real time.
  if (auto* fill = _progressFill.Get(); fill && _radialFill.Get()) {
    engine::Sequence::Create()
        .Append(engine::UiTween::FillAmount(*fill, 1.0f, 2.0f).SetEase(Ease::OutQuad))
        .Join(engine::UiTween::FillAmount(*_radialFill.Get(), 1.0f, 2.0f).SetEase(Ease::Linear))
        .AppendInterval(0.5f)
        .Append(engine::UiTween::FillAmount(*fill, 0.15f, 1.0f))
        .Join(engine::UiTween::FillAmount(*_radialFill.Get(), 0.25f, 1.0f))
        .SetLoops(-1, LoopType::Restart)
        .SetUpdate(true)
        .SetTarget(engine::Handle<engine::Object>(this));  // goes with the scene
  }
  StartRoutine(PulseCoin());
  SetStatus("Tap <b>Play</b> for a burst and a sound");
}

engine::Routine ShowcaseController::PulseCoin() {
  while (true) {
    co_await engine::WaitForSeconds(1.2);
    if (auto* coin = _coin.Get()) engine::TransformTween::PunchScale(*coin, {0.25f, 0.25f, 0}, 0.5f, 8, 1.0f);
  }
}

engine::Routine ShowcaseController::BurstNow(engine::Color color) {
  auto* burst = _burst.Get();
  if (!burst) co_return;
  auto settings = burst->Settings();
  settings.burstCount = _burstSize;
  burst->SetSettings(settings);
  burst->SetStartColor(color);
  burst->Play();
  co_await engine::WaitUntil([this] { return !_burst || !_burst->IsPlaying(); });
  SetStatus(fmt::format("Burst of <#{}>{}</color> done", ColorExtension::ColorToHex(color), _burstSize));
}

void ShowcaseController::OnPlayClicked() {
  if (auto* source = _clickSource.Get()) {
    source->SetPitch(0.8f + 0.4f * engine::Random::Value());
    source->Play();
  }
  bool leftSide = engine::Random::Range(0, 2) == 0;
  StartRoutine(BurstNow(leftSide ? left_ : right_));
}

void ShowcaseController::OnVolumeChanged(float volume) {
  engine::AudioListener::SetVolume(volume);
  SetStatus(fmt::format("Volume {:.0f}%", volume * 100.0f));
}

void ShowcaseController::OnSkylineToggled(bool on) {
  if (auto* skyline = _skyline.Get()) skyline->gameObject().SetActive(on);
}

void ShowcaseController::OnPaletteChosen(int index) {
  static constexpr std::pair<engine::Color, engine::Color> palettes[] = {
      {{0.0f, 0.8f, 1.0f, 1.0f}, {1.0f, 0.25f, 0.5f, 1.0f}},
      {ColorExtension::Gold, ColorExtension::MediumPurple},
      {ColorExtension::LimeGreen, ColorExtension::Orangered},
  };
  if (index < 0 || index >= static_cast<int>(std::size(palettes))) return;
  left_ = palettes[index].first;
  right_ = palettes[index].second;
  if (auto* disc = _leftDisc.Get())
    if (auto* r = disc->gameObject().GetComponent<engine::SpriteRenderer>()) r->SetColor(left_);
  if (auto* disc = _rightDisc.Get())
    if (auto* r = disc->gameObject().GetComponent<engine::SpriteRenderer>()) r->SetColor(right_);
}

void ShowcaseController::OnBurstSizeEdited(const std::string& text) {
  int size = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), size);
  if (ec != std::errc() || end != text.data() + text.size() || size < 1 || size > 64) {
    SetStatus("Burst size is a number from 1 to 64");
    return;
  }
  _burstSize = size;
  SetStatus(fmt::format("Bursts of {}", size));
}

void ShowcaseController::SetStatus(const std::string& text) {
  if (auto* label = _statusLabel.Get()) label->SetText(text);
}

}  // namespace game
