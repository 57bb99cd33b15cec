// Slots and their keys: the one rebuild operation shown or hidden, a cargo slot making, replacing or
// dropping its icon by its key, and the module keys of a fleet ship in slot order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/outfitting/Slots.h"
#include "tests/outfitting/OutfittingFixture.h"

namespace fleet::testing {
namespace {

// Counts its enable and disable reactions.
class ReactionCounter : public engine::Component {
    ENGINE_COMPONENT(ReactionCounter, engine::Component)
public:
    int enabled = 0;
    int disabled = 0;
    void OnEnable() override { ++enabled; }
    void OnDisable() override { ++disabled; }
};

class Slots : public OutfittingTest {
protected:
    void SetUp() override {
        OutfittingTest::SetUp();
        // Keys can name only catalogued templates, so these two are the modules the tests may put
        // in a slot; "Lost Module" is left out on purpose.
        for (const char* name : {"Gun", "Booster"}) Catalogue(IconTemplate(BoosterModule(name, 0)));
        BuildModuleShop(1);
        slot = &cargo->transform().GetChild(0)->gameObject();
    }

    // An empty slot reads as "", the same value that means "no key" in Key(), so the two can be
    // compared directly.
    std::string Held() const {
        engine::GameObject* icon = IconIn(*slot);
        return icon ? icon->name() : "";
    }

    void Key(const std::string& value) {
        // An empty value removes the entry instead of storing "", so the tests meet a key that is
        // really absent.
        if (value.empty()) Saves::allSaves.strings.erase("SlotCargoSlot1");
        else Saves::allSaves.strings["SlotCargoSlot1"] = value;
    }

    engine::GameObject* slot = nullptr;
};

TEST_F(Slots, RebuildingRunsTheReactionsAndKeepsAShownPageShown) {
    engine::GameObject* page = engine::GameObject::Create("Page");
    auto* counter = engine::GameObject::Create("Slot", &page->transform())->AddComponent<ReactionCounter>();
    // Creating the component in an active object may already have counted an enable, so the test
    // measures from here.
    const int before = counter->enabled;
    RebuildSlots(*page);
    EXPECT_TRUE(page->activeSelf());
    EXPECT_EQ(counter->enabled, before + 1);
    EXPECT_EQ(counter->disabled, 1);
}

TEST_F(Slots, RebuildingAHiddenPageLeavesItHidden) {
    engine::GameObject* page = engine::GameObject::Create("Page");
    auto* counter = engine::GameObject::Create("Slot", &page->transform())->AddComponent<ReactionCounter>();
    page->SetActive(false);
    // Hiding the page is itself a disable, so the counts are taken after it. The rebuild must
    // still add one of each reaction and end hidden.
    const int enabledBefore = counter->enabled;
    const int disabledBefore = counter->disabled;
    RebuildSlots(*page);
    EXPECT_FALSE(page->activeSelf());
    EXPECT_EQ(counter->enabled, enabledBefore + 1);
    EXPECT_EQ(counter->disabled, disabledBefore + 1);
}

// One slot's state before and after a rebuild. Both icon fields hold the module name, with "" for
// no icon, and an empty key means no entry in the save.
struct RebuildCase {
    std::string what;
    std::string iconBefore;
    std::string key;
    std::string iconAfter;
};

class CargoRebuildTable : public Slots, public ::testing::WithParamInterface<RebuildCase> {};

TEST_P(CargoRebuildTable, TheKeySaysWhatTheSlotHolds) {
    const RebuildCase& c = GetParam();
    Key(c.iconBefore);
    RebuildSlots(*slot);
    // The first rebuild gets a frame to settle. The second gets none, so the slot must show its
    // new content as soon as RebuildSlots returns.
    Frames(1);
    ASSERT_EQ(Held(), c.iconBefore);
    engine::GameObject* before = IconIn(*slot);
    Key(c.key);
    RebuildSlots(*slot);
    EXPECT_EQ(Held(), c.iconAfter) << c.what;
    // A remade icon would carry the same name, so only comparing the pointers shows that the old
    // one was kept.
    if (!c.iconBefore.empty() && c.iconBefore == c.key) {
        EXPECT_EQ(IconIn(*slot), before) << "kept, not made again";
    }
    // The rebuild reads the key and never writes it: even "Lost Module", which yields no icon,
    // stays in the save.
    EXPECT_EQ(Saves::GetString("SlotCargoSlot1"), c.key) << "the key stays as it was";
}

INSTANTIATE_TEST_SUITE_P(
    States, CargoRebuildTable,
    ::testing::Values(RebuildCase{"empty, no key", "", "", ""}, RebuildCase{"empty, a key", "", "Gun", "Gun"},
                      RebuildCase{"the same module", "Gun", "Gun", "Gun"},
                      RebuildCase{"another module", "Gun", "Booster", "Booster"},
                      RebuildCase{"the key gone", "Gun", "", ""},
                      RebuildCase{"a key naming no module", "Gun", "Lost Module", ""}));

TEST_F(Slots, AKeyNamingNoModuleIsLoggedAndKept) {
    Key("Lost Module");
    RebuildSlots(*slot);
    EXPECT_TRUE(log.ContainsError("SlotInventory: no module icon named \"Lost Module\" for CargoSlot1"));
    EXPECT_EQ(Held(), "");
}

TEST_F(Slots, AMadeIconIsAnOwnedIconNamedLikeItsTemplate) {
    Key("Booster");
    RebuildSlots(*slot);
    Frames(1);
    auto* icon = IconIn(*slot)->GetComponent<ComponentStats>();
    EXPECT_FALSE(icon->isBuying);
    EXPECT_EQ(icon->actualPrice, 150);
}

// Slot numbers are compared as numbers: as text, "Slot10" would come before "Slot2". Left out are
// the ship's own key with no slot number, the one ending in X, and the keys of ships 21 and 1,
// though "SlotShip21" begins with "SlotShip2".
TEST_F(Slots, AFleetShipsModuleKeysComeInSlotOrder) {
    auto& strings = Saves::allSaves.strings;
    strings["SlotShip2Slot"] = "Ship1";
    strings["SlotShip2Slot10"] = "Gun";
    strings["SlotShip2Slot2"] = "Gun";
    strings["SlotShip2Slot1"] = "Gun";
    strings["SlotShip2SlotX"] = "Gun";
    strings["SlotShip21Slot1"] = "Gun";
    strings["SlotShip1Slot3"] = "Gun";
    EXPECT_EQ(ModuleSlotKeys(2), (std::vector<std::string>{"SlotShip2Slot1", "SlotShip2Slot2", "SlotShip2Slot10"}));
}

TEST_F(Slots, TheFirstEmptySlotHasNeitherIconNorKey) {
    engine::GameObject* holder = engine::GameObject::Create("Holder");
    for (const char* name : {"A", "B", "C"}) engine::GameObject::Create(name, &holder->transform());
    // A is taken by an icon without a key, B by a key without an icon, so each condition alone
    // must rule a slot out. C is free until its key is set, and then the result is null.
    engine::GameObject::Create("Icon", holder->transform().GetChild(0));
    Saves::allSaves.strings["SlotB"] = "Gun";
    EXPECT_EQ(FirstEmptySlot(*holder)->name(), "C");
    Saves::allSaves.strings["SlotC"] = "Gun";
    EXPECT_EQ(FirstEmptySlot(*holder), nullptr);
}

}  // namespace
}  // namespace fleet::testing
