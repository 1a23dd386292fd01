#pragma once

#include <string>
#include <vector>

#include "game/bot/AutoplayRoute.h"

namespace engine {
class GameObject;
}

namespace Grimwick::Bot {

// Works out the bot's way through a level from what the level is made of, for a level nobody wrote a
// route for: its floors (solid boxes tagged "land", cut where a box tagged "obstructions" stands on
// them), its elevator stops (a ride joins a stop to the one a floor up or down in its building) and its
// doors (each leads to its exit). From the player's start it goes to the nearest enemy or prison not yet
// reached, by walking and riding distance, until all are reached, then waits for the hostages and
// walks into the end gate.
class RouteDeriver {
 public:
  struct Result {
    std::vector<AutoplayRoute::Step> steps;
    // What could not be reached, or why there is no route at all; empty when the route reaches all.
    std::vector<std::string> problems;
  };

  // `root` is a built level (its objects awake, where the template put them).
  static Result Derive(const engine::GameObject& root);

  // The steps as the level files write them ("x 14", "up", ...), which AutoplayRoute::Parse reads back.
  static std::vector<std::string> Texts(const std::vector<AutoplayRoute::Step>& steps);
};

}  // namespace Grimwick::Bot
