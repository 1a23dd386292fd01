#!/usr/bin/env python3
"""Writes content/Level/Level_1.json .. Level_8.json, the game's numbered levels.

Levels are laid out on a grid a designer can reason about: the street is the ground (top at y = 0);
building floor f has its floor top at y = 5 f. An elevator stop's pivot sits 2.3 above its floor and a
door's 4 above, as the stops and doors expect. Behind the buildings each level has a sky and two
skyline strips in its mood (the pictures under content/Backdrop, written by build_backdrops.py). Run it
after changing a layout:

    python3 tools/levels/build_levels.py
"""
import json
import os

FLOOR = 5.0
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "Level")

# How far above a fighter's feet the view's centre sits (the rig's offset): the ground line stays clear
# of the controls along the bottom of the screen, and the fighter's floor fills the middle of the view.
CAMERA_LIFT = 0.6
# The camera's centre on the street; the skylines are placed for it and follow it by their parallax.
STREET_CAMERA_Y = CAMERA_LIFT
# Half the view's height (world units) by the number of floors of the level's tallest building: close on
# the street, where a fighter stands about a fifth of the screen tall, a little wider where the floors
# above and below are part of the way.
ZOOM_STREET = 4.8
ZOOM_BUILDINGS = 5.2

# mood: (the camera's clear colour, the far and the near skyline's colour, also filled below them)
MOODS = {
    "day": ("#dff1fb", "#a8c4d8", "#7f99ad"),
    "dusk": ("#f3a35f", "#bf98aa", "#9d7a93"),
    "night": ("#263766", "#8893b8", "#6b77a0"),
}

# (name, picture, tile size, its solid bottom share (as build_backdrops.py draws it), parallax, where
# its bottom sits with the camera on the street, order)
SCENERY = (
    ("FarCity", "Far", [36, 9], 0.3, 0.85, -1.2, -90),
    ("NearCity", "Near", [28, 5.25], 0.3, 0.65, 0.0, -80),
)

# The pictures of the level's structure (content/Props), drawn untinted (white): what a level is built of
# keeps its shape and collider, the picture only says what it is.
ART = {
    "street": "Props/Street",
    "wall": "Props/BrickWall",
    "fence": "Props/Fence",
    "pillar": "Props/Pillar",
    "slab": "Props/Slab",
    "shaft": "Props/Shaft",
    "room": "Props/Room",
}
# Inside a building each floor's back wall is a row of rooms about this wide (a whole number of them
# across the building), tinted by the building's colour.
ROOM_WIDTH = 4.0
# The street's picture is laid in tiles of this width along the ground's strip, from wall to wall: one
# picture the street's length would be rasterised many thousands of pixels wide.
STREET_TILE = 4.0
# The road is the ground's strip (1 unit); below it the picture goes on as the pavement's paving down
# past the lowest the camera looks, so the skyline never shows under the street.
STREET_DEPTH = 5.0
# Each tile reaches a little over the next: tiles are drawn at whole pixels, and where a tile's width is
# not a whole number of pixels two neighbours would leave a one-pixel gap of sky between them.
STREET_OVERLAP = 0.05
WEST_WALL = -10
WHITE = "#ffffff"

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


def lift(shaft, floors, then):
    """The route of one elevator ride: to the shaft at x `shaft`, `floors` up (or down when negative),
    then on to x `then` on the floor it stops at."""
    return ["x %g" % shaft] + ["up" if floors > 0 else "down"] * abs(floors) + ["x %g" % then]


class Level:
    def __init__(self, number, length, duration, mood):
        self.number = number
        self.length = length
        self.duration = duration
        self.mood = mood
        self.children = []
        self.count = {}
        self.top = 0

    def name(self, kind):
        self.count[kind] = self.count.get(kind, 0) + 1
        return "%s%d" % (kind, self.count[kind])

    def sprite(self, name, x, y, w, h, color, layer="Background", order=0, tag=None, solid=False, picture=None):
        """A coloured rectangle centred at (x, y), or a picture of ART tinted by the colour; `solid` gives
        it a collider of the same size."""
        components = [{"type": "BoxCollider2D", "size": [w, h]}] if solid else []
        look = {"type": "BoxSprite", "size": [w, h], "color": color}
        if picture:
            look["sprite"] = ART[picture]
        look.update({"sortingLayer": layer, "sortingOrder": order})
        components.append(look)
        child = {"name": name}
        if tag:
            child["tag"] = tag
        child["position"] = [x, y]
        child["components"] = components
        self.children.append(child)

    def box(self, name, tag, x, y, w, h, color, layer="Background", order=0, picture=None):
        self.sprite(name, x, y, w, h, color, layer, order, tag, solid=True, picture=picture)

    def place(self, template, name, x, y, overrides=None, scale=None):
        """One copy of a template at (x, y)."""
        child = {"template": template, "name": name, "position": [x, y]}
        if scale:
            child["scale"] = scale
        if overrides:
            child["overrides"] = overrides
        self.children.append(child)

    def building(self, index, x0, x1, floors, color="#b0bec5"):
        """A building of `floors` floors from x0 to x1, its elevator shaft at x0 + 1.5 (returned)."""
        self.top = max(self.top, floors - 1)
        self.sprite(self.name("Facade"), (x0 + x1) / 2, floors * FLOOR / 2, x1 - x0, floors * FLOOR, color,
                    order=-5)
        rooms = max(1, round((x1 - x0) / ROOM_WIDTH))
        for f in range(floors):
            for r in range(rooms):
                w = (x1 - x0) / rooms
                # All but the last reach over their east neighbour, as the street's tiles do.
                over = STREET_OVERLAP if r < rooms - 1 else 0
                self.sprite(self.name("Room"), x0 + r * w + (w + over) / 2, f * FLOOR + FLOOR / 2, w + over, FLOOR,
                            color, order=-4, picture="room")
        for f in range(floors):
            self.storey(index, f, x0, x1, f == floors - 1)
        return x0 + 1.5

    def storey(self, building, f, x0, x1, top):
        """Floor f of a building: its slab and walls (above the street), its elevator stop and, below
        a floor above, the shaft, drawn over a rider gliding up or down so the ride is out of sight."""
        if not top:
            bottom = f * FLOOR + 2.3
            self.sprite(self.name("Shaft"), x0 + 1.5, (bottom + (f + 1) * FLOOR) / 2, 1.4, (f + 1) * FLOOR - bottom,
                        WHITE, layer="door", order=2, picture="shaft")
        if f > 0:
            self.box(self.name("Floor"), "land", (x0 + x1) / 2, f * FLOOR - 0.25, x1 - x0, 0.5, WHITE,
                     picture="slab")
            # Upper floors keep their people in: a fall from a slab would strand an enemy on the street.
            for wx in (x0 + 0.15, x1 - 0.15):
                self.box(self.name("Wall"), "obstructions", wx, f * FLOOR + 1.4, 0.3, 2.8, WHITE, picture="pillar")
        self.place("Prefab/Level/ElevatorStop", "Elevator%d_%d" % (building, f), x0 + 1.5, f * FLOOR + 2.3,
                   {"components": {"Elevator": {"buildingIndex": building, "floorIndex": f}}})

    def doors(self, a, fa, b, fb):
        na, nb = self.name("Door"), self.name("Door")
        for name, x, f, other in ((na, a, fa, nb), (nb, b, fb, na)):
            self.place("Prefab/Level/Door", name, x, f * FLOOR + 4,
                       {"components": {"Door": {"exitDoor": {"ref": "../" + other}}}})

    def on(self, floor, *things):
        """Enemies and objects on one floor, in order: (kind, x) with kind an enemy of ENEMIES or a
        level object of Prefab/Level; enemies face the player coming from the west."""
        for kind, x in things:
            if kind in ENEMIES:
                template, overrides = ENEMIES[kind]
                self.place(template, self.name("Enemy"), x, floor * FLOOR, overrides, scale=[-1, 1])
            else:
                self.place("Prefab/Level/" + kind, self.name(kind), x, floor * FLOOR)

    def scenery(self):
        """The sky over the whole view, then the skylines far to near, all behind the buildings."""
        clear, *colors = MOODS[self.mood]
        layers = [{"name": "Sky", "components": [
            {"type": "LevelBackdrop", "picture": "Backdrop/Sky_" + self.mood, "cover": True, "size": [16, 9],
             "opaque": True, "sortingLayer": "Background", "sortingOrder": -100}]}]
        for (name, picture, size, solid, parallax, bottom, order), color in zip(SCENERY, colors):
            layers.append({"name": name, "position": [0, bottom - STREET_CAMERA_Y * parallax], "components": [
                {"type": "LevelBackdrop", "picture": "Backdrop/%s_%s" % (picture, self.mood), "size": size,
                 "solidBelow": solid, "parallax": [parallax, parallax], "baseColor": color,
                 "sortingLayer": "Background", "sortingOrder": order}]})
        return layers

    def street(self):
        """The street's picture over the ground's strip, in whole tiles from the strip's west end, past
        the west wall, to the east wall's outer face or just beyond it, where the view never reaches (the
        walls are drawn over it): one size of tile is one rasterisation."""
        x, east = WEST_WALL - 10, self.length + 2.5  # the ground strip starts 10 units west of the wall
        while x < east:
            self.sprite(self.name("Street"), x + STREET_TILE / 2, -STREET_DEPTH / 2, STREET_TILE + STREET_OVERLAP,
                        STREET_DEPTH, WHITE, order=1, picture="street")
            x += STREET_TILE

    def write(self, route):
        head = [
            {"name": "LevelData", "components": [{"type": "LevelDataBase", "duration": self.duration}]},
            {"name": "Route", "components": [{"type": "AutoplayRoute", "steps": route}]},
            {"name": "Camera", "position": [0, STREET_CAMERA_Y], "components": [
                {"type": "Camera2D", "halfHeight": ZOOM_BUILDINGS if self.top > 0 else ZOOM_STREET,
                 "background": MOODS[self.mood][0]},
                {"type": "CameraRig2D", "smoothing": 6, "offset": [0, CAMERA_LIFT], "boundsMin": [-4, STREET_CAMERA_Y],
                 "boundsMax": [self.length - 8, STREET_CAMERA_Y + self.top * FLOOR]},
                {"type": "CameraBehavior"}]},
        ] + self.scenery()
        self.box("Ground", "land", self.length / 2 - 10, -0.5, self.length + 20, 1, "#37474f")
        self.street()
        self.box("WestWall", "obstructions", WEST_WALL, 3, 1, 6, WHITE, order=2, picture="wall")
        self.box("EastWall", "obstructions", self.length + 2, 3, 1, 6, WHITE, order=2, picture="wall")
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
    L = Level(1, 40, 120, "day")
    L.on(0, ("Crate", 6), ("brawler", 12))
    L.box("Fence", "obstructions", 22, 3, 0.6, 6, WHITE, picture="fence")
    L.doors(19, 0, 25, 0)
    L.write(["x 14", "x 19", "door", "gate"])


def level2():
    # A first hostage and a medic kit, two kinds of enemy.
    L = Level(2, 50, 90, "day")
    L.on(0, ("brawler", 10), ("Crate", 14), ("kicker", 22), ("MedicKit", 26), ("Prison", 34))
    L.write(["x 24", "x 36", "wait", "gate"])


def level3():
    # The first elevator: a two-floor building with the hostage upstairs.
    L = Level(3, 50, 100, "day")
    L.on(0, ("brawler", 8))
    shaft = L.building(0, 14, 30, 2)
    L.on(1, ("pipe", 24), ("Crate", 27), ("Prison", 28.5))
    L.on(0, ("kicker", 40))
    L.write(["x 10", *lift(shaft, 1, 28), *lift(shaft, -1, 42), "wait", "gate"])


def level4():
    # Three floors, a prison on each of the upper ones.
    L = Level(4, 56, 120, "dusk")
    L.on(0, ("kicker", 8))
    shaft = L.building(0, 14, 32, 3)
    L.on(1, ("brawler", 24), ("Prison", 30))
    L.on(2, ("axe", 26), ("MedicKit", 20), ("Prison", 30))
    L.on(0, ("pipe", 44))
    L.write(["x 10", *lift(shaft, 1, 30), *lift(shaft, 1, 30), *lift(shaft, -2, 46), "wait", "gate"])


def level5():
    # Two buildings joined by a door pair on their top floors.
    L = Level(5, 70, 140, "dusk")
    L.on(0, ("brawler", 8))
    west = L.building(0, 12, 28, 3)
    L.on(1, ("blade", 22), ("Crate", 26))
    L.on(2, ("pipe", 24))
    east = L.building(1, 36, 54, 3, "#a1887f")
    L.doors(26.5, 2, 40.5, 2)
    L.on(2, ("Prison", 48))
    L.on(1, ("axe", 46), ("Prison", 50))
    L.on(0, ("kicker", 62))
    L.write(["x 10", *lift(west, 1, 26), *lift(west, 1, 26.5), "door", "x 48", *lift(east, -1, 50),
             *lift(east, -1, 64), "wait", "gate"])


def level6():
    # Four floors; enemies in pairs.
    L = Level(6, 60, 190, "dusk")
    L.on(0, ("brawler", 7))
    shaft = L.building(0, 14, 34, 4)
    L.on(1, ("pipe", 26), ("Crate", 31))
    L.on(2, ("blade", 24), ("Prison", 32))
    L.on(3, ("axe", 26), ("brawler", 30), ("Prison", 32), ("MedicKit", 20))
    # The street's last fighter comes after five fights: a brawler, not a pipe, and a medic kit on the
    # way to it.
    L.on(0, ("MedicKit", 38), ("brawler", 48))
    L.write(["x 10", *lift(shaft, 1, 31), *lift(shaft, 1, 32), *lift(shaft, 1, 32), *lift(shaft, -3, 49),
             "wait", "gate"])


def level7():
    # Two tall buildings, a door from the street into the second one's upper floor.
    L = Level(7, 80, 170, "night")
    L.on(0, ("axe", 8))
    west = L.building(0, 12, 30, 3)
    L.on(1, ("kicker", 26), ("Prison", 28))
    L.on(2, ("Prison", 28))
    east = L.building(1, 40, 60, 4, "#8d6e63")
    L.doors(34, 0, 56, 3)
    L.on(3, ("axe", 50), ("Prison", 44))
    L.on(2, ("brawler", 50), ("Crate", 54))
    L.on(0, ("pipe", 70))
    L.write(["x 10", *lift(west, 1, 28), *lift(west, 1, 28), *lift(west, -2, 34), "door", "x 44",
             *lift(east, -1, 54), *lift(east, -2, 72), "wait", "gate"])


def level8():
    # Three buildings, door pairs, a hostage on every upper floor and every kind of enemy.
    L = Level(8, 96, 240, "night")
    L.on(0, ("brawler", 7))
    west = L.building(0, 12, 30, 3)
    L.on(1, ("axe", 22), ("Prison", 28))
    L.on(2, ("blade", 24), ("Prison", 28))
    middle = L.building(1, 38, 56, 4, "#90a4ae")
    L.doors(27, 2, 42, 2)
    L.on(2, ("brawler", 48), ("MedicKit", 52))
    L.on(3, ("kicker", 50), ("Prison", 54))
    east = L.building(2, 64, 82, 3, "#a1887f")
    L.doors(54.5, 1, 68, 1)
    # The last building's fight comes after five others: a medic kit by its door.
    L.on(1, ("MedicKit", 70), ("pipe", 74), ("Prison", 80), ("Crate", 78))
    L.write(["x 10", *lift(west, 1, 28), *lift(west, 1, 27), "door", *lift(middle, 1, 54), *lift(middle, -2, 54.5),
             "door", "x 80", *lift(east, -1, 90), "wait", "gate"])


if __name__ == "__main__":
    for build in (level1, level2, level3, level4, level5, level6, level7, level8):
        build()
