/*
 * Loads materials and sprites by name from the fixture data and checks what comes out of the
 * files. It also covers how renderers share a material: they refer to one asset until
 * materialInstance gives a renderer a copy of its own, and changes made through that copy must
 * reach neither other renderers nor the loaded asset. Names that cannot be loaded give null and an
 * error in the log.
 */
#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/render/RenderFixture.h"

using namespace engine;

namespace {

class Assets : public fleet::testing::RenderTest {};

TEST_F(Assets, MaterialFileGivesKindColourAndParameters) {
    auto m = Material::LoadAsset("materials/Glow");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->kind, MaterialKind::Portal);
    EXPECT_EQ(m->color, Color::From8Bit(255, 128, 0));
    EXPECT_FLOAT_EQ(m->GetFloat(Material::kTwirl), 10.0f);
    EXPECT_FLOAT_EQ(m->GetFloat(Material::kDissolve), 5.0f);
    // A parameter the material lacks reads as 0, so only HasFloat tells it from one that was set
    // to 0.
    EXPECT_FALSE(m->HasFloat("Missing"));
    EXPECT_FLOAT_EQ(m->GetFloat("Missing"), 0.0f);
}

TEST_F(Assets, ParametersSetOnOneRendererStayWithIt) {
    SpriteRenderer* a = AddSprite("A", {}, "sprites/Box");
    SpriteRenderer* b = AddSprite("B", {}, "sprites/Box");
    a->material = b->material = Asset<Material>("materials/Glow");
    // Both renderers start on the same material. The first materialInstance call splits A off, and
    // from then on A's material field refers to the copy, which is why the checks can read the new
    // values through it.
    a->materialInstance().SetFloat(Material::kDissolve, 0.5f);
    a->materialInstance().color = Color::red();
    EXPECT_FLOAT_EQ(a->material->GetFloat(Material::kDissolve), 0.5f);
    EXPECT_EQ(a->material->color, Color::red());
    EXPECT_FLOAT_EQ(b->material->GetFloat(Material::kDissolve), 5.0f);
    // Loading the name again still gives the file's value, so the change did not leak into the
    // asset.
    EXPECT_FLOAT_EQ(Material::LoadAsset("materials/Glow")->GetFloat(Material::kDissolve), 5.0f);

    // Assigning a shared material replaces the renderer's own copy.
    auto outline = std::make_shared<Material>();
    outline->kind = MaterialKind::Outline;
    a->material = Asset<Material>("outline", outline);
    a->materialInstance().SetFloat("Width", 2);
    EXPECT_FALSE(outline->HasFloat("Width"));
    EXPECT_EQ(a->material->kind, MaterialKind::Outline);
}

TEST_F(Assets, CopiedRendererGetsItsOwnInstance) {
    SpriteRenderer* a = AddSprite("A", {}, "sprites/Box");
    a->material = Asset<Material>("materials/Glow");
    a->materialInstance().SetFloat(Material::kTwirl, 30);
    // A already has its own instance when it is cloned, so the clone has to split off again
    // instead of writing into A's.
    auto* copy = Instantiate(a->gameObject())->GetComponent<SpriteRenderer>();
    copy->materialInstance().SetFloat(Material::kTwirl, 40);
    EXPECT_FLOAT_EQ(a->material->GetFloat(Material::kTwirl), 30.0f);
    EXPECT_FLOAT_EQ(copy->material->GetFloat(Material::kTwirl), 40.0f);
}

TEST_F(Assets, MalformedOrMissingMaterialsAreRefusedWithALogLine) {
    EXPECT_EQ(Material::LoadAsset("materials/Broken"), nullptr);
    EXPECT_TRUE(log.ContainsError("unknown key \"colour\""));
    EXPECT_EQ(Material::LoadAsset("materials/Nothing"), nullptr);
    EXPECT_TRUE(log.ContainsError("Material: no material named \"materials/Nothing\""));
}

struct SizeCase {
    const char* name;
    int width, height;
};

TEST_F(Assets, SpriteSizeComesFromTheFileHeader) {
    const SizeCase cases[] = {
        {"sprites/Halves", 32, 32},  // width and height attributes
        {"sprites/Box", 64, 32},     // only a viewBox
        {"sprites/Green", 6, 3},     // a PNG
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto s = Sprite::LoadAsset(c.name);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->width(), c.width);
        EXPECT_EQ(s->height(), c.height);
        // World size is the pixel width over pixels per unit: the 64 pixel box is 2 units wide,
        // the 32 pixel sprite 1.
        EXPECT_FLOAT_EQ(s->size().x, c.width / Sprite::kPixelsPerUnit);
    }
}

TEST_F(Assets, UnknownOrUnsafeSpriteNamesFindNothing) {
    // The second name leaves the data folder and comes back to a picture that does exist, so it is
    // refused for its path and not because nothing is there.
    for (const char* name : {"sprites/Nothing", "../render/sprites/Box", "/etc/passwd"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Sprite::LoadAsset(name), nullptr);
        EXPECT_TRUE(log.ContainsError("Sprite: no sprite named"));
        // Without clearing, the line logged for one name would satisfy the check for the next.
        log.Clear();
    }
}

}  // namespace
