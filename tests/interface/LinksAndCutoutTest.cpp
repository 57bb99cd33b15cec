// The link buttons open only the game's own list of addresses, and only log them in tests; a
// cutout shows everywhere but where its mask is.
#include <gtest/gtest.h>

#include "engine/platform/Links.h"
#include "engine/ui/InterfaceModule.h"
#include "engine/ui/Mask.h"
#include "game/interface/ExternalLink.h"
#include "game/interface/UICutout.h"
#include "tests/interface/InterfaceFixture.h"

using namespace engine;

namespace fleet::testing {
namespace {

class LinksTest : public InterfaceTest {
protected:
    // The object stays inactive until its list is assigned, so the component never becomes active
    // without its addresses.
    static ExternalLink* MakeLinks() {
        GameObject* buttons = GameObject::Create("Links");
        buttons->SetActive(false);
        auto* link = buttons->AddComponent<ExternalLink>();
        link->links = Asset<ExternalLinks>("ExternalLinks/Pages");
        buttons->SetActive(true);
        return link;
    }
};

struct LinkCase {
    // A pointer to the button's method, so one test body can call each of them on the link it
    // makes.
    void (ExternalLink::*open)();
    const char* address;
};

// Joins the fixture with the parameter interface, which is what gives the test body both MakeLinks
// and GetParam.
class LinkButtons : public LinksTest, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(LinkButtons, OpenTheirAddressFromTheListWhichTestsOnlyLog) {
    ExternalLink* link = MakeLinks();
    (link->*GetParam().open)();
    EXPECT_TRUE(log.Contains(std::string("Links: would open ") + GetParam().address));
    EXPECT_EQ(log.ErrorCount(), 0);
}

// Each pair becomes a test of its own with a fresh fixture, so the log holds only that button's
// line.
INSTANTIATE_TEST_SUITE_P(
    Pages, LinkButtons,
    ::testing::Values(LinkCase{&ExternalLink::WishlistOnSteam, "https://fleet.example/store/steam"},
                      LinkCase{&ExternalLink::GooglePlay, "https://fleet.example/store/google-play"},
                      LinkCase{&ExternalLink::Twitter, "https://fleet.example/social/twitter"},
                      LinkCase{&ExternalLink::Facebook, "https://fleet.example/social/facebook"},
                      LinkCase{&ExternalLink::YouTube, "https://fleet.example/social/youtube"},
                      LinkCase{&ExternalLink::Discord, "https://fleet.example/community/discord"},
                      LinkCase{&ExternalLink::SteamCommunity, "https://fleet.example/community/steam"},
                      LinkCase{&ExternalLink::GoogleForm, "https://fleet.example/feedback"}));

TEST_F(LinksTest, AnAddressOutsideTheListIsRefused) {
    // The list is present here, so the refusals below are due to the addresses and not to a
    // missing list.
    MakeLinks();
    // This address has the same host as the listed ones, so matching the host alone is not enough
    // to be opened.
    EXPECT_FALSE(Links::OpenUrl("https://fleet.example/elsewhere"));
    EXPECT_FALSE(Links::OpenUrl("file:///etc/passwd"));
    EXPECT_TRUE(log.ContainsError("Links: refused https://fleet.example/elsewhere"));
    EXPECT_FALSE(log.Contains("would open"));
}

TEST_F(LinksTest, ALinkWithoutItsListOpensNothing) {
    auto* link = GameObject::Create("Links")->AddComponent<ExternalLink>();
    // Unlike in MakeLinks, the component is active from the start without a list. Clearing the log
    // here ensures that the error checked below comes from the Discord call.
    log.Clear();
    link->Discord();
    EXPECT_TRUE(log.ContainsError("ExternalLink: no list of addresses"));
    EXPECT_FALSE(log.Contains("would open"));
}

TEST_F(LinksTest, ACutoutShowsAndTakesThePointerOnlyOutsideItsMask) {
    // A 100 by 100 mask sits in the middle of the canvas, with two larger children of 600 by 400:
    // a cutout and an ordinary image. They differ in how the same mask treats them.
    GameObject* masked = Element("Spot", canvas, {0.0f, 0.0f}, {100.0f, 100.0f});
    masked->AddComponent<Mask>()->showMaskGraphic = false;
    // The mask's image and the plain image take no pointer, which leaves the cover as the only
    // possible hit.
    masked->GetComponent<Image>()->raycastTarget = false;
    GameObject* cover = GameObject::Create("Cover", &masked->transform());
    auto* coverRect = cover->AddComponent<RectTransform>();
    coverRect->SetSizeDelta({600.0f, 400.0f});
    cover->AddComponent<UICutout>();
    GameObject* plain = GameObject::Create("Plain", &masked->transform());
    plain->AddComponent<RectTransform>()->SetSizeDelta({600.0f, 400.0f});
    plain->AddComponent<Image>()->raycastTarget = false;
    Frames(1);
    // The centre is (640, 360), inside the mask's span of 590 to 690 across. The second point, at
    // x = 840, is outside the mask but still within the cover's 340 to 940.
    const Vector2 centre{kScreenWidth / 2.0f, kScreenHeight / 2.0f};
    auto hits = [](Vector2 at) { return InterfaceModule::Find()->RaycastAll(at); };
    EXPECT_TRUE(hits(centre).empty()) << "the hole";
    const auto outside = hits(centre + Vector2{200.0f, 0.0f});
    ASSERT_EQ(outside.size(), 1u);
    EXPECT_EQ(outside.front(), cover);

    // The drawing side must agree with the pointer side: the cutout is not clipped and carries the
    // mask's screen rectangle as its one hole, while its sibling under the same mask is clipped to
    // it.
    for (const auto& e : InterfaceModule::Find()->CollectElements()) {
        if (e.graphic->gameObject().name() == "Cover") {
            EXPECT_FALSE(e.clipped);
            ASSERT_EQ(e.holes.size(), 1u);
            EXPECT_EQ(e.holes[0], RectTransform::Of(*masked)->ScreenRect());
        }
        if (e.graphic->gameObject().name() == "Plain") {
            EXPECT_TRUE(e.clipped) << "an ordinary image stays inside";
        }
    }
}

}  // namespace
}  // namespace fleet::testing
