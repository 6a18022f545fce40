/*
 * Builds the game's object pools and particle pools when the controller wakes, then lends their
 * members out and takes them back. An object member is free while it sits under its pool's
 * container, so taking one is finished only when the caller moves it to another parent, and
 * returning it puts it back there. A particle member never leaves its container; whether its
 * system is playing decides if it can serve a request. The two particle lists run in parallel,
 * with one index naming the same member in both. Floating texts build on the object side: a world
 * point becomes a canvas position, then a Text member is borrowed, reset, moved and animated.
 */
#include "game/services/pool_controller.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/rect_transform.h"
#include "engine/core/singleton.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/ui/label.h"
#include "game/util/camera_extension.h"

namespace game {

PoolController* PoolController::Instance = nullptr;

namespace {

using engine::EnumNames;

// Every particle system of the copy, its root's and all below, so that no part of it bursts when switched on.
void TurnOffPlayOnAwake(engine::GameObject& copy) {
  std::vector<engine::ParticleSystem*> systems;
  copy.GetComponentsInChildren<engine::ParticleSystem>(systems, true);
  for (engine::ParticleSystem* system : systems) system->SetPlayOnAwake(false);
}

// The member's own system and those of its direct children (not deeper).
void SetStartColor(engine::ParticleSystem& root, engine::Color color) {
  root.SetStartColor(color);
  engine::Transform& transform = root.transform();
  for (int i = 0; i < transform.ChildCount(); ++i) {
    if (auto* child = transform.GetChild(i)->gameObject().GetComponent<engine::ParticleSystem>())
      child->SetStartColor(color);
  }
}

}  // namespace

// Callers pass the list size before the new member is appended, so numbering starts at 0 and
// follows creation order: the third Circle copy is "Pool Circle (2)".
std::string PoolController::MemberName(PoolType poolType, std::size_t index) {
  return fmt::format("Pool {} ({})", EnumNames::Name(poolType), index);
}

std::string PoolController::MemberName(PoolParticleType poolParticleType, std::size_t index) {
  return fmt::format("Pool Particle System {} ({})", EnumNames::Name(poolParticleType), index);
}

// A controller that fails to claim Instance returns before building anything, so only the claiming
// one fills its containers.
void PoolController::Awake() {
  if (!engine::ClaimSingleton(Instance, this)) return;
  engine::GameObject::DontDestroyOnLoad(gameObject());
  ReportMissingPools();
  // Must come before the particle pools are built: AddParticleMember refuses to copy while
  // _staging is empty.
  engine::GameObject& staging = engine::GameObject::Create("Particle Staging", &transform());
  staging.SetActive(false);
  _staging = staging.transform();
  for (auto& [poolType, pool] : _poolDictionary) BuildObjectPool(poolType, pool);
  for (auto& [poolParticleType, pool] : _poolParticleDictionary) BuildParticlePool(poolParticleType, pool);
}

void PoolController::OnDestroy() { engine::ReleaseSingleton(Instance, this); }

// Walks the enum tables rather than the dictionaries, since a missing key can't be found by
// looking at the keys present. All gaps go into one error, for example " Coin XParticles" when
// those two are absent. Play continues; a later request for such a pool ends in FindPool or
// FindParticlePool with nullptr.
void PoolController::ReportMissingPools() const {
  std::string missing;
  for (const auto& entry : EnumNames::Table<PoolType>())
    if (!_poolDictionary.contains(entry.value)) missing += fmt::format(" {}", entry.name);
  for (const auto& entry : EnumNames::Table<PoolParticleType>())
    if (!_poolParticleDictionary.contains(entry.value)) missing += fmt::format(" {}", entry.name);
  if (!missing.empty())
    engine::Log::Error(fmt::format("PoolController - the scene configures no pool for:{}", missing));
}

engine::Transform& PoolController::MakeContainer(const std::string& name) {
  engine::GameObject& container = engine::GameObject::Create(name, &transform());
  return container.transform();
}

void PoolController::BuildObjectPool(PoolType poolType, PoolData& pool) {
  // Made before the template check, so a pool without a template still has a container, merely an
  // empty one.
  pool.ContainerTransform = MakeContainer(fmt::format("{} Container", EnumNames::Name(poolType)));
  if (!pool.GameObjectPrefab) {
    engine::Log::Error(
        fmt::format("PoolController - the {} pool has no template; it stays empty", EnumNames::Name(poolType)));
    return;
  }
  // A negative Amount is raised to 0 before the cast; cast directly, -1 would become the largest
  // size_t and the reserve would throw. The loop below makes no members for it either.
  pool.PooledGameObjectList.reserve(static_cast<std::size_t>(std::max(pool.Amount, 0)));
  for (std::int32_t i = 0; i < pool.Amount; ++i) AddObjectMember(poolType, pool);
}

void PoolController::BuildParticlePool(PoolParticleType poolParticleType, PoolParticleData& pool) {
  pool.ContainerTransform = MakeContainer(fmt::format("{} Particle Container", EnumNames::Name(poolParticleType)));
  // Both lists are emptied together so that they start level; PlayParticle relies on equal
  // indexes.
  pool.ParticleSystemList.clear();
  pool.ParticleTransformList.clear();
  if (!pool.GameObjectPrefab) {
    engine::Log::Error(fmt::format("PoolController - the {} particle pool has no template; it plays nothing",
                                   EnumNames::Name(poolParticleType)));
    return;
  }
  for (std::int32_t i = 0; i < pool.Amount; ++i) {
    // Stops at the first failure, because the remaining copies would fail for the same reason.
    if (!AddParticleMember(poolParticleType, pool, std::nullopt)) return;
  }
}

// The copy is made directly under the container, which is what marks it as free. When
// GetPooledObject grows the pool, the new member therefore also counts as free until the caller
// moves it away.
engine::GameObject* PoolController::AddObjectMember(PoolType poolType, PoolData& pool) {
  engine::Transform* container = pool.ContainerTransform.Get();
  if (!pool.GameObjectPrefab || container == nullptr) return nullptr;
  engine::GameObject& member = pool.GameObjectPrefab->Instantiate(container);
  member.SetName(MemberName(poolType, pool.PooledGameObjectList.size()));
  member.SetActive(false);
  pool.PooledGameObjectList.emplace_back(member);
  return &member;
}

// The order matters: the copy is made under the staging object, silenced and coloured there, and
// only then moved to the container and switched on. Moving it earlier could let it play on its own
// or in the template's colour.
bool PoolController::AddParticleMember(PoolParticleType poolParticleType, PoolParticleData& pool,
                                       std::optional<engine::Color> startColor) {
  engine::Transform* container = pool.ContainerTransform.Get();
  if (!pool.GameObjectPrefab || container == nullptr || !_staging) return false;
  // Made under a switched-off parent, the copy cannot burst before play-on-awake is off.
  engine::GameObject& member = pool.GameObjectPrefab->Instantiate(_staging.Get());
  auto* system = member.GetComponent<engine::ParticleSystem>();
  if (system == nullptr) {
    engine::Log::Error(
        fmt::format("PoolController - the template of the {} particle pool has no particle system "
                    "on its root; the pool plays nothing",
                    EnumNames::Name(poolParticleType)));
    engine::GameObject::Destroy(member);
    // Dropping the template makes the check at the top fail from now on, so this error appears
    // once per pool and not at every later play request.
    pool.GameObjectPrefab = {};
    return false;
  }
  member.SetName(MemberName(poolParticleType, pool.ParticleSystemList.size()));
  TurnOffPlayOnAwake(member);
  if (startColor) SetStartColor(*system, *startColor);
  member.transform().SetParent(container);
  member.SetActive(true);
  // The two lists grow together here and nowhere else, after every early return, so a failed copy
  // leaves neither of them longer.
  pool.ParticleSystemList.emplace_back(*system);
  pool.ParticleTransformList.emplace_back(member.transform());
  return true;
}

// The pointer stays valid while the entry exists, because std::map doesn't move its elements when
// others are added.
PoolData* PoolController::FindPool(PoolType poolType) {
  auto found = _poolDictionary.find(poolType);
  if (found != _poolDictionary.end()) return &found->second;
  engine::Log::Error(fmt::format("PoolController - no {} pool is configured", EnumNames::Name(poolType)));
  return nullptr;
}

PoolParticleData* PoolController::FindParticlePool(PoolParticleType poolParticleType) {
  auto found = _poolParticleDictionary.find(poolParticleType);
  if (found != _poolParticleDictionary.end()) return &found->second;
  engine::Log::Error(
      fmt::format("PoolController - no {} particle pool is configured", EnumNames::Name(poolParticleType)));
  return nullptr;
}

// Takes the container's first child, while returned members go to the end, so members are used in
// rotation. With A, B and C free, taking A and returning it leaves B, C, A, and the next request
// gets B.
engine::GameObject* PoolController::GetPooledObject(PoolType poolType) {
  PoolData* pool = FindPool(poolType);
  if (pool == nullptr) return nullptr;
  engine::Transform* container = pool->ContainerTransform.Get();
  if (container && container->ChildCount() > 0) return &container->GetChild(0)->gameObject();
  if (!pool->CanGrow) return nullptr;
  return AddObjectMember(poolType, *pool);
}

// A linear search through every member the pool has made, free or taken, so its cost grows with
// the pool.
bool PoolController::IsMember(const PoolData& pool, engine::GameObject& object) {
  const engine::Handle<engine::GameObject> handle(object);
  return std::find(pool.PooledGameObjectList.begin(), pool.PooledGameObjectList.end(), handle) !=
         pool.PooledGameObjectList.end();
}

// The list isn't touched here, so returning a member that is already free creates no duplicate
// entry.
void PoolController::ReturnPooledObject(PoolType poolType, engine::GameObject& tempGameObject) {
  PoolData* pool = FindPool(poolType);
  if (pool == nullptr) return;
  if (!IsMember(*pool, tempGameObject)) {
    engine::Log::Error(fmt::format("PoolController - '{}' is not a member of the {} pool; it is left where it is",
                                   tempGameObject.Name(), EnumNames::Name(poolType)));
    return;
  }
  tempGameObject.transform().SetParent(pool->ContainerTransform.Get(), true);
  tempGameObject.SetActive(false);
}

void PoolController::ReturnAllPooledObjects(PoolType poolType) {
  PoolData* pool = FindPool(poolType);
  if (pool == nullptr) return;
  // Index loop: a returned member stays listed, but a text's routine may touch the pool.
  for (std::size_t i = 0; i < pool->PooledGameObjectList.size(); ++i) {
    engine::GameObject* member = pool->PooledGameObjectList[i].Get();
    // Skips members that no longer exist and those that are switched off, which covers the free
    // ones. A taken member under a switched-off parent also counts as inactive and stays out.
    if (member == nullptr || !member->ActiveInHierarchy()) continue;
    if (poolType == PoolType::Text) {
      if (auto* text = member->GetComponent<UITextMiscAnimateAndPool>()) text->StopAnimation();
    }
    ReturnPooledObject(poolType, *member);
  }
}

void PoolController::ReturnAllPooledObjects() {
  for (auto& entry : _poolDictionary) ReturnAllPooledObjects(entry.first);
}

void PoolController::ReturnAllPooledParticleSystems(PoolParticleType poolParticleType) {
  PoolParticleData* pool = FindParticlePool(poolParticleType);
  if (pool == nullptr) return;
  // Nothing is moved: a stopped system no longer counts as playing, and that alone makes the
  // member available again.
  for (const auto& member : pool->ParticleSystemList) {
    if (engine::ParticleSystem* system = member.Get())
      system->Stop(true, engine::ParticleStopBehavior::StopEmittingAndClear);
  }
}

void PoolController::ReturnAllPooledParticleSystems() {
  for (auto& entry : _poolParticleDictionary) ReturnAllPooledParticleSystems(entry.first);
}

void PoolController::ReturnEverything() {
  ReturnAllPooledObjects();
  ReturnAllPooledParticleSystems();
}

void PoolController::PlayParticleSystemAtLocation(PoolParticleType poolParticleType, engine::Vector3 targetPosition) {
  PlayParticle(poolParticleType, targetPosition, std::nullopt);
}

void PoolController::PlayColoredParticleSystemAtLocation(PoolParticleType poolParticleType,
                                                         engine::Vector3 targetPosition, engine::Color particleColor) {
  PlayParticle(poolParticleType, targetPosition, particleColor);
}

void PoolController::PlayParticle(PoolParticleType poolParticleType, engine::Vector3 targetPosition,
                                  std::optional<engine::Color> particleColor) {
  PoolParticleData* pool = FindParticlePool(poolParticleType);
  if (pool == nullptr) return;
  // Picks the first idle member in creation order. With two members both busy, a third request
  // adds member 2 without playing it, and a fourth plays it if the first two are still busy.
  for (std::size_t i = 0; i < pool->ParticleSystemList.size(); ++i) {
    engine::ParticleSystem* system = pool->ParticleSystemList[i].Get();
    if (system == nullptr || system->IsPlaying()) continue;
    if (engine::Transform* place = pool->ParticleTransformList[i].Get()) place->SetPosition(targetPosition);
    // Set before Play so that the first particles already have the colour. A request without a
    // colour leaves the member's start colours as they were last set.
    if (particleColor) SetStartColor(*system, *particleColor);
    system->Play(true);
    return;
  }
  // Every member is busy: this request shows nothing; the new member serves the next one.
  AddParticleMember(poolParticleType, *pool, particleColor);
}

std::optional<engine::Vector2> PoolController::CanvasPositionOf(engine::Vector2 worldPosition) const {
  engine::Camera* camera = CameraExtension::Main();
  engine::RectTransform* canvas = _uiCanvasRectTransform.Get();
  if (camera == nullptr || canvas == nullptr) return std::nullopt;
  engine::Vector3 viewport = camera->WorldToViewportPoint({worldPosition.x, worldPosition.y, 0.0f});
  engine::Vector2 size = canvas->Size();
  // Viewport coordinates run from 0 to 1 from the lower left corner, so subtracting half the size
  // moves the origin to the centre. On a 1080 by 1920 canvas, viewport (0.75, 0.5) gives (810 -
  // 540, 960 - 960) = (270, 0).
  return engine::Vector2{viewport.x * size.x - size.x * 0.5f, viewport.y * size.y - size.y * 0.5f};
}

void PoolController::DisplayText(const std::string& textContent, int textSize, engine::Color textColor,
                                 engine::Transform& parentTransform, engine::Vector2 targetPosition,
                                 UITextMiscAnimateAndPool::AnimationType animationType) {
  // Worked out before a member is requested, so a failure here neither takes from the Text pool
  // nor makes it grow.
  std::optional<engine::Vector2> place = CanvasPositionOf(targetPosition);
  if (!place) {
    engine::Log::Error(
        fmt::format("PoolController - the text '{}' cannot be placed without a main camera and a UI "
                    "canvas; it is not shown",
                    textContent));
    return;
  }
  engine::GameObject* member = GetPooledObject(PoolType::Text);
  if (member == nullptr) {
    engine::Log::Warning(
        fmt::format("PoolController - the Text pool has no free member; the text '{}' is not shown", textContent));
    return;
  }
  auto* label = member->GetComponent<engine::Label>();
  auto* animation = member->GetComponent<UITextMiscAnimateAndPool>();
  engine::RectTransform* rect = member->rectTransform();
  // Leaving here costs the pool nothing: the member hasn't been switched on or moved, so it is
  // still free.
  if (label == nullptr || animation == nullptr || rect == nullptr) {
    engine::Log::Error(
        "PoolController - a Text pool member needs a UI rectangle, a label and a "
        "UITextMiscAnimateAndPool; the text is not shown");
    return;
  }
  // Returning a member resets only its parent and active state, so scale, text, size and colour
  // left by its last use are overwritten here.
  member->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
  label->SetText(textContent);
  label->SetFontSize(static_cast<float>(textSize));
  label->SetAlpha(1.0f);
  label->SetColor(textColor);
  member->SetActive(true);
  // Local values kept: the scale just set must not be bent by the canvas's own scale.
  member->transform().SetParent(&parentTransform, false);
  // Follows the re-parenting because an anchored position is measured against the parent's
  // rectangle.
  rect->SetAnchoredPosition(*place);
  // Comes last, when the member has left the container and is fully set up, so a pool request made
  // from the animation can't be handed this same member.
  animation->StartAnimationAndPool(animationType);
}

}  // namespace game
