/*
 * Simulates particles on the CPU and draws them as square quads. Update passes the frame's time to
 * Simulate, which ages and moves the living, removes the expired, then walks the emission cycle in
 * steps through EmitOver, which calls Emit for bursts and for the steady rate. playing_ and
 * emitting_ differ on purpose: a system that does not loop stops emitting at the end of its cycle
 * but plays on until its last particle is gone. Positions are stored in the space chosen by
 * simulationSpace, and WorldBounds and Draw convert them in the same way.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>

#include "engine/core/Time.h"
#include "engine/render/ImageTexture.h"

namespace engine {

namespace {

constexpr int kDotPixels = 32;

// Gives each system a different start, the first being 20264. Systems made in the same order draw
// the same numbers in each run.
std::uint32_t NextSeed() {
    static std::uint32_t seed = 12345;
    return seed += 7919;
}

// The default particle: a white disc fading out toward its rim.
const Texture* SoftDot() {
    // Built once, at the first use. If the surface cannot be made, the null is kept and Draw shows
    // nothing for systems without a sprite.
    static std::shared_ptr<ImageTexture> dot = [] {
        SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, kDotPixels, kDotPixels, 32, SDL_PIXELFORMAT_RGBA32));
        if (!s) return std::shared_ptr<ImageTexture>();
        SDL_LockSurface(s.get());
        for (int y = 0; y < kDotPixels; ++y) {
            auto* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
            for (int x = 0; x < kDotPixels; ++x) {
                // Pixel centres mapped to -1..1: x = 0 gives -0.96875. Corner pixels lie further
                // than 1 from the middle, so the clamp makes them fully clear.
                float dx = (x + 0.5f) / kDotPixels * 2 - 1, dy = (y + 0.5f) / kDotPixels * 2 - 1;
                float fall = Mathf::Clamp01(1.0f - std::sqrt(dx * dx + dy * dy));
                row[x * 4] = row[x * 4 + 1] = row[x * 4 + 2] = 255;
                row[x * 4 + 3] = Color::To8Bit(fall * fall * (3 - 2 * fall));
            }
        }
        SDL_UnlockSurface(s.get());
        return ImageTexture::FromSurface(std::move(s));
    }();
    return dot.get();
}


}  // namespace

void FieldTraits<FloatRange>::Load(const Json& v, FloatRange& out, LoadContext& ctx) {
    float f[2];
    if (v.is_number()) out = FloatRange(v.get<float>());
    else if (ReadFloats(v, f, 2)) out = FloatRange(f[0], f[1]);
    else LoadError(ctx, "a number or [min, max]", v);
}

Json FieldTraits<FloatRange>::Dump(const FloatRange& v, const DumpContext&) {
    // Equal bounds go out as the single number that Load accepts.
    if (v.min == v.max) return v.min;
    return Json::array({v.min, v.max});
}

ParticleSystem::ParticleSystem() : random_(NextSeed()) {}

std::vector<ParticleSystem*> ParticleSystem::WithChildren(bool withChildren) const {
    if (withChildren) return GetComponentsInChildren<ParticleSystem>();
    return {const_cast<ParticleSystem*>(this)};
}

void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* ps : WithChildren(withChildren)) {
        // A system still emitting keeps its place in the cycle; one that has only particles left
        // starts a new cycle.
        if (ps->emitting_) continue;
        ps->cycleTime_ = 0.0f;
        ps->emitDebt_ = 0.0f;
        ps->playing_ = ps->emitting_ = true;
    }
}

void ParticleSystem::Stop(bool withChildren) {
    for (ParticleSystem* ps : WithChildren(withChildren)) ps->playing_ = ps->emitting_ = false;
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* ps : WithChildren(withChildren)) ps->particles_.clear();
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    for (ParticleSystem* ps : WithChildren(withChildren))
        if (ps->playing_ || !ps->particles_.empty()) return true;
    return false;
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    // This system alone: a child system has its own playOnAwake to decide by.
    if (playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    Renderer::OnDisable();
    Stop(false);
    particles_.clear();
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0.0f) return;
    // The living move before new ones are emitted, so a newborn is first shown at its birth place
    // with age 0.
    for (Particle& p : particles_) {
        p.age += dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    float remaining = dt;
    // A step may cross the end of a cycle: with duration 5, cycleTime_ 4.9 and dt 0.3, a looping
    // system emits over 4.9..5, wraps to 0 and emits over 0..0.2. The floor on the cycle's length
    // keeps a zero duration from looping forever.
    while (emitting_ && remaining > 0.0f) {
        float cycle = std::max(duration, 1e-3f);
        float step = std::min(remaining, cycle - cycleTime_);
        EmitOver(cycleTime_, cycleTime_ + step);
        cycleTime_ += step;
        remaining -= step;
        if (cycleTime_ >= cycle) {
            if (looping) cycleTime_ = 0.0f;
            else emitting_ = false;
        }
    }
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::EmitOver(float from, float to) {
    // The end is left out, so a burst on the border of two steps fires once, and one timed at the
    // full duration does not fire.
    for (const ParticleBurst& b : bursts)
        if (b.time >= from && b.time < to) Emit(b.count);
    // The fraction is carried over: at 10 per second and steps of 0.016 s the debt grows by 0.16,
    // and the seventh step reaches 1.12, emits one and keeps 0.12.
    emitDebt_ += rateOverTime * (to - from);
    int whole = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(whole);
    Emit(whole);
}

void ParticleSystem::Emit(int count) {
    WorldBasis basis = WorldBasis::Of(transform());
    bool world = simulationSpace == SimulationSpace::World;
    // Particles over the limit are dropped, not put off until there is room.
    for (int i = 0; i < count && particleCount() < maxParticles; ++i) {
        Particle p;
        Vector2 dir, at;
        if (shape == ParticleShape::Circle) {
            float angle = Draw01() * 2.0f * Mathf::PI;
            dir = {std::cos(angle), std::sin(angle)};
            // The square root spreads births evenly over the disc; a plain random radius would
            // crowd them at the middle.
            at = dir * (shapeRadius * std::sqrt(Draw01()));
        } else {
            float angle = (Draw01() - 0.5f) * coneAngle * Mathf::Deg2Rad;
            dir = {std::cos(angle), std::sin(angle)};
            at = Vector2{0.0f, (Draw01() * 2.0f - 1.0f) * shapeRadius};
        }
        float speed = Pick(startSpeed);
        if (world) {
            p.position = basis.At(at);
            // Normalized after the transform, so the object's scale does not change the speed in
            // world space.
            p.velocity = (basis.xAxis * dir.x + basis.yAxis * dir.y).normalized() * speed;
        } else {
            p.position = at;
            p.velocity = dir * speed;
        }
        // The floor keeps age / lifetime defined for the size and the colour.
        p.lifetime = std::max(Pick(startLifetime), 1e-3f);
        p.size = Pick(startSize);
        p.color = startColor;
        particles_.push_back(p);
    }
}

Color ParticleSystem::GradientAt(float t) const {
    const auto& keys = colorOverLifetime;
    if (keys.empty()) return Color::white();
    if (t <= keys.front().time) return keys.front().color;
    for (std::size_t i = 1; i < keys.size(); ++i)
        if (t <= keys[i].time) {
            float span = keys[i].time - keys[i - 1].time;
            return Color::Lerp(keys[i - 1].color, keys[i].color, span > 0 ? (t - keys[i - 1].time) / span : 1.0f);
        }
    return keys.back().color;
}

float ParticleSystem::SizeOf(const Particle& p) const {
    return p.size * Mathf::Lerp(sizeOverLifetime.x, sizeOverLifetime.y, p.age / p.lifetime);
}

Color ParticleSystem::ColorOf(const Particle& p) const { return Multiply(p.color, GradientAt(p.age / p.lifetime)); }

std::optional<Rect> ParticleSystem::WorldBounds() const {
    if (particles_.empty()) return std::nullopt;
    WorldBasis basis = WorldBasis::Of(transform());
    bool world = simulationSpace == SimulationSpace::World;
    float scale = basis.xAxis.magnitude();
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const Particle& p : particles_) {
        Vector2 c = world ? p.position : basis.At(p.position);
        // The same size rule as in Draw; if the two drift apart, particles still in view could be
        // culled.
        float half = SizeOf(p) * scale * 0.5f;
        x0 = std::min(x0, c.x - half);
        y0 = std::min(y0, c.y - half);
        x1 = std::max(x1, c.x + half);
        y1 = std::max(y1, c.y + half);
    }
    return Rect{x0, y0, x1 - x0, y1 - y0};
}

void ParticleSystem::Draw(RenderContext& ctx) {
    const Texture* picture = sprite ? sprite->texture() : SoftDot();
    if (!picture) return;
    WorldBasis basis = WorldBasis::Of(transform());
    bool world = simulationSpace == SimulationSpace::World;
    float scale = basis.xAxis.magnitude();
    Color tint = MaterialColor();
    for (const Particle& p : particles_) {
        Vector2 c = world ? p.position : basis.At(p.position);
        float half = SizeOf(p) * scale * 0.5f;
        // Only the centre follows the object's rotation; the quad itself stays upright.
        Vector2 corners[4] = {{c.x - half, c.y - half}, {c.x + half, c.y - half}, {c.x + half, c.y + half},
                              {c.x - half, c.y + half}};
        ctx.AddQuad(corners, {0, 0, 1, 1}, Multiply(ColorOf(p), tint));
    }
    ctx.Flush(picture, MaterialBlend());
}

}  // namespace engine
