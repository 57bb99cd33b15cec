/*
 * Builds the objects that the physics tests collide and records what their hooks receive. Ship and
 * Shot attach a ContactLog, whose hooks append to the one list behind Contacts(). SetUp empties
 * that list before a test, and TakeContacts hands it over and empties it again.
 */
#include "tests/engine/physics/PhysicsFixture.h"

namespace fleet::testing {

using namespace engine;

std::vector<std::string>& Contacts() {
    static std::vector<std::string> contacts;
    return contacts;
}

void ContactLog::OnTriggerEnter2D(Collider2D& other) {
    Contacts().push_back(name() + " enter " + other.name());
    // The line is logged first, so contacts caused by the callback come after it in the list.
    if (onEnter) onEnter(*this, other);
}

void ContactLog::OnTriggerExit2D(Collider2D& other) { Contacts().push_back(name() + " exit " + other.name()); }

void ContactLog::OnCollisionEnter2D(const Collision2D& collision) {
    Contacts().push_back(name() + " hit " + collision.collider->name());
    lastCollision = collision;
}

void Flyer::FixedUpdate() {
    // Needs a Rigidbody2D on the same object; Shot adds one before the Flyer.
    auto* body = GetComponent<Rigidbody2D>();
    body->MovePosition(body->position() + velocity * Time::deltaTime());
}

void PhysicsTest::SetUp() {
    EngineTest::SetUp();
    Contacts().clear();
}

GameObject* PhysicsTest::Ship(const std::string& name, Vector2 at, bool trigger, int layer) {
    GameObject* o = GameObject::Create(name);
    o->SetLayer(layer);
    o->transform().SetPosition(at);
    o->AddComponent<Rigidbody2D>();
    auto* box = o->AddComponent<BoxCollider2D>();
    box->size = {2, 2};
    box->isTrigger = trigger;
    o->AddComponent<ContactLog>();
    return o;
}

GameObject* PhysicsTest::Shot(const std::string& name, Vector2 at, Vector2 velocity, int layer) {
    GameObject* o = GameObject::Create(name);
    o->SetLayer(layer);
    o->transform().SetPosition(at);
    o->AddComponent<Rigidbody2D>();
    auto* circle = o->AddComponent<CircleCollider2D>();
    circle->radius = 0.1f;
    circle->isTrigger = true;
    o->AddComponent<ContactLog>();
    // A zero velocity adds no Flyer, so the shot stays where it was put.
    if (velocity != Vector2{}) o->AddComponent<Flyer>()->velocity = velocity;
    return o;
}

void PhysicsTest::Steps(int count) {
    // A frame of one step's length can fall short of it by rounding, so count the steps.
    for (int i = 0; i < count; ++i) {
        // The frame length is divided by the time scale: at half speed a 0.02 step needs a 0.04
        // frame. The scale must not be zero here.
        std::int64_t before = Time::fixedStepCount();
        while (Time::fixedStepCount() == before) Frames(1, Time::fixedDeltaTime() / Time::timeScale());
    }
}

std::vector<std::string> PhysicsTest::TakeContacts() {
    auto out = Contacts();
    Contacts().clear();
    return out;
}

}  // namespace fleet::testing
