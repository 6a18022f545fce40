// A timeline of tweens, intervals and callbacks that plays as one tween.
//
//   Sequence s = Sequence::Create();
//   s.Append(TransformTween::Scale(t, 1.1f, 0.2f))   // 0.0 .. 0.2
//    .Join(TransformTween::LocalMoveY(t, 30, 0.2f))  // 0.0 .. 0.2, with the one before
//    .AppendInterval(0.5f)                           // 0.2 .. 0.7
//    .AppendCallback([] { ... })                     // at 0.7
//    .Append(TransformTween::Scale(t, 1.0f, 0.2f))   // 0.7 .. 0.9
//    .SetUpdate(true);
//
// A tween put in a sequence is driven by it alone: its delay and loops count as
// part of its place on the timeline (endless loops count as one), its own update
// mode and pause are ignored. Children read their start values when the timeline
// reaches them. The sequence's ease remaps its whole timeline (default Linear);
// its loops replay the timeline (Yoyo plays it backwards, firing callbacks on the
// way back too). Build it completely before its first update: once it has
// started it cannot take more entries. Nested sequences work like tweens.
#pragma once

#include <functional>

#include "engine/core/inplace_function.h"
#include "engine/tween/tween_control.h"
#include "engine/tween/tween_handle.h"

namespace engine {

class Sequence : public TweenControl<Sequence> {
 public:
  Sequence() = default;
  // A new empty sequence of the current engine's tween manager.
  static Sequence Create();

  // At the end of the timeline.
  template <class T> Sequence& Append(const TweenControl<T>& tween) { return Add(tween.Id(), Placement::Append, 0.0f); }
  // At the same time as the last thing added (tween, callback or interval).
  template <class T> Sequence& Join(const TweenControl<T>& tween) { return Add(tween.Id(), Placement::Join, 0.0f); }
  // At `seconds` from the start of the timeline, whatever else is there.
  template <class T> Sequence& Insert(float seconds, const TweenControl<T>& tween) {
    return Add(tween.Id(), Placement::Insert, seconds);
  }
  // A pause at the end, or at the start (everything moves later).
  Sequence& AppendInterval(float seconds);
  Sequence& PrependInterval(float seconds);
  // A callback at the end of the timeline as it is now, or at `seconds`.
  Sequence& AppendCallback(InplaceFunction<void()> callback);
  Sequence& InsertCallback(float seconds, InplaceFunction<void()> callback);

  TweenHandle AsTween() const { return TweenHandle(_id); }

 private:
  using Placement = TweenManager::Placement;
  explicit Sequence(TweenId id) : TweenControl(id) {}
  Sequence& Add(TweenId child, Placement placement, float seconds);
};

}  // namespace engine
