/*
 * Turns the timeline-building calls into requests to the tween manager, naming the sequence by its
 * _id; each returns the sequence, so calls can be chained.
 */
#include "engine/core/inplace_function.h"
#include "engine/tween/sequence.h"

#include <utility>

namespace engine {

Sequence Sequence::Create() { return Sequence(TweenManager::Instance().CreateSequence()); }

Sequence& Sequence::Add(TweenId child, Placement placement, float seconds) {
  return Do([&](TweenManager& m) { m.AddToSequence(_id, child, placement, seconds); });
}

Sequence& Sequence::AppendInterval(float seconds) {
  // The last argument picks the end: false adds the pause after everything, true, as in
  // PrependInterval, before it.
  return Do([&](TweenManager& m) { m.AddInterval(_id, seconds, false); });
}

Sequence& Sequence::PrependInterval(float seconds) {
  return Do([&](TweenManager& m) { m.AddInterval(_id, seconds, true); });
}

Sequence& Sequence::AppendCallback(InplaceFunction<void()> callback) {
  return Do([&](TweenManager& m) { m.AddCallbackToSequence(_id, std::move(callback), Placement::Append); });
}

Sequence& Sequence::InsertCallback(float seconds, InplaceFunction<void()> callback) {
  // Here `seconds` is a position on the timeline, not a wait after the last entry.
  return Do([&](TweenManager& m) { m.AddCallbackToSequence(_id, std::move(callback), Placement::Insert, seconds); });
}

}  // namespace engine
