#pragma once
// A simple particle emitter: particles born at a rate and in bursts from a circle or a cone,
// living a drawn time, moving straight on, their size and colour changing over their life.
// Runs on game time. A system and its child systems play, stop and clear together.
#include <cstdint>
#include <random>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

// A value drawn between two bounds (both included); content writes a number or [min, max].
struct FloatRange {
    float min = 0.0f;
    float max = 0.0f;
    constexpr FloatRange() = default;
    constexpr FloatRange(float value) : min(value), max(value) {}
    constexpr FloatRange(float lo, float hi) : min(lo), max(hi) {}
    bool operator==(const FloatRange&) const = default;
};

template <>
struct FieldTraits<FloatRange> {
    static void Load(const Json& v, FloatRange& out, LoadContext& ctx);
    static Json Dump(const FloatRange& v, const DumpContext&);
    static void Copy(const FloatRange& s, FloatRange& d, const CopyContext&) { d = s; }
};

struct ParticleBurst {
    ENGINE_RECORD(ParticleBurst)
    // Seconds into the cycle.
    ENGINE_FIELD(float, time, 0.0f);
    ENGINE_FIELD(int, count, 10);
};

struct GradientKey {
    ENGINE_RECORD(GradientKey)
    // 0..1 of a particle's life.
    ENGINE_FIELD(float, time, 0.0f);
    ENGINE_FIELD(Color, color, 1, 1, 1, 1);
};

ENGINE_ENUM(ParticleShape, Circle, Cone)
ENGINE_ENUM(SimulationSpace, Local, World)

struct Particle {
    Vector2 position;  // in the system's space (its object's, or the world's)
    Vector2 velocity;
    float age = 0.0f;
    float lifetime = 1.0f;
    float size = 1.0f;
    Color color;
};

class ParticleSystem : public Renderer {
    ENGINE_COMPONENT(ParticleSystem, Renderer)
public:
    ENGINE_FIELD(bool, looping, true);
    // Seconds of one emission cycle.
    ENGINE_FIELD(float, duration, 5.0f);
    ENGINE_FIELD(bool, playOnAwake, true);
    ENGINE_FIELD(FloatRange, startLifetime, 5.0f);
    ENGINE_FIELD(FloatRange, startSpeed, 5.0f);
    ENGINE_FIELD(FloatRange, startSize, 1.0f);
    ENGINE_FIELD(Color, startColor, 1, 1, 1, 1);
    ENGINE_FIELD(int, maxParticles, 1000);
    // Particles per second while emitting.
    ENGINE_FIELD(float, rateOverTime, 10.0f);
    ENGINE_FIELD(std::vector<ParticleBurst>, bursts);
    ENGINE_FIELD(ParticleShape, shape, ParticleShape::Cone);
    // Circle: the area's radius; cone: the half width of its base.
    ENGINE_FIELD(float, shapeRadius, 0.0f);
    // The cone's full opening in degrees, around the object's right axis.
    ENGINE_FIELD(float, coneAngle, 25.0f);
    ENGINE_FIELD(SimulationSpace, simulationSpace, SimulationSpace::Local);
    // Size multiplier at birth and at death, blended over the life.
    ENGINE_FIELD(Vector2, sizeOverLifetime, 1, 1);
    // Colour multiplier over the life (2 or 3 keys); empty for none.
    ENGINE_FIELD(std::vector<GradientKey>, colorOverLifetime);
    // The particle's picture; a soft round dot when unset.
    ENGINE_FIELD(Asset<Sprite>, sprite);

    ParticleSystem();

    void Play(bool withChildren = true);
    // Stops emitting; particles already out live on.
    void Stop(bool withChildren = true);
    void Clear(bool withChildren = true);
    void Emit(int count);
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    // Playing, or particles still alive.
    bool IsAlive(bool withChildren = true) const;
    bool isAlive() const { return IsAlive(true); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Seconds into the current cycle.
    float time() const { return cycleTime_; }

    float SizeOf(const Particle& p) const;
    Color ColorOf(const Particle& p) const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    std::optional<Rect> WorldBounds() const override;
    void Draw(RenderContext& context) override;

    // Advances the system by a time step (Update does it with the frame's game time).
    void Simulate(float seconds);

private:
    std::vector<ParticleSystem*> WithChildren(bool withChildren) const;
    void EmitOver(float from, float to);
    float Draw01() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(random_); }
    float Pick(const FloatRange& range) { return range.min + (range.max - range.min) * Draw01(); }
    Color GradientAt(float t) const;

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool emitting_ = false;
    float cycleTime_ = 0.0f;
    float emitDebt_ = 0.0f;
    std::minstd_rand random_;
};

}  // namespace engine
