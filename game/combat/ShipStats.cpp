/*
 * Keeps the hull, shield and energy of one ship, each as a base value plus an additional pool, and
 * shows them on a panel that hangs two levels below the ship. A change alters the numbers at once,
 * while the bar follows over several frames; smoke, death, retreat and the shield collider are
 * judged when the bar arrives. Awake has to find the ShipController first, since OnEnable, Start
 * and Update do nothing without it. Two endless routines refill shield and energy of ships other
 * than fighters. The condition is kept across jumps and auto saves in the shared float map, under
 * names that end in the ship's key.
 */
#include "game/combat/ShipStats.h"

#include <cmath>

#include "engine/content/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/Settings.h"
#include "engine/render/Camera.h"
#include "engine/render/DragCamera2D.h"
#include "engine/ui/RectTransform.h"
#include "game/combat/EnemyAllyList.h"
#include "game/combat/ShipController.h"
#include "game/galaxy/CheckForMissions.h"
#include "game/galaxy/MapNodes.h"
#include "game/sector/BuyShipButton.h"
#include "game/sector/EnemyAllyIndicator.h"
#include "game/state/FirstMonoScript.h"
#include "game/state/GameResources.h"
#include "game/state/Helper.h"
#include "game/state/PageManager.h"
#include "game/state/Saves.h"
#include "game/story/Conversation.h"

namespace fleet {
namespace {

using engine::GameObject;
using engine::Vector3;

// These are keys into the saved strings. Changing a text here would leave the values in existing
// saves unread.
const std::string kVorraxSectorKey = "VorraxSector";
const std::string kPirateAttackSectorKey = "PirateAttackSector";
const std::string kVXCinematicOverKey = "VXCinematicOver";
const std::string kLosingFactionKey = "LosingFaction";
const std::string kVXDefeatedKey = "VXDefeated";

const std::string& ActiveSceneName() { return engine::SceneManager::GetActiveScene().name(); }

bool InVorraxSector() { return ActiveSceneName() == Saves::GetString(kVorraxSectorKey); }

// Touching edges count as an overlap: boxes spanning x 0 to 2 and x 2 to 5 overlap if their y
// ranges meet too.
bool Overlap(const engine::Bounds2D& a, const engine::Bounds2D& b) {
    return a.min().x <= b.max().x && b.min().x <= a.max().x && a.min().y <= b.max().y && b.min().y <= a.max().y;
}

// The gain and loss rule shared by shield and energy: a gain fills the base while it is below its
// maximum, else the pool; a loss comes out of the pool only while the pool holds more than it.
void ApplyChange(float& base, std::int32_t baseMax, float& pool, float change) {
    // The whole change goes to one side and is not split. With a pool of 30, a loss of 20 leaves
    // 10 in the pool, but a loss of 30 is taken entirely from the base and the pool stays at 30. A
    // change of 0 alters nothing, so callers can use it just to refresh a bar.
    if (change > 0.0f) {
        if (base < static_cast<float>(baseMax)) base += change;
        else pool += change;
    } else if (pool > -change) {
        pool += change;
    } else {
        base += change;
    }
}

}  // namespace

// ---- condition ---------------------------------------------------------------------------------

const ShipStats::Bar& ShipStats::BarOf(Stat stat) {
    // The entries are pointers to members, not to objects, so one static table serves all ships;
    // callers apply them with this->*.
    static const Bar hull{&ShipStats::sliderHull, &ShipStats::hullEmpty, &ShipStats::roomInHullBatchOne,
                          &ShipStats::roomInHullBatchTwo};
    static const Bar shield{&ShipStats::sliderShield, &ShipStats::shieldEmpty, &ShipStats::roomInShieldBatchOne,
                            &ShipStats::roomInShieldBatchTwo};
    static const Bar energy{&ShipStats::sliderEnergy, &ShipStats::energyEmpty, &ShipStats::roomInEnergyBatchOne,
                            &ShipStats::roomInEnergyBatchTwo};
    switch (stat) {
        case Stat::Hull: return hull;
        case Stat::Shield: return shield;
        case Stat::Energy: break;
    }
    return energy;
}

// This is the value a bar shows. The checks for death, smoke and the shield collider read the base
// alone, so a full pool does not hold them off.
float ShipStats::Total(Stat stat) const {
    switch (stat) {
        case Stat::Hull: return static_cast<float>(hullShip) + additionalHull;
        case Stat::Shield: return shieldShip + additionalShields;
        case Stat::Energy: break;
    }
    return energyShip + additionalEnergy;
}

// Returns a reference, so that ChangePool can write through it.
float& ShipStats::Pool(Stat stat) {
    switch (stat) {
        case Stat::Hull: return additionalHull;
        case Stat::Shield: return additionalShields;
        case Stat::Energy: break;
    }
    return additionalEnergy;
}

float& ShipStats::PoolMax(Stat stat) {
    switch (stat) {
        case Stat::Hull: return maxAdditionalHull;
        case Stat::Shield: return maxAdditionalShields;
        case Stat::Energy: break;
    }
    return maxAdditionalEnergy;
}

// Null when the panel has no slider for this value; callers test for that.
engine::Slider* ShipStats::SliderOf(Stat stat) { return (this->*BarOf(stat).slider).get(); }

bool ShipStats::IsFighter() const { return shipController && shipController->IsFighter(); }

bool ShipStats::HasSparkParent() const { return shipController && shipController->sparkNSmokesParent; }

// Follows the same rule as ApplyChange, written out because the hull base is a whole number while
// its pool is a float. Death is not tested here: it waits for the check at the end of the bar's
// movement, so hullShip can be at or below 0 for a while before Killed is called.
void ShipStats::ChangeHull(const std::string& damageDoneBy, std::int32_t change) {
    if (change >= 1) {
        if (hullShip < maxHull) hullShip += change;
        else additionalHull += static_cast<float>(change);
    } else if (additionalHull > -static_cast<float>(change)) {
        additionalHull += static_cast<float>(change);
    } else {
        hullShip += change;
    }
    DamageDoneBy(damageDoneBy, kHullWeight);
    StartBarRefresh(Stat::Hull);
}

// The numbers must be changed before StartBarRefresh, which reads the new total as its target.
void ShipStats::ChangeShield(const std::string& damageDoneBy, float change) {
    ApplyChange(shieldShip, maxShield, additionalShields, change);
    DamageDoneBy(damageDoneBy, kShieldOrEnergyWeight);
    StartBarRefresh(Stat::Shield);
}

void ShipStats::ChangeEnergy(const std::string& damageDoneBy, float change) {
    ApplyChange(energyShip, maxEnergy, additionalEnergy, change);
    DamageDoneBy(damageDoneBy, kShieldOrEnergyWeight);
    StartBarRefresh(Stat::Energy);
}

// Adds up, per ship, the weight of what the player did to it. Sides that are already enemies of
// the player lead no further. Where a PageManager runs the page, a warning comes before the side
// turns hostile; elsewhere the hostile threshold alone counts.
void ShipStats::DamageDoneBy(const std::string& damageDoneBy, std::int32_t weightOfDamage) {
    if (ActiveSceneName() == kTutorialScene || damageDoneBy != Helper::player) return;
    if (!shipController || shipController->CompareTag("Untagged")) return;
    damageByPlayerToThisShip += weightOfDamage;
    const std::string side = shipController->tag();
    EnemyAllyList* lists = EnemyAllyList::instance.get();
    if (!lists || EnemyAllyList::Holds(lists->playerEnemiesTmp, side) || EnemyAllyList::Holds(lists->playerEnemies, side))
        return;
    if (auto* manager = dynamic_cast<PageManager*>(pageManager.get())) {
        if (damageByPlayerToThisShip < kWarnAtPlayerHits) return;
        const bool warningShown = manager->warningTransform && manager->warningTransform->gameObject().activeSelf();
        // The flag belongs to the page manager, not to the ship, so the warning comes once for all
        // ships it manages. After that, a hit on another ship goes straight on to the hostile
        // threshold, still counted from that ship's own total.
        if (!warningShown && !manager->warningMessageAlreadyShown) {
            manager->warningMessageAlreadyShown = true;
            manager->StartRoutine(manager->LerpWarningMessage1(side));
            return;
        }
    }
    if (damageByPlayerToThisShip < kHostileAtPlayerHits) return;
    TurnHostile(*lists, side);
}

// The side the player kept hitting turns on the player: its help task and any running mission fail.
void ShipStats::TurnHostile(EnemyAllyList& lists, const std::string& side) {
    lists.StartAttackOnlyByFaction(side);
    ShipSpawner* spawner = shipController->shipSpawner.get();
    if (spawner && spawner->taskFrom == side) spawner->TaskFailed();
    if (!ShipSpawner::missionInThisScene) return;
    // Cleared before the mission is looked up, so another side turning hostile later does not fail
    // the same mission again.
    ShipSpawner::missionInThisScene = false;
    CheckForMissions* missions = CheckForMissions::instance.get();
    if (!missions) {
        engine::Log::Error("ShipStats: no CheckForMissions to fail the running mission");
        return;
    }
    if (missions->missionType == "PirateHunt" && missions->pirateHunt) missions->pirateHunt->MissionFailed();
    else if (missions->missionType == "Defend" && missions->defenceMission) missions->defenceMission->MissionFailed();
    else if (missions->missionType == "Intercept" && missions->intercept) missions->intercept->MissionFailed();
}

// Pool and maximum move by the same amount, so what is missing stays missing: 20 of 50 plus 30
// becomes 50 of 80. The bar is set directly, without the end checks, and the background is renewed
// last because it copies the bar's fill.
void ShipStats::ChangePool(Stat stat, float amount) {
    Pool(stat) += amount;
    PoolMax(stat) += amount;
    if (engine::Slider* slider = SliderOf(stat)) slider->SetValue(slider->value() + amount);
    RenewBackground(stat);
}

// ---- waking and starting ---------------------------------------------------------------------

void ShipStats::Awake() {
    // The expected hierarchy is ship, then canvas, then this object. If the ship carries no
    // ShipController, the pointer stays null and the other callbacks return early.
    GameObject* canvasObject = gameObject().parentObject();
    GameObject* ship = canvasObject ? canvasObject->parentObject() : nullptr;
    ShipController* record = ship ? ship->GetComponent<ShipController>() : nullptr;
    if (!record) {
        engine::Log::Error("ShipStats: no ShipController two levels above " + gameObject().Path());
        return;
    }
    shipController = record;
    shipTransform = &ship->transform();
    shipData = record->shipData;
    canvas = canvasObject->GetComponent<engine::Canvas>();
    if (!shipData) engine::Log::Error("ShipStats: " + ship->name() + " has no shipData");

    if (GameObject* sparks = record->sparkNSmokesParent.get()) {
        // The key is the object's name followed by its number, such as Carrier3 for number 3 of a
        // ship named Carrier. A ship without a spark parent gets no key, and SaveStatsAfterJump
        // refuses to store it.
        key = ship->name() + std::to_string(record->shipNumber);
        for (engine::Transform* effect : sparks->transform().children()) {
            sparkNSmokes.emplace_back(&effect->gameObject());
            for (auto* ps : effect->gameObject().GetComponentsInChildren<engine::ParticleSystem>(true))
                sparkPS.emplace_back(ps);
        }
    }
    // Fighters are left out because OnEnable fills their hull anew each time they are switched on.
    if (!IsFighter() && shipData) {
        maxHull = shipData->hull;
        maxShield = shipData->shield;
        maxEnergy = shipData->energy;
        hullShip = maxHull;
        shieldShip = static_cast<float>(maxShield);
        energyShip = static_cast<float>(maxEnergy);
        // Whole-number division drops the remainder before the conversion: with 10 steps, a
        // maximum of 105 gives 10 per recharge, and a maximum below the number of steps gives 0.
        shieldRechargeInOneTime = static_cast<float>(maxShield / kShieldSteps);
        energyRechargeInOneTime = static_cast<float>(maxEnergy / kEnergySteps);
    }
    // Has to follow the block above, because the bar panel sets its bars from the maxima.
    if (IsFighter()) WakeFighterPanel();
    else WakeBarPanel();
    // Has to come after the panel is woken, since WakeBarPanel sets the canvas on or off itself.
    // In this sector the bars stay hidden until the save holds an entry for the pirate attack
    // sector.
    if (canvas && InVorraxSector() && !Saves::allSaves.strings.count(kPirateAttackSectorKey)) canvas->SetEnabled(false);
    MakeIndicator();
    if (record->isPlayerCarrier && !key.empty()) CopyOlderSettings();
}

// Centres the panel on the ship, switches off its collider and leaves the fighter display hidden.
// The images are collected here so that they can be tinted together below.
void ShipStats::WakeFighterPanel() {
    if (auto* own = GetComponent<engine::Collider2D>()) own->SetEnabled(false);
    if (nonFighterStats) nonFighterStats->SetActive(false);
    if (canvas) {
        canvas->worldCamera = engine::Camera::main();
        canvas->transform().SetLocalPosition({});
    }
    if (auto* rect = engine::RectTransform::Of(gameObject())) rect->SetAnchoredPosition({});
    else transform().SetLocalPosition({});
    if (circleImageFighter) circleImageFighter->transform().SetLocalScale({kFighterRingScale, kFighterRingScale, 0.0f});
    if (fighterStats) {
        fighterStats->SetActive(false);
        for (engine::Image* image : fighterStats->GetComponentsInChildren<engine::Image>(true))
            allImagesFighterStat.emplace_back(image);
    }
    const std::string& side = shipController->tag();
    if (!factionIconFighters) return;
    if (side == Helper::faction1) factionIconFighters->sprite = faction1Icon;
    else if (side == Helper::faction2) factionIconFighters->sprite = faction2Icon;
    else if (side == Helper::pirate) factionIconFighters->sprite = pirateIcon;
    else {
        // A tag that is none of the three sides is treated as the player's: the images take the
        // player's colour and the parent of the side icon is hidden.
        for (auto& image : allImagesFighterStat)
            if (image) image->color = Helper::playerColor;
        if (GameObject* holder = factionIconFighters->gameObject().parentObject()) holder->SetActive(false);
    }
}

// Collects the three colliders that PlaceBars compares. The panel's own must stay clear of the
// ship, while the one on nonFighterStats must keep touching it; the gap between the two is where
// the panel rests.
void ShipStats::WakeBarPanel() {
    if (fighterStats) fighterStats->SetActive(false);
    transform().SetPosition(shipTransform->position());
    shipCollider = shipTransform->gameObject().GetComponent<engine::Collider2D>();
    colliderShouldNotTouch = GetComponent<engine::Collider2D>();
    if (nonFighterStats) colliderShouldTouch = nonFighterStats->GetComponent<engine::Collider2D>();
    SetBar(Stat::Hull, static_cast<float>(maxHull));
    SetBar(Stat::Shield, static_cast<float>(maxShield));
    SetBar(Stat::Energy, static_cast<float>(maxEnergy));
    if (canvas) {
        canvas->worldCamera = engine::Camera::main();
        canvas->SetEnabled(!shipController->disableRotation);
    }
}

// Copies the indicator that suits the kind of ship under the first child of the faction lists. It
// starts inactive and gets its target first; OnEnable and OnDisable then switch it together with
// this object.
void ShipStats::MakeIndicator() {
    const ShipController& ship = *shipController;
    const auto& original = ship.isPlayerCarrier || ship.isEnemyCarrier || ship.isEnemyFreighter ? indicatorCarriers
                           : ship.IsFighter()                                                   ? indicatorFighters
                                                                                                : indicatorStation;
    if (!original) return;
    EnemyAllyList* lists = EnemyAllyList::instance.get();
    if (!lists || lists->transform().childCount() == 0) {
        engine::Log::Error("ShipStats: no indicator holder under the faction lists for " + ship.gameObject().name());
        return;
    }
    GameObject* made = engine::Instantiate(*original, lists->transform().GetChild(0));
    made->SetActive(false);
    if (auto* arrow = made->GetComponent<EnemyAllyIndicator>()) arrow->target = &ship.gameObject();
    if (ship.isPlayerCarrier || ship.isPlayerFighter)
        if (auto* image = made->GetComponent<engine::Image>()) image->color = Helper::playerColor;
    indicator = made;
}

// Older versions kept the condition in the stored settings; the six are taken over together, a
// setting that is absent as 0.
void ShipStats::CopyOlderSettings() {
    // The marker is also one of the six names handled in the loop, so it may be deleted only after
    // the loop. Once it is gone, later wakings return at the test below and leave newer saved
    // values alone.
    const std::string marker = "EnergyMain" + key;
    if (!engine::Settings::HasKey(marker)) return;
    for (const char* name : {"HullMain", "ShieldMain", "EnergyMain", "Hull", "Shield", "Energy"})
        Saves::SetFloat(name + key);
    engine::Settings::DeleteKey(marker);
}

// A fighter starts each activation with a full hull and its effects off, so one that was damaged
// before can be used again. Without shipData its hull is 0.
void ShipStats::OnEnable() {
    if (!shipController) return;
    if (IsFighter()) {
        maxHull = shipData ? shipData->hull : 0;
        hullShip = maxHull;
        SetBar(Stat::Hull, Total(Stat::Hull));
        if (GameObject* sparks = shipController->sparkNSmokesParent.get())
            for (engine::Transform* effect : sparks->transform().children()) effect->gameObject().SetActive(false);
    }
    if (indicator) indicator->SetActive(true);
}

void ShipStats::OnDisable() {
    if (indicator) indicator->SetActive(false);
}

void ShipStats::Start() {
    if (!shipController) return;
    pageManager = shipController->pageManager;
    if (!IsFighter()) {
        for (Stat stat : {Stat::Hull, Stat::Shield, Stat::Energy}) RenewBackground(stat);
        ShowSideIcon();
        if (shipController->isPlayerCarrier && shipNumberText)
            shipNumberText->text = std::to_string(shipController->shipNumber);
        if (shipController->isStation && shipTransform->childCount() > 0)
            shipTransform->GetChild(0)->SetLocalPosition({});
    }
    // The order matters from here on: the stored hull must be in place before the smoke check, and
    // the thresholds must be set before it compares against them. A carrier that arrives badly
    // damaged then smokes at once.
    if (shipController->isPlayerCarrier) RestoreCondition();
    if (HasSparkParent()) {
        SetThresholds();
        SmokeCheck(true);
    }
    if (!IsFighter()) {
        StartRoutine(RechargeShield());
        StartRoutine(RechargeEnergy());
    }
}

// After the story has turned, ships of the losing side carry the VX icon instead of their own.
// Ships that belong to neither faction nor the pirates show no icon.
void ShipStats::ShowSideIcon() {
    if (!factionIcon) return;
    const bool storyTurned = Saves::allSaves.strings.count(kVXCinematicOverKey) != 0;
    const std::string losing = Saves::GetString(kLosingFactionKey);
    if (shipController->isFaction1)
        factionIcon->sprite = storyTurned && losing == Helper::faction1 ? VXIcon : faction1Icon;
    else if (shipController->isFaction2)
        factionIcon->sprite = storyTurned && losing == Helper::faction2 ? VXIcon : faction2Icon;
    else if (shipController->isPirate)
        factionIcon->sprite = pirateIcon;
    else
        factionIcon->gameObject().SetActive(false);
}

// In the first scene after a load the set of the last auto save, else the set of the last jump;
// each value passes through its bar, which bounds it, and comes back as a whole number.
void ShipStats::RestoreCondition() {
    auto& floats = Saves::allSaves.floats;
    // An empty set name reads the jump values, such as Hull plus the key; Main reads the auto
    // save, such as HullMain plus the key. If neither is stored, the ship keeps the full values
    // from Awake.
    std::string set;
    if (GameResources::isFirstScene && floats.count("HullMain" + key)) set = "Main";
    else if (!floats.count("Hull" + key)) return;
    auto restore = [&](Stat stat, const std::string& name, auto& base) {
        auto stored = floats.find(name + set + key);
        engine::Slider* slider = SliderOf(stat);
        if (stored == floats.end() || !slider) return;
        slider->SetValue(stored->second);
        // The three bases have different types, so the cast follows the one passed in. A bar value
        // of 57.9 comes back as 57.
        base = static_cast<std::remove_reference_t<decltype(base)>>(std::trunc(slider->value()));
    };
    restore(Stat::Hull, "Hull", hullShip);
    restore(Stat::Shield, "Shield", shieldShip);
    restore(Stat::Energy, "Energy", energyShip);
}

// A maximum of 255 gives 25.5, 51 and 127. The half is divided as a whole number first, so it is
// rounded down.
void ShipStats::SetThresholds() {
    tenPercentOfHull = static_cast<float>(maxHull * 10) / 100.0f;
    twentyPercentOfHull = static_cast<float>(maxHull * 20) / 100.0f;
    fiftyPercentOfHull = static_cast<float>(maxHull / 2);
}

// Draws the particles one order below the ship: at ship order 5 they get 4.
void ShipStats::PutSparksUnderShip() {
    if (!shipController) return;
    for (auto& ps : sparkPS)
        if (ps) ps->sortingOrder = shipController->orderInLayer - 1;
}

// ---- bars ---------------------------------------------------------------------------------

void ShipStats::SetBar(Stat stat, float value) {
    if (engine::Slider* slider = SliderOf(stat)) slider->SetValue(value);
}

// Copies the fill as it stands now, so it has to be called after the bar has been set.
void ShipStats::RenewBackground(Stat stat) {
    engine::Image* background = (this->*BarOf(stat).background).get();
    engine::Slider* slider = SliderOf(stat);
    if (!background || !slider || !slider->fillRect) return;
    if (auto* fill = slider->fillRect->GetComponent<engine::Image>()) background->fillAmount = fill->fillAmount;
}

// At most one movement runs and one more waits. If a ship at 100 is hit for 10 and then twice for
// 5 while the bar is moving, the first 5 queues a second run and the next finds both places taken.
// Nothing is lost, because the queued run reads the total when it starts and goes to 80.
void ShipStats::StartBarRefresh(Stat stat) {
    const Bar& bar = BarOf(stat);
    const bool active = gameObject().activeInHierarchy();
    if (this->*bar.roomInBatchOne) {
        // An inactive object gets its bar set in one step and starts no routine, so this path does
        // not reach the end checks.
        if (!active) SetBar(stat, Total(stat));
        else if (stat == Stat::Hull) StartRoutine(LerpHullChange(Total(stat), kBarSeconds));
        else if (stat == Stat::Shield) StartRoutine(LerpShieldChange(Total(stat), kBarSeconds));
        else StartRoutine(LerpEnergyChange(Total(stat), kBarSeconds));
    } else if (this->*bar.roomInBatchTwo) {
        if (!active) SetBar(stat, Total(stat));
        else if (stat == Stat::Hull) StartRoutine(LerpHullChange2());
        else if (stat == Stat::Shield) StartRoutine(LerpShieldChange2());
        else StartRoutine(LerpEnergyChange2());
    }
}

// Moves the bar from what it shows to the new value; a fighter's hull bar jumps at once.
engine::Routine ShipStats::LerpChange(Stat stat, float endValue, float duration) {
    const Bar& bar = BarOf(stat);
    // Cleared for as long as the bar moves, which sends further changes to the second place.
    this->*bar.roomInBatchOne = false;
    engine::Slider* slider = SliderOf(stat);
    const float startValue = slider ? slider->value() : endValue;
    if (!(stat == Stat::Hull && IsFighter())) {
        for (float clock = 0.0f; clock < duration;) {
            SetBar(stat, engine::Mathf::Lerp(startValue, endValue, clock / duration));
            clock += engine::Time::deltaTime();
            co_await engine::NextFrame{};
        }
    }
    // The clock advances after each step, so the loop ends short of the target and the exact value
    // is set here.
    SetBar(stat, endValue);
    // Runs before the place is released, so a queued refresh begins only when the checks for this
    // one are done.
    EndChecks(stat);
    this->*bar.roomInBatchOne = true;
}

// Waits for the running movement and reads the total only afterwards, which gathers the changes
// made in the meantime into one movement.
engine::Routine ShipStats::LerpChange2(Stat stat) {
    const Bar& bar = BarOf(stat);
    this->*bar.roomInBatchTwo = false;
    co_await engine::WaitUntil([this, &bar] { return this->*bar.roomInBatchOne; });
    if (stat == Stat::Hull) StartRoutine(LerpHullChange(Total(stat), kBarSeconds));
    else if (stat == Stat::Shield) StartRoutine(LerpShieldChange(Total(stat), kBarSeconds));
    else StartRoutine(LerpEnergyChange(Total(stat), kBarSeconds));
    this->*bar.roomInBatchTwo = true;
}

void ShipStats::Update() {
    if (!shipController) return;
    if (nonFighterStats && nonFighterStats->activeSelf()) PlaceBars();
    else if (fighterStats && fighterStats->activeSelf()) transform().SetRotation(engine::Quaternion::identity());
}

// Keeps the bars just beneath the ship, upright: down while they overlap the ship, up while the
// panel no longer touches it.
void ShipStats::PlaceBars() {
    // One move at a time: without the isAnimating test a new routine would start each frame and
    // their steps would add up. Nothing moves while the ship touches the outer collider but not
    // the inner one.
    if (!isAnimating && shipCollider && colliderShouldNotTouch && colliderShouldTouch) {
        const engine::Bounds2D ship = shipCollider->bounds();
        if (Overlap(ship, colliderShouldNotTouch->bounds())) StartRoutine(AnimatePosition(-Vector3::up()));
        else if (!Overlap(ship, colliderShouldTouch->bounds())) StartRoutine(AnimatePosition(Vector3::up()));
    }
    // Only x is tied to the ship here; the height is left to AnimatePosition.
    Vector3 position = transform().position();
    position.x = shipTransform->position().x;
    transform().SetPosition(position);
    transform().SetRotation(engine::Quaternion::identity());
}

// Moves one unit per second along the direction, so the distance is about kPanelMoveSeconds units
// whatever the frame rate.
engine::Routine ShipStats::AnimatePosition(Vector3 direction) {
    isAnimating = true;
    for (float clock = 0.0f; clock < kPanelMoveSeconds;) {
        float step = engine::Time::deltaTime();
        transform().SetPosition(transform().position() + direction * step);
        clock += step;
        co_await engine::NextFrame{};
    }
    isAnimating = false;
}

// ---- checks at the end of a refresh ----------------------------------------------------------

void ShipStats::EndChecks(Stat stat) {
    if (stat == Stat::Hull) {
        if (HasSparkParent()) SmokeCheck(false);
        DeathCheck();
    } else if (stat == Stat::Shield) {
        ShieldColliderCheck();
    }
}

// Two thresholds keep the smoke from flickering. With a maximum hull of 200 it starts below 20 and
// stops above 40; at 30 it stays as it is. At the start it can only be switched on.
void ShipStats::SmokeCheck(bool atStart) {
    const float hull = static_cast<float>(hullShip);
    if (atStart) {
        if (tenPercentOfHull > hull) SmokeOn();
    } else if (tenPercentOfHull > hull && !isShipUnderFire) {
        SmokeOn();
    } else if (hull > twentyPercentOfHull && isShipUnderFire) {
        SmokeOff();
    }
}

void ShipStats::SmokeOn() {
    // Set even when there are no effects, so the check does not come back here on later hits.
    isShipUnderFire = true;
    if (sparkNSmokes.empty()) return;
    // The draws are independent and may hit the same effect twice, so kSmokeDraws is an upper
    // limit on how many light up.
    for (int i = 0; i < kSmokeDraws; ++i) {
        auto& effect = sparkNSmokes[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(sparkNSmokes.size())))];
        if (effect) effect->SetActive(true);
    }
}

void ShipStats::SmokeOff() {
    isShipUnderFire = false;
    for (auto& effect : sparkNSmokes)
        if (effect) effect->SetActive(false);
}

// Separate limits for off and on leave a range in which the collider keeps its state, so a shield
// hovering around one value does not switch it back and forth.
void ShipStats::ShieldColliderCheck() {
    engine::Collider2D* shield = shipController ? shipController->shieldCollider.get() : nullptr;
    if (!shield) return;
    if (shieldShip < kShieldOffBelow) shield->SetEnabled(false);
    else if (!shield->enabled() && shieldShip > kShieldOnAbove) shield->SetEnabled(true);
}

// Ships marked cantKilled are not destroyed at 0 hull. Unless it is the player's carrier, such a
// ship leaves the battle once it falls below half.
void ShipStats::DeathCheck() {
    if (!shipController) return;
    if (!shipController->cantKilled) {
        if (hullShip <= 0) shipController->Killed();
        return;
    }
    if (!shipController->isPlayerCarrier) ProtectedShipBelowHalf();
}

void ShipStats::ProtectedShipBelowHalf() {
    // Exactly half is not enough: with a threshold of 125, a hull of 125 stays and 124 leaves. The
    // two flags make sure that further hits do not start a second departure.
    if (!(fiftyPercentOfHull > static_cast<float>(hullShip)) || shipController->isEnemyFleeing || isFleed) return;
    if (InVorraxSector()) return;
    // A count above 1 means the side holds some sector besides one, so there may be a place to
    // flee to. With a single sector left, the ship makes its final exit instead.
    const bool sideHasOtherSectors = (shipController->isFaction1 && MapNodes::faction1TotalSectors > 1) ||
                                     (shipController->isFaction2 && MapNodes::faction2TotalSectors > 1);
    if (sideHasOtherSectors) TryRetreat();
    else Exit();
}

// ---- retreat and exit ----------------------------------------------------------------------

engine::Transform* ShipStats::GetClosestOwnNode(const std::vector<engine::Handle<engine::Transform>>& allNodes,
                                                Vector3 currentPos) const {
    engine::Transform* closest = nullptr;
    float closestSqr = 0.0f;
    for (const auto& node : allNodes) {
        auto* mapNode = node ? node->gameObject().GetComponent<MapNodes>() : nullptr;
        if (!mapNode) continue;
        const bool own = (shipController->isFaction1 && mapNode->isFaction1Area) ||
                         (shipController->isFaction2 && mapNode->isFaction2Area);
        // Distances stay squared, which keeps their order and saves the root: nodes 3 units apart
        // compare as 9, so the minimum has to be a squared value as well. The node the ship starts
        // from has 0 and is dropped by any positive minimum.
        const float sqr = (node->position() - currentPos).sqrMagnitude();
        if (!own || sqr < kMinNodeDistanceSqr) continue;
        if (!closest || sqr < closestSqr) {
            closest = node.get();
            closestSqr = sqr;
        }
    }
    return closest;
}

// The map nodes are the children of the galaxy map's node parent, which the scene anchor holds.
void ShipStats::TryRetreat() {
    // A missing start node leaves the goal null too, so both cases end in the portal exit below.
    engine::Transform* start = shipController->targetMover ? shipController->targetMover->currentMapNodeTransform.get()
                                                           : nullptr;
    std::vector<engine::Handle<engine::Transform>> nodes;
    if (FirstMonoScript::instance && FirstMonoScript::instance->mapNodesParent)
        for (engine::Transform* node : FirstMonoScript::instance->mapNodesParent->transform().children())
            nodes.emplace_back(node);
    engine::Transform* goal = start ? GetClosestOwnNode(nodes, start->position()) : nullptr;
    if (!goal) {
        engine::Log::Error("ShipStats: " + shipTransform->gameObject().name() +
                           " finds no sector of its side to retreat to and leaves through a portal");
        Exit();
        return;
    }
    Retreat(start->position(), *goal);
}

void ShipStats::Retreat(Vector3 startPoint, const engine::Transform& goalNode) {
    isFleed = true;
    // Only the direction on the map is used, not its length: an offset of 3 and 4 becomes 0.6 and
    // 0.8. The ship's target in the sector is then moved kRetreatDistance units that way.
    const Vector3 direction = (goalNode.position() - startPoint).normalized();
    shipController->isEnemyFleeing = true;
    if (canvas) canvas->SetEnabled(false);
    energyShip = static_cast<float>(maxEnergy);
    // Changes nothing in the values and serves to move the energy bar to the refilled total.
    ChangeEnergy("", 0.0f);
    shipController->mode = ShipController::Mode::Idle;
    shipController->target += direction * kRetreatDistance;
    shipController->isAttackOn = false;
}

// Starts the final departure: the ship stops turning, its bars and boost go off, and LerpCamera
// carries on from there to the portal.
void ShipStats::Exit() {
    shipController->disableRotation = true;
    if (canvas) canvas->SetEnabled(false);
    if (auto* dialogs = engine::FindObjectOfType<Conversation>()) dialogs->WeAreLeavingForNow();
    else engine::Log::Error("ShipStats: no Conversation in the scene for the exit of " + shipTransform->gameObject().name());
    // Keeps ProtectedShipBelowHalf from starting the exit again while the cinematic runs.
    isFleed = true;
    if (shipController->boostParent) shipController->boostParent->SetActive(false);
    StartRoutine(LerpCamera());
}

void ShipStats::SetFleetStopped(bool stopped) {
    for (auto& ship : BuyShipButton::allSC)
        if (ship) ship->disableRotationNMovement = stopped;
}

// Runs in a fixed order: zoom, stop the fleet and show the cinematic, move the camera to the ship,
// open the portal, then hand over to ExitingPortal, which undoes the stop and the camera lock.
engine::Routine ShipStats::LerpCamera() {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) {
        engine::Log::Error("ShipStats: no main camera for the exit cinematic");
        co_return;
    }
    // The camera can disappear between two frames, so it is held by a handle and tested again
    // after each wait.
    engine::Handle<engine::Camera> cam(camera);
    if (cam->orthographicSize != kExitCameraSize) {
        const float startSize = cam->orthographicSize;
        for (float clock = 0.0f; clock < 1.0f;) {
            clock += engine::Time::deltaTime();
            if (!cam) co_return;
            cam->orthographicSize = engine::Mathf::Lerp(startSize, kExitCameraSize, clock);
            co_await engine::NextFrame{};
        }
    }
    if (!cam) co_return;
    SetFleetStopped(true);
    cinematic = engine::FindObjectOfType<Cinematic>();
    if (cinematic) cinematic->Show();
    else engine::Log::Error("ShipStats: no Cinematic in the scene for the exit");
    if (auto* pan = cam->GetComponent<engine::DragCamera2D>()) pan->locked = true;

    // Measured after the zoom, because the visible area depends on the camera size. Middle minus
    // corner is half the view.
    const Vector3 middle = cam->ViewportToWorldPoint({0.5f, 0.5f, 0.5f});
    const Vector3 corner = cam->ViewportToWorldPoint({0.0f, 0.0f, 0.0f});
    const Vector3 ship = shipTransform->position();
    const Vector3 from = cam->transform().position();
    // Puts the ship near the lower left corner, with room for the portal. With a half view of 16
    // by 9 and a margin of 2, the camera goes 14 to the right of the ship and 7 above it.
    const Vector3 goal{ship.x + (middle.x - corner.x) - kViewCornerMargin,
                       ship.y + (middle.y - corner.y) - kViewCornerMargin, ship.z + from.z};
    for (float clock = 0.0f; clock < 1.0f;) {
        // The clock advances before it is used, so the last pass already runs at 1 or more and no
        // closing assignment is needed.
        clock += engine::Time::deltaTime();
        if (!cam) co_return;
        cam->transform().SetPosition(Vector3::Lerp(from, goal, clock));
        co_await engine::NextFrame{};
    }

    if (cinematic) cinematic->HidingUI();
    if (portalPrefab) {
        GameObject* portal = engine::Instantiate(*portalPrefab, shipTransform->position(), shipTransform->rotation());
        // The portal is moved before it is turned. After the half turn its right side would point
        // the other way and the shift would put it behind the ship.
        portal->transform().SetPosition(portal->transform().position() + portal->transform().right() * kPortalAhead);
        portal->transform().SetRotation(portal->transform().rotation() * engine::Quaternion::FromZ(180.0f));
        portalScript = portal->GetComponent<Portal>();
    } else {
        engine::Log::Error("ShipStats: no portalPrefab for the exit of " + shipTransform->gameObject().name());
    }
    StartRoutine(ExitingPortal());
    // Stored when the portal opens and before the objectives are checked, so the result does not
    // depend on the closing wait running to its end.
    Saves::allSaves.strings[kVXDefeatedKey] = "True";
    if (CheckForMissions::instance && CheckForMissions::instance->mainObjectives)
        CheckForMissions::instance->mainObjectives->Check(true);
}

// Closes the portal after the wait and returns control to the player: camera panning, fleet
// movement and interface, in that order.
engine::Routine ShipStats::ExitingPortal() {
    co_await engine::WaitForSeconds(kExitSeconds);
    if (portalScript) portalScript->Close();
    shipController->disableRotationNMovement = true;
    if (cinematic) cinematic->Hide();
    if (engine::Camera* cam = engine::Camera::main())
        if (auto* pan = cam->GetComponent<engine::DragCamera2D>()) pan->locked = false;
    SetFleetStopped(false);
    if (cinematic) {
        cinematic->ShowingUI();
        if (cinematic->VXDefeated) cinematic->VXDefeated->SetActive(true);
    }
    // Has to be last, since this routine runs on an object below the ship that is being switched
    // off.
    shipTransform->gameObject().SetActive(false);
}

// ---- recharge -----------------------------------------------------------------------------

engine::Routine ShipStats::RechargeShield() {
    while (true) {
        co_await engine::WaitForSeconds(kRechargeSeconds);
        const bool room = Total(Stat::Shield) < static_cast<float>(maxShield) + maxAdditionalShields;
        // Shield is paid for with half its amount in energy: a gain of 20 needs at least 10 in the
        // energy base and costs 10. The room test counts base and pool against both maxima.
        if (room && !shipController->isKilled && energyShip >= shieldRechargeInOneTime / 2.0f &&
            shipController->isDefenceOn) {
            ChangeEnergy("", -0.5f * shieldRechargeInOneTime);
            ChangeShield("", shieldRechargeInOneTime);
        }
    }
}

engine::Routine ShipStats::RechargeEnergy() {
    while (true) {
        co_await engine::WaitForSeconds(kRechargeSeconds);
        // A round that falls while the energy bar is moving or has a refresh waiting is skipped
        // and not made up later. The cost of a shield recharge moves that bar too.
        const bool barAtRest = roomInEnergyBatchOne && roomInEnergyBatchTwo;
        const bool room = Total(Stat::Energy) < static_cast<float>(maxEnergy) + maxAdditionalEnergy;
        if (barAtRest && room && !shipController->isKilled) ChangeEnergy("", energyRechargeInOneTime);
    }
}

// ---- condition across jumps and saves ----------------------------------------------------------

void ShipStats::SaveStatsAfterJump() {
    if (key.empty()) {
        engine::Log::Error("ShipStats: " + gameObject().Path() + " has no ship key to store its condition under");
        return;
    }
    auto& floats = Saves::allSaves.floats;
    floats["Hull" + key] = static_cast<float>(hullShip);
    floats["Shield" + key] = shieldShip;
    floats["Energy" + key] = energyShip;
}

// Runs on the auto save's component: the ship may be gone by the end of the wait.
engine::Routine ShipStats::SaveHullNShiedMain() {
    // After the wait the members must be reached through this handle and not through this, which
    // may no longer exist.
    engine::Handle<ShipStats> self(this);
    // Counts real time, so the wait also ends while the game time is paused.
    co_await engine::WaitForSecondsRealtime(kSaveDelaySeconds);
    if (!self) co_return;
    EnemyAllyList* lists = EnemyAllyList::instance.get();
    if (!lists) engine::Log::Error("ShipStats: no EnemyAllyList to tell whether the sector is calm");
    else if (lists->playerAllTargetsSC.empty()) {
        self->shieldShip = static_cast<float>(self->maxShield);
        self->energyShip = static_cast<float>(self->maxEnergy);
        self->ChangeShield("", 0.0f);
        self->ChangeEnergy("", 0.0f);
    }
    auto& floats = Saves::allSaves.floats;
    floats["HullMain" + self->key] = static_cast<float>(self->hullShip);
    floats["ShieldMain" + self->key] = self->shieldShip;
    floats["EnergyMain" + self->key] = self->energyShip;
}

// Removes the jump set only. The auto save set with Main in its names stays and can still be
// restored in the first scene after a load.
void ShipStats::DeleteShipStats() {
    auto& floats = Saves::allSaves.floats;
    for (const char* name : {"Hull", "Shield", "Energy"}) floats.erase(name + key);
}

}  // namespace fleet
