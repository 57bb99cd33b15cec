// The loadout page: module slots and card holders rebuilding from their keys, drops on cargo and on
// ship slots (kind, research, the missile and special-weapon limits), exchanges, the refit of the
// ship, paging, the counters, scrapping and the one-time copy of older slot keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/platform/Settings.h"
#include "engine/ui/CanvasGroup.h"
#include "game/combat/TurretSpawner.h"
#include "game/outfitting/DragDrop.h"
#include "game/outfitting/InsideShipSlotInventory.h"
#include "game/outfitting/InventoryShipChange.h"
#include "game/outfitting/Rename.h"
#include "game/outfitting/ShipNameInventory.h"
#include "game/outfitting/ShipSlotInventory.h"
#include "game/outfitting/Slots.h"
#include "tests/outfitting/OutfittingFixture.h"

namespace fleet::testing {
namespace {

// Opens a loadout page assembled from small templates and checks that three views of a fitted
// module agree: the key in the saves, the icon in the slot and, where a ship exists, the copy on
// its mount. A test writes the keys, calls Open so the slots rebuild from them, drags or clicks,
// lets frames pass for removals and refits to land, and compares Key, Held and Mounted. The
// templates go into the catalogue before the page is built, because slots and holders find their
// icons and cards there by name. Drops come in two forms: on a slot, which moves a module, and on
// an icon, which exchanges two.
enum Kind { Gun, Missile, Special, SpecialMissile, Booster, Upgrade, Fighter };

class Loadout : public OutfittingTest {
protected:
    void SetUp() override {
        OutfittingTest::SetUp();
        gunModule = Template("Laser1");
        // This template is what a ship's mount copies when its slot's key reads "Laser1"; the icon
        // of the same name is a separate object.
        catalogue->weaponPrefabs1To3.emplace_back(gunModule);
        for (const auto& [name, kind] : std::vector<std::pair<std::string, Kind>>{
                 {"Laser1", Gun}, {"Laser2", Gun}, {"Missile1", Missile}, {"Missile2", Missile}, {"Laser4", Special},
                 {"Serpent", SpecialMissile}, {"Booster1", Booster}, {"Plating1", Upgrade}, {"Fighter1", Fighter}})
            ModuleIcon(name, kind, name == "Laser2" ? 2 : 1);
        // Two weapon slots, one utility and one upgrade, with limits of one missile and one
        // special weapon, so a single fitted module of either sort already reaches the limit.
        CardTemplate("Ship1", "WWUP", 1, 1);
        CardTemplate("Ship2", "WUF", 1, 0);
        BuildPage();
    }

    void TearDown() override {
        // Several tests pause the game, and the time scale would stay at zero for the next one.
        engine::Time::SetTimeScale(1.0f);
        OutfittingTest::TearDown();
    }

    // A module icon template as the content has it: stats, drag component and its group.
    void ModuleIcon(const std::string& name, Kind kind, int tier) {
        // Modules above tier one get an unlock key made of their name and "Unlocked", so "Laser2"
        // needs "Laser2Unlocked"; tier one passes an empty key and needs no research.
        engine::GameObject* icon = IconTemplate(BoosterModule(name + " Module", 0), tier, tier > 1 ? name + "Unlocked" : "");
        icon->SetName(name);
        icon->AddComponent<engine::CanvasGroup>();
        auto* drag = icon->AddComponent<DragDrop>();
        drag->isWeapon = kind == Gun || kind == Missile;
        // The flags overlap on purpose: a SpecialMissile is both a missile and a special weapon,
        // so "Serpent" counts against both limits, though it is not flagged as a plain weapon.
        drag->isMissile = kind == Missile || kind == SpecialMissile;
        drag->isSGW = kind == Special || kind == SpecialMissile;
        drag->isUtility = kind == Booster;
        drag->isUpgrade = kind == Upgrade;
        drag->isFighter = kind == Fighter;
        Catalogue(icon);
    }

    // W weapon, S weapon or special weapon, U utility, P upgrade, F hangar.
    void CardTemplate(const std::string& name, const std::string& layout, int maxMissiles, int maxSGW) {
        engine::GameObject* card = Template(name);
        auto* ship = card->AddComponent<ShipNameInventory>();
        ship->maxMissiles = maxMissiles;
        ship->maxSGW = maxSGW;
        for (std::size_t i = 0; i < layout.size(); ++i) {
            // Each letter makes one slot, in order, so the slot's position on the card is its
            // number. The name is a placeholder that the page replaces when the card is made.
            auto* slot = engine::GameObject::Create("Slot", &card->transform())->AddComponent<InsideShipSlotInventory>();
            slot->isWeaponSlot = layout[i] == 'W';
            slot->isWeaponOrSGWSlot = layout[i] == 'S';
            slot->isUtilitySlot = layout[i] == 'U';
            slot->isUpgradeSlot = layout[i] == 'P';
            slot->isFighterSlot = layout[i] == 'F';
        }
        catalogue->allInventoryShipCards.emplace_back(card);
    }

    engine::GameObject* Child(engine::GameObject* parent, const std::string& name) {
        return engine::GameObject::Create(name, &parent->transform());
    }

    engine::Text* TextIn(engine::GameObject* parent, const std::string& name) {
        return Child(parent, name)->AddComponent<engine::Text>();
    }

    // Icons sit six levels under the panel, as on the real page.
    void BuildPage() {
        page = engine::GameObject::Create("Loadouts Page");
        engine::GameObject* panelObject = Child(page, "Panel");
        panelObject->AddComponent<engine::AudioSource>();
        content = Child(panelObject, "Content");
        commons = content->AddComponent<ComponentCommons>();
        // The page object itself, which the icons use to tell that they are on the loadout page.
        commons->loadoutsPage = page;
        errorText = Child(content, "Error");
        errorText->SetActive(false);
        commons->errorText = errorText;
        info = Child(content, "Info");
        commons->disableOnOpen = info;
        controller = content->AddComponent<InventoryShipChange>();
        cargoSlots = Child(Child(Child(content, "Cargo"), "Frame"), "Slots");
        // The object's name decides the key: "CargoSlot1" reads and writes "SlotCargoSlot1".
        for (int i = 1; i <= 4; ++i) Child(cargoSlots, "CargoSlot" + std::to_string(i))->AddComponent<SlotInventory>();
        engine::GameObject* ships = Child(content, "Ships");
        for (int n = 1; n <= 3; ++n) {
            engine::GameObject* holder = Child(ships, "Ship" + std::to_string(n) + "Slot");
            holder->AddComponent<ShipSlotInventory>();
            // Kept in fleet order, so ship n is at index n - 1.
            controller->shipSlots.emplace_back(holder);
        }
        controller->cargoSlots = cargoSlots;
        controller->shipNameText = TextIn(content, "Ship Name");
        controller->maxMissileModulesText = TextIn(content, "Missiles");
        // A known size to start from: a flash raises it to 23, and that is how the tests recognise
        // one.
        controller->maxMissileModulesText->fontSize = 22;
        controller->maxSGWModulesText = TextIn(content, "Special Weapons");
        controller->maxSGWModulesText->fontSize = 22;
        controller->componentName = TextIn(info, "Name");
        controller->emptyShip = Child(content, "Empty Ship");
        controller->prev = Child(content, "Prev");
        controller->next = Child(content, "Next");
        controller->scrapButton = Child(info, "Scrap");
        controller->scrapPopup = Child(content, "Scrap Popup");
        controller->scrapModuleName = TextIn(controller->scrapPopup.get(), "Module");
        controller->descriptionNStats = info;
        controller->scrapButton->SetActive(false);
        controller->scrapPopup->SetActive(false);
        // Hidden once built, so that the first Open is a real opening that finds the keys the test
        // has written.
        page->SetActive(false);
    }

    // The store's keys, then the page opened as the player opens it.
    void Open() {
        // Showing the page starts the rebuilding, and the two frames let icons appear and removed
        // ones go.
        page->SetActive(true);
        Frames(2);
    }

    engine::GameObject* CargoSlot(int n) { return &cargoSlots->transform().GetChild(n - 1)->gameObject(); }

    // Counts ships and slots from 1 and goes through the card, since slots belong to the card and
    // not to the holder. Without a card the result is null.
    engine::GameObject* ShipSlot(int ship, int k) {
        engine::GameObject* card = IconIn(*controller->shipSlots[ship - 1]);
        return card ? &card->transform().GetChild(k - 1)->gameObject() : nullptr;
    }

    // Returns an empty string both for a slot without an icon and for a null slot, so it can be
    // given ShipSlot's result directly.
    static std::string Held(engine::GameObject* slot) {
        engine::GameObject* icon = slot ? IconIn(*slot) : nullptr;
        return icon ? icon->name() : "";
    }

    // Needs a slot that holds an icon; an empty one would be dereferenced as null.
    static DragDrop* IconOf(engine::GameObject* slot) { return IconIn(*slot)->GetComponent<DragDrop>(); }

    // A missing key and an empty one look alike here, so tests that care about removal ask the map
    // with contains.
    static std::string Key(const std::string& key) { return Saves::GetString(key); }

    // A drag as the event system delivers it: begin, the drop on what lies under the pointer, end.
    static void Drag(DragDrop& icon, engine::Component& target) {
        engine::PointerEventData e;
        // The drop target learns from this field which icon is being dropped on it.
        e.pointerDrag = &icon.gameObject();
        e.dragging = true;
        icon.OnBeginDrag(e);
        // The drop must come before the end of the drag, so that OnEndDrag already knows whether
        // the icon was taken or has to go back.
        target.OnDrop(e);
        icon.OnEndDrag(e);
    }

    static void DragToSlot(engine::GameObject* from, engine::GameObject* to) {
        // A ship slot is tried first and a cargo slot second; one of the two must be there.
        engine::Component* target = to->GetComponent<InsideShipSlotInventory>();
        if (!target) target = to->GetComponent<SlotInventory>();
        Drag(*IconOf(from), *target);
    }

    // The drop goes to the icon lying in the slot and not to the slot, which is what asks for an
    // exchange.
    static void DragOnto(engine::GameObject* from, engine::GameObject* onto) { Drag(*IconOf(from), *IconOf(onto)); }

    // Fleet ship 1 with one gun mount, as the content's ships read "SlotShip1Slot1".
    TurretSpawner* ShipWithGunMount() {
        engine::GameObject* object = CarrierTemplate("Ship1");
        // Number and ship1SC tie this object to fleet place 1, so that changes to the "Ship1Slot"
        // keys reach its mount.
        object->GetComponent<ShipController>()->shipNumber = 1;
        engine::GameObject* mounts = Child(object, "Slots");
        // The mount's name carries the slot number, so "Slot 1" under ship 1 answers to
        // "SlotShip1Slot1".
        auto* mount = Child(mounts, "Slot 1")->AddComponent<TurretSpawner>();
        mount->isAttackTurret = true;
        BuyShipButton::ship1SC = object->GetComponent<ShipController>();
        object->SetActive(true);
        Frames(1);
        return mount;
    }

    // The module template the mount carries a copy of.
    static std::string Mounted(const TurretSpawner& mount) {
        for (const auto& child : mount.gameObject().childObjects())
            if (!child->isBeingDestroyed()) {
                // The copy is called "Laser1(Clone)" and is cut to "Laser1"; a name without that
                // ending is returned whole.
                const std::string name = child->name();
                return name.substr(0, name.find("(Clone)"));
            }
        return "";
    }

    engine::GameObject* gunModule = nullptr;
    engine::GameObject* page = nullptr;
    engine::GameObject* content = nullptr;
    engine::GameObject* info = nullptr;
    engine::GameObject* errorText = nullptr;
    engine::GameObject* cargoSlots = nullptr;
    ComponentCommons* commons = nullptr;
    InventoryShipChange* controller = nullptr;
};

// ---- rebuilding ---------------------------------------------------------------------------------

TEST_F(Loadout, ModuleSlotsTakeTheNamesTheShipsMountsRead) {
    Saves::allSaves.strings["SlotShip1Slot"] = "Ship1";
    Open();
    // The slot's name is its holder's name followed by its number, as in "Ship1Slot" and 3 giving
    // "Ship1Slot3", and the key puts "Slot" in front.
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(ShipSlot(1, k)->name(), "Ship1Slot" + std::to_string(k));
    EXPECT_EQ(ShipSlot(1, 3)->GetComponent<InsideShipSlotInventory>()->shipSlotName, "Ship1Slot");
}

// An empty iconBefore opens the page with a bare slot, and an empty key means the key is erased
// before the second opening.
struct ModuleSlotCase {
    std::string what;
    std::string iconBefore;
    std::string key;
    std::string iconAfter;
    bool keyAfter;
};

class ModuleSlotRebuild : public Loadout, public ::testing::WithParamInterface<ModuleSlotCase> {};

TEST_P(ModuleSlotRebuild, TheKeyFillsAnEmptySlotAndAnIconStaysUnlessTheKeyIsGone) {
    const ModuleSlotCase& c = GetParam();
    Saves::allSaves.strings["SlotShip1Slot"] = "Ship1";
    if (!c.iconBefore.empty()) Saves::allSaves.strings["SlotShip1Slot1"] = c.iconBefore;
    Open();
    // The key is changed while the page is closed, so the second opening meets an icon left from
    // the first one and has to settle it with the new key.
    page->SetActive(false);
    if (c.key.empty()) Saves::allSaves.strings.erase("SlotShip1Slot1");
    else Saves::allSaves.strings["SlotShip1Slot1"] = c.key;
    Open();
    EXPECT_EQ(Held(ShipSlot(1, 1)), c.iconAfter);
    EXPECT_EQ(Saves::allSaves.strings.contains("SlotShip1Slot1"), c.keyAfter);
}

// With icon "Laser1" and key "Missile1" the icon stays and the key is not removed: an existing
// icon is dropped when its key is missing, not when it differs.
INSTANTIATE_TEST_SUITE_P(
    Cases, ModuleSlotRebuild,
    ::testing::Values(ModuleSlotCase{"EmptyWithKey", "", "Laser1", "Laser1", true},
                      ModuleSlotCase{"IconWithoutKey", "Laser1", "", "", false},
                      ModuleSlotCase{"IconWithAnotherKey", "Laser1", "Missile1", "Laser1", true},
                      ModuleSlotCase{"IconWithItsKey", "Laser1", "Laser1", "Laser1", true},
                      ModuleSlotCase{"EmptyWithoutKey", "", "", "", false}),
    [](const auto& info) { return info.param.what; });

TEST_F(Loadout, HoldersMakeTheFleetsCardsAndDropACardWhoseShipIsGone) {
    Saves::allSaves.strings["SlotShip1Slot"] = "Ship1";
    Saves::allSaves.strings["SlotShip2Slot"] = "Ship2";
    Open();
    EXPECT_EQ(Held(controller->shipSlots[0].get()), "Ship1");
    EXPECT_EQ(Held(controller->shipSlots[1].get()), "Ship2");
    EXPECT_EQ(Held(controller->shipSlots[2].get()), "");
    Saves::allSaves.strings.erase("SlotShip2Slot");
    // Reads the keys again with the page still open, and the frame after it lets the removed card
    // disappear.
    RebuildSlots(*page);
    Frames(1);
    EXPECT_EQ(Held(controller->shipSlots[1].get()), "");
}

TEST_F(Loadout, AModuleSavedInASlotOfTheWrongKindGoesToCargoWithALine) {
    Saves::allSaves.strings["SlotShip1Slot"] = "Ship1";
    Saves::allSaves.strings["SlotShip1Slot1"] = "Booster1";
    Saves::allSaves.strings["SlotCargoSlot1"] = "Laser1";
    Open();
    EXPECT_EQ(Held(ShipSlot(1, 1)), "");
    EXPECT_FALSE(Saves::allSaves.strings.contains("SlotShip1Slot1"));
    // Slot 1 of the card takes weapons, so the booster is sent to cargo, and with "Laser1" in the
    // first place it lands in the second.
    EXPECT_EQ(Key("SlotCargoSlot2"), "Booster1");
    EXPECT_EQ(Held(CargoSlot(2)), "Booster1");
    EXPECT_TRUE(log.Contains("InsideShipSlotInventory: Booster1 does not fit Ship1Slot1"));
}

TEST_F(Loadout, AKeyNamingNoModuleLeavesTheCargoSlotEmptyAndStays) {
    Saves::allSaves.strings["SlotCargoSlot1"] = "Nothing Like It";
    Open();
    EXPECT_EQ(Held(CargoSlot(1)), "");
    // The unknown name is kept in the saves instead of being erased along with the failed icon.
    EXPECT_EQ(Key("SlotCargoSlot1"), "Nothing Like It");
    EXPECT_TRUE(log.Contains("SlotInventory: no module icon named \"Nothing Like It\""));
}

TEST_F(Loadout, OlderSlotKeysAreCopiedOnceFromTheStoredSettings) {
    engine::Settings::SetString("SlotCargoSlot8", "Laser1");
    engine::Settings::SetString("SlotCargoSlot9", "Missile1");
    engine::GameObject* older = engine::GameObject::Create("CargoSlot8");
    // The slot copies its old key as it wakes, so the value is in the saves before a frame has
    // run.
    older->AddComponent<SlotInventory>();
    EXPECT_EQ(Key("SlotCargoSlot8"), "Laser1");
    Open();
    EXPECT_EQ(engine::Settings::GetString("ModulesSaved"), "True");
    // Opening the page has marked the copying as done, so a slot made afterwards leaves its old
    // setting alone.
    Child(cargoSlots, "CargoSlot9")->AddComponent<SlotInventory>();
    Frames(1);
    EXPECT_FALSE(Saves::allSaves.strings.contains("SlotCargoSlot9"));
}

// ---- drops --------------------------------------------------------------------------------------

struct DropCase {
    std::string what;
    std::string module;
    int slot;  // of ship 1's card: 1 and 2 weapon, 3 utility, 4 upgrade
    bool researched;
    std::string alreadyFitted;  // in ship 1's slot 2
    // When false, icon and key must both still be in cargo slot 1, and the ship's slot must have
    // neither.
    bool accepted;
    bool missileCounterFlashes;
    bool specialCounterFlashes;
    bool errorShown;
};

class DropOnAShipSlot : public Loadout, public ::testing::WithParamInterface<DropCase> {};

TEST_P(DropOnAShipSlot, ChecksKindResearchAndLimits) {
    const DropCase& c = GetParam();
    Saves::allSaves.strings["SlotShip1Slot"] = "Ship1";
    Saves::allSaves.strings["SlotCargoSlot1"] = c.module;
    // Loaded from its key and not dragged in, so the fitted module counts toward the limits from
    // the opening.
    if (!c.alreadyFitted.empty()) Saves::allSaves.strings["SlotShip1Slot2"] = c.alreadyFitted;
    if (c.researched) Saves::allSaves.bools[c.module + "Unlocked"] = true;
    Open();
    DragToSlot(CargoSlot(1), ShipSlot(1, c.slot));
    Frames(1);
    const std::string key = "SlotShip1Slot" + std::to_string(c.slot);
    EXPECT_EQ(Held(ShipSlot(1, c.slot)), c.accepted ? c.module : "");
    EXPECT_EQ(Key(key), c.accepted ? c.module : "");
    EXPECT_EQ(Held(CargoSlot(1)), c.accepted ? "" : c.module);
    EXPECT_EQ(Key("SlotCargoSlot1"), c.accepted ? "" : c.module);
    // A flash takes half a second to fade, so one frame after the drop the larger size can still
    // be read.
    EXPECT_EQ(controller->maxMissileModulesText->fontSize, c.missileCounterFlashes ? 23 : 22);
    EXPECT_EQ(controller->maxSGWModulesText->fontSize, c.specialCounterFlashes ? 23 : 22);
    EXPECT_EQ(errorText->activeSelf(), c.errorShown);
}

// "Missile2" in slot 2 makes one of one, so "Missile1" is refused. "Serpent" fitted blocks
// "Laser4" on the special limit alone, while a second "Serpent" runs into both limits and flashes
// both counters. A wrong kind is refused with neither a flash nor the error text, which is kept
// for research.
INSTANTIATE_TEST_SUITE_P(
    Cases, DropOnAShipSlot,
    ::testing::Values(DropCase{"GunInWeaponSlot", "Laser1", 1, false, "", true, false, false, false},
                      DropCase{"GunInUtilitySlot", "Laser1", 3, false, "", false, false, false, false},
                      DropCase{"BoosterInUtilitySlot", "Booster1", 3, false, "", true, false, false, false},
                      DropCase{"UpgradeInUpgradeSlot", "Plating1", 4, false, "", true, false, false, false},
                      DropCase{"FighterInWeaponSlot", "Fighter1", 1, false, "", false, false, false, false},
                      DropCase{"SpecialWeaponInWeaponSlot", "Laser4", 1, false, "", true, false, false, false},
                      DropCase{"UnresearchedTierTwo", "Laser2", 1, false, "", false, false, false, true},
                      DropCase{"ResearchedTierTwo", "Laser2", 1, true, "", true, false, false, false},
                      DropCase{"MissileBelowItsLimit", "Missile1", 1, false, "Laser1", true, false, false, false},
                      DropCase{"MissileAtItsLimit", "Missile1", 1, false, "Missile2", false, true, false, false},
                      DropCase{"SpecialAtItsLimit", "Laser4", 1, false, "Serpent", false, false, true, false},
                      DropCase{"MissileSpecialAtBothLimits", "Serpent", 1, false, "Serpent", false, true, true, false}),
    [](const auto& info) { return info.param.what; });

TEST_F(Loadout, TheResearchRefusalShowsUntilTheNextDragOrTheNextOpening) {
    Saves::allSaves.strings["SlotShip1Slot"] = "Ship1";
    Saves::allSaves.strings["SlotCargoSlot1"] = "Laser2";
    Saves::allSaves.strings["SlotCargoSlot2"] = "Laser1";
    Open();
    DragToSlot(CargoSlot(1), ShipSlot(1, 1));
    ASSERT_TRUE(errorText->activeSelf());
    // A permitted module, so its drag clears the old message and leaves no new one.
    DragToSlot(CargoSlot(2), ShipSlot(1, 1));
    EXPECT_FALSE(errorText->activeSelf());
    // Slot 1 now holds "Laser1", so the second refusal needs the empty slot 2 to fail on research
    // and not on occupancy.
    DragToSlot(CargoSlot(1), ShipSlot(1, 2));
    ASSERT_TRUE(errorText->activeSelf());
    page->SetActive(false);
    Open();
    EXPECT_FALSE(errorText->activeSelf());
}

TEST_F(Loadout, ADropOnAnOccupiedSlotChangesNothing) {
    Saves::allSaves.strings["SlotShip1Slot"] = "Ship1";
    Saves::allSaves.strings["SlotShip1Slot1"] = "Laser1";
    Saves::allSaves.strings["SlotCargoSlot1"] = "Missile1";
    Open();
    // Dropped on the slot component, not on the icon inside it, so this is a move into a full slot
    // and not an exchange.
    Drag(*IconOf(CargoSlot(1)), *ShipSlot(1, 1)->GetComponent<InsideShipSlotInventory>());
    Frames(1);
    EXPECT_EQ(Key("SlotShip1Slot1"), "Laser1");
    EXPECT_EQ(Held(CargoSlot(1)), "Missile1");
}

TEST_F(Loadout, MovingAMissileWithinAShipAtItsLimitIsRefusedForTheDragStillCountsIt) {
    Saves::allSaves.strings["SlotShip1Slot"] = "Ship1";
    Saves::allSaves.strings["SlotShip1Slot1"] = "Missile1";
    Open();
    // The ship may carry one missile, and the icon in flight still counts as that one, so even a
    // move to the free slot beside it is over the limit.
    DragToSlot(ShipSlot(1, 1), ShipSlot(1, 2));
    Frames(1);
    EXPECT_EQ(Held(ShipSlot(1, 1)), "Missile1");
    EXPECT_EQ(Key("SlotShip1Slot1"), "Missile1");
    // Asks for absence, since a refused drop must not leave behind even an empty key.
    EXPECT_FALSE(Saves::allSaves.strings.contains("SlotShip1Slot2"));
}

TEST_F(Loadout, CargoTakesAnUnresearchedModuleAndAShipGivingOneUpIsRefitted) {
    // Made before the drag, so that there is a ship in the fleet to refit.
    TurretSpawner* mount = ShipWithGunMount();
    Saves::allSaves.strings["SlotShip1Slot"] = "Ship1";
    Saves::allSaves.strings["SlotCargoSlot1"] = "Laser1";
    Saves::allSaves.strings["SlotCargoSlot2"] = "Laser2";
    Open();
    DragToSlot(CargoSlot(1), ShipSlot(1, 1));
    Frames(1);
    EXPECT_EQ(Mounted(*mount), "Laser1");
    // Cargo asks for no research, so the locked tier two module may be moved from one cargo slot
    // to another.
    DragToSlot(CargoSlot(2), CargoSlot(3));
    // Taking the module off removes its key, and the refit that follows must leave the mount bare.
    DragToSlot(ShipSlot(1, 1), CargoSlot(4));
    Frames(1);
    EXPECT_EQ(Key("SlotCargoSlot3"), "Laser2");
    EXPECT_EQ(Key("SlotCargoSlot4"), "Laser1");
    EXPECT_FALSE(Saves::allSaves.strings.contains("SlotShip1Slot1"));
    EXPECT_EQ(Mounted(*mount), "");
}

TEST_F(Loadout, HidingThePageUnderADragReturnsTheIconAndKeepsItsKey) {
    Saves::allSaves.strings["SlotShip1Slot"] = "Ship1";
    Saves::allSaves.strings["SlotShip1Slot1"] = "Laser1";
    Open();
    DragDrop* icon = IconOf(ShipSlot(1, 1));
    engine::PointerEventData e;
    e.pointerDrag = &icon->gameObject();
    // The icon leaves its slot at once, while its key stays. No drop or end event follows, as when
    // the page closes under the pointer.
    icon->OnBeginDrag(e);
    ASSERT_EQ(Held(ShipSlot(1, 1)), "");
    page->SetActive(false);
    EXPECT_EQ(Key("SlotShip1Slot1"), "Laser1");
    Open();
    EXPECT_EQ(Held(ShipSlot(1, 1)), "Laser1");
    // One child means the returned icon was not joined by a second one rebuilt from the key.
    EXPECT_EQ(ShipSlot(1, 1)->transform().childCount(), 1);
}

// ---- exchanges ----------------------------------------------------------------------------------

struct SwapCase {
    std::string what;
    std::string dragged;  // from cargo slot 1
    std::string target;   // in ship 1's slot 1, or cargo slot 2 when `inCargo`
    bool inCargo;
    std::string alsoFitted;  // in ship 1's slot 2
    // When false, both keys and both icons must be where they were.
    bool accepted;
};

class Exchange : public Loadout, public ::testing::WithParamInterface<SwapCase> {};

TEST_P(Exchange, PairsKindsAndKeepsTheLimits) {
    const SwapCase& c = GetParam();
    Saves::allSaves.strings["SlotShip1Slot"] = "Ship1";
    Saves::allSaves.strings["SlotCargoSlot1"] = c.dragged;
    Saves::allSaves.strings[c.inCargo ? "SlotCargoSlot2" : "SlotShip1Slot1"] = c.target;
    if (!c.alsoFitted.empty()) Saves::allSaves.strings["SlotShip1Slot2"] = c.alsoFitted;
    Open();
    engine::GameObject* targetSlot = c.inCargo ? CargoSlot(2) : ShipSlot(1, 1);
    const std::string targetKey = c.inCargo ? "SlotCargoSlot2" : "SlotShip1Slot1";
    DragOnto(CargoSlot(1), targetSlot);
    // Long enough for the displaced icon to glide into the other slot, which is when that slot's
    // key is written.
    RunRealSeconds(0.4);
    EXPECT_EQ(Key(targetKey), c.accepted ? c.dragged : c.target);
    EXPECT_EQ(Key("SlotCargoSlot1"), c.accepted ? c.target : c.dragged);
    EXPECT_EQ(Held(targetSlot), c.accepted ? c.dragged : c.target);
    EXPECT_EQ(Held(CargoSlot(1)), c.accepted ? c.target : c.dragged);
    // Two children would mean that the displaced icon never left.
    EXPECT_EQ(targetSlot->transform().childCount(), 1);
}

// An exchange counts what leaves as well as what comes: missile for missile stays at 1 - 1 + 1 =
// 1, while a missile for a gun beside "Missile2" would make 1 + 1 = 2 and is refused. Between
// cargo slots neither kind nor research matters.
INSTANTIATE_TEST_SUITE_P(
    Cases, Exchange,
    ::testing::Values(SwapCase{"CargoWithCargoOfAnyKinds", "Laser2", "Booster1", true, "", true},
                      SwapCase{"GunForGun", "Laser1", "Laser1", false, "", true},
                      SwapCase{"SpecialForGun", "Laser4", "Laser1", false, "", true},
                      SwapCase{"BoosterForGun", "Booster1", "Laser1", false, "", false},
                      SwapCase{"UnresearchedForGun", "Laser2", "Laser1", false, "", false},
                      SwapCase{"MissileForMissileAtTheLimit", "Missile1", "Missile2", false, "", true},
                      SwapCase{"MissileForGunAtTheLimit", "Missile1", "Laser1", false, "Missile2", false},
                      SwapCase{"GunForMissileAtTheLimit", "Laser1", "Missile2", false, "", true}),
    [](const auto& info) { return info.param.what; });

TEST_F(Loadout, ARefusedExchangeFlashesTheCounterThatRefusedIt) {
    Saves::allSaves.strings["SlotShip1Slot"] = "Ship1";
    Saves::allSaves.strings["SlotCargoSlot1"] = "Missile1";
    Saves::allSaves.strings["SlotShip1Slot1"] = "Laser1";
    Saves::allSaves.strings["SlotShip1Slot2"] = "Missile2";
    Open();
    DragOnto(CargoSlot(1), ShipSlot(1, 1));
    // Read directly after the drop, because the flash starts with the refusal; the special weapon
    // counter had no part in it and keeps its size.
    EXPECT_EQ(controller->maxMissileModulesText->fontSize, 23);
    EXPECT_EQ(controller->maxSGWModulesText->fontSize, 22);
}

TEST_F(Loadout, AnExchangeDuringAPauseGlidesOnRealTimeAndRefitsTheShip) {
    TurretSpawner* mount = ShipWithGunMount();
    Saves::allSaves.strings["SlotShip1Slot"] = "Ship1";
    Saves::allSaves.strings["SlotShip1Slot1"] = "Missile1";
    Saves::allSaves.strings["SlotCargoSlot1"] = "Laser1";
    Open();
    engine::Time::SetTimeScale(0.0f);
    DragOnto(CargoSlot(1), ShipSlot(1, 1));
    // The slot dropped on gets its new key at once, while the cargo key waits for the glide, so
    // for a moment both name "Laser1" and neither names "Missile1".
    EXPECT_EQ(Key("SlotShip1Slot1"), "Laser1");
    EXPECT_EQ(Key("SlotCargoSlot1"), "Laser1");  // the glide has not ended
    Frames(1);
    // The mount changes after one frame although game time is stopped and the glide still runs.
    EXPECT_EQ(Mounted(*mount), "Laser1");
    RunRealSeconds(0.4);
    EXPECT_EQ(Key("SlotCargoSlot1"), "Missile1");
    EXPECT_EQ(Held(CargoSlot(1)), "Missile1");
    // The icon's link to a ship slot must follow the exchange: none for the one in cargo, the new
    // slot for the one on the ship.
    EXPECT_EQ(IconOf(CargoSlot(1))->insideShipSlotInventory, nullptr);
    EXPECT_EQ(IconOf(ShipSlot(1, 1))->insideShipSlotInventory.get(),
              ShipSlot(1, 1)->GetComponent<InsideShipSlotInventory>());
}

TEST_F(Loadout, HidingThePageUnderAGlideEndsTheExchangeSoNothingIsLost) {
    Saves::allSaves.strings["SlotShip1Slot"] = "Ship1";
    Saves::allSaves.strings["SlotShip1Slot1"] = "Missile1";
    Saves::allSaves.strings["SlotCargoSlot1"] = "Laser1";
    Open();
    DragOnto(CargoSlot(1), ShipSlot(1, 1));
    // Hidden before a frame of the glide has run, when "Missile1" stands in no key. The exchange
    // has to be completed on hiding, or the module would be missing after the next opening.
    page->SetActive(false);
    Open();
    EXPECT_EQ(Key("SlotCargoSlot1"), "Missile1");
    EXPECT_EQ(Held(CargoSlot(1)), "Missile1");
    EXPECT_EQ(Held(ShipSlot(1, 1)), "Laser1");
    EXPECT_EQ(ShipSlot(1, 1)->transform().childCount(), 1);
}

// ---- the page -----------------------------------------------------------------------------------

TEST_F(Loadout, TheCountersReadTheShownShipsCountsAgainstItsLimits) {
    controller->maxMissileModulesLocalized = engine::LocalizedString{"Loadout", "MissileModules"};
    controller->maxSGWModulesLocalized = engine::LocalizedString{"Loadout", "SpecialWeaponModules"};
    Saves::allSaves.strings["SlotShip1Slot"] = "Ship1";
    // One module that is both missile and special weapon, so each counter reads one of one.
    Saves::allSaves.strings["SlotShip1Slot1"] = "Serpent";
    Open();
    EXPECT_EQ(controller->maxMissileModulesText->text, "Missile modules (1/1)");
    EXPECT_EQ(controller->maxSGWModulesText->text, "Special weapons (1/1)");
}

TEST_F(Loadout, ACounterFlashFadesBackOverHalfASecondOfRealTime) {
    Saves::allSaves.strings["SlotShip1Slot"] = "Ship1";
    Open();
    const engine::Color normal = controller->maxMissileModulesText->color;
    // The flash is a routine run by the ship's card, so the card has to exist and be active.
    auto* card = IconIn(*controller->shipSlots[0])->GetComponent<ShipNameInventory>();
    engine::Time::SetTimeScale(0.0f);
    // The routine's first part runs as it is started, so size and colour have changed before the
    // next line; the rest fades on real time with the game paused.
    card->StartRoutine(controller->HighlightTextError(controller->maxMissileModulesText));
    EXPECT_EQ(controller->maxMissileModulesText->fontSize, 23);
    EXPECT_EQ(controller->maxMissileModulesText->color, controller->redColor);
    RunRealSeconds(0.6);
    EXPECT_EQ(controller->maxMissileModulesText->fontSize, 22);
    EXPECT_EQ(controller->maxMissileModulesText->color, normal);
}

TEST_F(Loadout, PagingToAnEmptyFleetPlaceShowsThePlaceholderAndNoTitle) {
    Saves::allSaves.strings["SlotShip1Slot"] = "Ship1";
    // Leaves place 2 of the three empty, so paging passes from a ship to a gap and on to a ship.
    Saves::allSaves.strings["SlotShip3Slot"] = "Ship2";
    Open();
    EXPECT_FALSE(controller->emptyShip->activeSelf());
    controller->OnClickNext();
    // Paging counts places and not ships, so the gap is not skipped.
    EXPECT_EQ(controller->currentShipNumber, 2);
    EXPECT_TRUE(controller->emptyShip->activeSelf());
    EXPECT_EQ(controller->shipNameText->text, "");
    EXPECT_TRUE(controller->prev->activeSelf());
    controller->OnClickNext();
    EXPECT_FALSE(controller->emptyShip->activeSelf());
    EXPECT_TRUE(IconIn(*controller->shipSlots[2])->activeSelf());
    EXPECT_FALSE(IconIn(*controller->shipSlots[0])->activeSelf());
    // Place 3 is the last holder, so there is nothing further to page to.
    EXPECT_FALSE(controller->next->activeSelf());
}

TEST_F(Loadout, OpeningOnAFleetPlaceWhoseShipWasSoldShowsThePlaceholder) {
    Saves::allSaves.strings["SlotShip1Slot"] = "Ship1";
    Saves::allSaves.strings["SlotShip2Slot"] = "Ship2";
    Open();
    // The page remembers place 2 while it is closed, and the ship there is gone by the next
    // opening.
    controller->OnClickNext();
    page->SetActive(false);
    Saves::allSaves.strings.erase("SlotShip2Slot");
    Open();
    // Gives the opening a little real time to finish before the placeholder and title are read.
    RunRealSeconds(0.05);
    EXPECT_TRUE(controller->emptyShip->activeSelf());
    EXPECT_EQ(controller->shipNameText->text, "");
}

struct ScrapCase {
    int actualPrice;
    int paid;
};

class ScrapValue : public Loadout, public ::testing::WithParamInterface<ScrapCase> {};

TEST_P(ScrapValue, IsHalfTheOwnedPriceRoundedDown) {
    Saves::allSaves.strings["SlotCargoSlot1"] = "Laser1";
    Open();
    auto* icon = IconIn(*CargoSlot(1))->GetComponent<ComponentStats>();
    // Replaces the template's price, as the value is worked out from the icon when the scrap
    // button is pressed.
    icon->actualPrice = GetParam().actualPrice;
    controller->SelectModule(*icon);
    controller->OnClickScrapButton();
    EXPECT_EQ(controller->scrapValue, GetParam().paid);
    EXPECT_TRUE(controller->scrapPopup->activeSelf());
}

// Whole-number halves: 501 gives 250, 1 gives 0 and the even 746 gives exactly 373.
INSTANTIATE_TEST_SUITE_P(Cases, ScrapValue, ::testing::Values(ScrapCase{501, 250}, ScrapCase{1, 0}, ScrapCase{746, 373}));

TEST_F(Loadout, PressingAnIconOnThePageSelectsItForScrapping) {
    Saves::allSaves.strings["SlotCargoSlot1"] = "Laser1";
    Open();
    auto* icon = IconIn(*CargoSlot(1))->GetComponent<ComponentStats>();
    // Goes through the icon's own click handler and not SelectModule, to prove that the icon finds
    // the page's controller.
    icon->OnClickComponent();
    EXPECT_EQ(controller->selectedModule.get(), icon);
    EXPECT_TRUE(controller->scrapButton->activeSelf());
}

TEST_F(Loadout, ScrappingAFittedModulePaysRemovesItAndRefitsTheShip) {
    TurretSpawner* mount = ShipWithGunMount();
    Saves::allSaves.strings["SlotShip1Slot"] = "Ship1";
    Saves::allSaves.strings["SlotShip1Slot1"] = "Laser1";
    // The ship was made before the key was written, so it is refitted by hand to start with the
    // laser mounted.
    FirstMonoScript::instance->ChangeTurretsInShips("Ship1Slot");
    Frames(1);
    ASSERT_EQ(Mounted(*mount), "Laser1");
    Open();
    auto* icon = IconIn(*ShipSlot(1, 1))->GetComponent<ComponentStats>();
    icon->actualPrice = 501;
    // Taken as a difference, so the test does not depend on the money the fixture starts with.
    const float before = Money();
    controller->SelectModule(*icon);
    controller->OnClickScrapButton();
    controller->OnClickConfirmScrap();
    Frames(1);
    EXPECT_FLOAT_EQ(Money(), before + 250.0f);
    EXPECT_FALSE(Saves::allSaves.strings.contains("SlotShip1Slot1"));
    EXPECT_EQ(Held(ShipSlot(1, 1)), "");
    EXPECT_EQ(Mounted(*mount), "");
    EXPECT_FALSE(controller->scrapPopup->activeSelf());
    EXPECT_FALSE(controller->scrapButton->activeSelf());
    // The module is already gone, so a second confirmation must pay nothing more.
    controller->OnClickConfirmScrap();
    EXPECT_FLOAT_EQ(Money(), before + 250.0f);
}

TEST_F(Loadout, IconsAwayFromTheLoadoutPageCannotBeDragged) {
    Saves::allSaves.strings["SlotCargoSlot1"] = "Laser1";
    BuildModuleShop(1);
    // Uses the shop's cargo list, whose icons come from the same templates, drag component and
    // group included; away from the loadout page both must be missing from the copy.
    RebuildSlots(*cargo);
    Frames(2);
    engine::GameObject* icon = IconIn(cargo->transform().GetChild(0)->gameObject());
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->GetComponent<DragDrop>(), nullptr);
    EXPECT_EQ(icon->GetComponent<engine::CanvasGroup>(), nullptr);
}

TEST_F(Loadout, ARenamedLabelShowsItsTextFromWakingWithTheNumeralEachTimeItIsShown) {
    engine::GameObject* label = engine::GameObject::Create("Label");
    // Inactive until text and numeral are set, because the label takes its base text when it
    // wakes.
    label->SetActive(false);
    label->AddComponent<engine::Text>()->text = "Laser";
    label->AddComponent<Rename>()->romanNumber = "III";
    label->SetActive(true);
    EXPECT_EQ(label->GetComponent<engine::Text>()->text, "Laser III");
    label->GetComponent<engine::Text>()->text = "Something else";
    label->SetActive(false);
    label->SetActive(true);
    // Built again from the base text "Laser" kept at waking, so the overwritten text is lost and
    // the numeral is not added twice.
    EXPECT_EQ(label->GetComponent<engine::Text>()->text, "Laser III");
    engine::Destroy(label);
}

}  // namespace
}  // namespace fleet::testing
