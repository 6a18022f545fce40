// The cross-promotion button's own part: which of its images shows the
// promoted game's icon. Scene data; UIMarketingController takes the image on
// its creation.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/image.h"

namespace game {

class CrossPromotion : public engine::Component {
 public:
  // Scene data.
  engine::Handle<engine::Image> _iconImage;

  // nullptr when the scene gave none or it is gone.
  engine::Image* IconImage() const;
};

}  // namespace game
