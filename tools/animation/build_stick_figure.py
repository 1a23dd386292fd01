#!/usr/bin/env python3
"""Writes the stick figure (StickFigure.json) and the animation graphs (Player.json, Enemy.json).

The JSON files are what the game loads; this script is where they are authored. Poses are offsets in
degrees from the setup pose (positive turns counter-clockwise; the figure faces +x), clips are poses at
times, and every graph state names its clip, sound and timeline. Run it from anywhere:

    python3 tools/animation/build_stick_figure.py
"""
import json
import os
import re

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
OUT = os.path.join(ROOT, "content", "Animation")

# ---- the rig -------------------------------------------------------------------------------------
# Widths are the limbs' thickness in world units (drawn with round ends); a bone without one is 0.08.
BONES = [
    {"name": "root"},
    {"name": "hip", "parent": "root", "y": 0.95, "angle": 90},
    {"name": "torso", "parent": "hip", "angle": 0, "length": 0.55, "width": 0.2},
    {"name": "neck", "parent": "torso", "x": 0.55, "length": 0.06, "width": 0.13},
    {"name": "head", "parent": "neck", "x": 0.06, "length": 0.38, "shape": "circle"},
    {"name": "arm_b_up", "parent": "torso", "x": 0.5, "angle": -195, "length": 0.3, "width": 0.145},
    {"name": "arm_b_low", "parent": "arm_b_up", "x": 0.3, "angle": 20, "length": 0.28, "width": 0.135},
    {"name": "hand_b", "parent": "arm_b_low", "x": 0.28},
    {"name": "leg_b_up", "parent": "hip", "angle": -190, "length": 0.48, "width": 0.17},
    {"name": "leg_b_low", "parent": "leg_b_up", "x": 0.48, "angle": 5, "length": 0.47, "width": 0.155},
    {"name": "leg_f_up", "parent": "hip", "angle": -170, "length": 0.48, "width": 0.17},
    {"name": "leg_f_low", "parent": "leg_f_up", "x": 0.48, "angle": -5, "length": 0.47, "width": 0.155},
    {"name": "arm_f_up", "parent": "torso", "x": 0.5, "angle": -165, "length": 0.3, "width": 0.145},
    {"name": "arm_f_low", "parent": "arm_f_up", "x": 0.3, "angle": 30, "length": 0.28, "width": 0.135},
    {"name": "hand_f", "parent": "arm_f_low", "x": 0.28},
]
SLOTS = [
    {"name": "melee", "bone": "hand_f", "attachment": "melee"},
    {"name": "melee_head", "bone": "hand_f", "attachment": "melee"},
    {"name": "gun", "bone": "hand_f"},
    {"name": "gun_grip", "bone": "hand_f"},
]
GREY, STEEL, WOOD, DARK = "#9aa0a6", "#d8dde2", "#8a5a2b", "#30343a"
# A piece is a bar with square ends unless its "shape" is "round"; the guns' grips hang below the hand.
SKINS = {
    "default": {
        "gun": {
            "pistol": {"angle": 0, "length": 0.25, "width": 0.1, "back": 0.03, "color": DARK},
            "machinegun": {"angle": 0, "length": 0.6, "width": 0.12, "back": 0.22, "color": DARK},
        },
        "gun_grip": {
            "pistol": {"offset": -0.01, "angle": -100, "length": 0.13, "width": 0.07, "color": DARK},
            "machinegun": {"offset": -0.02, "angle": -100, "length": 0.14, "width": 0.075, "color": DARK},
        },
    },
    "pipe": {"melee": {"melee": {"angle": 75, "length": 0.8, "width": 0.075, "back": 0.12, "color": GREY,
                                 "shape": "round"}}},
    "mechete": {
        "melee": {"melee": {"angle": 75, "length": 0.18, "width": 0.075, "back": 0.06, "color": WOOD,
                            "shape": "round"}},
        "melee_head": {"melee": {"angle": 75, "length": 0.75, "width": 0.13, "back": -0.18, "color": STEEL}},
    },
    "axe": {
        "melee": {"melee": {"angle": 75, "length": 0.85, "width": 0.075, "back": 0.1, "color": WOOD,
                            "shape": "round"}},
        "melee_head": {"melee": {"angle": 75, "length": 0.85, "width": 0.26, "back": -0.6, "color": STEEL}},
    },
}

# ---- poses ---------------------------------------------------------------------------------------
STAND = {}
GUARD = {"arm_f_up": 55, "arm_f_low": 95, "arm_b_up": 45, "arm_b_low": 105, "leg_f_up": 12, "leg_b_up": -12,
         "leg_f_low": -6, "leg_b_low": -6, "torso": -4}
GUARD_BREATHE = dict(GUARD, torso=-6, arm_f_up=58, arm_b_up=48)
RUN_A = {"torso": -15, "leg_f_up": 45, "leg_f_low": -20, "leg_b_up": -35, "leg_b_low": -70,
         "arm_f_up": -35, "arm_f_low": 70, "arm_b_up": 55, "arm_b_low": 80}
RUN_B = {"torso": -15, "leg_f_up": -35, "leg_f_low": -70, "leg_b_up": 45, "leg_b_low": -20,
         "arm_f_up": 55, "arm_f_low": 80, "arm_b_up": -35, "arm_b_low": 70}
RUN_ARMED_A = dict(RUN_A, arm_f_up=80, arm_f_low=60)
RUN_ARMED_B = dict(RUN_B, arm_f_up=80, arm_f_low=60)
TUCK = {"leg_f_up": 75, "leg_f_low": -105, "leg_b_up": 45, "leg_b_low": -95, "arm_f_up": 140, "arm_b_up": 120,
        "arm_f_low": 20, "arm_b_low": 20}
CROUCH = {"leg_f_up": 45, "leg_f_low": -80, "leg_b_up": 30, "leg_b_low": -75, "torso": -20, "arm_f_up": 40,
          "arm_b_up": 30}
AIM = {"arm_f_up": 75, "arm_f_low": -30, "arm_b_up": 85, "arm_b_low": -45, "torso": -3}
AIM_RUN_A = dict(RUN_A, **{k: v for k, v in AIM.items() if k.startswith("arm")})
AIM_RUN_B = dict(RUN_B, **{k: v for k, v in AIM.items() if k.startswith("arm")})
AIM_WALK_A = dict(AIM, leg_f_up=20, leg_b_up=-20, leg_b_low=-20)
AIM_WALK_B = dict(AIM, leg_f_up=-20, leg_b_up=20, leg_f_low=-20)
RECOIL = dict(AIM, arm_f_up=85, arm_f_low=-20, torso=3)
RECOIL_SMALL = dict(AIM, arm_f_up=79, torso=0)
FLINCH = {"torso": 22, "neck": 15, "arm_f_up": 70, "arm_b_up": 90, "arm_f_low": 40, "leg_f_up": 15, "leg_f_low": -20}
DOUBLE_OVER = {"torso": -40, "neck": -20, "arm_f_up": 40, "arm_b_up": 30, "leg_f_up": 25, "leg_f_low": -40}
LYING = {"hip": 90, "arm_f_up": 60, "arm_b_up": 100, "leg_f_up": 20, "leg_b_up": -10, "neck": 10}
LYING_HIP = (-0.35, -0.8)
FALLING = {"hip": 45, "torso": 15, "arm_f_up": 120, "arm_b_up": 140, "leg_f_up": 40, "leg_f_low": -30}
KNEEL = {"torso": -25, "leg_f_up": 80, "leg_f_low": -120, "leg_b_up": -40, "leg_b_low": -100, "arm_f_up": 40}
KICK_CHAMBER = dict(GUARD, leg_f_up=95, leg_f_low=-110, torso=8)
KICK_FRONT = dict(GUARD, leg_f_up=100, leg_f_low=0, torso=15)
KICK_HIGH = dict(GUARD, leg_f_up=140, leg_f_low=5, torso=30, leg_b_up=-20)
KICK_BACK = dict(GUARD, leg_b_up=150, leg_b_low=-10, torso=-35)
KICK_LOW = dict(GUARD, leg_f_up=70, leg_f_low=0, torso=5)
JAB = dict(GUARD, arm_f_up=80, arm_f_low=-30, torso=-8)
CROSS = dict(GUARD, arm_b_up=85, arm_b_low=-15, torso=-18)
HOOK = dict(GUARD, arm_f_up=95, arm_f_low=55, torso=-15)
UPPER = dict(GUARD, arm_f_up=130, arm_f_low=60, torso=5, leg_f_low=-20)
SLAM = dict(GUARD, arm_f_up=35, arm_b_up=40, arm_f_low=0, arm_b_low=0, torso=-30)
STOMP_UP = dict(GUARD, leg_f_up=70, leg_f_low=-70)
STOMP_DOWN = dict(GUARD, leg_f_up=25, leg_f_low=-5, torso=-12)
FLY_KICK = {"torso": 25, "leg_f_up": 100, "leg_f_low": 0, "leg_b_up": 40, "leg_b_low": -110, "arm_f_up": 120,
            "arm_b_up": 140}
AIR_PUNCH = dict(TUCK, arm_f_up=80, arm_f_low=-30, arm_b_up=60)
AIR_KICK = dict(TUCK, leg_f_up=110, leg_f_low=0)
SWING_UP = dict(GUARD, arm_f_up=165, arm_f_low=20, torso=10)
SWING_DOWN = dict(GUARD, arm_f_up=45, arm_f_low=0, torso=-20)
SWING_SIDE = dict(GUARD, arm_f_up=85, arm_f_low=-10, torso=-10)
THRUST = dict(GUARD, arm_f_up=80, arm_f_low=-40, torso=-15, leg_f_up=35)
ARMS_OUT = {"arm_f_up": 120, "arm_b_up": 150, "arm_f_low": -20, "arm_b_low": -20, "torso": 10}


def clip(duration, frames, hip=None):
    """frames: [(time, pose)]; hip: [(time, (x, y))] offsets of the hip."""
    bones = sorted({b for _, pose in frames for b in pose})
    rotate = {b: [[round(t, 4), pose.get(b, 0)] for t, pose in frames] for b in bones}
    out = {"duration": duration, "rotate": rotate}
    if hip:
        out["translate"] = {"hip": [[round(t, 4), x, y] for t, (x, y) in hip]}
    return out


def pose_clip(duration, *poses, hip=None):
    """Poses spread evenly over the clip."""
    n = len(poses) - 1
    return clip(duration, [(duration * i / max(n, 1), p) for i, p in enumerate(poses)], hip)


def knock(duration, fall=0.3):
    """Knocked down: fall and lie there (the stand-up is its own state)."""
    return clip(duration, [(0, FLINCH), (fall * 0.5, FALLING), (fall, LYING), (duration, LYING)],
                hip=[(0, (0, 0)), (fall * 0.5, (-0.2, -0.4)), (fall, LYING_HIP), (duration, LYING_HIP)])


CLIPS = {
    "dung_yen": pose_clip(1.2, GUARD, GUARD_BREATHE, GUARD),
    "chay": pose_clip(0.5, RUN_A, RUN_B, RUN_A),
    "chay_can_chien": pose_clip(0.5, RUN_ARMED_A, RUN_ARMED_B, RUN_ARMED_A),
    "nhay_1": pose_clip(0.4, CROUCH, TUCK, TUCK),
    "nhay_2": clip(0.5, [(0, TUCK), (0.5, TUCK)]),
    "cham_dat": pose_clip(0.2, CROUCH, GUARD, hip=[(0, (0, -0.18)), (0.2, (0, 0))]),
    "hit_light": pose_clip(0.5, FLINCH, GUARD),
    "hit_body": pose_clip(0.6, DOUBLE_OVER, DOUBLE_OVER, GUARD),
    "knockdown": knock(1.4),
    "knockdown_long": knock(3.0, 0.5),
    "lying": clip(1.0, [(0, LYING), (1.0, LYING)], hip=[(0, LYING_HIP), (1.0, LYING_HIP)]),
    "dung_day": clip(1.0, [(0, LYING), (0.4, KNEEL), (1.0, GUARD)],
                     hip=[(0, LYING_HIP), (0.4, (0, -0.35)), (1.0, (0, 0))]),
    "dung_day2": clip(1.0, [(0, LYING), (0.3, dict(LYING, hip=140)), (0.6, KNEEL), (1.0, GUARD)],
                      hip=[(0, LYING_HIP), (0.3, (-0.1, -0.5)), (0.6, (0, -0.35)), (1.0, (0, 0))]),
    "died": knock(5.0, 0.6),
    "died_nam_yen": clip(5.0, [(0, LYING), (5.0, LYING)], hip=[(0, LYING_HIP), (5.0, LYING_HIP)]),
    "dap": pose_clip(0.5, GUARD, STOMP_UP, STOMP_DOWN, GUARD),
    "nhay_vuc_day": clip(0.8, [(0, LYING), (0.3, KNEEL), (0.5, FLY_KICK), (0.8, GUARD)],
                         hip=[(0, LYING_HIP), (0.3, (0, -0.35)), (0.5, (0, 0.1)), (0.8, (0, 0))]),
    "dap_cao": pose_clip(0.7, RUN_A, FLY_KICK, FLY_KICK, GUARD),
    "combo_nhay_da_1": pose_clip(0.3, TUCK, AIR_PUNCH, AIR_PUNCH),
    "combo_nhay_da_2": pose_clip(0.7, TUCK, AIR_KICK, AIR_KICK, TUCK),
    "kick_front": pose_clip(0.33, GUARD, KICK_CHAMBER, KICK_FRONT, GUARD),
    "kick_low": pose_clip(0.2, GUARD, KICK_LOW, GUARD),
    "kick_high": pose_clip(0.47, GUARD, KICK_CHAMBER, KICK_HIGH, GUARD),
    "kick_back": pose_clip(0.53, GUARD, KICK_BACK, KICK_BACK, GUARD),
    "kick_flying": clip(0.67, [(0, GUARD), (0.2, TUCK), (0.4, FLY_KICK), (0.67, GUARD)],
                        hip=[(0, (0, 0)), (0.2, (0, 0.3)), (0.4, (0, 0.35)), (0.67, (0, 0))]),
    "punch_jab": pose_clip(0.4, GUARD, JAB, GUARD),
    "punch_cross": pose_clip(0.57, GUARD, CROSS, GUARD),
    "punch_quick": pose_clip(0.23, GUARD, JAB, GUARD),
    "punch_hook": pose_clip(0.57, GUARD, HOOK, HOOK, GUARD),
    "punch_upper": pose_clip(0.8, CROUCH, UPPER, UPPER, GUARD),
    "punch_slam": pose_clip(0.9, SWING_UP, SLAM, SLAM, GUARD),
    "melee_down": pose_clip(0.43, SWING_UP, SWING_DOWN, GUARD),
    "melee_side": pose_clip(0.23, GUARD, SWING_SIDE, GUARD),
    "melee_thrust": pose_clip(0.23, GUARD, THRUST, GUARD),
    "melee_spin": clip(1.23, [(0, SWING_UP), (0.4, SWING_UP), (0.7, SWING_DOWN), (0.9, dict(SWING_SIDE, hip=-360)),
                              (1.23, GUARD)]),
    "revive": clip(1.23, [(0, LYING), (0.5, KNEEL), (0.8, ARMS_OUT), (1.23, GUARD)],
                   hip=[(0, LYING_HIP), (0.5, (0, -0.35)), (0.8, (0, 0)), (1.23, (0, 0))]),
    "hit_blown": clip(3.0, [(0, FLINCH), (0.3, FALLING), (0.6, LYING), (2.0, LYING), (2.5, KNEEL), (3.0, GUARD)],
                      hip=[(0, (0, 0)), (0.3, (-0.2, -0.4)), (0.6, LYING_HIP), (2.0, LYING_HIP), (2.5, (0, -0.35)),
                           (3.0, (0, 0))]),
}
# A front flip for the second jump, around the hip.
CLIPS["nhay_2"]["rotate"]["hip"] = [[0, 0], [0.45, -360], [0.5, -360]]

# Gun clips: the same state with the gun held up. "_SungNgan" is the pistol, "_SungMay" the machine gun.
GUN_BASES = {
    "dung_yen": pose_clip(1.2, AIM, dict(AIM, torso=-5), AIM),
    "chay": pose_clip(0.5, AIM_RUN_A, AIM_RUN_B, AIM_RUN_A),
    "nhay_1": pose_clip(0.4, dict(CROUCH, **AIM), dict(TUCK, **AIM), dict(TUCK, **AIM)),
    "nhay_2": pose_clip(0.5, dict(TUCK, **AIM), dict(TUCK, **AIM)),
    "cham_dat": pose_clip(0.2, dict(CROUCH, **AIM), AIM, hip=[(0, (0, -0.18)), (0.2, (0, 0))]),
    "shot": None,
    "run_shot": pose_clip(0.5, AIM_RUN_A, AIM_RUN_B, AIM_RUN_A),
    "walk_shot": pose_clip(0.8, AIM_WALK_A, AIM_WALK_B, AIM_WALK_A),
}
for base, data in GUN_BASES.items():
    # The shooting states keep a plain clip too, so a state entered without a gun still shows a pose.
    if base not in CLIPS:
        CLIPS[base] = json.loads(json.dumps(data or pose_clip(0.5, AIM, RECOIL, AIM)))
    for suffix, gun in (("_SungNgan", "pistol"), ("_SungMay", "machinegun")):
        if base == "shot":
            data = pose_clip(0.5, AIM, RECOIL, AIM) if gun == "pistol" else pose_clip(0.3, AIM, RECOIL_SMALL, AIM)
        c = json.loads(json.dumps(data))
        c["slots"] = {"gun": [[0, gun]], "gun_grip": [[0, gun]]}
        CLIPS[base + suffix] = c

# ---- the graphs ----------------------------------------------------------------------------------
# The state names and their durations come straight from the game's own tables.
GAME = os.path.join(ROOT, "game", "characters")
STATES = re.findall(r"^  (\w+) = \d+,$", open(os.path.join(GAME, "EState.h")).read(), re.M)
TABLE = {n: float(v) for n, v in
         re.findall(r"\{EState::(\w+), ([0-9.]+)f\}", open(os.path.join(GAME, "ManagerAnimDuration.cpp")).read())}
NEVER_TRIGGERED = {"unknown", "nhay", "attack_zone_start", "attack_zone_end", "shot"}

# Reactions that end lying down: the victim gets up through the damage receiver's AfterTakeDamage.
STAND_UP_AFTER = {"hit_3", "hit_bi_dap", "hit_by_dap_cao", "hit_by_combo_da_3", "hit_by_combo_da_4",
                  "hit_by_combo_dam_3", "hit_by_combo_dam_4", "hit_by_combo_dich_chuyen_1_2",
                  "hit_by_combo_dich_chuyen_1_3", "hit_by_combo_dich_chuyen_2_2", "hit_by_combo_dich_chuyen_2_3",
                  "hit_by_combo_dich_chuyen_2_4", "hit_vang_2", "hit_by_nhay_da_1", "hit_by_nhay_da_2",
                  "hit_by_nhay_vuc_day", "hit_by_combo_da_5", "hit_by_combo_dam_5"}

# Per attack: clip, sound, when the damaging window opens and closes (fractions of the table duration),
# and the lunge (a push in the facing frame, mass 1: 50 units of force give 1 unit/s over one step).
ATTACKS = {
    "dap": ("dap", "swing_whoosh", 0.35, 0.75, None),
    "nhay_vuc_day": ("nhay_vuc_day", "swing_whoosh", 0.45, 0.8, (160, 260)),
    "dap_cao": ("dap_cao", "swing_whoosh", 0.15, 0.7, (250, 150)),
    "combo_nhay_da_1": ("combo_nhay_da_1", "swing_whoosh", 0.2, 0.9, (120, 60)),
    "combo_nhay_da_2": ("combo_nhay_da_2", "swing_whoosh", 0.2, 0.8, (150, 80)),
    "combo_da_1": ("kick_front", "swing_whoosh", 0.35, 0.8, (110, 0)),
    "combo_da_2": ("kick_low", "swing_whoosh", 0.3, 0.8, (90, 0)),
    "combo_da_3": ("kick_high", "swing_whoosh", 0.35, 0.8, (110, 0)),
    "combo_da_4": ("kick_flying", "swing_whoosh", 0.35, 0.75, (130, 220)),
    "combo_da_5": ("kick_back", "swing_whoosh", 0.3, 0.75, (200, 0)),
    "combo_dam_1": ("punch_jab", "swing_whoosh", 0.3, 0.75, (100, 0)),
    "combo_dam_2": ("punch_cross", "swing_whoosh", 0.3, 0.75, (100, 0)),
    "combo_dam_3": ("punch_quick", "swing_whoosh", 0.25, 0.8, (80, 0)),
    "combo_dam_4": ("punch_hook", "swing_whoosh", 0.3, 0.75, (110, 0)),
    "combo_dam_5": ("punch_upper", "swing_whoosh", 0.3, 0.7, (180, 120)),
    "combo_dich_chuyen_1_1": ("punch_jab", "swing_whoosh", 0.3, 0.75, None),
    "combo_dich_chuyen_1_2": ("punch_cross", "swing_whoosh", 0.3, 0.75, None),
    "combo_dich_chuyen_1_3": ("punch_slam", "swing_whoosh", 0.35, 0.75, (120, 0)),
    "combo_dich_chuyen_2_1": ("kick_front", "swing_whoosh", 0.35, 0.8, None),
    "combo_dich_chuyen_2_2": ("kick_high", "swing_whoosh", 0.35, 0.8, None),
    "combo_dich_chuyen_2_3": ("kick_back", "swing_whoosh", 0.3, 0.75, None),
    "combo_dich_chuyen_2_4": ("kick_flying", "swing_whoosh", 0.35, 0.75, (150, 220)),
    "combo_mele_weapon_1": ("melee_down", "swing_blade", 0.3, 0.75, (80, 0)),
    "combo_mele_weapon_2": ("melee_side", "swing_blade", 0.25, 0.8, (60, 0)),
    "combo_mele_weapon_3": ("melee_thrust", "swing_blade", 0.25, 0.8, (120, 0)),
    "combo_mele_weapon_4": ("melee_spin", "swing_blade", 0.45, 0.85, (160, 0)),
}
SHOOTING = {
    "shot_pistol": "shot", "shot_machinegun": "shot",
    "run_and_shooting_pistol": "run_shot", "run_and_shooting_machinegun": "run_shot",
    "walk_and_shooting_pistol": "walk_shot", "walk_and_shooting_machinegun": "walk_shot",
}
# Jump pushes: gravity 9.81 x 3; 640 gives 12.8 units/s, about 2.8 units of height per jump, so two
# jumps clear a building floor of 4 units and one does not.
JUMP_FORCE = 640


def sound(name):
    return "Sounds/" + name


def state_record(name, kind):
    d = TABLE.get(name, 1.0)
    behaviour = {"type": "AnimatorState", "bodyType": "dynamic"}
    timeline, exit_ = [], []

    def window(open_at, close_at):
        timeline.append({"time": round(d * open_at, 3), "flag": "attacking", "value": True})
        timeline.append({"time": round(d * close_at, 3), "flag": "attacking", "value": False})
        exit_.append({"flag": "attacking", "value": False})

    def push(at, force):
        timeline.append({"time": at, "push": list(force)})
        timeline.append({"time": round(at + 0.04, 3), "push": "off"})
        exit_.append({"push": "off"})

    if name in ("dung_yen", "chay", "chay_can_chien"):
        behaviour = {"type": "AnimatorStateByWeapon" if name != "chay_can_chien" else "AnimatorState",
                     "animationName": name, "loop": True, "bodyType": "dynamic"}
    elif name in ("nhay_1", "nhay_2"):
        behaviour = {"type": "AnimatorStateByWeapon", "animationName": name, "loop": False, "bodyType": "dynamic"}
        # A crowd of enemies jumping would drown the player's own steps.
        if kind == "player":
            behaviour["audioClip"] = sound("jump")
        push(0, (0, JUMP_FORCE))
    elif name == "cham_dat":
        behaviour = {"type": "AnimatorStateByWeapon", "animationName": name, "loop": False, "bodyType": "dynamic"}
        if kind == "player":
            behaviour["audioClip"] = sound("land")
    elif name in SHOOTING:
        behaviour = {"type": "AnimatorStateByWeapon", "animationName": SHOOTING[name], "loop": True,
                     "bodyType": "dynamic"}
    elif name in ATTACKS:
        clip_name, snd, open_at, close_at, lunge = ATTACKS[name]
        behaviour = {"type": "AnimatorState", "animationName": clip_name, "loop": False, "bodyType": "dynamic",
                     "audioClip": sound(snd)}
        window(open_at, close_at)
        if lunge:
            push(round(d * open_at * 0.5, 3), lunge)
    elif name == "revive":
        behaviour.update(animationName="revive", loop=False, audioClip=sound("hit_heavy"))
        timeline.append({"time": 0, "flag": "knockout", "value": False})
        timeline.append({"time": 0, "flag": "protecting", "value": True})
        window(0.55, 0.8)
        exit_.append({"flag": "protecting", "value": False})
    elif name in ("dung_day", "dung_day2"):
        behaviour.update(animationName=name, loop=False)
        timeline.append({"time": 0, "flag": "protecting", "value": True})
        timeline.append({"time": round(d * 0.8, 3), "flag": "protecting", "value": False})
        exit_.append({"flag": "protecting", "value": False})
    elif name == "died":
        behaviour.update(animationName="died", loop=False, audioClip=sound("hit_heavy"))
    elif name == "died_nam_yen":
        behaviour.update(animationName="died_nam_yen", loop=False, audioClip=sound("hit_heavy"))
    elif name == "hit_by_revive":
        behaviour.update(animationName="hit_blown", loop=False, audioClip=sound("hit_heavy"))
        push(0, (-220, 200))
    elif name.startswith("hit"):
        heavy = name in STAND_UP_AFTER
        long_fall = d >= 2.5
        clip_name = ("knockdown_long" if long_fall else "knockdown") if heavy else (
            "hit_body" if "dam" in name or name in ("hit_2",) else "hit_light")
        snd = "hit_heavy" if heavy else ("hit_kick" if "da_" in name or "chuyen_2" in name else "hit_punch")
        behaviour.update(animationName=clip_name, loop=False, audioClip=sound(snd))
        if heavy:
            push(0, (-160, 140) if not long_fall else (-220, 220))
            # The knock-down lands at the end of the fall; the victim then reports that the reaction is over
            # shortly before the reaction's own timer would end it, so it gets up instead of popping up.
            timeline.append({"time": round(min(0.35, d * 0.3), 3), "flag": "knockout", "value": True})
            timeline.append({"time": round(d - 0.06, 3), "call": "AfterTakeDamage"})
        else:
            push(0, (-70, 0))
    rec = {"name": name, "behaviours": [behaviour]}
    if timeline:
        rec["timeline"] = sorted(timeline, key=lambda e: e["time"])
    if exit_:
        uniq = []
        for e in exit_:
            if e not in uniq:
                uniq.append(e)
        rec["exit"] = uniq
    return rec


def graph(kind):
    names = [s for s in STATES if s not in NEVER_TRIGGERED]
    names.insert(names.index("cham_dat"), "nhay_1")
    names.insert(names.index("cham_dat"), "nhay_2")
    return {"defaultState": "dung_yen", "states": [state_record(n, kind) for n in names]}


def write(name, data):
    with open(os.path.join(OUT, name), "w") as f:
        json.dump(data, f, indent=1, sort_keys=False)
        f.write("\n")


if __name__ == "__main__":
    write("StickFigure.json", {"bones": BONES, "slots": SLOTS, "skins": SKINS, "animations": CLIPS})
    write("Player.json", graph("player"))
    write("Enemy.json", graph("enemy"))
