/*
 * Resolves the scene's icon handle to a plain image pointer on each call.
 */
#include "game/ads/cross_promotion.h"

namespace game {

engine::Image* CrossPromotion::IconImage() const { return _iconImage.Get(); }

}  // namespace game
