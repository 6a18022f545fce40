// Ready-made copies of the objects that come and go during play and in the menus,
// so that nothing is made or freed while a song runs.
//
// Object pools (PoolType) keep their free members switched off under a container
// of their own; particle pools (PoolParticleType) keep theirs switched on, merely
// stopped. Both are built once, in Awake, from the two dictionaries that the scene
// fills before the controller wakes; the scene is expected to configure every
// pool type. A game-wide singleton: other code reaches it through Instance.
//
// Taking and returning a member re-parents and switches it, nothing more: once a
// pool has made its members and each has been out once, neither allocates. A pool
// grows by one member, copied from its template, only when it is empty.
//
// Main thread only.
#pragma once

#include <array>
#include <cstddef>
#include <map>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/enum_names.h"
#include "engine/core/handle.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "game/services/pool_data.h"
#include "game/services/pool_particle_data.h"
#include "game/ui/widgets/ui_text_misc_animate_and_pool.h"

namespace engine {
class GameObject;
class RectTransform;
class Transform;
}  // namespace engine

namespace game {

class PoolController : public engine::Component {
 public:
  enum class PoolType { Text = 0, Coin = 1, Circle = 2, PaddleChanger = 3, GameCoin = 4 };
  friend constexpr auto EnumNameTable(PoolType) {
    using enum PoolType;
    return std::to_array<engine::EnumName<PoolType>>(
        {{Text, "Text"}, {Coin, "Coin"}, {Circle, "Circle"}, {PaddleChanger, "PaddleChanger"}, {GameCoin, "GameCoin"}});
  }

  enum class PoolParticleType { CircleParticles = 0, XParticles = 1 };
  friend constexpr auto EnumNameTable(PoolParticleType) {
    using enum PoolParticleType;
    return std::to_array<engine::EnumName<PoolParticleType>>(
        {{CircleParticles, "CircleParticles"}, {XParticles, "XParticles"}});
  }

  // The live controller, or nullptr.
  static PoolController* Instance;

  // Set by the scene before Awake.
  // The screen-space UI canvas: its size turns viewport points into canvas positions for DisplayText.
  engine::Handle<engine::RectTransform> _uiCanvasRectTransform;
  std::map<PoolType, PoolData> _poolDictionary;
  std::map<PoolParticleType, PoolParticleData> _poolParticleDictionary;

  // A free member, still switched off and still under the container; nullptr when
  // the pool is empty and may not grow (or is not configured). The caller switches
  // it on and moves it under a parent of its own before asking this pool again,
  // or it is handed out again.
  engine::GameObject* GetPooledObject(PoolType poolType);
  // Puts a member back as the container's last child (keeping its world position)
  // and switches it off. An object that is not a member of that pool is refused
  // with an error and left where it is.
  void ReturnPooledObject(PoolType poolType, engine::GameObject& tempGameObject);
  // Returns every member that is active in the hierarchy; a text's animation is
  // stopped first. Members already in the container are left alone.
  void ReturnAllPooledObjects(PoolType poolType);
  // Every object pool, in the dictionary's order.
  void ReturnAllPooledObjects();
  // Stops every member's system and its children's, clearing what they emitted.
  void ReturnAllPooledParticleSystems(PoolParticleType poolParticleType);
  void ReturnAllPooledParticleSystems();
  // ReturnAllPooledObjects() then ReturnAllPooledParticleSystems().
  void ReturnEverything();

  // Plays the first idle member at a world position. When every member is busy
  // this request shows nothing: the pool makes one more idle member for the next.
  void PlayParticleSystemAtLocation(PoolParticleType poolParticleType, engine::Vector3 targetPosition);
  // The same, with the start colour of the member's system and of its direct
  // children's systems set first (a member made for the request gets it too).
  void PlayColoredParticleSystemAtLocation(PoolParticleType poolParticleType, engine::Vector3 targetPosition,
                                           engine::Color particleColor);

  // A floating text under `parentTransform`, at the canvas position of the world
  // point `targetPosition` as the main camera sees it; it rises, fades and
  // returns itself to the Text pool.
  void DisplayText(const std::string& textContent, int textSize, engine::Color textColor,
                   engine::Transform& parentTransform, engine::Vector2 targetPosition,
                   UITextMiscAnimateAndPool::AnimationType animationType);

  // "Pool Circle (3)", "Pool Particle System XParticles (0)": the name of member `index`.
  static std::string MemberName(PoolType poolType, std::size_t index);
  static std::string MemberName(PoolParticleType poolParticleType, std::size_t index);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void BuildObjectPool(PoolType poolType, PoolData& pool);
  void BuildParticlePool(PoolParticleType poolParticleType, PoolParticleData& pool);
  engine::Transform& MakeContainer(const std::string& name);
  void ReportMissingPools() const;
  // A new switched-off member under the container, listed last; nullptr without a template.
  engine::GameObject* AddObjectMember(PoolType poolType, PoolData& pool);
  // A new idle member (switched on, not playing), listed last; false without a usable template.
  bool AddParticleMember(PoolParticleType poolParticleType, PoolParticleData& pool,
                         std::optional<engine::Color> startColor);
  void PlayParticle(PoolParticleType poolParticleType, engine::Vector3 targetPosition,
                    std::optional<engine::Color> particleColor);
  PoolData* FindPool(PoolType poolType);
  PoolParticleData* FindParticlePool(PoolParticleType poolParticleType);
  static bool IsMember(const PoolData& pool, engine::GameObject& object);
  // Where a world point shows on the canvas, relative to the canvas centre; nothing without a camera or canvas.
  std::optional<engine::Vector2> CanvasPositionOf(engine::Vector2 worldPosition) const;

  // Copies for a particle pool are made under this switched-off object (the
  // controller's first child), so that nothing plays before play-on-awake is
  // turned off; it is empty between copies.
  engine::Handle<engine::Transform> _staging;
};

}  // namespace game
