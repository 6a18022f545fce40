// One particle pool: a template with a particle system on its root (and one on
// each direct child of the root), how many copies are made up front, and (filled
// in when the pool controller builds the pool) its container and the root system
// and transform of every member, in creation order.
//
// Particle members stay switched on and never leave their container: a member is
// free while its system is not playing. CanGrow is kept for the data's sake; the
// pool grows by one whenever every member is busy.
#pragma once

#include <cstdint>
#include <tuple>
#include <vector>

#include "engine/assets/asset_ref.h"
#include "engine/assets/object_template.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"
#include "engine/platform/json_field.h"
#include "engine/render/particle_system.h"

namespace game {

struct PoolParticleData {
  engine::AssetRef<engine::ObjectTemplate> GameObjectPrefab;
  std::int32_t Amount = 0;
  bool CanGrow = true;
  engine::Handle<engine::Transform> ContainerTransform;
  std::vector<engine::Handle<engine::ParticleSystem>> ParticleSystemList;
  // Same order as ParticleSystemList.
  std::vector<engine::Handle<engine::Transform>> ParticleTransformList;

  static constexpr auto Fields() {
    using engine::JsonField;
    return std::tuple{JsonField{"GameObjectPrefab", &PoolParticleData::GameObjectPrefab},
                      JsonField{"Amount", &PoolParticleData::Amount}, JsonField{"CanGrow", &PoolParticleData::CanGrow}};
  }
};

}  // namespace game
