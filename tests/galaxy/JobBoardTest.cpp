// A station's job board on a small map: the offer cards' kinds, difficulties, targets and prices,
// the deal under the input lock, and accepting an offer for its fee.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "game/galaxy/AllMissionInfos.h"
#include "game/galaxy/CurrentMissions.h"
#include "game/galaxy/MarkMissionsMap.h"
#include "game/galaxy/MissionGetInfo.h"
#include "game/galaxy/MissionsPrefabGen.h"
#include "game/interface/AnimateUpward.h"
#include "game/sector/BuyShipButton.h"
#include "game/state/Saves.h"
#include "tests/galaxy/MapFixture.h"

namespace fleet::testing {
namespace {

using engine::GameObject;

// A forced draw that RangeInclusive(0, 64) turns into this node index.
float NodeDraw(int index) { return (static_cast<float>(index) + 0.5f) / 65.0f; }
// A forced draw that RangeInclusive(low, high) turns into this value.
float DrawOf(int value, int low, int high) {
    // The half step puts the draw in the middle of the value's slot, so rounding cannot tip it
    // into a neighbour. 477 out of 450 to 599 gives 27.5 / 150, about 0.183. The value must lie
    // between low and high, or the draw leaves the range from 0 to 1.
    return (static_cast<float>(value - low) + 0.5f) / static_cast<float>(high - low + 1);
}

// The current faction 1 sector at the origin, a row of unowned relays 4.5 apart to the east that
// link the map but suit no offer, and one target node that each test places and gives an owner.
class JobBoardTest : public MapTest {
protected:
    // The current sector is node 0 and the relays are nodes 1 to 4, so the target added last is
    // node 5. NodeDraw relies on this, so a node added before the target in SetUp would shift it.
    static constexpr int kTargetIndex = 5;

    void SetUp() override {
        MapTest::SetUp();
        GameResources::isFirstScene = true;
        // At strength 0 the difficulty is 1 without a draw, so the tests that force draws need
        // none for it.
        ShipSpawner::playerStrenght = 0.0f;
        FleetOf(1);
        Saves::allSaves.floats["Money"] = 5000.0f;
        AddNode(kCurrent, {0, 0}, "Faction1");
        for (int i = 1; i <= 4; ++i) AddNode("Relay " + std::to_string(i), {4.5f * static_cast<float>(i), 0}, "");
        target = AddNode("Level 9", {20, 0}, "Faction1");
        Open();
        Frames(1);
        anchor->mapNodesParent = nodesParent;
        infos = GameObject::Create("Deadlines")->AddComponent<AllMissionInfos>();
        // These totals are static and outlive a test, so each test starts from the same twenty of
        // everything. They are set by hand and do not follow the owners that PlaceTarget or
        // OwnRelays hand out.
        Sectors(20, 20, 20);
        // The order matters: MakeBoard picks the prefabs by position and PlaceCard indexes the
        // list with the value of the kind.
        templates = {Template(Mission::Intercept), Template(Mission::Escort), Template(Mission::Defend),
                     Template(Mission::PirateHunt)};
    }

    static void Sectors(int faction1, int faction2, int pirates) {
        MapNodes::faction1TotalSectors = faction1;
        MapNodes::faction2TotalSectors = faction2;
        MapNodes::piratesTotalSectors = pirates;
    }

    // An empty owner clears all three flags and leaves the sector to nobody. The scan comes after
    // the move, because the links depend on where the node lies and the route to it is priced from
    // them. The sector totals stay as they were.
    void PlaceTarget(engine::Vector2 at, const std::string& owner) {
        target->transform().SetLocalPosition({at.x, at.y, 0.0f});
        target->isFaction1Area = owner == "Faction1";
        target->isFaction2Area = owner == "Faction2";
        target->isPirateArea = owner == "Pirate";
        pathGraph->Scan();
    }

    // Every relay of faction 1 as well: five targets, one for each offer of a deal.
    void OwnRelays() {
        // Child 0 is the current sector, so the relays start at 1. Their positions do not change,
        // which is why no new scan follows.
        for (int i = 1; i <= 4; ++i) nodesParent->transform().GetChild(i)->GetComponent<MapNodes>()->isFaction1Area = true;
    }

    // The template stays inactive, and so does a copy of it until PlaceCard has put it in its
    // place and switches it on.
    GameObject* Template(Mission kind) {
        GameObject* card = GameObject::Create(MissionName(kind) + " Card");
        card->SetActive(false);
        card->AddComponent<engine::Image>();
        auto* gen = card->AddComponent<MissionGen>();
        gen->mission = kind;
        gen->rewardTxt = GameObject::Create("Reward", &card->transform())->AddComponent<engine::Text>();
        gen->localizedTexts = engine::Asset<LocalizedTexts>("LocalizedTexts/Shared");
        gen->easy = {"Missions", "Easy"};
        gen->normal = {"Missions", "Normal"};
        gen->hard = {"Missions", "Hard"};
        return card;
    }

    // The text sits one level below the named holder, because a whole line is hidden by switching
    // off the parent of its text, as with the difficulty.
    static engine::Text* Line(GameObject& parent, const std::string& name) {
        GameObject* holder = GameObject::Create(name, &parent.transform());
        return GameObject::Create("Value", &holder->transform())->AddComponent<engine::Text>();
    }

    static engine::AudioSource* Sound(const std::string& name, const std::string& clip) {
        auto* sound = GameObject::Create(name)->AddComponent<engine::AudioSource>();
        sound->clip = engine::Asset<engine::AudioClip>("Sounds/" + clip);
        return sound;
    }

    // The board of the given side; one that deals starts dealing on its first frame, one that
    // does not only carries the cards a test places on it.
    void MakeBoard(const std::string& side, bool deals) {
        GameObject* object = GameObject::Create("Board");
        // The board stays inactive until the last line of this method, so that nothing on it
        // starts with half of its fields set.
        object->SetActive(false);
        raycaster = object->AddComponent<engine::GraphicRaycaster>();
        board = object->AddComponent<MissionsPrefabGen>();
        // A disabled board still answers direct calls such as AcceptMission and DefendAttacker. It
        // just deals nothing, so forced draws are left for the card or the call under test.
        board->SetEnabled(deals);
        board->faction = side;
        board->canvasGraphicRaycaster = raycaster;
        // The list is copied as it stands now, so a test that wants other templates must change
        // them before it makes the board.
        for (GameObject* card : templates) board->missionPrefabs.emplace_back(card);
        board->interceptPrefab = templates[0];
        board->escortPrefab = templates[1];
        board->defendPrefab = templates[2];
        board->pirateHuntPrefab = templates[3];
        // The places stand outside the board object, so they never turn up among the board's
        // children, where CardsOnBoard looks for cards.
        GameObject* places = GameObject::Create("Places");
        for (int i = 0; i < MissionsPrefabGen::kOffers; ++i) {
            GameObject* place = GameObject::Create("Place " + std::to_string(i + 1), &places->transform());
            // The heights run 200, 100, 0, -100, -200. As they all differ, a test can tell from a
            // card's height which place it was dealt to.
            place->transform().SetLocalPosition({0.0f, 200.0f - 100.0f * static_cast<float>(i), 0.0f});
            board->missionPositions.emplace_back(&place->transform());
        }
        board->mapNodesParent = nodesParent;
        board->targetMover = mover;
        board->shipSpawner = spawner;
        board->localizedTexts = engine::Asset<LocalizedTexts>("LocalizedTexts/Shared");
        GameObject* info = GameObject::Create("Info");
        info->SetActive(false);
        board->infoPanel = info;
        board->missionFeeTxt = Line(*info, "Fee");
        board->locationTxt = Line(*info, "Location");
        board->completeBeforeTxt = Line(*info, "Deadline");
        board->reputationTxt = Line(*info, "Reputation");
        board->difficultyTxt = Line(*info, "Difficulty");
        board->missionDescTxt = Line(*info, "Description");
        // The line starts hidden so that a test can see whether selecting a card brings it up; for
        // an escort it must stay hidden.
        board->difficultyTxt->transform().parent()->gameObject().SetActive(false);
        GameObject* accept = GameObject::Create("Accept", &info->transform());
        accept->SetActive(false);
        board->acceptButton = accept->AddComponent<engine::Button>();
        GameObject* rising = GameObject::Create("Refusal");
        rising->SetActive(false);
        rising->AddComponent<engine::Text>();
        board->animateUpward = rising->AddComponent<AnimateUpward>();
        board->successSound = Sound("Success Sound", "Success");
        board->errorSound = Sound("Error Sound", "Error");
        board->clickSound = Sound("Click Sound", "Click");
        board->activeMissionsText = GameObject::Create("Counter")->AddComponent<engine::Text>();
        board->activeMissions = {"Missions", "ActiveMissions"};
        board->defendStationDesc = {"Missions", "DescDefend"};
        board->escortDesc = {"Missions", "DescEscort"};
        GameObject* marks = GameObject::Create("Marks");
        marks->SetActive(false);
        board->markMissionsMap = marks->AddComponent<MarkMissionsMap>();
        // The flag starts false, so that the accept test can see the board raise it.
        board->markMissionsMap->isNewMissionAccepted = false;
        board->currentMissions = MissionsList();
        redDot = GameObject::Create("Red Dot");
        redDot->SetActive(false);
        board->mapRedDot = redDot;
        // Switching the object on comes last: from here on the board may start, and one that deals
        // locks the input on its first frame.
        object->SetActive(true);
    }

    // Builds the list of held missions that an accepted offer goes to, with five places to match
    // the limit of five missions. The root stays inactive, and AcceptMission reaches the list
    // through the board's pointer.
    CurrentMissions* MissionsList() {
        GameObject* root = GameObject::Create("Missions");
        root->SetActive(false);
        auto* list = root->AddComponent<CurrentMissions>();
        missionPlaces = GameObject::Create("Places", &root->transform());
        for (int i = 0; i < 5; ++i) GameObject::Create("Place " + std::to_string(i + 1), &missionPlaces->transform());
        list->freelanceParentTra = &missionPlaces->transform();
        // This list and the kinds below run in parallel: entry k names the prefab field and the
        // kind of panel that goes into it, so both must keep the same order.
        std::vector<engine::Handle<GameObject>*> looks = {&list->interceptPrefab, &list->escortPrefab,
                                                           &list->defendPrefab, &list->pirateHuntPrefab};
        const Mission kinds[] = {Mission::Intercept, Mission::Escort, Mission::Defend, Mission::PirateHunt};
        for (std::size_t k = 0; k < looks.size(); ++k) {
            GameObject* panel = GameObject::Create(MissionName(kinds[k]) + " Panel");
            panel->SetActive(false);
            panel->AddComponent<MissionGetInfo>()->mission = kinds[k];
            *looks[k] = panel;
        }
        return list;
    }

    // A card of that kind put on the board as the board deals it; it starts on the next frame.
    MissionGen* PlaceCard(Mission kind) {
        // The kind's value is the index into the templates, so this works only while the list
        // holds its kinds in the order of the enum.
        GameObject* card = engine::Instantiate(*templates[static_cast<std::size_t>(kind)], &board->transform());
        // The place is set before the card is switched on, since a card that gives way hands its
        // own position to its successor.
        card->transform().SetLocalPosition({0.0f, 100.0f, 0.0f});
        card->SetActive(true);
        return card->GetComponent<MissionGen>();
    }

    // Returns the cards in the order of the board's children, inactive ones included. A card that
    // gave way is therefore still listed, with its successor behind it, and the tests read the
    // chain from that order.
    std::vector<MissionGen*> CardsOnBoard() const {
        std::vector<MissionGen*> cards;
        for (engine::Transform* child : board->transform().children())
            if (auto* card = child->GetComponent<MissionGen>()) cards.push_back(card);
        return cards;
    }

    // Undoes what a card leaves behind. The sector it took would otherwise count as in use and the
    // next case would find no target, and an escort's flag would keep later escorts away. The
    // closing frame lets the destroyed cards go before the board is read again.
    void ClearBoard() {
        for (MissionGen* card : CardsOnBoard()) engine::Destroy(&card->gameObject());
        infos->allMissionLocationsNJobBoard.clear();
        board->escortMissionSpawned = false;
        Frames(1);
    }

    // The first card of the deal that found a target, priced and waiting for the player.
    MissionGen* PricedCard() const {
        // A card that gave way is inactive, and one that is not priced yet has no reward, so both
        // are passed over. If none is left the result is null, which the caller has to check.
        for (MissionGen* card : CardsOnBoard())
            if (card->gameObject().activeSelf() && card->reward > 0) return card;
        return nullptr;
    }

    MapNodes* target = nullptr;
    AllMissionInfos* infos = nullptr;
    // The card templates in the order of their kinds; MakeBoard hands them to the board and
    // PlaceCard copies from them.
    std::vector<GameObject*> templates;
    MissionsPrefabGen* board = nullptr;
    engine::GraphicRaycaster* raycaster = nullptr;
    GameObject* redDot = nullptr;
    GameObject* missionPlaces = nullptr;
};

// The rules are static functions of plain numbers, so this test needs neither a map nor a board.
TEST(OfferRules, DifficultyDeadlineAndRewardAtTheirBoundaries) {
    struct Band {
        float strength;
        float draw;
        std::int32_t difficulty;
    };
    // Below 10000 even a draw of 0.99 gives difficulty 1. From 10000 up to and including 20000 the
    // draw decides between 1 and 2, and above that a high draw reaches 3 while 0.5 gives 2.
    for (const Band b : {Band{9999.0f, 0.99f, 1}, Band{10000.0f, 0.99f, 2}, Band{20000.0f, 0.99f, 2},
                         Band{20000.0f, 0.01f, 1}, Band{20001.0f, 0.99f, 3}, Band{20001.0f, 0.5f, 2}}) {
        engine::Random::ForceNext({b.draw});
        EXPECT_EQ(MissionGen::DifficultyFor(b.strength), b.difficulty) << b.strength << " drawing " << b.draw;
        engine::Random::InitState(1);  // a band that draws nothing leaves no forced value behind
    }
    struct Distance {
        std::int32_t squared;
        std::int32_t deadline;
        std::int32_t escortDifficulty;
    };
    // The deadlines fit 15 plus the squared distance divided by 102 in whole numbers: 101 gives 15
    // + 0, 102 gives 15 + 1, and 306 gives 15 + 3. An escort's difficulty changes on its own
    // limits, between 280 and 281 and between 350 and 351.
    for (const Distance d : {Distance{100, 15, 1}, Distance{101, 15, 1}, Distance{102, 16, 1}, Distance{203, 16, 1},
                             Distance{204, 17, 1}, Distance{280, 17, 1}, Distance{281, 17, 2}, Distance{305, 17, 2},
                             Distance{306, 18, 2}, Distance{350, 18, 2}, Distance{351, 18, 3}, Distance{400, 18, 3}}) {
        EXPECT_EQ(MissionGen::Deadline(d.squared), d.deadline) << d.squared;
        EXPECT_EQ(MissionGen::EscortDifficulty(d.squared), d.escortDifficulty) << d.squared;
    }
    // The jump cost and the base times the difficulty, cut toward zero.
    EXPECT_EQ(MissionGen::Reward(60.9f, 500, 1), 560);
    EXPECT_EQ(MissionGen::Reward(0.0f, 699, 3), 2097);
    // The difficulty multiplies the base but not the jump cost: 137.99 + 450 x 2 = 1037.99, which
    // is cut to 1037.
    EXPECT_EQ(MissionGen::Reward(137.99f, 450, 2), 1037);
}

TEST_F(JobBoardTest, ACardTakesItsDrawnTargetAndPricesItFromTheRouteThere) {
    // A board that deals would use up forced draws for its own choices, so the card is placed by
    // hand.
    MakeBoard("Faction1", false);
    FleetOf(3);
    PlaceTarget({4.5f, 4}, "Faction1");  // squared distance 36.25, by the first relay
    const int base = 477;
    const int fee = 41;
    // The values stand in the order the card draws them: the node, the base of the reward, the
    // fee. One more or one fewer draw in between would shift all that follow. Here they are 5.5 /
    // 65, 27.5 / 150 and 11.5 / 40.
    engine::Random::ForceNext({NodeDraw(kTargetIndex), DrawOf(base, 450, 599), DrawOf(fee, 30, 69)});
    MissionGen* card = PlaceCard(Mission::Defend);
    // The wait is longer than the single frame that suffices for a target, because this test also
    // reads the price.
    RunRealSeconds(0.3);
    ASSERT_TRUE(card->gameObject().activeSelf());
    EXPECT_EQ(card->locationName, "Level 9 Reach");
    // The distance is kept squared and cut to a whole number: 4.5 x 4.5 + 4 x 4 = 36.25 becomes
    // 36.
    EXPECT_EQ(card->distance, 36);
    EXPECT_EQ(card->missionType, "Defend");
    EXPECT_EQ(card->difficulty, 1);
    // Two hops of 4.5 and 4 for three ships: (4.5 + 4) x 6 x 3.
    EXPECT_EQ(card->reward, 153 + base);
    EXPECT_EQ(card->rewardTxt->text, std::to_string(153 + base));
    EXPECT_EQ(card->missionFee, fee);
    EXPECT_EQ(card->reputation, 1);
    // The distance of 36 lies far below 102, where the first extra jump is granted, so the
    // deadline stays at the base of 15.
    EXPECT_EQ(card->completeBefor, 15);
    // The sector now counts as in use and no other card may take it. ClearBoard empties this list
    // for the same reason.
    EXPECT_EQ(infos->allMissionLocationsNJobBoard, std::vector<std::string>{"Level 9 Reach"});
    // Pricing leaves the map panel as the player left it.
    EXPECT_EQ(mover->TravelTarget(), nullptr);
    EXPECT_EQ(routeLine->positionCount(), 0);
}

TEST_F(JobBoardTest, EachKindTakesOnlyTheTargetsItsRulesAllow) {
    struct Case {
        const char* what;
        std::string side;
        Mission kind;
        engine::Vector2 at;
        std::string owner;
        int faction1Sectors, faction2Sectors, pirateSectors;
        bool found;
    };
    // Each limit is tried on both sides. Distances are squared and cut, so 20.05 gives 402 and
    // fails while 20 gives 400 and passes; an escort also needs at least 100, so 9.5 with its 90
    // is too near. Intercepting a faction needs more than ten of its sectors, but a single pirate
    // sector will do. The target at {0, 20} is near enough, yet no node stands close enough to
    // link it.
    const Case cases[] = {
        {"defence at squared distance 400", "Faction1", Mission::Defend, {20, 0}, "Faction1", 20, 20, 20, true},
        {"defence at 402", "Faction1", Mission::Defend, {20.05f, 0}, "Faction1", 20, 20, 20, false},
        {"defence of another side", "Faction1", Mission::Defend, {9, 0}, "Faction2", 20, 20, 20, false},
        {"hunt in the board's side", "Faction1", Mission::PirateHunt, {9, 0}, "Faction1", 20, 20, 20, true},
        {"sector nobody holds", "Faction1", Mission::PirateHunt, {9, 1}, "", 20, 20, 20, false},
        {"escort at 90", "Faction1", Mission::Escort, {9.5f, 0}, "Faction1", 20, 20, 20, false},
        {"escort at 100", "Faction1", Mission::Escort, {10, 0}, "Faction1", 20, 20, 20, true},
        {"escort at 400", "Faction1", Mission::Escort, {20, 0}, "Faction1", 20, 20, 20, true},
        {"escort at 402", "Faction1", Mission::Escort, {20.05f, 0}, "Faction1", 20, 20, 20, false},
        {"out of the links' reach", "Faction1", Mission::Defend, {0, 20}, "Faction1", 20, 20, 20, false},
        {"intercept of the board's side", "Faction1", Mission::Intercept, {9, 0}, "Faction1", 20, 20, 20, false},
        {"intercept of faction 2 at 10 sectors", "Faction1", Mission::Intercept, {9, 0}, "Faction2", 20, 10, 20, false},
        {"intercept of faction 2 at 11 sectors", "Faction1", Mission::Intercept, {9, 0}, "Faction2", 20, 11, 20, true},
        {"intercept of one pirate sector", "Faction1", Mission::Intercept, {9, 0}, "Pirate", 20, 20, 1, true},
        {"pirates against faction 1 at 10", "Pirate", Mission::Intercept, {9, 0}, "Faction1", 10, 20, 20, false},
        {"pirates against faction 1 at 11", "Pirate", Mission::Intercept, {9, 0}, "Faction1", 11, 20, 20, true},
    };
    MakeBoard("Faction1", false);
    for (const Case& c : cases) {
        // One board serves all the cases, so its side, the target and the totals must be set
        // before the card is placed and starts.
        board->faction = c.side;
        PlaceTarget(c.at, c.owner);
        Sectors(c.faction1Sectors, c.faction2Sectors, c.pirateSectors);
        MissionGen* card = PlaceCard(c.kind);
        Frames(1);
        // A card that finds nothing switches itself off and may leave successors on the board. The
        // test keeps its pointer to the first card, so what the successors find does not matter
        // here.
        EXPECT_EQ(card->gameObject().activeSelf(), c.found) << c.what;
        EXPECT_EQ(card->locationName, c.found ? "Level 9 Reach" : "") << c.what;
        // Without this the first case that succeeds would leave the sector in use, and every later
        // case that expects a target would fail.
        ClearBoard();
    }
}

TEST_F(JobBoardTest, NoOfferGoesToASectorInUseOrWithoutAStation) {
    struct Case {
        const char* what;
        Mission kind;
        void (*set)(AllMissionInfos&);
    };
    // The two records name the sector differently: the list of taken sectors holds the full
    // location name, \"Level 9 Reach\", while the story's entry holds the node's name, \"Level
    // 9\". Both must be recognised as the same sector.
    const Case cases[] = {
        {"a sector of another offer or an accepted mission", Mission::PirateHunt,
         [](AllMissionInfos& infos) { infos.allMissionLocationsNJobBoard.push_back("Level 9 Reach"); }},
        {"the story's sector", Mission::Defend,
         [](AllMissionInfos&) { Saves::allSaves.strings["VorraxSector"] = "Level 9"; }},
        {"the losing faction's sector under the occupation", Mission::Defend,
         [](AllMissionInfos&) {
             // The first entry puts the occupation in force and the second names the target's
             // owner as the loser, which takes its sector off the offer.
             Saves::allSaves.strings["VXCinematicOver"] = "true";
             Saves::allSaves.strings["LosingFaction"] = "Faction1";
         }},
    };
    MakeBoard("Faction1", false);
    PlaceTarget({9, 0}, "Faction1");
    for (const Case& c : cases) {
        c.set(*infos);
        MissionGen* card = PlaceCard(c.kind);
        Frames(1);
        EXPECT_FALSE(card->gameObject().activeSelf()) << c.what;
        // The saved strings and the board's list of taken sectors are both emptied, so each case
        // is refused for its own reason alone.
        Saves::allSaves.strings.clear();
        ClearBoard();
    }
    // The same target free of all that is taken.
    MissionGen* card = PlaceCard(Mission::Defend);
    // This counterpart shows that the refusals above came from the settings and not from a target
    // that would never have suited.
    Frames(1);
    EXPECT_EQ(card->locationName, "Level 9 Reach");
}

TEST_F(JobBoardTest, ACardThatDoesNotSuitGivesWayToTheKindItsDrawNames) {
    struct Case {
        const char* what;
        std::string side;
        Mission kind;
        bool escortOnBoard;
        bool occupation;
        int faction2Sectors, pirateSectors;
        float draw;
        Mission next;
    };
    // With all kinds open the draw is split in thirds: 0.33 names an escort, 0.66 an intercept and
    // 0.67 a defence. Once an escort is on the board it is no longer among the choices, and a draw
    // as low as 0.2 then names a defence.
    const Case cases[] = {
        {"a hunt at a pirate station, low draw", "Pirate", Mission::PirateHunt, false, false, 20, 20, 0.33f, Mission::Escort},
        {"the same with an escort dealt", "Pirate", Mission::PirateHunt, true, false, 20, 20, 0.2f, Mission::Defend},
        {"a hunt at a pirate station, middle draw", "Pirate", Mission::PirateHunt, false, false, 20, 20, 0.66f,
         Mission::Intercept},
        {"a hunt at a pirate station, high draw", "Pirate", Mission::PirateHunt, false, false, 20, 20, 0.67f,
         Mission::Defend},
        {"an intercept under the occupation", "Faction1", Mission::Intercept, false, true, 20, 20, 0.5f,
         Mission::PirateHunt},
        {"an intercept with nobody to intercept", "Faction1", Mission::Intercept, false, false, 0, 0, 0.9f,
         Mission::Defend},
    };
    MakeBoard("Faction1", false);
    for (const Case& c : cases) {
        board->faction = c.side;
        board->escortMissionSpawned = c.escortOnBoard;
        if (c.occupation) Saves::allSaves.strings["VXCinematicOver"] = "true";
        Sectors(20, c.faction2Sectors, c.pirateSectors);
        // The single forced value goes to the choice of the next kind. These cards give way before
        // they look for a target; a card that searched first would spend the value on a node.
        engine::Random::ForceNext({c.draw});
        MissionGen* card = PlaceCard(c.kind);
        Frames(1);
        const std::vector<MissionGen*> cards = CardsOnBoard();
        EXPECT_FALSE(card->gameObject().activeSelf()) << c.what;
        // The successor may find nothing either and give way in turn, so there can be more than
        // two cards. The entry at index 1 is the direct successor of the card placed here.
        ASSERT_GE(cards.size(), 2u) << c.what;
        EXPECT_EQ(cards[1]->mission, c.next) << c.what;
        EXPECT_EQ(cards[1]->transform().localPosition(), card->transform().localPosition()) << c.what;
        // The flag stays up if it was up before, and goes up when the card that takes over is an
        // escort.
        EXPECT_EQ(board->escortMissionSpawned, c.escortOnBoard || c.next == Mission::Escort) << c.what;
        Saves::allSaves.strings.clear();
        // Seeding again drops forced values that were not drawn, so they cannot leak into the next
        // case.
        engine::Random::InitState(3);
        ClearBoard();
    }
    // With a side left to intercept, the intercept stays itself.
    Sectors(20, 0, 1);
    // The last case left the board on the side of faction 1. Faction 2 holds nothing, but one
    // pirate sector is enough for the card to keep its kind and search.
    PlaceTarget({9, 0}, "Pirate");
    MissionGen* card = PlaceCard(Mission::Intercept);
    Frames(1);
    EXPECT_EQ(card->locationName, "Level 9 Reach");
}

TEST_F(JobBoardTest, CardsThatFindNothingStopGivingWayAfterEightInARow) {
    MakeBoard("Faction1", false);
    PlaceTarget({0, 20}, "Faction1");  // the only sector of the side lies out of reach
    Sectors(20, 0, 0);                 // and nobody is left to intercept
    log.Clear();
    PlaceCard(Mission::Defend);
    // Thirty frames are more than the chain needs, so the count below also shows that it has
    // stopped and does not go on slowly.
    Frames(30);
    const std::vector<MissionGen*> cards = CardsOnBoard();
    // The card placed by hand comes on top of the eight successors, which makes nine, all of them
    // switched off.
    EXPECT_EQ(cards.size(), 1u + MissionGen::kMaxGiveWays);
    for (const MissionGen* card : cards) EXPECT_FALSE(card->gameObject().activeSelf()) << card->gameObject().name();
    EXPECT_TRUE(log.Contains("MissionGen: 8 cards in a row found no offer to make; the place stays empty"));
    // An empty place is an expected outcome, so the message must not be logged as an error.
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(JobBoardTest, TheDealPlacesFiveCardsApartOnRealTimeWhileEveryInputWaits) {
    // A sector can carry one offer at a time, so five active cards need five sectors that suit.
    OwnRelays();
    PlaceTarget({20, 0}, "Faction1");
    // Game time stands still for the whole test, so a wait that counted on it would never end and
    // no card would appear.
    engine::Time::SetTimeScale(0.0f);
    MakeBoard("Faction1", true);
    Frames(1);
    EXPECT_TRUE(Saves::DisableAllInputs);
    EXPECT_FALSE(raycaster->enabled());
    EXPECT_EQ(board->activeMissionsText->text, "Missions held: (0/5)");
    // The first card comes after about 0.2 seconds: at 0.15 the board is still empty, and at 0.25
    // the card is there.
    RunRealSeconds(0.15);
    EXPECT_TRUE(CardsOnBoard().empty());
    RunRealSeconds(0.1);
    ASSERT_GE(CardsOnBoard().size(), 1u);
    EXPECT_EQ(CardsOnBoard()[0]->transform().localPosition(), board->missionPositions[0]->localPosition());
    // The fifth card a little over a second in: each wait ends on the first frame past it.
    const auto activeHeights = [this] {
        // Cards that gave way are left out and the rest are sorted from top to bottom, so the
        // comparison does not depend on the order in which successors joined the board.
        std::vector<float> heights;
        for (const MissionGen* card : CardsOnBoard())
            if (card->gameObject().activeSelf()) heights.push_back(card->transform().localPosition().y);
        std::ranges::sort(heights, std::greater<>());
        return heights;
    };
    // This makes 0.95 seconds in all, enough for four cards at about 0.2 seconds each but not for
    // the fifth.
    RunRealSeconds(0.7);
    EXPECT_EQ(activeHeights().size(), 4u);
    int frames = 0;
    // The steps are single frames so that the wait below starts right at the fifth card. The limit
    // of ten lets the test fail instead of looping forever if that card never comes.
    while (activeHeights().size() < 5 && frames < 10) {
        Frames(1);
        ++frames;
    }
    // Five places dealt, one card in each (a card that gave way left its successor in its place).
    EXPECT_EQ(activeHeights(), (std::vector<float>{200.0f, 100.0f, 0.0f, -100.0f, -200.0f}));
    EXPECT_TRUE(Saves::DisableAllInputs);
    RunRealSeconds(0.45);
    EXPECT_TRUE(Saves::DisableAllInputs) << "held until half a second after the fifth card";
    EXPECT_FALSE(raycaster->enabled());
    // The two waits add up to 0.55 seconds after the fifth card, just past the half second for
    // which the lock is held.
    RunRealSeconds(0.1);
    EXPECT_FALSE(Saves::DisableAllInputs);
    EXPECT_TRUE(raycaster->enabled());
}

TEST_F(JobBoardTest, ABoardDealsOneEscortAtMostAndNoneWhileAnEscortRuns) {
    OwnRelays();
    PlaceTarget({20, 0}, "Faction1");
    for (const bool escortRuns : {false, true}) {
        // What is dealt depends on the random numbers, so the rule is checked on eight different
        // deals, with and without a running escort.
        for (std::uint64_t seed = 1; seed <= 8; ++seed) {
            engine::Random::InitState(seed);
            Saves::allSaves.bools.clear();
            if (escortRuns) Saves::allSaves.bools["EscortMissionIsOn"] = true;
            // The list of sectors in use outlives each board, so the last board's offers would
            // otherwise leave nothing for this one.
            infos->allMissionLocationsNJobBoard.clear();
            // With a second escort template, taking just one of them off the list after an escort
            // is dealt would not be enough to keep the rule.
            templates.push_back(Template(Mission::Escort));  // two escort templates on the list
            MakeBoard("Faction1", true);
            // Five cards take a little over a second and the lock half a second more, so the deal
            // is finished and the input free again before the board is destroyed.
            RunRealSeconds(1.6);
            int escorts = 0;
            for (const MissionGen* card : CardsOnBoard()) escorts += card->mission == Mission::Escort ? 1 : 0;
            EXPECT_LE(escorts, escortRuns ? 0 : 1) << "seed " << seed;
            engine::Destroy(&board->gameObject());
            templates.pop_back();
            Frames(1);
        }
    }
}

TEST_F(JobBoardTest, AnEscortThatAnotherCardGaveWayToKeepsTheEscortsOutOfTheRestOfTheDeal) {
    OwnRelays();
    PlaceTarget({20, 0}, "Faction1");
    templates = {Template(Mission::Intercept), Template(Mission::Escort)};
    // The first deal is the intercept, which finds no other side's sector and gives way to an
    // escort; that escort takes the target; the second deal then draws the escort's template.
    std::vector<float> draws = {0.1f};
    // A draw of 0.99 over 65 values is index 64, and the map has six nodes. The intercept
    // therefore spends every one of its tries on a node that is not there.
    draws.insert(draws.end(), MissionGen::kTargetTries, 0.99f);
    // A low draw when the intercept gives way names an escort, as in the lowest third of the
    // choices above.
    draws.push_back(0.1f);
    // The target lies at squared distance 400, the farthest an escort accepts, so this one draw
    // settles the escort's search.
    draws.push_back(NodeDraw(kTargetIndex));
    draws.push_back(0.9f);
    for (float draw : draws) engine::Random::ForceNext({draw});
    MakeBoard("Faction1", true);
    // Half a second covers the first two deals, at about 0.2 and 0.4 seconds.
    RunRealSeconds(0.5);
    std::vector<Mission> kinds;
    for (const MissionGen* card : CardsOnBoard()) kinds.push_back(card->mission);
    ASSERT_GE(kinds.size(), 3u);
    EXPECT_EQ(kinds[0], Mission::Intercept);
    EXPECT_EQ(kinds[1], Mission::Escort);
    EXPECT_EQ(kinds[2], Mission::Intercept) << "the second deal has no escort left to draw";
}

TEST_F(JobBoardTest, PressingACardFillsThePanelAndPressingItAgainOnlyClicks) {
    // The squared distance of 100 is the nearest at which an escort is offered, and it still gives
    // the base deadline of 15 jumps.
    PlaceTarget({10, 0}, "Faction1");
    MakeBoard("Faction1", false);
    MissionGen* card = PlaceCard(Mission::Escort);
    // The fee shown in the panel comes with the pricing, so the card needs more than its first
    // frame before it is pressed.
    RunRealSeconds(0.3);
    ASSERT_EQ(card->locationName, "Level 9 Reach");
    card->ShowMissionInfo();
    EXPECT_TRUE(board->infoPanel->activeSelf());
    EXPECT_TRUE(board->acceptButton->gameObject().activeSelf());
    // The board remembers the selected card. AcceptMission works on it, and a second press is
    // recognised by it.
    EXPECT_EQ(board->missionGen.get(), card);
    EXPECT_EQ(board->missionFeeTxt->text, std::to_string(card->missionFee));
    EXPECT_EQ(board->locationTxt->text, "Sector Level 9 Reach");
    EXPECT_EQ(board->completeBeforeTxt->text, "15 jumps");
    EXPECT_EQ(board->reputationTxt->text, "+1");
    EXPECT_EQ(board->difficultyTxt->text, "???");
    EXPECT_FALSE(board->difficultyTxt->transform().parent()->gameObject().activeSelf()) << "an escort's line keeps hidden";
    EXPECT_TRUE(board->clickSound->isPlaying());
    // The panel is closed by hand so that a second press which filled it again would show by
    // opening it.
    board->infoPanel->SetActive(false);
    card->ShowMissionInfo();
    EXPECT_FALSE(board->infoPanel->activeSelf()) << "the selected card again changes nothing";
}

TEST_F(JobBoardTest, AcceptingIsRefusedAtFiveMissionsFirstThenWithoutMoreMoneyThanTheFee) {
    PlaceTarget({9, 0}, "Faction1");
    engine::Time::SetTimeScale(0.0f);
    MakeBoard("Faction1", true);
    // The whole deal and its input lock are over by now, so the board is at rest when the offer is
    // pressed.
    RunRealSeconds(1.6);
    MissionGen* card = PricedCard();
    ASSERT_NE(card, nullptr);
    card->ShowMissionInfo();
    const float fee = static_cast<float>(card->missionFee);
    struct Case {
        std::size_t held;
        float money;
        const char* message;
    };
    // The number of missions is checked before the money: with five held and too little money, the
    // message is about the missions. Money equal to the fee is refused as well, since the player
    // must have more than the fee and not just enough.
    const Case refusals[] = {
        {5, 100000.0f, "You hold five missions already: complete one first."},
        {5, fee, "You hold five missions already: complete one first."},
        {4, fee, "Not enough credits to pay the fee."},
        {0, fee - 1.0f, "Not enough credits to pay the fee."},
    };
    for (const Case& c : refusals) {
        // The held missions are empty records, because the refusal depends on how many there are
        // and not on what they say.
        Saves::allSaves.allMissions.assign(c.held, MissionInfos{});
        Saves::allSaves.floats["Money"] = c.money;
        board->AcceptMission();
        EXPECT_EQ(board->errorTxt->text, c.message) << c.held << " held, " << c.money;
        EXPECT_TRUE(board->animateUpward->gameObject().activeSelf());
        EXPECT_TRUE(board->errorSound->isPlaying());
        EXPECT_EQ(Saves::allSaves.allMissions.size(), c.held);
        EXPECT_EQ(Saves::allSaves.floats["Money"], c.money) << "nothing charged";
        EXPECT_TRUE(card->gameObject().activeSelf());
        // The button rests a second of real time, also while the game stands still.
        EXPECT_FALSE(board->acceptButton->interactable);
        // At 0.9 seconds the button must still rest, and at 1.05 it must answer again.
        RunRealSeconds(0.9);
        EXPECT_FALSE(board->acceptButton->interactable);
        RunRealSeconds(0.15);
        EXPECT_TRUE(board->acceptButton->interactable);
    }
    EXPECT_FALSE(redDot->activeSelf());
    // A refusal keeps the selection, so the player can press accept again once the reason is gone.
    EXPECT_TRUE(board->missionGen);
}

TEST_F(JobBoardTest, AnAcceptedOfferIsPaidForRecordedListedAndMarked) {
    PlaceTarget({9, 0}, "Faction1");
    Sectors(20, 0, 20);  // faction 2 holds nothing, so a defence is against the pirates
    MakeBoard("Faction1", true);
    RunRealSeconds(1.6);
    // The loop ends with the last priced card that is not an escort. Escorts are passed over,
    // since the opponent checked below is worked out for the other kinds.
    MissionGen* card = nullptr;
    for (MissionGen* dealt : CardsOnBoard())
        if (dealt->gameObject().activeSelf() && dealt->reward > 0 && dealt->mission != Mission::Escort) card = dealt;
    ASSERT_NE(card, nullptr);
    card->ShowMissionInfo();
    // One credit above the fee is the smallest whole amount that is accepted, and exactly that
    // credit must be left afterwards.
    Saves::allSaves.floats["Money"] = static_cast<float>(card->missionFee) + 1.0f;
    board->AcceptMission();

    ASSERT_EQ(Saves::allSaves.allMissions.size(), 1u);
    const MissionInfos& record = Saves::allSaves.allMissions[0];
    EXPECT_EQ(record.missionLocation, "Level 9 Reach");
    EXPECT_EQ(record.completeBefore, card->completeBefor);
    EXPECT_EQ(record.reward, card->reward);
    EXPECT_EQ(record.difficulty, card->difficulty);
    EXPECT_EQ(record.missionType, MissionName(card->mission));
    EXPECT_EQ(record.reputation, card->difficulty);
    EXPECT_EQ(record.faction, "Faction1");
    // An intercept is flown against whoever holds the target sector; the other kinds have the
    // pirates as opponent here.
    EXPECT_EQ(record.oppositeFaction, card->mission == Mission::Intercept ? card->locationFaction : "Pirate");
    EXPECT_FLOAT_EQ(Saves::allSaves.floats["Money"], 1.0f);
    EXPECT_FALSE(card->gameObject().activeSelf());
    EXPECT_FALSE(board->infoPanel->activeSelf());
    EXPECT_FALSE(board->acceptButton->gameObject().activeSelf());
    // The selection is dropped with the accepted offer, so the same card cannot be accepted a
    // second time through it.
    EXPECT_FALSE(board->missionGen);
    EXPECT_TRUE(redDot->activeSelf());
    EXPECT_TRUE(board->successSound->isPlaying());
    EXPECT_TRUE(board->markMissionsMap->isNewMissionAccepted);
    EXPECT_EQ(board->activeMissionsText->text, "Missions held: (1/5)");
    // The new mission gets one panel in the list that MissionsList built, and the counter above
    // has moved from 0 to 1.
    EXPECT_EQ(board->currentMissions->allMissionPanels.size(), 1u);
}

TEST_F(JobBoardTest, ADefenceIsAgainstTheOtherFactionOnAHighDrawWhileItHoldsASector) {
    struct Case {
        std::string side;
        float draw;
        int faction1Sectors, faction2Sectors;
        std::string attacker;
    };
    // The other faction attacks on a draw above 0.5, so 0.5 itself still means the pirates, and so
    // does any draw while that faction holds no sector. At a pirate station the draw chooses
    // between the two factions instead, and there the totals do not count: with 0 and 0, a draw of
    // 0.51 still names faction 1.
    const Case cases[] = {
        {"Faction1", 0.51f, 20, 3, "Faction2"}, {"Faction1", 0.5f, 20, 3, "Pirate"},
        {"Faction1", 0.9f, 20, 0, "Pirate"},    {"Faction2", 0.51f, 3, 20, "Faction1"},
        {"Faction2", 0.9f, 0, 20, "Pirate"},    {"Pirate", 0.51f, 0, 0, "Faction1"},
        {"Pirate", 0.5f, 20, 20, "Faction2"},
    };
    MakeBoard("Faction1", false);
    for (const Case& c : cases) {
        board->faction = c.side;
        Sectors(c.faction1Sectors, c.faction2Sectors, 20);
        engine::Random::ForceNext({c.draw});
        EXPECT_EQ(board->DefendAttacker(), c.attacker) << c.side << " drawing " << c.draw;
    }
}

}  // namespace
}  // namespace fleet::testing
