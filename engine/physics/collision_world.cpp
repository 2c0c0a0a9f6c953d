// The collision world on Bullet's broadphase: volume bookkeeping, ray casts and trigger contacts.
//
// [SECTION] Flags and numbers   [SECTION] Volumes   [SECTION] Ray casts   [SECTION] Contacts
// [SECTION] Checks
#include "engine/physics/collision_world.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <variant>

#include "engine/core/check.h"
#include "engine/core/log.h"
#include "engine/core/slots.h"

namespace engine {

//-----------------------------------------------------------------------------------------------
// [SECTION] Flags and numbers
//-----------------------------------------------------------------------------------------------

namespace {

// Static volumes leave their own group out of their mask, so the broadphase never pairs two of
// them; moving volumes pair with everything.
constexpr int STATIC_GROUP = btBroadphaseProxy::StaticFilter;
constexpr int STATIC_MASK = btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter;
constexpr int MOVING_GROUP = btBroadphaseProxy::KinematicFilter;
constexpr int MOVING_MASK = btBroadphaseProxy::AllFilter;

// Bits in the Bullet object's user index: what the ray and pair filters need, kept on the object
// they are handed. Only enabled volumes are in the broadphase, so the filters never see others.
constexpr int TRIGGER = 1;
constexpr int MOVING = 2;

// Numbers beyond this are bad input: float precision is gone long before, and the broadphase
// tree must never see infinities or NaN.
constexpr float MAX_COORDINATE = 1.0e7f;
// An endless ray is cut where the usable world ends.
constexpr float MAX_RAY_LENGTH = 4.0f * MAX_COORDINATE;
// A ray origin this close to a volume counts as inside it, so a ray cast from a face goes on to
// the volume below instead of stopping at the one it starts on.
constexpr float INSIDE_TOLERANCE = 1.0e-4f;
// The broadphase walks a ray this much further than its length: its box test is strict, so a ray
// ending exactly on a face would never reach the exact test, which counts a hit at the very end.
constexpr float RAY_END_SLACK = 1.0e-3f;
// A static volume that starts moving gets a leaf in the resting tree that holds it turned any way
// about its centre, with this much of its size again for sliding, so a swinging bridge's leaf is
// grown once per swing; the leaf is fitted to it again at the first contact update that finds it
// has not moved since the one before.
constexpr float LOOSE_SLIDE = 0.25f;

btVector3 ToBt(const Vec3& v) { return {v.x, v.y, v.z}; }

bool InRange(float v) { return std::abs(v) <= MAX_COORDINATE; }  // false for NaN
bool InRange(const Vec3& v) { return InRange(v.x) && InRange(v.y) && InRange(v.z); }

bool IsPositiveZero(float v) { return v == 0.0f && !std::signbit(v); }
bool IsPositiveZero(const Vec3& v) { return IsPositiveZero(v.x) && IsPositiveZero(v.y) && IsPositiveZero(v.z); }

bool Has(const btCollisionObject& object, int flags) { return (object.getUserIndex() & flags) == flags; }

bool IsSphere(const btCollisionObject& object) {
  return object.getCollisionShape()->getShapeType() == SPHERE_SHAPE_PROXYTYPE;
}
float RadiusOf(const btCollisionObject& object) {
  return static_cast<const btSphereShape*>(object.getCollisionShape())->getRadius();
}
const btVector3& HalfExtentsOf(const btCollisionObject& object) {
  return static_cast<const btBoxShape*>(object.getCollisionShape())->getHalfExtentsWithoutMargin();  // margin is 0
}

btCollisionObject& ObjectOf(const btBroadphaseProxy* proxy) {
  return *static_cast<btCollisionObject*>(proxy->m_clientObject);
}

int UserIndexOf(const VolumeDesc& desc) { return (desc.isTrigger ? TRIGGER : 0) | (desc.isMoving ? MOVING : 0); }

int CollisionFlagsOf(const VolumeDesc& desc) {
  return (desc.isMoving ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT) |
         (desc.isTrigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0);
}

// Sizes and centre a volume can be made with; `what` says where bad ones came from.
bool UsableSizes(const VolumeDesc& desc, std::string_view what) {
  const bool knownShape = desc.shape == VolumeShape::Box || desc.shape == VolumeShape::Sphere;
  const Vec3& h = desc.halfExtents;
  if (knownShape && InRange(h) && std::min({h.x, h.y, h.z}) >= 0.0f && InRange(desc.radius) && desc.radius >= 0.0f &&
      InRange(desc.center)) {
    return true;
  }
  log::Error("physics: {} with unusable sizes (half extents {} {} {}, radius {}, center {} {} {})", what, h.x, h.y, h.z,
             desc.radius, desc.center.x, desc.center.y, desc.center.z);
  return false;
}

}  // namespace

// What a move reads and writes comes first, next to the start of the Bullet object, where its world
// transform is.
struct CollisionWorld::Body {
  VolumeId id;
  // The object's broadphase handle, made with the volume and never handed to Bullet to free: the
  // collision world puts it into and takes it out of the broadphase's trees itself.
  btDbvtProxy proxy{btVector3(0.0f, 0.0f, 0.0f), btVector3(0.0f, 0.0f, 0.0f), nullptr, 0, 0};
  VolumeDesc desc;      // as added or last changed: sizes before the object's scale
  bool enabled = true;  // and so in the broadphase
  bool queued = false;  // in moved_
  // Static and in loose_: its leaf is bigger than its box while it moves.
  bool loose = false;
  bool movedSinceUpdate = false;  // since the last contact update
  // The shape's sizes are those of the description for placedScale; cleared when the description
  // changes.
  bool sized = false;
  bool centred = false;  // at placedScale the centre is no offset at all (+0), so the origin does not turn
  btVector3 boxHalfExtents{0.0f, 0.0f, 0.0f};  // a box's, as its shape has them (its margin is 0)
  // The object's transform at the last successful Place, so changed settings can be placed again.
  Vec3 placedPosition{0.0f};
  Quat placedRotation{1.0f, 0.0f, 0.0f, 0.0f};
  Vec3 placedScale{1.0f};
  btCollisionObject object;
  // The shape lives with the object rather than apart: one allocation less, and read beside it.
  std::variant<btBoxShape, btSphereShape> shapes;
  btConvexInternalShape* shape;  // the one of `shapes` made

  explicit Body(const VolumeDesc& description)
      : desc(description),
        shapes(description.shape == VolumeShape::Box
                   ? std::variant<btBoxShape, btSphereShape>(std::in_place_index<0>, ToBt(description.halfExtents))
                   : std::variant<btBoxShape, btSphereShape>(std::in_place_index<1>, description.radius)),
        shape(std::visit([](auto& made) -> btConvexInternalShape* { return &made; }, shapes)) {
    if (description.shape == VolumeShape::Box) shape->setMargin(0.0f);  // faces and edges exactly where they are
  }

  // Puts the volume where its object is and sizes it by the object's scale. False, with nothing
  // changed, when the numbers are unusable.
  bool Place(const Vec3& position, const Quat& rotation, const Vec3& scale) {
    const float rotationLength = glm::length(rotation);
    if (!(rotationLength > 1.0e-6f) || !InRange(rotationLength)) return false;
    // Most rotations come normalised, and dividing by exactly one changes no bit.
    const Quat r = rotationLength == 1.0f ? rotation : rotation / rotationLength;
    btTransform& transform = object.getWorldTransform();
    // A centred volume that only turns (a swinging bridge) keeps its origin and its sizes.
    if (!(sized && centred && position == placedPosition && scale == placedScale)) {
      if (!InRange(scale)) return false;
      // Turning an offset of +0 gives +0 back, so a centred volume skips the turn.
      const Vec3 offset = desc.center * scale;
      const bool noOffset = IsPositiveZero(offset);
      const Vec3 origin = position + (noOffset ? offset : r * offset);
      if (!InRange(origin)) return false;
      if (!sized || scale != placedScale) {
        const Vec3 size = glm::abs(scale);
        const Vec3 halfExtents = desc.halfExtents * size;
        const float radius = desc.radius * std::max({size.x, size.y, size.z});
        if (!InRange(halfExtents) || !InRange(radius)) return false;
        // Sizes are set from the unscaled description each time: Bullet's own rescaling divides by the
        // old scale, which breaks on a zero scale and drifts over many changes.
        if (desc.shape == VolumeShape::Box) {
          boxHalfExtents = ToBt(halfExtents);
          shape->setImplicitShapeDimensions(boxHalfExtents);
        } else {
          static_cast<btSphereShape&>(*shape).setUnscaledRadius(radius);
        }
        sized = true;
      }
      centred = noOffset;
      transform.setOrigin(ToBt(origin));
      placedPosition = position;
      placedScale = scale;
    }
    transform.getBasis().setRotation(btQuaternion(r.x, r.y, r.z, r.w));
    placedRotation = rotation;
    return true;
  }

  // How far the volume reaches from its centre, turned any way; a box's without a look at its shape.
  btScalar Reach() const { return desc.shape == VolumeShape::Box ? boxHalfExtents.length() : RadiusOf(object); }

  // The broadphase box round the volume, as its shape works it out; a box's is worked out here, the
  // way Bullet's box does it, without a call into its shape.
  void Bounds(btVector3& min, btVector3& max) const {
    if (desc.shape == VolumeShape::Box) {
      btTransformAabb(boxHalfExtents, 0.0f, object.getWorldTransform(), min, max);
    } else {
      shape->getAabb(object.getWorldTransform(), min, max);
    }
  }
};

//-----------------------------------------------------------------------------------------------
// [SECTION] Volumes
//-----------------------------------------------------------------------------------------------

namespace {

// Bullet's broadphase keeps volumes that rest in one tree and volumes that move in another: a new
// volume starts among the moving ones and is moved over a frame or two later, and a resting volume
// that moves is taken out and put back once it rests, allocating tree nodes each way. Static
// volumes (a swinging bridge) are kept in the resting tree from the start instead (UnparkResting,
// MoveResting), so the frames of a swing and the frames after it allocate nothing. Proxies are
// made and put in the trees here rather than by the broadphase, so a new static volume goes
// straight into the resting tree, and a disabled volume keeps its proxy but is out of both trees,
// the stage lists and the pairs.

// The broadphase's lists of proxies by stage, doubly linked through links[0] and links[1].
void Unlink(btDbvtBroadphase& broadphase, btDbvtProxy& proxy) {
  if (proxy.links[0] != nullptr) {
    proxy.links[0]->links[1] = proxy.links[1];
  } else {
    broadphase.m_stageRoots[proxy.stage] = proxy.links[1];
  }
  if (proxy.links[1] != nullptr) proxy.links[1]->links[0] = proxy.links[0];
  proxy.links[0] = proxy.links[1] = nullptr;
}
void Link(btDbvtBroadphase& broadphase, btDbvtProxy& proxy, int stage) {
  btDbvtProxy*& root = broadphase.m_stageRoots[stage];
  proxy.links[0] = nullptr;
  proxy.links[1] = root;
  if (root != nullptr) root->links[0] = &proxy;
  root = &proxy;
  proxy.stage = stage;
}

// Adds the pairs of a proxy with every leaf its box meets that its filter lets it pair with.
struct PairFinder final : btDbvt::ICollide {
  PairFinder(btDbvtProxy& p, btOverlappingPairCache& cache) : proxy(p), pairs(cache) {}
  void Process(const btDbvtNode* leaf) override {
    auto* other = static_cast<btDbvtProxy*>(leaf->data);
    if (other != &proxy) pairs.addOverlappingPair(&proxy, other);
  }
  btDbvtProxy& proxy;
  btOverlappingPairCache& pairs;
};

// A box round the volume's box that holds it however it turns about its centre, with room to slide.
btDbvtVolume LooseVolume(btScalar reach, const btVector3& min, const btVector3& max) {
  return btDbvtVolume::FromCR((min + max) * 0.5f, reach * (1.0f + LOOSE_SLIDE));
}

// Contacts are tested a pair at a time, each test's algorithm and manifold given back at once, so
// a few of each serve; Bullet's pools of 4096 each would fill 4 MB as the world is made.
btDefaultCollisionConstructionInfo PoolSizes() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 64;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 64;
  return info;
}

}  // namespace

CollisionWorld::CollisionWorld()
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>(PoolSizes())),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      world_(std::make_unique<btCollisionWorld>(dispatcher_.get(), broadphase_.get(), configuration_.get())) {
  // Pairs only ever involve the few moving volumes, so checking all of them when something moved
  // is cheap, and no pair outlives its overlap by frames.
  broadphase_->m_cupdates = 100;
}

// The bodies hold their own proxies, so nothing is left in Bullet to free.
CollisionWorld::~CollisionWorld() = default;

VolumeId CollisionWorld::Add(const VolumeDesc& desc, const Vec3& position, const Quat& rotation, const Vec3& scale,
                             bool enabled) {
  if (!UsableSizes(desc, "Add of a volume")) return {};
  auto body = std::make_unique<Body>(desc);
  if (!body->Place(position, rotation, scale)) {
    log::Error("physics: Add of a volume with an unusable transform (position {} {} {}, scale {} {} {})", position.x,
               position.y, position.z, scale.x, scale.y, scale.z);
    return {};
  }

  const uint32_t index = TakeSlot(slots_, freeSlots_);
  Slot& slot = slots_[index];
  body->id = {index, slot.generation};
  body->object.setCollisionShape(body->shape);
  body->object.setUserPointer(body.get());
  MakeProxy(*body);
  body->enabled = false;
  const VolumeId id = body->id;
  slot.body = std::move(body);
  if (enabled) SetEnabled(id, true);
  return id;
}

void CollisionWorld::Remove(VolumeId id) {
  Body* body = Find(id, "Remove");
  if (body == nullptr) return;
  EndContactsOf(id);
  if (body->enabled) {
    Park(*body);
    broadphase_->m_needcleanup = true;  // as the broadphase does when it frees a proxy
  }
  Slot& slot = slots_[id.index];
  slot.body.reset();
  if (++slot.generation == 0) slot.generation = 1;
  freeSlots_.push_back(id.index);
}

// A disabled volume only keeps its place: the broadphase learns it again when it is enabled.
void CollisionWorld::SetTransform(VolumeId id, const Vec3& position, const Quat& rotation, const Vec3& scale) {
  Body* body = Find(id, "SetTransform");
  if (body == nullptr) return;
  if (!body->Place(position, rotation, scale)) {
    log::Error("physics: SetTransform with an unusable transform (position {} {} {}, scale {} {} {}); left as it was",
               position.x, position.y, position.z, scale.x, scale.y, scale.z);
    return;
  }
  Queue(*body);
}

// A disabled volume leaves the broadphase, so a pool of them costs the others nothing: not the
// rays, not the volumes added, not the moving volumes' pair searches.
void CollisionWorld::SetEnabled(VolumeId id, bool enabled) {
  if (enabled) {
    Enable({&id, 1});
    return;
  }
  Body* body = Find(id, "SetEnabled");
  if (body == nullptr || !body->enabled) return;
  body->enabled = false;
  EndContactsOf(id);
  Park(*body);
}

void CollisionWorld::Enable(std::span<const VolumeId> ids) {
  if (ids.empty()) return;  // the sync of most frames
  entering_.clear();
  for (const VolumeId id : ids) {
    Body* body = Find(id, "SetEnabled");
    if (body == nullptr || body->enabled) continue;
    body->enabled = true;
    if (body->desc.isMoving) {
      Unpark(*body);
    } else {
      entering_.push_back(body);
    }
  }
  UnparkResting(entering_);
}

std::optional<uint64_t> CollisionWorld::UserDataOf(VolumeId id) const {
  if (const Body* body = Lookup(id)) return body->desc.userData;
  return std::nullopt;
}

bool CollisionWorld::IsEnabled(VolumeId id) const {
  const Body* body = Find(id, "IsEnabled");
  return body != nullptr && body->enabled;
}

int CollisionWorld::PairCount() const { return broadphase_->getOverlappingPairCache()->getNumOverlappingPairs(); }

size_t CollisionWorld::VolumeCount() const { return slots_.size() - freeSlots_.size(); }

int CollisionWorld::BroadphaseCount() const {
  return broadphase_->m_sets[0].m_leaves + broadphase_->m_sets[1].m_leaves;
}

CollisionWorld::Body* CollisionWorld::Lookup(VolumeId id) const {
  if (!id.IsValid() || id.index >= slots_.size()) return nullptr;
  const Slot& slot = slots_[id.index];
  return slot.body != nullptr && slot.generation == id.generation ? slot.body.get() : nullptr;
}

CollisionWorld::Body* CollisionWorld::Find(VolumeId id, std::string_view operation) const {
  if (Body* body = Lookup(id)) return body;
  log::Error("physics: {} of an unknown or removed volume (index {}, generation {})", operation, id.index,
             id.generation);
  return nullptr;
}

void CollisionWorld::Queue(Body& body) {
  if (!body.enabled || body.queued) return;
  body.queued = true;
  moved_.push_back(&body);
}

// Readies a new volume's proxy, in the filter group of its description and in no tree, numbered as
// the broadphase numbers the proxies it makes.
void CollisionWorld::MakeProxy(Body& body) {
  const VolumeDesc& desc = body.desc;
  btCollisionObject& object = body.object;
  object.setUserIndex(UserIndexOf(desc));
  object.setCollisionFlags(CollisionFlagsOf(desc));
  btDbvtProxy& proxy = body.proxy;
  proxy.m_clientObject = &object;
  proxy.m_collisionFilterGroup = desc.isMoving ? MOVING_GROUP : STATIC_GROUP;
  proxy.m_collisionFilterMask = desc.isMoving ? MOVING_MASK : STATIC_MASK;
  proxy.m_uniqueId = ++broadphase_->m_gid;
  proxy.leaf = nullptr;
  proxy.stage = 0;
  object.setBroadphaseHandle(&proxy);
}

// Takes the volume out of every list that names it while it is in the broadphase.
void CollisionWorld::Forget(Body& body) {
  if (body.queued) {
    std::erase(moved_, &body);
    body.queued = false;
  }
  if (body.loose) {
    std::erase(loose_, &body);
    body.loose = false;
  }
  std::erase(movingBodies_, &body);
}

// Takes an enabled volume out of the broadphase's trees, stage lists and pairs, keeping its proxy
// so that enabling it again costs no more than putting a leaf in a tree.
void CollisionWorld::Park(Body& body) {
  Forget(body);
  btDbvtProxy& proxy = body.proxy;
  broadphase_->m_paircache->removeOverlappingPairsContainingProxy(&proxy, dispatcher_.get());
  Unlink(*broadphase_, proxy);
  const bool resting = proxy.stage == btDbvtBroadphase::STAGECOUNT;
  broadphase_->m_sets[resting ? btDbvtBroadphase::FIXED_SET : btDbvtBroadphase::DYNAMIC_SET].remove(proxy.leaf);
  proxy.leaf = nullptr;
}

// Puts a new or parked moving volume into the broadphase where it is now, with its pairs.
void CollisionWorld::Unpark(Body& body) {
  btDbvtProxy& proxy = body.proxy;
  body.Bounds(proxy.m_aabbMin, proxy.m_aabbMax);
  Link(*broadphase_, proxy, broadphase_->m_stageCurrent);
  const btDbvtVolume volume = btDbvtVolume::FromMM(proxy.m_aabbMin, proxy.m_aabbMax);
  proxy.leaf = broadphase_->m_sets[btDbvtBroadphase::DYNAMIC_SET].insert(volume, &proxy);
  PairFinder finder(proxy, *broadphase_->m_paircache);
  for (btDbvt& tree : broadphase_->m_sets) tree.collideTV(tree.m_root, volume, finder);
  movingBodies_.push_back(&body);
}

// Puts new or parked static volumes into the resting tree where they are now, together, with their
// pairs.
void CollisionWorld::UnparkResting(std::span<Body* const> bodies) {
  btDbvt& resting = broadphase_->m_sets[btDbvtBroadphase::FIXED_SET];
  newLeaves_.clear();
  for (Body* body : bodies) {
    btDbvtProxy& proxy = body->proxy;
    body->Bounds(proxy.m_aabbMin, proxy.m_aabbMax);
    Link(*broadphase_, proxy, btDbvtBroadphase::STAGECOUNT);
    proxy.leaf = TreeBalancer::NewLeaf(resting, btDbvtVolume::FromMM(proxy.m_aabbMin, proxy.m_aabbMax), &proxy);
    newLeaves_.push_back(proxy.leaf);
  }
  balancer_.InsertTogether(resting, newLeaves_);
  for (Body* body : bodies) PairWithMoving(body->proxy);
}

// A static volume's pairs are only ever with the moving volumes, and those are few.
void CollisionWorld::PairWithMoving(btDbvtProxy& proxy) {
  btOverlappingPairCache& pairs = *broadphase_->m_paircache;
  for (Body* other : movingBodies_) {
    btDbvtProxy& otherProxy = other->proxy;
    if (Intersect(proxy.leaf->volume, otherProxy.leaf->volume)) pairs.addOverlappingPair(&proxy, &otherProxy);
  }
}

// Sizes and centre are set in place, and so is the trigger flag. Between moving and static the
// volume changes filter group and tree, so it is parked and put back, so that two static volumes
// still never pair. Contacts are left to the next update, which keeps those that still hold and
// drops the others.
void CollisionWorld::SetDesc(VolumeId id, const VolumeDesc& desc) {
  Body* found = Find(id, "SetDesc");
  if (found == nullptr) return;
  Body& body = *found;
  if (desc.shape != body.desc.shape) {
    log::Error("physics: SetDesc cannot change a volume's shape kind (index {}, generation {}); left as it was",
               id.index, id.generation);
    return;
  }
  if (!UsableSizes(desc, "SetDesc")) return;
  const VolumeDesc before = body.desc;
  body.desc = desc;
  body.sized = false;
  if (!body.Place(body.placedPosition, body.placedRotation, body.placedScale)) {
    body.desc = before;
    log::Error(
        "physics: SetDesc with sizes or a centre (center {} {} {}) that the volume's transform puts out of "
        "range; left as it was",
        desc.center.x, desc.center.y, desc.center.z);
    return;
  }
  btCollisionObject& object = body.object;
  object.setUserIndex(UserIndexOf(desc));
  object.setCollisionFlags(CollisionFlagsOf(desc));
  if (desc.isMoving != before.isMoving) {
    const bool enabled = body.enabled;
    if (enabled) {
      body.enabled = false;
      Park(body);
    }
    btDbvtProxy& proxy = body.proxy;
    proxy.m_collisionFilterGroup = desc.isMoving ? MOVING_GROUP : STATIC_GROUP;
    proxy.m_collisionFilterMask = desc.isMoving ? MOVING_MASK : STATIC_MASK;
    if (enabled) SetEnabled(id, true);
    return;
  }
  Queue(body);
}

// Moves a static volume's leaf within the resting tree; pairs it left are dropped at the next
// contact update. While the volume stays within its leaf nothing in the tree changes. A leaf it
// outgrows is made loose (LooseVolume) and moved (grown where it is, unless the volume went away),
// and its new pairs are looked for among the moving volumes, the only ones it can pair with, and few.
void CollisionWorld::MoveResting(Body& body, const btVector3& min, const btVector3& max) {
  btDbvtProxy& proxy = body.proxy;
  ENGINE_ASSERT(proxy.stage == btDbvtBroadphase::STAGECOUNT, "a static volume left the resting tree");
  proxy.m_aabbMin = min;
  proxy.m_aabbMax = max;
  broadphase_->m_needcleanup = true;
  body.movedSinceUpdate = true;
  if (proxy.leaf->volume.Contain(btDbvtVolume::FromMM(min, max))) return;
  balancer_.Move(broadphase_->m_sets[btDbvtBroadphase::FIXED_SET], proxy.leaf, LooseVolume(body.Reach(), min, max));
  if (!body.loose) {
    body.loose = true;
    loose_.push_back(&body);
  }
  PairWithMoving(proxy);
}

// Loose leaves of volumes that have stopped are fitted to them again, in place, and so are the nodes
// above them, while they change; nothing is allocated.
void CollisionWorld::SettleStillVolumes() {
  for (size_t i = 0; i < loose_.size();) {
    Body& body = *loose_[i];
    if (body.movedSinceUpdate) {
      body.movedSinceUpdate = false;
      ++i;
      continue;
    }
    btDbvtProxy& proxy = body.proxy;
    TreeBalancer::Shrink(proxy.leaf, btDbvtVolume::FromMM(proxy.m_aabbMin, proxy.m_aabbMax));
    broadphase_->m_needcleanup = true;
    body.loose = false;
    loose_[i] = loose_.back();
    loose_.pop_back();
  }
}

void CollisionWorld::UpdateMovedAabbs() {
  for (Body* body : moved_) {
    body->queued = false;
    btVector3 min, max;
    body->Bounds(min, max);
    // A volume put back where it was is left alone.
    btDbvtProxy& proxy = body->proxy;
    if (min == proxy.m_aabbMin && max == proxy.m_aabbMax) continue;
    if (body->desc.isMoving) {
      broadphase_->setAabb(&proxy, min, max, dispatcher_.get());
    } else {
      MoveResting(*body, min, max);
    }
  }
  moved_.clear();
}

//-----------------------------------------------------------------------------------------------
// [SECTION] Ray casts
//-----------------------------------------------------------------------------------------------

namespace {

bool Contains(const btCollisionObject& object, const btVector3& point) {
  const btVector3 local = object.getWorldTransform().invXform(point);
  if (IsSphere(object)) return local.length() <= RadiusOf(object) + INSIDE_TOLERANCE;
  const btVector3& h = HalfExtentsOf(object);
  return std::abs(local.x()) <= h.x() + INSIDE_TOLERANCE && std::abs(local.y()) <= h.y() + INSIDE_TOLERANCE &&
         std::abs(local.z()) <= h.z() + INSIDE_TOLERANCE;
}

// Where a ray from outside the volume enters it, if within maxDistance. Exact: Bullet's own
// ray-convex casts stop up to a centimetre short and miss surfaces close to the ray's start.
std::optional<btScalar> Entry(const btCollisionObject& object, const btVector3& origin, const btVector3& unit,
                              btScalar maxDistance) {
  const btTransform& transform = object.getWorldTransform();
  if (IsSphere(object)) {
    const btVector3 offset = origin - transform.getOrigin();
    const btScalar along = offset.dot(unit);
    const btScalar radius = RadiusOf(object);
    const btScalar discriminant = along * along - (offset.length2() - radius * radius);
    if (discriminant < 0.0f) return std::nullopt;
    const btScalar t = -along - std::sqrt(discriminant);
    if (t < 0.0f || t > maxDistance) return std::nullopt;
    return t;
  }
  const btVector3 p = transform.invXform(origin);
  const btVector3 d = transform.getBasis().transpose() * unit;
  const btVector3& h = HalfExtentsOf(object);
  btScalar enter = 0.0f;
  btScalar leave = maxDistance;
  for (int axis = 0; axis < 3; ++axis) {
    if (std::abs(d[axis]) < 1.0e-12f) {
      if (std::abs(p[axis]) > h[axis]) return std::nullopt;  // parallel to this slab and outside it
      continue;
    }
    const btScalar t1 = (-h[axis] - p[axis]) / d[axis];
    const btScalar t2 = (h[axis] - p[axis]) / d[axis];
    enter = std::max(enter, std::min(t1, t2));
    leave = std::min(leave, std::max(t1, t2));
    if (enter > leave) return std::nullopt;
  }
  return enter;
}

// Bullet's broadphase walks the volumes whose boxes the ray crosses; this keeps the nearest entry
// into a solid volume that does not hold the ray's origin.
struct SolidRayCallback final : btBroadphaseRayCallback {
  SolidRayCallback(const btVector3& rayOrigin, const btVector3& rayUnit, btScalar length)
      : origin(rayOrigin), unit(rayUnit), distance(length) {
    for (int axis = 0; axis < 3; ++axis) {
      m_rayDirectionInverse[axis] = unit[axis] == 0.0f ? btScalar(BT_LARGE_FLOAT) : 1.0f / unit[axis];
      m_signs[axis] = m_rayDirectionInverse[axis] < 0.0f;
    }
    m_lambda_max = length * (1.0f + RAY_END_SLACK) + RAY_END_SLACK;  // the broadphase's reach only
  }

  bool process(const btBroadphaseProxy* proxy) override {
    const btCollisionObject& object = ObjectOf(proxy);
    if (Has(object, TRIGGER) || Contains(object, origin)) return true;
    if (const auto t = Entry(object, origin, unit, distance)) {
      distance = *t;  // later volumes must be nearer
      nearest = &object;
    }
    return true;
  }

  btVector3 origin;
  btVector3 unit;
  btScalar distance;  // the ray's length, then the nearest entry
  const btCollisionObject* nearest = nullptr;
};

}  // namespace

std::optional<CollisionWorld::RayHit> CollisionWorld::RayCast(const Vec3& origin, const Vec3& direction, float length) {
  const float directionLength = glm::length(direction);
  if (!InRange(origin) || !InRange(direction) || !(directionLength > 0.0f) || std::isnan(length) || length < 0.0f) {
    log::Error("physics: RayCast with an unusable ray (origin {} {} {}, direction {} {} {}, length {})", origin.x,
               origin.y, origin.z, direction.x, direction.y, direction.z, length);
    return std::nullopt;
  }
  const float reach = std::min(length, MAX_RAY_LENGTH);
  if (reach == 0.0f) return std::nullopt;
  UpdateMovedAabbs();
  const Vec3 unit = direction / directionLength;
  SolidRayCallback callback(ToBt(origin), ToBt(unit), reach);
  broadphase_->rayTest(ToBt(origin), ToBt(origin + unit * reach), callback);
  if (callback.nearest == nullptr) return std::nullopt;
  const Body& body = *static_cast<const Body*>(callback.nearest->getUserPointer());
  const float distance = callback.distance;
  return RayHit{body.id, body.desc.userData, distance, origin + unit * distance};
}

//-----------------------------------------------------------------------------------------------
// [SECTION] Contacts
//-----------------------------------------------------------------------------------------------

namespace {

bool IsTriggerContact(const btCollisionObject& trigger, const btCollisionObject& other) {
  return Has(trigger, TRIGGER) && Has(other, MOVING) && !Has(other, TRIGGER);
}

// Box against box goes to Bullet's box-box test; it reports points only where the boxes meet.
struct TouchCallback final : btCollisionWorld::ContactResultCallback {
  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    touching = touching || point.getDistance() <= 0.0f;
    return 0.0f;
  }
  bool touching = false;
};

// Whether two volumes overlap now; touching counts. Cases with a sphere are exact and cheap.
bool Overlap(btCollisionWorld& world, btCollisionObject& a, btCollisionObject& b) {
  if (IsSphere(a) && IsSphere(b)) {
    const float reach = RadiusOf(a) + RadiusOf(b);
    return a.getWorldTransform().getOrigin().distance2(b.getWorldTransform().getOrigin()) <= reach * reach;
  }
  if (IsSphere(a) || IsSphere(b)) {
    const btCollisionObject& sphere = IsSphere(a) ? a : b;
    const btCollisionObject& box = IsSphere(a) ? b : a;
    const btVector3 centre = box.getWorldTransform().invXform(sphere.getWorldTransform().getOrigin());
    const btVector3& h = HalfExtentsOf(box);
    const btVector3 nearest(std::clamp(centre.x(), -h.x(), h.x()), std::clamp(centre.y(), -h.y(), h.y()),
                            std::clamp(centre.z(), -h.z(), h.z()));
    const float radius = RadiusOf(sphere);
    return centre.distance2(nearest) <= radius * radius;
  }
  TouchCallback callback;
  world.contactPairTest(&a, &b, callback);
  return callback.touching;
}

bool SameContact(const CollisionWorld::Contact& x, const CollisionWorld::Contact& y) {
  return x.trigger == y.trigger && x.other == y.other;
}

}  // namespace

std::span<const CollisionWorld::Contact> CollisionWorld::UpdateContacts() {
  UpdateMovedAabbs();
  SettleStillVolumes();
  broadphase_->calculateOverlappingPairs(dispatcher_.get());
  began_.clear();
  touchingNow_.clear();
  const btBroadphasePairArray& pairs = broadphase_->getOverlappingPairCache()->getOverlappingPairArray();
  for (int i = 0; i < pairs.size(); ++i) {
    btCollisionObject* trigger = &ObjectOf(pairs[i].m_pProxy0);
    btCollisionObject* other = &ObjectOf(pairs[i].m_pProxy1);
    if (!IsTriggerContact(*trigger, *other)) std::swap(trigger, other);
    if (!IsTriggerContact(*trigger, *other) || !Overlap(*world_, *trigger, *other)) continue;
    const Body& triggerBody = *static_cast<const Body*>(trigger->getUserPointer());
    const Body& otherBody = *static_cast<const Body*>(other->getUserPointer());
    const Contact contact{triggerBody.desc.userData, otherBody.desc.userData, triggerBody.id, otherBody.id};
    touchingNow_.push_back(contact);
    const bool held = std::ranges::any_of(touching_, [&](const Contact& c) { return SameContact(c, contact); });
    if (!held) began_.push_back(contact);
  }
  std::swap(touching_, touchingNow_);
  return began_;
}

void CollisionWorld::EndContactsOf(VolumeId id) {
  std::erase_if(touching_, [&](const Contact& c) { return c.trigger == id || c.other == id; });
}

//-----------------------------------------------------------------------------------------------
// [SECTION] Checks
//-----------------------------------------------------------------------------------------------

namespace {

// Every node of a tree: internal nodes hold their children and are their parent; leaves are
// gathered with the tree they are in.
struct TreeWalk {
  const btDbvt& tree;
  int set;
  std::unordered_map<const btDbvtNode*, int>& leafSet;
  int leaves = 0;
  bool ok = true;

  void Walk(const btDbvtNode* node) {
    if (node->isleaf()) {
      ++leaves;
      leafSet[node] = set;
      return;
    }
    for (const btDbvtNode* child : node->childs) {
      if (child == nullptr || child->parent != node || !node->volume.Contain(child->volume)) {
        ok = false;
        continue;
      }
      Walk(child);
    }
  }
};

}  // namespace

bool CollisionWorld::Validate() const {
  bool ok = true;
  auto broken = [&ok](std::string_view what) {
    log::Error("physics invalid: {}", what);
    ok = false;
  };
  auto brokenAt = [&ok](std::string_view what, uint32_t index) {
    log::Error("physics invalid: {} (volume {})", what, index);
    ok = false;
  };

  // The trees and the stage lists, as they are.
  std::unordered_map<const btDbvtNode*, int> leafSet;
  for (int set : {btDbvtBroadphase::DYNAMIC_SET, btDbvtBroadphase::FIXED_SET}) {
    const btDbvt& tree = broadphase_->m_sets[set];
    TreeWalk walk{tree, set, leafSet};
    if (tree.m_root != nullptr) {
      if (tree.m_root->parent != nullptr) walk.ok = false;
      walk.Walk(tree.m_root);
    }
    if (!walk.ok)
      broken(set == btDbvtBroadphase::FIXED_SET ? "the resting tree is malformed" : "the moving tree is malformed");
    if (walk.leaves != tree.m_leaves) broken("a tree's count of leaves is off");
  }
  std::unordered_map<const btDbvtProxy*, int> staged;
  for (int stage = 0; stage <= btDbvtBroadphase::STAGECOUNT; ++stage) {
    const btDbvtProxy* previous = nullptr;
    for (const btDbvtProxy* p = broadphase_->m_stageRoots[stage]; p != nullptr; p = p->links[1]) {
      if (p->stage != stage || p->links[0] != previous || !staged.emplace(p, stage).second) {
        broken("a stage list is broken");
        break;
      }
      previous = p;
    }
  }

  // Each volume against its Bullet object, the trees and the lists.
  std::vector<bool> isFree(slots_.size(), false);
  for (uint32_t index : freeSlots_) {
    if (index >= slots_.size() || isFree[index] || slots_[index].body != nullptr) {
      brokenAt("a free slot is listed twice, out of range or taken", index);
    } else {
      isFree[index] = true;
    }
  }
  size_t enabled = 0;
  size_t moving = 0;
  for (uint32_t i = 0; i < slots_.size(); ++i) {
    const Body* body = slots_[i].body.get();
    if (body == nullptr) {
      if (!isFree[i]) brokenAt("an empty slot is not free", i);
      continue;
    }
    if (body->id.index != i || body->id.generation != slots_[i].generation)
      brokenAt("slot and volume disagree on id", i);
    const btCollisionObject& object = body->object;
    const VolumeDesc& desc = body->desc;
    if (object.getUserPointer() != body || object.getCollisionShape() != body->shape ||
        object.getUserIndex() != UserIndexOf(desc) || object.getCollisionFlags() != CollisionFlagsOf(desc) ||
        IsSphere(object) != (desc.shape == VolumeShape::Sphere)) {
      brokenAt("the Bullet object disagrees with the volume's description", i);
    }
    const btDbvtProxy* proxy = &body->proxy;
    if (object.getBroadphaseHandle() != proxy || proxy->m_clientObject != &object ||
        proxy->m_collisionFilterGroup != (desc.isMoving ? MOVING_GROUP : STATIC_GROUP) ||
        proxy->m_collisionFilterMask != (desc.isMoving ? MOVING_MASK : STATIC_MASK)) {
      brokenAt("the broadphase handle disagrees with the volume", i);
      continue;
    }
    const bool listedMoving = std::ranges::count(movingBodies_, body) == 1;
    const bool listedMoved = std::ranges::count(moved_, body) == 1;
    const bool listedLoose = std::ranges::count(loose_, body) == 1;
    if (!body->enabled) {
      if (proxy->leaf != nullptr || staged.contains(proxy) || listedMoving || listedMoved || listedLoose ||
          body->queued || body->loose) {
        brokenAt("a disabled volume is still in the broadphase or a list", i);
      }
      continue;
    }
    ++enabled;
    if (desc.isMoving) ++moving;
    const auto leaf = leafSet.find(proxy->leaf);
    const int wantedSet =
        proxy->stage == btDbvtBroadphase::STAGECOUNT ? btDbvtBroadphase::FIXED_SET : btDbvtBroadphase::DYNAMIC_SET;
    if (leaf == leafSet.end() || leaf->second != wantedSet || proxy->leaf->data != proxy) {
      brokenAt("an enabled volume's leaf is not in the tree of its stage", i);
    } else if (!proxy->leaf->volume.Contain(btDbvtVolume::FromMM(proxy->m_aabbMin, proxy->m_aabbMax))) {
      brokenAt("a leaf does not hold its volume's box", i);
    }
    if (!staged.contains(proxy)) brokenAt("an enabled volume is in no stage list", i);
    if (!desc.isMoving && proxy->stage != btDbvtBroadphase::STAGECOUNT)
      brokenAt("a static volume left the resting tree", i);
    if (listedMoving != desc.isMoving) brokenAt("the list of moving volumes disagrees", i);
    if (listedMoved != body->queued) brokenAt("the queue of moved volumes disagrees with the flag", i);
    if (listedLoose != body->loose || (body->loose && desc.isMoving))
      brokenAt("the list of loose volumes disagrees", i);
    if (!body->queued) {
      btVector3 min, max;
      body->Bounds(min, max);
      if (min != proxy->m_aabbMin || max != proxy->m_aabbMax)
        brokenAt("the broadphase box is not where the volume is", i);
    }
  }
  if (movingBodies_.size() != moving || static_cast<size_t>(BroadphaseCount()) != enabled || staged.size() != enabled)
    broken("the broadphase holds other than the enabled volumes");

  const btBroadphasePairArray& pairs = broadphase_->getOverlappingPairCache()->getOverlappingPairArray();
  for (int i = 0; i < pairs.size(); ++i) {
    const btCollisionObject& a = ObjectOf(pairs[i].m_pProxy0);
    const btCollisionObject& b = ObjectOf(pairs[i].m_pProxy1);
    if (!Has(a, MOVING) && !Has(b, MOVING)) broken("two static volumes pair");
  }
  for (const Contact& contact : touching_) {
    if (!UserDataOf(contact.trigger) || !UserDataOf(contact.other)) broken("a held contact names a removed volume");
  }
  return ok;
}

}  // namespace engine
