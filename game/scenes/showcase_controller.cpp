/*
 * Drives the showcase once its scene is built. Start sets up the click source, applies the first
 * palette and launches endless tweens and the coin routine; from then on the widget handlers do
 * the work. Palette and burst size choices are only stored, and a later Play click reads them when
 * it starts a burst routine. Scene objects are looked up through their handles at the time of use,
 * so a missing one skips its effect, while the asset is dereferenced without a check.
 */
#include "game/scenes/showcase_controller.h"

#include <charconv>
#include <cmath>
#include <fmt/core.h>
#include <vector>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/dump_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/sequence.h"
#include "engine/tween/transform_tween.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_tween.h"
#include "game/scenes/showcase_asset.h"
#include "game/util/color_extension.h"

namespace game {

using engine::Ease;
using engine::LoopType;

void ShowcaseController::Awake() {
  RegisterDumpFields();
}

// The lambdas run when a value is read, not here, so they report current state. Skyline and status
// give an empty value once their object is gone.
void ShowcaseController::RegisterDumpFields() {
  auto& fields = engine::DumpRegistry::Current();
  fields.Add(*this, "plays", [this] { return engine::DumpValue(_plays); });
  fields.Add(*this, "burstSize", [this] { return engine::DumpValue(_burstSize); });
  fields.Add(*this, "skyline", [this] {
    auto* skyline = _skyline.Get();
    return skyline ? engine::DumpValue(skyline->gameObject().ActiveSelf()) : engine::DumpValue();
  });
  fields.Add(*this, "volume", [this] { return engine::DumpValue(_volume); });
  fields.Add(*this, "status", [this] {
    auto* label = _statusLabel.Get();
    return label ? engine::DumpValue(label->Text()) : engine::DumpValue();
  });
}

void ShowcaseController::Start() {
  if (auto* source = _clickSource.Get()) {
    source->SetClip(_asset->ClickSound.Shared());
    source->SetOutputAudioMixerGroup(_asset->ClickGroup.Get());
  }
  OnPaletteChosen(0);  // the dropdown starts at the first palette
  // Two discs fall and rise on yoyo loops, a star turns a full circle forever.
  if (auto* disc = _leftDisc.Get())
    engine::TransformTween::LocalMoveY(*disc, 2.3f, 1.6f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
  // The delay is half of the 1.6 second leg, so the right disc trails the left by half a leg
  // instead of moving in step.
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
    // Join runs the radial fill alongside the bar's tween. One pass lasts 2.0 + 0.5 + 1.0 = 3.5
    // seconds.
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
  SetStatus(_asset->StatusHint);
}

// Waits before the first punch. The 0.5 second punch ends well within the 1.2 second wait, so
// punches don't overlap.
engine::Routine ShowcaseController::PulseCoin() {
  while (true) {
    co_await engine::WaitForSeconds(1.2);
    if (auto* coin = _coin.Get()) engine::TransformTween::PunchScale(*coin, {0.25f, 0.25f, 0}, 0.5f, 8, 1.0f);
  }
}

// The colour is taken by value because the routine outlives the click: a palette change during the
// wait leaves the reported colour as it was played.
engine::Routine ShowcaseController::BurstNow(engine::Color color) {
  auto* burst = _burst.Get();
  if (!burst) co_return;
  auto settings = burst->Settings();
  settings.burstCount = _burstSize;
  burst->SetSettings(settings);
  burst->SetStartColor(color);
  burst->Play();
  // A destroyed particle system also ends the wait; otherwise its handle would be dereferenced
  // while empty.
  co_await engine::WaitUntil([this] { return !_burst || !_burst->IsPlaying(); });
  SetStatus(fmt::format("Burst of <#{}>{}</color> done", ColorExtension::ColorToHex(color), _burstSize));
}

void ShowcaseController::OnPlayClicked() {
  ++_plays;
  if (auto* source = _clickSource.Get()) {
    const engine::Vector2 range = _asset->ClickPitchRange;
    // Linear blend from x to y; the default range {1, 1} gives 1 + 0 = 1, an unchanged pitch.
    source->SetPitch(range.x + (range.y - range.x) * engine::Random::Value());
    source->Play();
  }
  bool leftSide = engine::Random::Range(0, 2) == 0;
  StartRoutine(BurstNow(leftSide ? _left : _right));
}

void ShowcaseController::OnVolumeChanged(float volume) {
  engine::AudioListener::SetVolume(volume);
  _volume = volume;
  SetStatus(fmt::format("Volume {:.0f}%", volume * 100.0f));
}

void ShowcaseController::OnSkylineToggled(bool on) {
  if (auto* skyline = _skyline.Get()) skyline->gameObject().SetActive(on);
}

void ShowcaseController::OnPaletteChosen(int index) {
  // The dropdown lists the palettes in the asset's order.
  if (index < 0 || index >= static_cast<int>(_asset->Palettes.size())) return;
  // The map iterates by ascending PaletteType, whatever the order in the data file: with all three
  // present, index 1 is GoldAndViolet. The bounds check above keeps std::next from passing the
  // end.
  const auto& palette = std::next(_asset->Palettes.begin(), index)->second;
  _left = palette.Left;
  _right = palette.Right;
  if (auto* disc = _leftDisc.Get())
    if (auto* r = disc->gameObject().GetComponent<engine::SpriteRenderer>()) r->SetColor(_left);
  if (auto* disc = _rightDisc.Get())
    if (auto* r = disc->gameObject().GetComponent<engine::SpriteRenderer>()) r->SetColor(_right);
}

void ShowcaseController::OnBurstSizeEdited(const std::string& text) {
  int size = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), size);
  // from_chars stops at the first character that doesn't fit, so "12a" parses as 12 and is refused
  // by the end check. Empty text, a leading space and overflow set ec; "-3" parses but falls below
  // 1. The previous size stays in force.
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
