#pragma once
// What every mission kind does with its result: the reward and the reputation paid to the player,
// and the record taken out of the save.
#include <string>

#include "game/galaxy/MissionInfos.h"

namespace fleet {

class PageManager;
class Reputation;

// The game-over page is up, so no mission can be won any more.
bool GameOverShown(const PageManager* pageManager);
// The record's reward in credits, and its reputation with `side` ("Faction1", "Faction2" or "Pirate").
void PayMissionReward(const MissionInfos& mission, Reputation* reputation, const std::string& side);
// Takes the accepted mission of that kind and target out of the save's missions.
void RemoveMissionRecord(const MissionInfos& mission);

}  // namespace fleet
