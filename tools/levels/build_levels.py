#!/usr/bin/env python3
"""Writes content/Level/Level_1.json .. Level_8.json, the game's numbered levels.

Levels are laid out on a grid a designer can reason about: the street is the ground (top at y = 0);
building floor f has its floor top at y = 5 f. An elevator stop's pivot sits 2.3 above its floor and a
door's 4 above, as the stops and doors expect. Run it after changing a layout:

    python3 tools/levels/build_levels.py
"""
import json
import os

FLOOR = 5.0
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "Level")

ENEMIES = {
    # kind: (template, overrides)
    "brawler": ("Prefab/Characters/EnemyBrawler", None),
    "pipe": ("Prefab/Characters/EnemyWeaponCarrier", None),
    "axe": ("Prefab/Characters/Enemy", {
        "components": {"CharacterState": {"currentWeapon": "axe", "damage": 2, "maxHealth": 12},
                       "AIAttack": {"skills": ["ComboDa1", "DapCao"], "coldDown": 2.6},
                       "ControllerEnemy": {"color": "#1b7f3b"}},
        "children": {"Figure": {"components": {"SkeletonAnimation": {"color": "#1b7f3b", "skin": "axe"}}}}}),
    "blade": ("Prefab/Characters/Enemy", {
        "components": {"CharacterState": {"currentWeapon": "mechete", "damage": 2, "maxHealth": 10},
                       "AIAttack": {"skills": ["ComboDam1", "ComboDa2"], "coldDown": 2.2},
                       "ControllerEnemy": {"color": "#00838f"}},
        "children": {"Figure": {"components": {"SkeletonAnimation": {"color": "#00838f", "skin": "mechete"}}}}}),
    "kicker": ("Prefab/Characters/Enemy", {
        "components": {"CharacterState": {"maxHealth": 8, "damage": 1},
                       "AIAttack": {"skills": ["ComboDa2", "DapCao", "ComboDam1"], "coldDown": 1.8},
                       "ControllerEnemy": {"color": "#ef6c00"}},
        "children": {"Figure": {"components": {"SkeletonAnimation": {"color": "#ef6c00"}}}}}),
}


class Level:
    def __init__(self, number, length, duration, background):
        self.number = number
        self.length = length
        self.duration = duration
        self.background = background
        self.children = []
        self.count = {}
        self.top = 0

    def name(self, kind):
        self.count[kind] = self.count.get(kind, 0) + 1
        return "%s%d" % (kind, self.count[kind])

    def box(self, name, tag, x, y, w, h, color, layer="Background", order=0):
        self.children.append({"name": name, "tag": tag, "position": [x, y], "components": [
            {"type": "BoxCollider2D", "size": [w, h]},
            {"type": "BoxSprite", "size": [w, h], "color": color, "sortingLayer": layer, "sortingOrder": order}]})

    def building(self, index, x0, x1, floors, color="#b0bec5"):
        """A building of `floors` floors from x0 to x1, its elevator shaft at x0 + 1.5."""
        self.top = max(self.top, floors - 1)
        self.children.append({"name": self.name("Facade"), "position": [(x0 + x1) / 2, floors * FLOOR / 2], "components": [
            {"type": "BoxSprite", "size": [x1 - x0, floors * FLOOR], "color": color, "sortingLayer": "Background",
             "sortingOrder": -5}]})
        for f in range(1, floors):
            self.box(self.name("Floor"), "land", (x0 + x1) / 2, f * FLOOR - 0.25, x1 - x0, 0.5, "#546e7a")
            # Upper floors keep their people in: a fall from a slab would strand an enemy on the street.
            for wx in (x0 + 0.15, x1 - 0.15):
                self.box(self.name("Wall"), "obstructions", wx, f * FLOOR + 1.4, 0.3, 2.8, "#455a64")
        for f in range(floors):
            self.stop(index, f, x0 + 1.5)

    def stop(self, building, floor, x):
        self.children.append({"template": "Prefab/Level/ElevatorStop", "name": "Elevator%d_%d" % (building, floor),
                              "position": [x, floor * FLOOR + 2.3],
                              "overrides": {"components": {"Elevator": {"buildingIndex": building, "floorIndex": floor}}}})

    def doors(self, a, fa, b, fb):
        na, nb = self.name("Door"), self.name("Door")
        for name, x, f, other in ((na, a, fa, nb), (nb, b, fb, na)):
            self.children.append({"template": "Prefab/Level/Door", "name": name, "position": [x, f * FLOOR + 4],
                                  "overrides": {"components": {"Door": {"exitDoor": {"ref": "../" + other}}}}})

    def enemy(self, kind, x, floor=0, face=-1):
        template, overrides = ENEMIES[kind]
        e = {"template": template, "name": self.name("Enemy"), "position": [x, floor * FLOOR], "scale": [face, 1]}
        if overrides:
            e["overrides"] = overrides
        self.children.append(e)

    def thing(self, kind, x, floor=0):
        self.children.append({"template": "Prefab/Level/" + kind, "name": self.name(kind), "position": [x, floor * FLOOR]})

    def write(self, route):
        head = [
            {"name": "LevelData", "components": [{"type": "LevelDataBase", "duration": self.duration}]},
            {"name": "Route", "components": [{"type": "AutoplayRoute", "steps": route}]},
            {"name": "Camera", "position": [0, 4], "components": [
                {"type": "Camera2D", "halfHeight": 7.5, "background": self.background},
                {"type": "CameraRig2D", "smoothing": 6, "boundsMin": [-4, 4],
                 "boundsMax": [self.length - 8, 4 + self.top * FLOOR]},
                {"type": "CameraBehavior"}]},
        ]
        self.box("Ground", "land", self.length / 2 - 10, -0.5, self.length + 20, 1, "#37474f")
        self.box("WestWall", "obstructions", -10, 3, 1, 6, "#263238")
        self.box("EastWall", "obstructions", self.length + 2, 3, 1, 6, "#263238")
        tail = [
            {"name": "EndGate", "position": [self.length, 1.5], "components": [
                {"type": "BoxCollider2D", "size": [1, 3]},
                {"type": "BoxSprite", "size": [1, 3], "color": "#2e7d32", "sortingLayer": "Background", "sortingOrder": 6},
                {"type": "EndGate"}]},
            {"template": "Prefab/Characters/Player", "name": "Player", "position": [0, 0]},
            {"name": "Controls", "components": [
                {"type": "PlayerInput", "player": {"ref": "Player", "component": "ControllerPlayer"}}]},
        ]
        doc = {"name": "Level_%d" % self.number, "components": [{"type": "FightLayers"}],
               "children": head + self.children + tail}
        with open(os.path.join(ROOT, "Level_%d.json" % self.number), "w") as out:
            json.dump(doc, out, indent=1)
            out.write("\n")


def level1():
    # Walking, punching and a door: one brawler in the street, a crate, a door through a wall.
    L = Level(1, 40, 120, "#cfd8dc")
    L.thing("Crate", 6)
    L.enemy("brawler", 12)
    L.box("Fence", "obstructions", 22, 3, 0.6, 6, "#5d4037")
    L.doors(19, 0, 25, 0)
    L.write(["x 14", "x 19", "door", "gate"])


def level2():
    # A first hostage and a medic kit, two kinds of enemy.
    L = Level(2, 50, 90, "#d7ccc8")
    L.enemy("brawler", 10)
    L.thing("Crate", 14)
    L.enemy("kicker", 22)
    L.thing("MedicKit", 26)
    L.thing("Prison", 34)
    L.write(["x 24", "x 36", "wait", "gate"])


def level3():
    # The first elevator: a two-floor building with the hostage upstairs.
    L = Level(3, 50, 100, "#c5cae9")
    L.enemy("brawler", 8)
    L.building(0, 14, 30, 2)
    L.enemy("pipe", 24, 1)
    L.thing("Crate", 27, 1)
    L.thing("Prison", 28.5, 1)
    L.enemy("kicker", 40)
    L.write(["x 10", "x 15.5", "up", "x 28", "x 15.5", "down", "x 42", "wait", "gate"])


def level4():
    # Three floors, a prison on each of the upper ones.
    L = Level(4, 56, 120, "#b2dfdb")
    L.enemy("kicker", 8)
    L.building(0, 14, 32, 3)
    L.enemy("brawler", 24, 1)
    L.thing("Prison", 30, 1)
    L.enemy("axe", 26, 2)
    L.thing("MedicKit", 20, 2)
    L.thing("Prison", 30, 2)
    L.enemy("pipe", 44)
    L.write(["x 10", "x 15.5", "up", "x 30", "x 15.5", "up", "x 30", "x 15.5", "down", "down", "x 46", "wait", "gate"])


def level5():
    # Two buildings joined by a door pair on their top floors.
    L = Level(5, 70, 140, "#ffe0b2")
    L.enemy("brawler", 8)
    L.building(0, 12, 28, 3)
    L.enemy("blade", 22, 1)
    L.thing("Crate", 26, 1)
    L.enemy("pipe", 24, 2)
    L.building(1, 36, 54, 3, "#a1887f")
    L.doors(26.5, 2, 40.5, 2)
    L.thing("Prison", 48, 2)
    L.enemy("axe", 46, 1)
    L.thing("Prison", 50, 1)
    L.enemy("kicker", 62)
    L.write(["x 10", "x 13.5", "up", "x 26", "x 13.5", "up", "x 26.5", "door", "x 48", "x 37.5", "down",
             "x 50", "x 37.5", "down", "x 64", "wait", "gate"])


def level6():
    # Four floors; enemies in pairs.
    L = Level(6, 60, 150, "#f8bbd0")
    L.enemy("brawler", 7)
    L.enemy("kicker", 42)
    L.building(0, 14, 34, 4)
    L.enemy("pipe", 26, 1)
    L.thing("Crate", 31, 1)
    L.enemy("blade", 24, 2)
    L.thing("Prison", 32, 2)
    L.enemy("axe", 26, 3)
    L.enemy("brawler", 30, 3)
    L.thing("Prison", 32, 3)
    L.thing("MedicKit", 20, 3)
    L.enemy("pipe", 48)
    L.write(["x 10", "x 15.5", "up", "x 31", "x 15.5", "up", "x 32", "x 15.5", "up", "x 32", "x 15.5",
             "down", "down", "down", "x 50", "wait", "gate"])


def level7():
    # Two tall buildings, a door from the street into the second one's upper floor.
    L = Level(7, 80, 170, "#dcedc8")
    L.enemy("axe", 8)
    L.building(0, 12, 30, 3)
    L.enemy("kicker", 26, 1)
    L.thing("Prison", 28, 1)
    L.enemy("blade", 24, 2)
    L.thing("Prison", 28, 2)
    L.building(1, 40, 60, 4, "#8d6e63")
    L.doors(34, 0, 56, 3)
    L.enemy("axe", 50, 3)
    L.thing("Prison", 44, 3)
    L.enemy("brawler", 50, 2)
    L.thing("Crate", 54, 2)
    L.enemy("pipe", 70)
    L.write(["x 10", "x 13.5", "up", "x 28", "x 13.5", "up", "x 28", "x 13.5", "down", "down", "x 34", "door",
             "x 44", "x 41.5", "down", "x 54", "x 41.5", "down", "down", "x 72", "wait", "gate"])


def level8():
    # Three buildings, door pairs, a hostage on every upper floor and every kind of enemy.
    L = Level(8, 96, 200, "#b3e5fc")
    L.enemy("brawler", 7)
    L.building(0, 12, 30, 3)
    L.enemy("axe", 22, 1)
    L.thing("Prison", 28, 1)
    L.enemy("blade", 24, 2)
    L.thing("Prison", 28, 2)
    L.building(1, 38, 56, 4, "#90a4ae")
    L.doors(27, 2, 42, 2)
    L.enemy("brawler", 48, 2)
    L.thing("MedicKit", 52, 2)
    L.enemy("kicker", 50, 3)
    L.thing("Prison", 54, 3)
    L.building(2, 64, 82, 3, "#a1887f")
    L.doors(54.5, 1, 68, 1)
    L.enemy("pipe", 74, 1)
    L.thing("Prison", 80, 1)
    L.thing("Crate", 78, 1)
    L.enemy("brawler", 88)
    L.write(["x 10", "x 13.5", "up", "x 28", "x 13.5", "up", "x 27", "door", "x 39.5", "up", "x 54", "x 39.5",
             "down", "down", "x 54.5", "door", "x 80", "x 65.5", "down", "x 90", "wait", "gate"])


if __name__ == "__main__":
    for build in (level1, level2, level3, level4, level5, level6, level7, level8):
        build()
