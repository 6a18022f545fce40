// One object pool: the template its members are copied from, how many are made
// up front, whether an empty pool may make one more, and (filled in when the
// pool controller builds the pool) its container and every member it made.
//
// A member is free exactly while it is a child of the container; taken members
// stay listed while they are out, so the list is the pool's whole history.
// The template, Amount and CanGrow may come from a data asset (Fields); the
// container and the list exist only at run time.
#pragma once

#include <cstdint>
#include <tuple>
#include <vector>

#include "engine/assets/asset_ref.h"
#include "engine/assets/object_template.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"
#include "engine/platform/json_field.h"

namespace game {

struct PoolData {
  engine::AssetRef<engine::ObjectTemplate> GameObjectPrefab;
  std::int32_t Amount = 1;
  bool CanGrow = true;
  engine::Handle<engine::Transform> ContainerTransform;
  // In creation order, free or taken.
  std::vector<engine::Handle<engine::GameObject>> PooledGameObjectList;

  static constexpr auto Fields() {
    using engine::JsonField;
    return std::tuple{JsonField{"GameObjectPrefab", &PoolData::GameObjectPrefab},
                      JsonField{"Amount", &PoolData::Amount}, JsonField{"CanGrow", &PoolData::CanGrow}};
  }
};

}  // namespace game
