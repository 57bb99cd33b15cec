/*
 * Runs the Box2D world for the engine's bodies and colliders. A fixed step copies transforms and
 * changed settings into Box2D, steps the world, writes moved bodies back to their transforms and
 * then sweeps fast bodies for colliders they passed. Contact callbacks and sweeps call no game
 * code; they queue events, which OnAfterFixedStep sorts and delivers. Contacts are counted per
 * pair of colliders, and pairs cut by a rebuild are carried over the step so that an unbroken
 * touch is not told twice.
 */
#include "engine/physics/PhysicsModule.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsShapes.h"

namespace engine {

namespace {

PhysicsModule*& CurrentModule() {
    static PhysicsModule* module = nullptr;
    return module;
}

ModuleRegistrar physicsModuleRegistrar([] { return std::make_unique<PhysicsModule>(); });

// All shapes share one density, so it only sets how a body's mass is spread over them; RefreshMass
// then scales the total to the mass the body asks for.
constexpr float kDensity = 1.0f;
constexpr float kFriction = 0.4f;
// Paths shorter than this are not swept.
constexpr float kMinSweep = 1e-4f;
// Beyond this a shape's mass and inertia no longer fit a float, which Box2D aborts on.
constexpr float kMaxShapeReach = 10000.0f;

// Checks the middle and the half size of the whole set, each axis on its own. A tiny shape with
// its middle at x = 12000 fails, and so does a NaN or infinite value.
bool FitsThePhysics(const ShapeSet& shapes) {
    Vector2 center, extents;
    shapes.Box(center, extents);
    auto within = [](float v) { return std::isfinite(v) && std::fabs(v) <= kMaxShapeReach; };
    return within(center.x) && within(center.y) && within(extents.x) && within(extents.y);
}
// Marks the bodies of colliders without a rigidbody; two of those never meet.
constexpr std::uintptr_t kImplicitBody = 1;

float ZDegrees(const Transform& t) { return t.rotation().zAngle(); }

Vector2 Rotate(Vector2 v, float radians) {
    float c = std::cos(radians), s = std::sin(radians);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

// Tells a collider's own body from a rigidbody's by the mark CreateBody left in the user data.
bool Implicit(b2Fixture& f) { return f.GetBody()->GetUserData().pointer == kImplicitBody; }

}  // namespace

// Box2D's callbacks, forwarded to the module.
class PhysicsModule::Relay : public b2ContactListener, public b2ContactFilter {
public:
    explicit Relay(PhysicsModule& module) : module_(module) {}
    void BeginContact(b2Contact* contact) override { module_.BeginContact(*contact); }
    void EndContact(b2Contact* contact) override { module_.EndContact(*contact); }
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override { return module_.Meet(*a, *b); }

private:
    PhysicsModule& module_;
};

// The relay exists before NewWorld hands it to the world, and the module becomes current only once
// it has a world.
PhysicsModule::PhysicsModule() : relay_(std::make_unique<Relay>(*this)) {
    NewWorld();
    CurrentModule() = this;
}

PhysicsModule::~PhysicsModule() {
    // Clears the pointer only if it is still this one, so a module made later stays current.
    if (CurrentModule() == this) CurrentModule() = nullptr;
}

PhysicsModule* PhysicsModule::Current() { return CurrentModule(); }

void PhysicsModule::NewWorld() {
    world_ = std::make_unique<b2World>(b2Vec2(0, 0));
    // A teleported sleeping body would not update its contacts.
    world_->SetAllowSleeping(false);
    world_->SetContactListener(relay_.get());
    world_->SetContactFilter(relay_.get());
}

// The user data holds the collider's instance id, not a pointer. Its low and high 32 bits are
// split for Resolve, and callers check the result for null before use.
Collider2D* PhysicsModule::ColliderOf(b2Fixture* fixture) {
    std::uint64_t id = fixture->GetUserData().pointer;
    return static_cast<Collider2D*>(
        Object::Resolve(static_cast<std::uint32_t>(id & 0xffffffffu), static_cast<std::uint32_t>(id >> 32)));
}

bool PhysicsModule::Meet(b2Fixture& a, b2Fixture& b) const {
    if (Implicit(a) && Implicit(b)) return false;
    // The filter's category holds the collider's layer; Box2D's own 16-bit filter is not used.
    return LayersMeet(a.GetFilterData().categoryBits, b.GetFilterData().categoryBits);
}

// Keeps the matrix symmetric: ignoring 3 and 5 sets bit 5 in row 3 and bit 3 in row 5. Both
// numbers must be within 0..31, which the callers in Physics2D check.
void PhysicsModule::SetIgnoreLayers(int a, int b, bool ignore) {
    if (ignore) {
        ignored_[a] |= 1u << b;
        ignored_[b] |= 1u << a;
    } else {
        ignored_[a] &= ~(1u << b);
        ignored_[b] &= ~(1u << a);
    }
    // Box2D asks the filter again only for refiltered fixtures, so without this, contacts already
    // made between the two layers would go on.
    for (auto& h : colliders_)
        if (Collider2D* c = h.get())
            if (c->builtLayer_ == a || c->builtLayer_ == b)
                for (b2Fixture* f : c->fixtures_) f->Refilter();
}

// The smaller id comes first, so ids 9 and 4 give {4, 9} whichever side Box2D names A.
PhysicsModule::PairKey PhysicsModule::Key(const Collider2D& a, const Collider2D& b) {
    std::uint64_t x = a.instanceId(), y = b.instanceId();
    return x < y ? PairKey{x, y} : PairKey{y, x};
}

// ---- contacts ---------------------------------------------------------------------------------

void PhysicsModule::BeginContact(b2Contact& contact) {
    Collider2D* a = ColliderOf(contact.GetFixtureA());
    Collider2D* b = ColliderOf(contact.GetFixtureB());
    if (!a || !b) return;
    PairKey key = Key(*a, *b);
    // Counts touching fixture pairs. A capsule that meets a box with its rectangle and one end
    // circle brings the count to 2, and only the first of them makes an event.
    if (++touching_[key] > 1) return;
    // The pair was touching before a rebuild cut it, so this is the same touch going on and no new
    // enter is queued.
    if (carried_.erase(key)) return;
    ContactEvent event;
    event.key = key;
    event.a = a;
    event.b = b;
    event.trigger = contact.GetFixtureA()->IsSensor() || contact.GetFixtureB()->IsSensor();
    if (!event.trigger) {
        b2WorldManifold manifold;
        contact.GetWorldManifold(&manifold);
        // Box2D's normal points from A to B and the velocity below is B's minus A's; DeliverToSide
        // relies on both directions.
        event.normal = FromB2(manifold.normal);
        for (int i = 0; i < contact.GetManifold()->pointCount; ++i) event.points.push_back(FromB2(manifold.points[i]));
        event.relativeVelocity = FromB2(contact.GetFixtureB()->GetBody()->GetLinearVelocity() -
                                        contact.GetFixtureA()->GetBody()->GetLinearVelocity());
    }
    // Remembers the event's place in the queue so that a sweep can later fill in when the meeting
    // happened. The index holds because events_ only grows until delivery.
    stepEnters_[key] = events_.size();
    events_.push_back(std::move(event));
}

void PhysicsModule::EndContact(b2Contact& contact) {
    Collider2D* a = ColliderOf(contact.GetFixtureA());
    Collider2D* b = ColliderOf(contact.GetFixtureB());
    if (!a || !b) return;
    PairKey key = Key(*a, *b);
    auto it = touching_.find(key);
    if (it == touching_.end()) return;
    // Other fixtures of the pair still touch, so the colliders have not parted.
    if (--it->second > 0) return;
    touching_.erase(it);
    bool trigger = contact.GetFixtureA()->IsSensor() || contact.GetFixtureB()->IsSensor();
    // The fixtures are being destroyed for a rebuild or a change of body. The pair is set aside
    // until the end of the next step, which shows whether it still touches.
    if (carrying_) {
        carried_[key] = CarriedPair{a, b, trigger};
        return;
    }
    // Only triggers have an exit to tell; a solid pair just leaves the count.
    if (!trigger) return;
    ContactEvent event;
    event.key = key;
    event.enter = false;
    event.a = a;
    event.b = b;
    events_.push_back(std::move(event));
}

// ---- bodies and shapes ------------------------------------------------------------------------

b2Body* PhysicsModule::CreateBody(const Transform& transform, bool implicit) {
    b2BodyDef def;
    // Implicit bodies are dynamic too: Box2D makes contacts only where at least one body is
    // dynamic, and a held rigidbody is kinematic.
    def.type = b2_dynamicBody;
    Vector3 p = transform.position();
    def.position.Set(p.x, p.y);
    def.angle = ZDegrees(transform) * Mathf::Deg2Rad;
    def.userData.pointer = implicit ? kImplicitBody : 0;
    return world_->CreateBody(&def);
}

// Walks up from the object itself. A rigidbody without a Box2D body is passed over, which is how
// RemoveBody gets its colliders to look further up.
Rigidbody2D* PhysicsModule::NearestBody(GameObject& object) const {
    for (GameObject* o = &object; o; o = o->parentObject())
        if (Rigidbody2D* rb = o->GetComponent<Rigidbody2D>(); rb && rb->body_) return rb;
    return nullptr;
}

// On the body's own object, or with an implicit body, the frame is only a scale, as the Box2D body
// already carries position and angle. A collider on a child adds the path down from the rigidbody.
ShapeFrame PhysicsModule::FrameOf(const Collider2D& collider) const {
    const Transform& own = collider.transform();
    Vector3 scale = own.lossyScale();
    ShapeFrame frame{{}, 0, {scale.x, scale.y}};
    Rigidbody2D* rb = collider.attached_.get();
    if (rb && &rb->gameObject() != &collider.gameObject()) ComposeFrame(own, rb->transform(), frame);
    return frame;
}

// Recurses up to the base, then adds each level on the way back down. With all scales 1, a parent
// at (0, 2) turned 90 degrees and a child at (1, 0) give (0, 2) and then (0, 2) + (0, 1) = (0, 3).
// The base's own pose is left out, since the body holds it.
void PhysicsModule::ComposeFrame(const Transform& t, const Transform& base, ShapeFrame& frame) {
    // Built from local poses, so a turning body does not change its colliders' frames by rounding.
    const Transform* parent = t.parent();
    if (&t == &base || !parent) return;
    ComposeFrame(*parent, base, frame);
    Vector3 s = parent->lossyScale();
    Vector3 local = t.localPosition();
    frame.translation += Rotate({s.x * local.x, s.y * local.y}, frame.angle);
    frame.angle += t.localRotation().zAngle() * Mathf::Deg2Rad;
}

// Expects a collider that is on no body. New fixtures change the body's mass and its box, so both
// are marked for a later refresh.
void PhysicsModule::Attach(Collider2D& collider) {
    if (Rigidbody2D* rb = NearestBody(collider.gameObject())) {
        collider.body_ = rb->body_;
        collider.attached_ = rb;
        rb->colliders_.emplace_back(&collider);
        rb->massDirty_ = rb->boxDirty_ = true;
    } else {
        collider.ownBody_ = CreateBody(collider.transform(), true);
        collider.body_ = collider.ownBody_;
    }
    BuildFixtures(collider);
}

// With carry set, the contacts lost here are held back as possibly going on; without it, trigger
// exits are queued at once. A collider without a body is left alone, so destroying one that was
// already disabled changes nothing.
void PhysicsModule::Detach(Collider2D& collider, bool carry) {
    if (!collider.body_) return;
    // Fixtures go before the body so that their contacts end under the carry flag.
    DestroyFixtures(collider, carry);
    if (collider.ownBody_) {
        world_->DestroyBody(collider.ownBody_);
        collider.ownBody_ = nullptr;
    } else if (Rigidbody2D* rb = collider.attached_.get()) {
        std::erase(rb->colliders_, Handle<Collider2D>(&collider));
        rb->massDirty_ = rb->boxDirty_ = true;
    }
    collider.body_ = nullptr;
    collider.attached_.reset();
}

void PhysicsModule::BuildFixtures(Collider2D& collider) {
    ShapeFrame frame = FrameOf(collider);
    ShapeSet shapes;
    collider.BuildShapes(frame, shapes);
    if (!FitsThePhysics(shapes)) {
        Log::Error(std::string(collider.type().name) + ": the shape is too large for the physics on " +
                   collider.gameObject().name());
        // The build carries on with no shapes and still records what it was built from, so the
        // error is logged once per change and not at each sync.
        shapes = {};
    }
    int layer = collider.gameObject().layer();
    b2FixtureDef def;
    def.density = kDensity;
    def.friction = kFriction;
    def.isSensor = collider.isTrigger;
    def.filter.categoryBits = static_cast<uint16>(layer);
    // This is the id that ColliderOf reads back.
    def.userData.pointer = collider.instanceId();
    for (const b2CircleShape& circle : shapes.circles) {
        // CreateFixture copies the shape, so pointing at this local set is enough.
        def.shape = &circle;
        collider.fixtures_.push_back(collider.body_->CreateFixture(&def));
    }
    for (const b2PolygonShape& polygon : shapes.polygons) {
        def.shape = &polygon;
        collider.fixtures_.push_back(collider.body_->CreateFixture(&def));
    }
    // From here to KeepGeometry, the state SyncCollider compares against is stored. A value left
    // out would either miss changes or rebuild at each sync.
    collider.builtFrame_ = frame;
    collider.builtOffset_ = collider.offset;
    collider.builtLayer_ = layer;
    collider.builtTrigger_ = collider.isTrigger;
    collider.KeepGeometry();
    shapes.Box(collider.localCenter_, collider.localExtents_);
}

void PhysicsModule::DestroyFixtures(Collider2D& collider, bool carry) {
    // DestroyFixture calls EndContact before it returns, so the flag covers exactly these
    // contacts.
    carrying_ = carry;
    for (b2Fixture* f : collider.fixtures_) collider.body_->DestroyFixture(f);
    carrying_ = false;
    collider.fixtures_.clear();
}

void PhysicsModule::AddCollider(Collider2D& collider) {
    // A place in the list means the collider is already in the world.
    if (collider.listIndex_ >= 0) return;
    collider.listIndex_ = static_cast<int>(colliders_.size());
    colliders_.emplace_back(&collider);
    Attach(collider);
}

void PhysicsModule::RemoveCollider(Collider2D& collider) {
    Detach(collider, false);
    if (collider.listIndex_ < 0) return;
    auto i = static_cast<std::size_t>(collider.listIndex_);
    // Fills the gap with the last entry instead of shifting: removing index 1 of 4 moves index 3
    // to 1. When the removed collider is itself the last, it is given its old index here, so the
    // reset to -1 has to come last.
    colliders_[i] = colliders_.back();
    if (Collider2D* moved = colliders_[i].get()) moved->listIndex_ = static_cast<int>(i);
    colliders_.pop_back();
    collider.listIndex_ = -1;
}

void PhysicsModule::AddBody(Rigidbody2D& body) {
    if (body.body_) return;
    body.listIndex_ = static_cast<int>(bodies_.size());
    bodies_.emplace_back(&body);
    body.body_ = CreateBody(body.transform(), false);
    // A velocity set before the body was in the world takes effect now.
    body.body_->SetLinearVelocity(ToB2(body.velocityWhileOut_));
    body.velocityWhileOut_ = {};
    Vector3 p = body.transform().position();
    // Recording the starting pose keeps the first SyncBody from taking it for a jump by game code.
    body.syncedPosition_ = {p.x, p.y};
    body.syncedRotation_ = body.transform().rotation();
    body.syncedBodyPosition_ = FromB2(body.body_->GetPosition());
    body.syncedBodyAngle_ = body.body_->GetAngle();
    // These match a fresh Box2D body, except for the drags, whose -1 makes ApplySettings write any
    // drag of 0 or more.
    body.appliedLinearDrag_ = body.appliedAngularDrag_ = -1;
    body.appliedFreeze_ = body.appliedHeld_ = body.appliedContinuous_ = false;
    ApplySettings(body);
    body.massDirty_ = true;
    // Colliders below that now have this body as their nearest move onto it.
    for (Collider2D* c : body.gameObject().GetComponentsInChildren<Collider2D>())
        if (c->listIndex_ >= 0 && c->attached_.get() != &body && NearestBody(c->gameObject()) == &body) {
            // Carrying keeps a touch that outlasts the move from being told as a new one.
            Detach(*c, true);
            Attach(*c);
        }
}

void PhysicsModule::RemoveBody(Rigidbody2D& body) {
    if (!body.body_) return;
    // Taken out of the body first, because Detach erases from the body's own list and would upset
    // a loop over it.
    std::vector<Handle<Collider2D>> colliders = std::move(body.colliders_);
    body.colliders_.clear();
    for (auto& h : colliders)
        if (Collider2D* c = h.get()) Detach(*c, true);
    world_->DestroyBody(body.body_);
    body.body_ = nullptr;
    body.pendingPosition_.reset();
    body.pendingRotation_.reset();
    auto i = static_cast<std::size_t>(body.listIndex_);
    bodies_[i] = bodies_.back();
    if (Rigidbody2D* moved = bodies_[i].get()) moved->listIndex_ = static_cast<int>(i);
    bodies_.pop_back();
    body.listIndex_ = -1;
    // Colliders that stay in the world fall back to a body further up, or one of their own.
    for (auto& h : colliders)
        if (Collider2D* c = h.get(); c && c->listIndex_ >= 0 && c->gameObject().activeInHierarchy()) Attach(*c);
}

// Compares each setting with the one last applied and calls Box2D only on a change, since several
// of these setters do more than store a value.
void PhysicsModule::ApplySettings(Rigidbody2D& body) {
    b2Body& b = *body.body_;
    if (body.linearDrag != body.appliedLinearDrag_) {
        b.SetLinearDamping(std::max(0.0f, body.linearDrag));
        body.appliedLinearDrag_ = body.linearDrag;
    }
    if (body.angularDrag != body.appliedAngularDrag_) {
        b.SetAngularDamping(std::max(0.0f, body.angularDrag));
        body.appliedAngularDrag_ = body.angularDrag;
    }
    if (body.freezeRotation != body.appliedFreeze_) {
        b.SetFixedRotation(body.freezeRotation);
        body.appliedFreeze_ = body.freezeRotation;
        // Box2D works the mass out from density again when the rotation lock or the type changes,
        // so the wanted mass must be set anew.
        body.massDirty_ = true;
    }
    if (body.freezePosition != body.appliedHeld_) {
        // A held body is kinematic: a contact pushes only the other side.
        b.SetType(body.freezePosition ? b2_kinematicBody : b2_dynamicBody);
        body.appliedHeld_ = body.freezePosition;
        body.massDirty_ = true;
    }
    // Done at each sync, not only on a change, so a velocity given to a held body does not carry
    // it along.
    if (body.freezePosition) b.SetLinearVelocity({0, 0});
    if (body.continuous != body.appliedContinuous_) {
        b.SetBullet(body.continuous);
        body.appliedContinuous_ = body.continuous;
    }
    if (body.mass != body.appliedMass_) body.massDirty_ = true;
}

// Lets Box2D derive mass, centre and inertia from the shapes, then scales to the wanted mass. A 2
// by 1 box at density 1 has mass 2; a wanted mass of 6 triples the inertia and leaves the centre
// where it was.
void PhysicsModule::RefreshMass(Rigidbody2D& body) {
    body.massDirty_ = false;
    bool changed = body.mass != body.appliedMass_;
    body.appliedMass_ = body.mass;
    b2Body& b = *body.body_;
    b.ResetMassData();
    if (!(body.mass > 0)) {
        // Logged only when the value is new, as other changes also lead here. The body then keeps
        // the mass from its shapes.
        if (changed) Log::Error("Rigidbody2D: the mass is not above 0 on " + body.gameObject().name());
        return;
    }
    b2MassData data;
    b.GetMassData(&data);
    if (data.mass > 0) data.I *= body.mass / data.mass;
    data.mass = body.mass;
    b.SetMassData(&data);
}

// ---- the step ---------------------------------------------------------------------------------

void PhysicsModule::OnFixedStep(float dt) {
    lastStepFrame_ = Time::frameCount();
    // Nothing leaves the lists during a step, so each handle is resolved once.
    for (auto& h : bodies_)
        if (Rigidbody2D* rb = h.get()) stepBodies_.push_back(rb);
    for (auto& h : colliders_)
        if (Collider2D* c = h.get()) stepColliders_.push_back(c);
    SyncBeforeStep();
    world_->Step(dt, kVelocityIterations, kPositionIterations);
    for (Rigidbody2D* rb : stepBodies_) SyncAfterStep(*rb);
    for (Rigidbody2D* rb : stepBodies_) Sweep(*rb);
    ReleaseCarried();
    stepBodies_.clear();
    stepColliders_.clear();
    sweepTargetsBuilt_ = false;
}

void PhysicsModule::SyncBeforeStep() {
    stepEnters_.clear();
    for (Rigidbody2D* rb : stepBodies_) SyncBody(*rb);
    for (Collider2D* c : stepColliders_) SyncCollider(*c);
    // Comes after the colliders' sync, which may change fixtures and mark the mass as stale.
    for (Rigidbody2D* rb : stepBodies_) {
        if (rb->massDirty_) RefreshMass(*rb);
        ApplyMoves(*rb);
    }
}

// Brings Box2D up to date without stepping. Mass refreshes and requested moves wait for the next
// step, and so do the pairs carried by any rebuild.
void PhysicsModule::SyncTransforms() {
    // Syncing changes neither list, so each handle is resolved once, as in a step.
    for (auto& h : bodies_)
        if (Rigidbody2D* rb = h.get()) SyncBody(*rb);
    for (auto& h : colliders_)
        if (Collider2D* c = h.get()) SyncCollider(*c);
}

bool PhysicsModule::SteppedThisFrame() const { return lastStepFrame_ == Time::frameCount(); }

void PhysicsModule::SyncBody(Rigidbody2D& body) {
    const Transform& t = body.transform();
    Vector3 p = t.position();
    Quaternion rotation = t.rotation();
    // Compares with the pose last exchanged, not with the body, so what SyncAfterStep wrote is not
    // mistaken for a move by game code.
    if (p.x != body.syncedPosition_.x || p.y != body.syncedPosition_.y || !(rotation == body.syncedRotation_)) {
        // Placed by game code: a jump, not a path.
        body.body_->SetTransform({p.x, p.y}, rotation.zAngle() * Mathf::Deg2Rad);
        body.syncedPosition_ = {p.x, p.y};
        body.syncedRotation_ = rotation;
        body.syncedBodyPosition_ = FromB2(body.body_->GetPosition());
        body.syncedBodyAngle_ = body.body_->GetAngle();
    }
    ApplySettings(body);
}

void PhysicsModule::SyncCollider(Collider2D& collider) {
    // In the list but on no body, as RemoveBody leaves a collider whose object was inactive; it
    // joins again once the object is active.
    if (!collider.body_) {
        if (collider.gameObject().activeInHierarchy()) Attach(collider);
        return;
    }
    Rigidbody2D* rb = collider.attached_.get();
    // A rigidbody on the collider's own object is already the nearest, so the walk up is skipped.
    // Otherwise a new parent or a body added or removed between them can change the answer.
    if ((!rb || &rb->gameObject() != &collider.gameObject()) && NearestBody(collider.gameObject()) != rb) {
        Detach(collider, true);
        Attach(collider);
        return;
    }
    // A change of shape or place needs new fixtures, while layer and trigger changes below are
    // made on the existing ones.
    if (!(FrameOf(collider) == collider.builtFrame_) || collider.offset != collider.builtOffset_ ||
        collider.GeometryChanged()) {
        DestroyFixtures(collider, true);
        BuildFixtures(collider);
        if (rb) rb->massDirty_ = rb->boxDirty_ = true;
    } else {
        int layer = collider.gameObject().layer();
        if (layer != collider.builtLayer_) {
            for (b2Fixture* f : collider.fixtures_) {
                b2Filter filter = f->GetFilterData();
                filter.categoryBits = static_cast<uint16>(layer);
                // SetFilterData also refilters, so contacts the new layer does not allow are
                // dropped.
                f->SetFilterData(filter);
            }
            collider.builtLayer_ = layer;
        }
        if (collider.isTrigger != collider.builtTrigger_) {
            for (b2Fixture* f : collider.fixtures_) f->SetSensor(collider.isTrigger);
            collider.builtTrigger_ = collider.isTrigger;
        }
    }
    if (b2Body* own = collider.ownBody_) {
        // A collider without a rigidbody follows its transform and is never moved by the step.
        Vector3 p = collider.transform().position();
        float angle = ZDegrees(collider.transform()) * Mathf::Deg2Rad;
        // The exact comparison spares a resting collider the update of its place in Box2D's tree.
        if (own->GetPosition().x != p.x || own->GetPosition().y != p.y || own->GetAngle() != angle)
            own->SetTransform({p.x, p.y}, angle);
        own->SetLinearVelocity({0, 0});
        own->SetAngularVelocity(0);
    }
}

// Notes where the path starts before a requested move is applied. That move therefore counts as
// travel and is swept, unlike a transform set by game code, which SyncBody has already put in the
// body.
void PhysicsModule::ApplyMoves(Rigidbody2D& body) {
    b2Body& b = *body.body_;
    body.sweepStart_ = FromB2(b.GetPosition());
    body.sweepStartAngle_ = b.GetAngle();
    if (!body.pendingPosition_ && !body.pendingRotation_) return;
    // A move may ask for position, angle or both; the part not asked for keeps the body's value.
    b2Vec2 p = body.pendingPosition_ ? ToB2(*body.pendingPosition_) : b.GetPosition();
    float angle = body.pendingRotation_ ? *body.pendingRotation_ * Mathf::Deg2Rad : b.GetAngle();
    b.SetTransform(p, angle);
    body.pendingPosition_.reset();
    body.pendingRotation_.reset();
}

void PhysicsModule::SyncAfterStep(Rigidbody2D& body) {
    b2Body& b = *body.body_;
    Vector2 p = FromB2(b.GetPosition());
    float angle = b.GetAngle();
    // A body that did not move leaves its transform untouched, so no rounding creeps in through
    // the conversion.
    if (p == body.syncedBodyPosition_ && angle == body.syncedBodyAngle_) return;
    Transform& t = body.transform();
    // The depth z is not part of the physics and is kept.
    t.SetPosition({p.x, p.y, t.position().z});
    if (angle != body.syncedBodyAngle_) t.SetRotation(Quaternion::FromZ(angle * Mathf::Rad2Deg));
    // Read back rather than reused, because a position set through a parent can come back slightly
    // different, and the next SyncBody compares exactly.
    Vector3 now = t.position();
    body.syncedPosition_ = {now.x, now.y};
    body.syncedRotation_ = t.rotation();
    body.syncedBodyPosition_ = p;
    body.syncedBodyAngle_ = angle;
}

// The length of the body's box along a direction, found by turning the direction into the body's
// frame. An unturned 2 by 1 box along (0.6, 0.8) gives 0.6 * 2 + 0.8 * 1 = 2. The box is worked
// out again only when marked dirty.
float PhysicsModule::LengthAlong(Rigidbody2D& body, Vector2 direction) const {
    if (body.boxDirty_) {
        body.boxDirty_ = false;
        body.boxMin_ = {1e30f, 1e30f};
        body.boxMax_ = {-1e30f, -1e30f};
        for (const auto& h : body.colliders_)
            if (const Collider2D* c = h.get()) {
                Vector2 lo = c->localCenter_ - c->localExtents_, hi = c->localCenter_ + c->localExtents_;
                body.boxMin_ = {std::min(body.boxMin_.x, lo.x), std::min(body.boxMin_.y, lo.y)};
                body.boxMax_ = {std::max(body.boxMax_.x, hi.x), std::max(body.boxMax_.y, hi.y)};
            }
    }
    // The starting values are still inverted when no collider was found, and the length is then 0.
    if (body.boxMax_.x < body.boxMin_.x) return 0;
    Vector2 d = Rotate(direction.normalized(), -body.body_->GetAngle());
    return std::fabs(d.x) * (body.boxMax_.x - body.boxMin_.x) + std::fabs(d.y) * (body.boxMax_.y - body.boxMin_.y);
}

// Walks Box2D's tree along a sweep.
struct PhysicsModule::SweepRay {
    PhysicsModule& module;
    const Collider2D& mover;

    float RayCastCallback(const b2RayCastInput& input, int32 proxyId) {
        const b2BroadPhase& broadPhase = module.world_->GetContactManager().m_broadPhase;
        auto* proxy = static_cast<b2FixtureProxy*>(broadPhase.GetUserData(proxyId));
        module.TestSweep(mover, *proxy->fixture, proxy->childIndex, input);
        // Returning the full fraction keeps the ray uncut, so colliders beyond the first are found
        // too.
        return input.maxFraction;
    }
};

// Finds what a body passed between its start and end poses, which a step that only looks at the
// end can miss. Each collider is swept as the path of its middle, not of its whole outline.
void PhysicsModule::Sweep(Rigidbody2D& body) {
    b2Body& b = *body.body_;
    Vector2 moved = FromB2(b.GetPosition()) - body.sweepStart_;
    float distance = moved.magnitude();
    if (distance < kMinSweep || body.colliders_.empty()) return;
    // A body that moved no further than its own length is skipped unless it is continuous: a box 1
    // wide that moved 0.3 is not swept, one that moved 2.5 is.
    if (!body.continuous && distance <= LengthAlong(body, moved)) return;
    b2Transform from(ToB2(body.sweepStart_), b2Rot(body.sweepStartAngle_));
    const b2Transform& to = b.GetTransform();
    for (std::size_t i = 0; i < body.colliders_.size(); ++i) {
        Collider2D* mover = body.colliders_[i].get();
        if (!mover || mover->fixtures_.empty()) continue;
        // The same local middle under both poses, so a turn during the step also shifts the path
        // of a collider away from the body's origin.
        b2RayCastInput path{b2Mul(from, ToB2(mover->localCenter_)), b2Mul(to, ToB2(mover->localCenter_)), 1.0f};
        if ((path.p2 - path.p1).Length() < kMinSweep) continue;
        sweepHits_.clear();
        // With few possible targets a plain pass over their boxes is used, otherwise Box2D's tree.
        // Both end in TestSweep, so the hits are judged alike.
        if (TargetsMeeting(mover->builtLayer_) <= kMaxScannedTargets) {
            ScanTargets(*mover, path);
        } else {
            SweepRay ray{*this, *mover};
            world_->GetContactManager().m_broadPhase.RayCast(&ray, path);
        }
        for (const SweepHit& hit : sweepHits_) ReportSwept(*mover, *hit.other, hit.fraction, hit.point, hit.normal);
    }
}

// Lists fixture boxes by layer as the step left them. Built at the first sweep that needs it and
// reused until the step ends; -1 marks a layer whose targets are not yet counted.
void PhysicsModule::BuildSweepTargets() {
    sweepTargetsBuilt_ = true;
    for (auto& list : sweepTargets_) list.clear();
    std::fill(std::begin(targetsMeeting_), std::end(targetsMeeting_), -1);
    for (Collider2D* c : stepColliders_)
        for (b2Fixture* f : c->fixtures_)
            for (int child = 0; child < f->GetShape()->GetChildCount(); ++child) {
                const b2AABB& box = f->GetAABB(child);
                sweepTargets_[c->builtLayer_].push_back({FromB2(box.lowerBound), FromB2(box.upperBound), f, child});
            }
}

// Counted once per layer and step: if the layer meets only two others, holding 10 and 4 shapes,
// the answer is 14. It also builds the lists that ScanTargets reads, so it has to run first.
int PhysicsModule::TargetsMeeting(int layer) {
    if (!sweepTargetsBuilt_) BuildSweepTargets();
    if (targetsMeeting_[layer] < 0) {
        targetsMeeting_[layer] = 0;
        for (int other = 0; other < Physics2D::kLayerCount; ++other)
            if (LayersMeet(layer, other)) targetsMeeting_[layer] += static_cast<int>(sweepTargets_[other].size());
    }
    return targetsMeeting_[layer];
}

// Keeps only boxes that overlap the box around the whole path, a cheap test before the exact ray.
void PhysicsModule::ScanTargets(const Collider2D& mover, const b2RayCastInput& path) {
    Vector2 lo = FromB2(b2Min(path.p1, path.p2)), hi = FromB2(b2Max(path.p1, path.p2));
    for (int layer = 0; layer < Physics2D::kLayerCount; ++layer) {
        if (!LayersMeet(mover.builtLayer_, layer)) continue;
        for (const SweepTarget& t : sweepTargets_[layer])
            if (t.lo.x <= hi.x && lo.x <= t.hi.x && t.lo.y <= hi.y && lo.y <= t.hi.y)
                TestSweep(mover, *t.fixture, t.child, path);
    }
}

void PhysicsModule::TestSweep(const Collider2D& mover, b2Fixture& fixture, int child, const b2RayCastInput& path) {
    // The mover needs at least one fixture here, which Sweep checks. Shapes on its own body are
    // not targets.
    if (fixture.GetBody() == mover.body_ || !Meet(*mover.fixtures_[0], fixture)) return;
    b2RayCastOutput output;
    // Box2D reports no hit for a ray that starts inside a circle or polygon, so a collider around
    // the starting point is not reported.
    if (!fixture.RayCast(&output, path, child)) return;
    Collider2D* other = ColliderOf(&fixture);
    if (!other) return;
    b2Vec2 point = path.p1 + output.fraction * (path.p2 - path.p1);
    SweepHit hit{other, output.fraction, FromB2(point), FromB2(output.normal)};
    // One entry per collider, holding the earliest of its hits.
    auto it = std::find_if(sweepHits_.begin(), sweepHits_.end(), [&](const SweepHit& h) { return h.other == other; });
    if (it == sweepHits_.end()) sweepHits_.push_back(hit);
    else if (hit.fraction < it->fraction) *it = hit;
}

void PhysicsModule::ReportSwept(Collider2D& mover, Collider2D& other, float fraction, Vector2 point, Vector2 normal) {
    PairKey key = Key(mover, other);
    if (auto it = stepEnters_.find(key); it != stepEnters_.end()) {
        // Met during the step anyway: the sweep only tells when.
        events_[it->second].fraction = std::min(events_[it->second].fraction, fraction);
        return;
    }
    // Already touching, or carried from before a rebuild: the enter was handled earlier.
    if (touching_.count(key) || carried_.count(key)) return;
    ContactEvent enter;
    enter.key = key;
    enter.a = &mover;
    enter.b = &other;
    enter.trigger = mover.builtTrigger_ || other.builtTrigger_;
    enter.fraction = fraction;
    if (!enter.trigger) {
        // The ray's normal points back at the mover. Turned round it points from a to b, as in
        // BeginContact.
        enter.normal = -normal;
        enter.points.push_back(point);
        enter.relativeVelocity = FromB2(other.body_->GetLinearVelocity() - mover.body_->GetLinearVelocity());
    }
    stepEnters_[key] = events_.size();
    events_.push_back(enter);
    if (!enter.trigger) return;
    // Passed right through: it is out again by the end of the step.
    ContactEvent exit;
    exit.key = key;
    exit.enter = false;
    exit.a = &mover;
    exit.b = &other;
    events_.push_back(std::move(exit));
}

// Carried pairs that did not meet again during the step have really parted, so triggers among them
// get their exit now.
void PhysicsModule::ReleaseCarried() {
    for (auto& [key, pair] : carried_)
        if (pair.trigger) {
            ContactEvent event;
            event.key = key;
            event.enter = false;
            event.a = pair.a;
            event.b = pair.b;
            events_.push_back(std::move(event));
        }
    carried_.clear();
}

// ---- delivery ---------------------------------------------------------------------------------

void PhysicsModule::OnAfterFixedStep() {
    // The stored indices would be wrong once the queue is swapped out.
    stepEnters_.clear();
    if (events_.empty()) return;
    std::vector<ContactEvent> events;
    // Hooks can disable or destroy colliders and so queue more events. Those land in the emptied
    // member and wait for the next delivery, leaving this loop's list unchanged.
    events.swap(events_);
    // Earlier meetings along the step are told first; the stable sort keeps events of equal
    // fraction in the order they were queued.
    std::stable_sort(events.begin(), events.end(),
                     [](const ContactEvent& x, const ContactEvent& y) { return x.fraction < y.fraction; });
    for (const ContactEvent& event : events) Deliver(event);
}

void PhysicsModule::Deliver(const ContactEvent& event) {
    Collider2D* a = event.a.get();
    Collider2D* b = event.b.get();
    if (!event.enter) {
        // An exit only reaches a pair that heard its enter.
        if (!heard_.erase(event.key) || !a || !b) return;
    } else {
        // A contact with a side that left the world meanwhile (an earlier hook included) is not
        // told at all; once told, each side hears it unless it has left itself.
        if (!a || !b || !a->isActiveAndEnabled() || !b->isActiveAndEnabled()) return;
        if (event.trigger) heard_.insert(event.key);
    }
    DeliverToSide(event, true);
    DeliverToSide(event, false);
}

void PhysicsModule::DeliverToSide(const ContactEvent& event, bool sideA) {
    const Handle<Collider2D>& selfHandle = sideA ? event.a : event.b;
    const Handle<Collider2D>& otherHandle = sideA ? event.b : event.a;
    // Asked again before each receiver, as the hook just run may have removed either side. The
    // other side only has to exist, while the receiving side must also be active.
    auto ready = [&] {
        Collider2D* self = selfHandle.get();
        return self && otherHandle && self->isActiveAndEnabled();
    };
    if (!ready()) return;
    Collider2D& self = *selfHandle.get();
    std::uint32_t hook = event.trigger ? kHookTrigger : kHookCollision;
    // Handles rather than pointers, since one receiver's hook may destroy the next. The collider's
    // own object comes first, then its rigidbody's if that is a different one.
    std::vector<Handle<Component>> receivers;
    auto collect = [&](const GameObject& object) {
        for (const auto& c : object.components())
            if (c->type().HasHook(hook) && c->isActiveAndEnabled()) receivers.emplace_back(c.get());
    };
    collect(self.gameObject());
    if (Rigidbody2D* rb = self.attachedRigidbody(); rb && &rb->gameObject() != &self.gameObject())
        collect(rb->gameObject());
    if (receivers.empty()) return;

    Collision2D collision;
    if (!event.trigger) {
        Collider2D& other = *otherHandle.get();
        // Events are stored from a's side. If a falls at (0, -5) onto a resting b, the stored
        // velocity is (0, 5) and the normal (0, -1). Side a is told (0, 5) and normal (0, 1), side
        // b (0, -5) and normal (0, -1).
        float sign = sideA ? 1.0f : -1.0f;
        collision.collider = &other;
        collision.otherCollider = &self;
        collision.gameObject = &other.gameObject();
        collision.rigidbody = other.attachedRigidbody();
        collision.otherRigidbody = self.attachedRigidbody();
        collision.relativeVelocity = event.relativeVelocity * sign;
        for (Vector2 p : event.points) collision.contacts.push_back({p, event.normal * -sign});
    }
    World& world = World::Get();
    for (const auto& h : receivers) {
        Component* c = h.get();
        if (!c || !c->isActiveAndEnabled() || !ready()) continue;
        Collider2D& other = *otherHandle.get();
        if (!event.trigger) world.Guard(*c, "OnCollisionEnter2D", [&] { c->OnCollisionEnter2D(collision); });
        else if (event.enter) world.Guard(*c, "OnTriggerEnter2D", [&] { c->OnTriggerEnter2D(other); });
        else world.Guard(*c, "OnTriggerExit2D", [&] { c->OnTriggerExit2D(other); });
    }
}

// ---- teardown ---------------------------------------------------------------------------------

void PhysicsModule::OnReset() {
    // Everything goes with the old world; the components forget their Box2D parts first.
    for (auto& h : colliders_)
        if (Collider2D* c = h.get()) {
            // These pointers would dangle once NewWorld frees the old world, and later calls
            // decide by them whether a component is in it.
            c->body_ = c->ownBody_ = nullptr;
            c->fixtures_.clear();
            c->attached_.reset();
            c->listIndex_ = -1;
        }
    for (auto& h : bodies_)
        if (Rigidbody2D* rb = h.get()) {
            rb->body_ = nullptr;
            rb->colliders_.clear();
            rb->listIndex_ = -1;
        }
    colliders_.clear();
    bodies_.clear();
    touching_.clear();
    carried_.clear();
    stepEnters_.clear();
    heard_.clear();
    events_.clear();
    // All layers meet again after a reset.
    std::fill(std::begin(ignored_), std::end(ignored_), 0u);
    lastStepFrame_ = -1;
    NewWorld();
}
}  // namespace engine
