#pragma once
// Objects and recorders for the physics tests.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/support/EngineFixture.h"

namespace fleet::testing {

// "Self enter Other", "Self exit Other", "Self hit Other", in delivery order.
std::vector<std::string>& Contacts();

class ContactLog : public engine::Component {
    ENGINE_COMPONENT(ContactLog, engine::Component)
public:
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

    // Runs after an enter is written down, to act from inside the hook.
    std::function<void(ContactLog&, engine::Collider2D&)> onEnter;
    engine::Collision2D lastCollision;
};

// Flies at a fixed velocity by moving its body each physics step.
class Flyer : public engine::Component {
    ENGINE_COMPONENT(Flyer, engine::Component)
public:
    engine::Vector2 velocity;
    void FixedUpdate() override;
};

class PhysicsTest : public EngineTest {
protected:
    void SetUp() override;

public:
    // A body with a 2x2 box, logging its contacts.
    engine::GameObject* Ship(const std::string& name, engine::Vector2 at, bool trigger = false, int layer = 0);
    // A small trigger body, logging its contacts; one with a velocity flies.
    engine::GameObject* Shot(const std::string& name, engine::Vector2 at, engine::Vector2 velocity = {}, int layer = 0);
    // Runs this many physics steps, one per frame.
    void Steps(int count);
    std::vector<std::string> TakeContacts();
};

}  // namespace fleet::testing
