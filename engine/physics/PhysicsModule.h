#pragma once
// The 2D physics service: owns the Box2D world, keeps bodies and transforms in step, buffers the
// contacts of each step and delivers them after it as trigger and collision hooks.
//
// Bodies are moved by teleporting (SetTransform): a transform set by game code, and
// MovePosition/MoveRotation, place the body before the step; the step then only integrates the
// body's own velocity. Box2D caps a step's travel at b2_maxTranslation (2 units), far below what a
// shot covers in one step at high game speed, and its continuous collision ignores triggers, so
// bodies that are flagged continuous or that moved farther than their own size are swept with a ray
// from the old to the new place after the step, and what they passed through is reported.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

class b2World;
class b2Contact;
class b2Fixture;
struct b2RayCastInput;

namespace engine {

class PhysicsModule : public EngineModule {
public:
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;

    PhysicsModule();
    ~PhysicsModule() override;
    // The module of the live world; nullptr while there is none.
    static PhysicsModule* Current();

    const char* Name() const override { return "Physics"; }
    void OnFixedStep(float dt) override;
    void OnAfterFixedStep() override;
    void OnReset() override;

    b2World& world() { return *world_; }
    static Collider2D* ColliderOf(b2Fixture* fixture);

    void SetIgnoreLayers(int a, int b, bool ignore);
    bool LayersMeet(int a, int b) const { return (ignored_[a] & (1u << b)) == 0; }

    // Brings every body and collider to where game code placed its transform, as the start of a
    // step does, for queries made while no step runs (a paused game). Moves and velocities wait
    // for the next step.
    void SyncTransforms();
    // Whether a step ran in this frame; what game code placed before it is then in the world.
    bool SteppedThisFrame() const;

    // ---- used by the components ----
    void AddCollider(Collider2D& collider);
    void RemoveCollider(Collider2D& collider);
    void AddBody(Rigidbody2D& body);
    void RemoveBody(Rigidbody2D& body);

private:
    class Relay;
    struct PairKey {
        std::uint64_t low = 0, high = 0;
        bool operator==(const PairKey&) const = default;
    };
    struct PairHash {
        std::size_t operator()(const PairKey& k) const {
            return std::hash<std::uint64_t>()(k.low * 0x9E3779B97F4A7C15ull ^ k.high);
        }
    };
    struct ContactEvent {
        PairKey key;
        bool enter = true;
        bool trigger = true;
        Handle<Collider2D> a, b;
        float fraction = 1;  // when in the step it happened, for the delivery order
        Vector2 normal;      // from a toward b
        Vector2 relativeVelocity;  // b's minus a's
        std::vector<Vector2> points;
    };
    struct SweepHit {
        Collider2D* other;
        float fraction;
        Vector2 point, normal;
    };
    struct SweepRay;
    struct SweepTarget {
        Vector2 lo, hi;  // the shape's box
        b2Fixture* fixture;
        int child;
    };
    struct CarriedPair {
        Handle<Collider2D> a, b;
        bool trigger = true;
    };

    static PairKey Key(const Collider2D& a, const Collider2D& b);
    void BeginContact(b2Contact& contact);
    void EndContact(b2Contact& contact);

    void NewWorld();
    bool Meet(b2Fixture& a, b2Fixture& b) const;
    b2Body* CreateBody(const Transform& transform, bool implicit);
    Rigidbody2D* NearestBody(GameObject& object) const;
    // Where a collider's shapes sit on its body: its pose relative to the body's object.
    ShapeFrame FrameOf(const Collider2D& collider) const;
    static void ComposeFrame(const Transform& t, const Transform& base, ShapeFrame& frame);
    void Attach(Collider2D& collider);
    // Takes the collider's shapes out; with carry, pairs it touches are kept as touching until the
    // step after its shapes are back, so a rebuild reports nothing.
    void Detach(Collider2D& collider, bool carry);
    void BuildFixtures(Collider2D& collider);
    void DestroyFixtures(Collider2D& collider, bool carry);
    void RefreshMass(Rigidbody2D& body);
    void ApplySettings(Rigidbody2D& body);

    void SyncBeforeStep();
    void SyncBody(Rigidbody2D& body);
    void SyncCollider(Collider2D& collider);
    void ApplyMoves(Rigidbody2D& body);
    void SyncAfterStep(Rigidbody2D& body);
    // The body's length along a direction, from the box around its colliders.
    float LengthAlong(Rigidbody2D& body, Vector2 direction) const;
    void Sweep(Rigidbody2D& body);
    // With few shapes the mover can meet, testing each is cheaper than walking Box2D's tree.
    static constexpr int kMaxScannedTargets = 128;
    void BuildSweepTargets();
    int TargetsMeeting(int layer);
    void ScanTargets(const Collider2D& mover, const b2RayCastInput& path);
    void TestSweep(const Collider2D& mover, b2Fixture& fixture, int child, const b2RayCastInput& path);
    void ReportSwept(Collider2D& mover, Collider2D& other, float fraction, Vector2 point, Vector2 normal);
    void ReleaseCarried();
    void Deliver(const ContactEvent& event);
    void DeliverToSide(const ContactEvent& event, bool sideA);

    std::unique_ptr<Relay> relay_;
    std::unique_ptr<b2World> world_;
    std::uint32_t ignored_[32] = {};
    std::vector<Handle<Collider2D>> colliders_;
    std::vector<Handle<Rigidbody2D>> bodies_;
    std::unordered_map<PairKey, int, PairHash> touching_;  // fixture contacts per collider pair
    std::unordered_map<PairKey, CarriedPair, PairHash> carried_;
    std::unordered_map<PairKey, std::size_t, PairHash> stepEnters_;  // this step's enters in events_
    // Pairs whose enter was delivered; only they hear their exit.
    std::unordered_set<PairKey, PairHash> heard_;
    std::vector<ContactEvent> events_;
    std::vector<SweepHit> sweepHits_;  // reused by every sweep
    std::vector<SweepTarget> sweepTargets_[32];  // this step's shapes by layer, gathered at the first sweep
    int targetsMeeting_[32] = {};
    bool sweepTargetsBuilt_ = false;
    // The live bodies and colliders during one step; empty between steps.
    std::vector<Rigidbody2D*> stepBodies_;
    std::vector<Collider2D*> stepColliders_;
    bool carrying_ = false;
    std::int64_t lastStepFrame_ = -1;
};

}  // namespace engine
