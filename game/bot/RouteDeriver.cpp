#include "game/bot/RouteDeriver.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <queue>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/characters/ControllerPlayer.h"
#include "game/enemies/ControllerEnemy.h"
#include "game/level/Door.h"
#include "game/level/Elevator.h"
#include "game/level/EndGate.h"
#include "game/level/Prison.h"

namespace Grimwick::Bot {

namespace {

using Kind = AutoplayRoute::Kind;

// What stands this far above a floor's top at most still stands on it: doors hang 4 above theirs.
constexpr float kAboveFloor = 4.5f;
constexpr float kBelowTop = 0.25f;  // a foot a little inside the slab
// An obstruction cuts a floor where it reaches into the band a fighter walks in.
constexpr float kBandLow = 0.2f;
constexpr float kBandHigh = 1.8f;
constexpr float kShortest = 0.3f;  // narrower pieces left between two obstructions are no floor
constexpr float kEdge = 0.5f;      // how far past a floor's end something still counts as on it
// What a ride or a door costs against walking, in units walked: they take a few seconds each.
constexpr float kRideCost = 6;
constexpr float kDoorCost = 4;

struct Box {
  float left, right, bottom, top;
};

Box WorldBox(const engine::BoxCollider2D& box) {
  const engine::Vector3 p = box.transform().position();
  const engine::Vector3 s = box.transform().lossyScale();
  const float w = box.size().x * std::fabs(s.x);
  const float h = box.size().y * std::fabs(s.y);
  // A mirrored object's offset is mirrored with it, as its collider is.
  const float cx = p.x + box.offset().x * s.x;
  const float cy = p.y + box.offset().y * std::fabs(s.y);
  return {cx - w / 2, cx + w / 2, cy - h / 2, cy + h / 2};
}

struct Span {
  float top, left, right;
};

struct Node {
  int span = -1;
  float x = 0;
};

struct Edge {
  int to = 0;
  Kind kind = Kind::Walk;  // Walk: along the span; Up, Down, Door: a ride or a door from this node
  float cost = 0;
};

class Graph {
 public:
  explicit Graph(const engine::GameObject& root) {
    std::vector<engine::BoxCollider2D*> boxes;
    root.GetComponentsInChildren(boxes, true);
    std::vector<Box> lands, walls;
    for (const engine::BoxCollider2D* box : boxes) {
      if (box->isTrigger()) continue;
      if (box->gameObject()->CompareTag("land")) lands.push_back(WorldBox(*box));
      if (box->gameObject()->CompareTag("obstructions")) walls.push_back(WorldBox(*box));
    }
    std::sort(walls.begin(), walls.end(), [](const Box& a, const Box& b) { return a.left < b.left; });
    for (const Box& land : lands) {
      float from = land.left;
      for (const Box& wall : walls) {
        if (wall.right <= from || wall.left >= land.right) continue;
        if (wall.top <= land.top + kBandLow || wall.bottom >= land.top + kBandHigh) continue;
        if (wall.left - from >= kShortest) _spans.push_back({land.top, from, wall.left});
        from = std::max(from, wall.right);
      }
      if (land.right - from >= kShortest) _spans.push_back({land.top, from, land.right});
    }
  }

  // The floor under (x, y): the highest top at or a little above y that reaches x.
  int SpanAt(float x, float y) const {
    int best = -1;
    for (std::size_t i = 0; i < _spans.size(); ++i) {
      const Span& s = _spans[i];
      if (x < s.left - kEdge || x > s.right + kEdge) continue;
      if (s.top > y + kBelowTop || s.top < y - kAboveFloor) continue;
      if (best < 0 || s.top > _spans[static_cast<std::size_t>(best)].top) best = static_cast<int>(i);
    }
    return best;
  }

  int Add(const engine::GameObject& object) {
    const engine::Vector3 p = object.transform().position();
    const int span = SpanAt(p.x, p.y);
    if (span < 0) return -1;
    _nodes.push_back({span, p.x});
    _edges.emplace_back();
    return static_cast<int>(_nodes.size()) - 1;
  }

  void Link(int from, int to, Kind kind, float cost) {
    if (from < 0 || to < 0) return;
    _edges[static_cast<std::size_t>(from)].push_back({to, kind, cost});
  }

  // Walking joins each place to its neighbours along its floor: any walk is a run of those.
  void LinkWalks() {
    std::vector<int> order(_nodes.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    std::sort(order.begin(), order.end(), [this](int a, int b) {
      const Node& l = node(a);
      const Node& r = node(b);
      return l.span != r.span ? l.span < r.span : l.x < r.x;
    });
    for (std::size_t i = 1; i < order.size(); ++i) {
      const int a = order[i - 1];
      const int b = order[i];
      if (node(a).span != node(b).span) continue;
      const float cost = node(b).x - node(a).x;
      _edges[static_cast<std::size_t>(a)].push_back({b, Kind::Walk, cost});
      _edges[static_cast<std::size_t>(b)].push_back({a, Kind::Walk, cost});
    }
  }

  // The cheapest ways from `from` to every node: each node's cost and the edge it was reached by.
  void Reach(int from, std::vector<float>& cost, std::vector<std::pair<int, Edge>>& via) const {
    const std::size_t n = _nodes.size();
    cost.assign(n, std::numeric_limits<float>::infinity());
    via.assign(n, {-1, Edge{}});
    using Entry = std::pair<float, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
    cost[static_cast<std::size_t>(from)] = 0;
    open.push({0.0f, from});
    while (!open.empty()) {
      const auto [c, u] = open.top();
      open.pop();
      if (c > cost[static_cast<std::size_t>(u)]) continue;
      for (const Edge& e : _edges[static_cast<std::size_t>(u)]) {
        const float next = c + e.cost;
        if (next < cost[static_cast<std::size_t>(e.to)]) {
          cost[static_cast<std::size_t>(e.to)] = next;
          via[static_cast<std::size_t>(e.to)] = {u, e};
          open.push({next, e.to});
        }
      }
    }
  }

  const Node& node(int i) const { return _nodes[static_cast<std::size_t>(i)]; }

 private:
  std::vector<Span> _spans;
  std::vector<Node> _nodes;
  std::vector<std::vector<Edge>> _edges;
};

template <class T>
std::vector<T*> All(const engine::GameObject& root) {
  std::vector<T*> found;
  root.GetComponentsInChildren(found, true);
  return found;
}

float Rounded(float x) { return std::round(x * 100) / 100; }

}  // namespace

RouteDeriver::Result RouteDeriver::Derive(const engine::GameObject& root) {
  Result result;
  Graph graph(root);
  const auto players = All<Controller::ControllerPlayer>(root);
  const auto gates = All<Controller::EndGate>(root);
  if (players.empty()) result.problems.push_back("no player to start from");
  if (gates.empty()) result.problems.push_back("no end gate to reach");
  if (players.empty() || gates.empty()) return result;

  const int start = graph.Add(*players.front()->gameObject());
  const int gate = graph.Add(*gates.front()->gameObject());
  if (start < 0) result.problems.push_back(players.front()->gameObject()->name() + ": stands on no floor");
  if (gate < 0) result.problems.push_back(gates.front()->gameObject()->name() + ": stands on no floor");
  if (start < 0 || gate < 0) return result;

  struct Target {
    int node;
    std::string name;
  };
  std::vector<Target> targets;
  auto addTarget = [&](const engine::GameObject& object) {
    const int node = graph.Add(object);
    if (node < 0) {
      result.problems.push_back(object.name() + ": stands on no floor");
    } else {
      targets.push_back({node, object.name()});
    }
  };
  for (const auto* enemy : All<Controller::ControllerEnemy>(root)) addTarget(*enemy->gameObject());
  for (const auto* prison : All<BehaviorItems::Prison>(root)) addTarget(*prison->gameObject());

  // Each stop rides to the stop one floor up and one floor down in its building.
  std::map<std::pair<std::int32_t, std::int32_t>, int> stops;
  for (const auto* stop : All<Controller::Elevator>(root)) {
    const int node = graph.Add(*stop->gameObject());
    if (node >= 0) stops.emplace(std::make_pair(stop->BuildingIndex(), stop->FloorIndex()), node);
  }
  for (const auto& [where, node] : stops) {
    const auto above = stops.find({where.first, where.second + 1});
    if (above == stops.end()) continue;
    graph.Link(node, above->second, Kind::Up, kRideCost);
    graph.Link(above->second, node, Kind::Down, kRideCost);
  }
  std::map<const engine::GameObject*, int> doorNodes;
  const auto doors = All<BehaviorItems::Door>(root);
  for (const auto* door : doors) doorNodes[door->gameObject()] = graph.Add(*door->gameObject());
  for (const auto* door : doors) {
    const engine::GameObject* exit = door->exitDoor.Get();
    int to = -1;
    if (const auto found = doorNodes.find(exit); found != doorNodes.end()) {
      to = found->second;
    } else if (exit) {
      to = graph.Add(*exit);
    }
    graph.Link(doorNodes[door->gameObject()], to, Kind::Door, kDoorCost);
  }
  graph.LinkWalks();

  // Nearest first, by the way there, not as the crow flies.
  int at = start;
  std::vector<float> cost;
  std::vector<std::pair<int, Edge>> via;
  auto goTo = [&](int target, bool last) {
    std::vector<Edge> path;
    for (int n = target; n != at; n = via[static_cast<std::size_t>(n)].first) path.push_back(via[static_cast<std::size_t>(n)].second);
    std::reverse(path.begin(), path.end());
    for (std::size_t i = 0; i < path.size(); ++i) {
      const Edge& e = path[i];
      // The gate step walks to the gate by itself.
      if (last && i + 1 == path.size() && e.kind == Kind::Walk) break;
      if (e.kind == Kind::Walk) {
        // A walk past other places along the floor is one step, to where it ends.
        if (i + 1 < path.size() && path[i + 1].kind == Kind::Walk) continue;
        const float x = Rounded(graph.node(e.to).x);
        if (!result.steps.empty() && result.steps.back().kind == Kind::Walk && result.steps.back().x == x) continue;
        result.steps.push_back({Kind::Walk, x});
      } else {
        result.steps.push_back({e.kind, 0});
      }
    }
    at = target;
  };
  std::vector<bool> reached(targets.size(), false);
  for (;;) {
    graph.Reach(at, cost, via);
    std::size_t best = targets.size();
    for (std::size_t i = 0; i < targets.size(); ++i) {
      if (reached[i] || !std::isfinite(cost[static_cast<std::size_t>(targets[i].node)])) continue;
      if (best == targets.size() ||
          cost[static_cast<std::size_t>(targets[i].node)] < cost[static_cast<std::size_t>(targets[best].node)])
        best = i;
    }
    if (best == targets.size()) break;
    reached[best] = true;
    if (targets[best].node != at) goTo(targets[best].node, false);
  }
  for (std::size_t i = 0; i < targets.size(); ++i) {
    if (!reached[i]) result.problems.push_back(targets[i].name + ": no way there from the player's start");
  }
  graph.Reach(at, cost, via);
  if (!std::isfinite(cost[static_cast<std::size_t>(gate)])) {
    result.problems.push_back(gates.front()->gameObject()->name() + ": no way there from the player's start");
  } else if (gate != at) {
    goTo(gate, true);
  }
  result.steps.push_back({Kind::Wait, 0});
  result.steps.push_back({Kind::Gate, 0});
  return result;
}

std::vector<std::string> RouteDeriver::Texts(const std::vector<AutoplayRoute::Step>& steps) {
  std::vector<std::string> texts;
  texts.reserve(steps.size());
  for (const AutoplayRoute::Step& step : steps) {
    switch (step.kind) {
      case Kind::Walk: {
        char buffer[32];
        const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, step.x);
        texts.push_back("x " + std::string(buffer, error == std::errc() ? end : buffer));
        break;
      }
      case Kind::Up:
        texts.emplace_back("up");
        break;
      case Kind::Down:
        texts.emplace_back("down");
        break;
      case Kind::Door:
        texts.emplace_back("door");
        break;
      case Kind::Wait:
        texts.emplace_back("wait");
        break;
      case Kind::Gate:
        texts.emplace_back("gate");
        break;
    }
  }
  return texts;
}

}  // namespace Grimwick::Bot
