// Box and sphere volumes in a query-only collision world: ray casts and trigger contacts, no dynamics.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/tree_balancer.h"

class btCollisionDispatcher;
class btCollisionObject;
class btCollisionWorld;
class btDbvtBroadphase;
struct btDbvtNode;
struct btDbvtProxy;
class btDefaultCollisionConfiguration;
class btVector3;

namespace engine {

// A volume's handle. The generation makes an id go stale once its volume is removed, even when
// the slot is reused, so a caller holding an old id is told off instead of moving someone else.
struct VolumeId {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0: never handed out
  bool IsValid() const { return generation != 0; }
  friend bool operator==(const VolumeId&, const VolumeId&) = default;
};

enum class VolumeShape { Box, Sphere };

struct VolumeDesc {
  VolumeShape shape = VolumeShape::Box;
  Vec3 halfExtents{0.5f};  // box, in the object's local units: the object's scale is applied on top
  float radius = 0.5f;     // sphere, scaled by the largest component of the object's scale
  Vec3 center{0.0f};       // offset from the object, in its local space (rotated and scaled with it)
  bool isTrigger = false;  // never hit by rays; reports contacts with moving solid volumes
  // Moving volumes (the ball) pair with everything; static ones never pair with each other, even
  // when code moves them now and then, so a long path of planes costs nothing until the ball comes.
  bool isMoving = false;
  uint64_t userData = 0;  // the owner's handle, handed back in hits and contacts
};

// The volumes know nothing of scene objects: the engine's volume components own them through ids
// and push their objects' world transforms and their own changed settings in. Bad ids and unusable
// numbers are logged and ignored.
class CollisionWorld {
 public:
  CollisionWorld();
  ~CollisionWorld();
  CollisionWorld(const CollisionWorld&) = delete;
  CollisionWorld& operator=(const CollisionWorld&) = delete;

  // An invalid id when the description or the transform cannot be used. A volume added disabled
  // costs the broadphase nothing until it is enabled, and then goes in where it is by then.
  VolumeId Add(const VolumeDesc& desc, const Vec3& position, const Quat& rotation, const Vec3& scale,
               bool enabled = true);
  void Remove(VolumeId id);
  // The broadphase learns of the move at the next ray cast or contact update.
  void SetTransform(VolumeId id, const Vec3& position, const Quat& rotation, const Vec3& scale);
  // New settings for a volume (sizes, centre, trigger, moving, user data), its id kept; like a
  // move, the broadphase learns of them at the next ray cast or contact update, and a contact that
  // still holds then is not reported again. The shape kind cannot change; unusable settings are
  // logged and the volume is left as it was.
  void SetDesc(VolumeId id, const VolumeDesc& desc);
  // A disabled volume is neither hit nor touched, and is out of the broadphase, so it costs nothing;
  // disabling ends its contacts, so they begin again (and are reported again) once it is enabled
  // while still overlapping.
  void SetEnabled(VolumeId id, bool enabled);
  // Enables each of the volumes as SetEnabled does; the static ones go into the broadphase
  // together, at little more than the cost of one (the pieces of a segment laid at once).
  void Enable(std::span<const VolumeId> ids);
  bool IsEnabled(VolumeId id) const;

  struct RayHit {
    VolumeId volume;
    uint64_t userData = 0;
    float distance = 0.0f;  // along the normalised direction
    Vec3 point{0.0f};
  };
  // The nearest enabled solid volume along the ray within `length`, a surface at exactly `length`
  // included. Triggers are passed through, and so is a volume that holds the origin (on its surface
  // counts), so a ray from a face reaches the volume below.
  std::optional<RayHit> RayCast(const Vec3& origin, const Vec3& direction, float length);

  struct Contact {
    uint64_t triggerUserData = 0;
    uint64_t otherUserData = 0;
    VolumeId trigger, other;
  };
  // Brings moved volumes up to date and returns the contacts between an enabled trigger and an
  // enabled moving solid volume that began since the last call: each once while it lasts. The span
  // holds until the next call, also while the caller adds, removes or switches volumes.
  std::span<const Contact> UpdateContacts();

  int PairCount() const;  // overlapping pairs in the broadphase: only pairs with moving volumes exist
  size_t VolumeCount() const;
  int BroadphaseCount() const;  // volumes in the broadphase: the enabled ones
  // The user data of a volume in the world, or nothing for an id that names none; says nothing.
  std::optional<uint64_t> UserDataOf(VolumeId id) const;

  // Tests every invariant from scratch: slots agree with ids; each volume's Bullet object with its
  // description; each enabled volume is once in the tree and the stage list its kind keeps it in,
  // its leaf holding its box, and that box where the volume is (unless a move is queued); a disabled
  // one is in no tree, list or pair; the trees' nodes hold their children; no pair is of two static
  // volumes; the lists of moving, moved and loose volumes hold exactly those. Logs each broken one
  // and returns false if any is.
  bool Validate() const;

 private:
  struct Body;  // a volume's Bullet object and shape, with what is needed to rescale it
  struct Slot {
    std::unique_ptr<Body> body;  // null while the slot is free
    uint32_t generation = 1;     // of the id the slot hands out next or has handed out
  };

  // The volume's body; null when the id names none (Find also logs it, naming the operation).
  Body* Lookup(VolumeId id) const;
  Body* Find(VolumeId id, std::string_view operation) const;
  void Queue(Body& body);
  void MakeProxy(Body& body);
  void Forget(Body& body);
  void Park(Body& body);
  void Unpark(Body& body);
  void UnparkResting(std::span<Body* const> bodies);
  void PairWithMoving(btDbvtProxy& proxy);
  void MoveResting(Body& body, const btVector3& min, const btVector3& max);
  void SettleStillVolumes();
  void UpdateMovedAabbs();
  void EndContactsOf(VolumeId id);

  // Bullet's parts. The bodies hold their proxies: the broadphase's trees and pairs, which name them,
  // are torn down after them without reading them. The world only tests pairs of boxes, and holds
  // no body.
  std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::vector<Slot> slots_;
  std::unique_ptr<btCollisionWorld> world_;

  std::vector<uint32_t> freeSlots_;
  std::vector<Body*> movingBodies_;     // the few enabled ones that pair with anything
  std::vector<Body*> moved_;            // enabled volumes whose broadphase box is stale, each once
  std::vector<Body*> loose_;            // static volumes moving in leaves bigger than they are
  TreeBalancer balancer_;               // places the resting tree's leaves and keeps it shallow
  std::vector<Body*> entering_;         // static volumes being enabled together
  std::vector<btDbvtNode*> newLeaves_;  // and their leaves
  std::vector<Contact> touching_;       // contacts that held at the last update
  std::vector<Contact> touchingNow_;    // built during an update, then swapped with touching_
  std::vector<Contact> began_;          // what the last update returned
};

}  // namespace engine
