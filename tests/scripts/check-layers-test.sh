#!/usr/bin/env bash
# Runs scripts/check-layers.sh on small trees of one file each and checks what it says about them.
set -uo pipefail

script="$(cd "$(dirname "$0")/../.." && pwd)/scripts/check-layers.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0

# file | include line | expected: "ok" or the start of the report after "FILE:LINE: "
cases=(
  'engine/core/Object.cpp|#include "game/core/ManagerData.h"|engine may not include "game/core/ManagerData.h"'
  'engine/core/Object.cpp|#include <app/GameApp.h>|engine may not include "app/GameApp.h"'
  'async/Task.h|#include "engine/core/Log.h"|async may not include "engine/core/Log.h"'
  'host/SandboxHost.cpp|#include "vell/core/Platform.h"|host may not include "vell/core/Platform.h"'
  'vell/core/Platform.cpp|#include "host/SandboxHost.h"|vell may not include "host/SandboxHost.h"'
  'game/core/ManagerData.cpp|#include "app/GameApp.h"|game may not include "app/GameApp.h"'
  'engine/core/Object.cpp|#include "tests/support/LogCapture.h"|engine may not include "tests/support/LogCapture.h"'
  'engine/native/NativeClass.cpp|#include "wire/NativeClasses.h"|engine may not include "wire/NativeClasses.h"'
  'wire/PlatformTags.h|#include "engine/json/JsonRecord.h"|wire may not include "engine/json/JsonRecord.h"'
  'host/PlatformService.cpp|#include "wire/PlatformTags.h"|ok'
  'vell/core/Platform.cpp|#include "wire/PlatformTags.h"|ok'
  'vell/core/Platform.cpp|#include "async/Task.h"|ok'
  'vell/core/Platform.cpp|#include "newlayer/Thing.h"|"newlayer/Thing.h" is in newlayer/, which is not in the layer table'
  'game/core/ManagerData.cpp|#include "vell/core/Platform.h"|ok'
  'app/GameApp.cpp|#include "host/SandboxHost.h"|ok'
  'tests/engine/core/WorldTest.cpp|#include "app/GameApp.h"|ok'
  'bench/WorldBench.cpp|#include "host/SandboxHost.h"|ok'
  'engine/core/Transform.cpp|#include "engine/physics/Rigidbody2D.h"|engine/core may not include "engine/physics/Rigidbody2D.h"'
  'engine/core/World.cpp|#include "engine/physics/PhysicsWorld.h"|ok'
  'engine/core/World.cpp|#include "engine/render/Renderer.h"|engine/core may not include "engine/render/Renderer.h"'
  'engine/resources/Resources.cpp|#include "engine/templates/Template.h"|engine/resources may not include "engine/templates/Template.h"'
  'engine/physics/Collider2D.cpp|#include "engine/render/DrawList.h"|engine/physics may not include "engine/render/DrawList.h"'
  'engine/render/Renderer.cpp|#include "engine/resources/Resources.h"|ok'
  'engine/animation/Animator.cpp|#include "engine/core/GameObject.h"|ok'
  'engine/audio/AudioSource.cpp|#include "engine/input/Input.h"|engine/audio may not include "engine/input/Input.h"'
  'engine/EngineComponents.cpp|#include "engine/animation/Animator.h"|ok'
  'engine/core/World.cpp|#include "engine/EngineComponents.h"|engine/core may not include "engine/EngineComponents.h"'
  'engine/widgets/Dial.cpp|#include "engine/core/Object.h"|engine/widgets is not in the engine folder table'
  'engine/ui/Button.cpp|#include "engine/render/DrawList.h"|ok'
  'engine/render/Renderer.cpp|#include "engine/ui/Image.h"|engine/render may not include "engine/ui/Image.h"'
  'engine/core/Object.cpp|#include "../physics/Rigidbody2D.h"|engine/core may not include "engine/physics/Rigidbody2D.h"'
  'engine/core/Object.cpp|#include "Log.h"|ok'
  'engine/physics/PhysicsWorld.cpp|#include <box2d/box2d.h>|ok'
  'engine/core/Object.cpp|  #  include   "game/core/ManagerData.h"|engine may not include "game/core/ManagerData.h"'
  'engine/core/Object.cpp|// #include "game/core/ManagerData.h"|ok'
  'game/core/ManagerData.cpp|#include "host/SandboxHost.h"|game may not include "host/SandboxHost.h"'
  'game/core/ServiceLocator.cpp|#include "game/ui/ManagerUi.h"|game/core may not include "game/ui/ManagerUi.h" (game/core does not sit on game/ui)'
  'game/level/LevelComponents.cpp|#include "game/bot/AutoplayRoute.h"|game/level may not include "game/bot/AutoplayRoute.h"'
  'game/weapons/ManagerWeapon.cpp|#include "game/level/ControllerLevel.h"|ok'
  'game/weapons/WeaponName.cpp|#include "game/level/ControllerLevel.h"|game/weapons may not include "game/level/ControllerLevel.h"'
  'game/combat/AttackBehavior.cpp|#include "game/characters/CharacterState.h"|ok'
  'game/combat/AttackBehavior.cpp|#include "game/weapons/ManagerWeapon.h"|ok'
  'game/characters/Movement.cpp|#include "game/combat/AttackBehavior.h"|game/characters may not include "game/combat/AttackBehavior.h"'
  'game/ui/PopupPause.cpp|#include "game/enemies/ManagerAI.h"|ok'
  'game/core/ManagerData.cpp|#include "game/GameServices.h"|game/core may not include "game/GameServices.h" (files directly under game/ sit on every game folder)'
  'game/GameServices.cpp|#include "game/ui/ManagerUi.h"|ok'
  'game/arena/Pit.cpp|#include "game/core/ManagerEvents.h"|game/arena is not in the game folder table'
  'game/services/ManagerAdjust.cpp|#include "../ui/ManagerUi.h"|game/services may not include "game/ui/ManagerUi.h"'
)

for entry in "${cases[@]}"; do
  IFS='|' read -r file include expected <<<"$entry"
  tree="$work/tree"
  rm -rf "$tree"
  mkdir -p "$tree/$(dirname "$file")" "$tree/newlayer"  # a top folder the table does not know
  printf '#pragma once\n%s\n' "$include" >"$tree/$file"
  output="$(bash "$script" "$tree" 2>&1)"
  status=$?
  if [[ $expected == ok ]]; then
    if [[ $status -ne 0 || -n $output ]]; then
      echo "FAIL: $file with '$include' should pass, got status $status: $output"
      failures=$((failures + 1))
    fi
  elif [[ $status -eq 0 || $output != "$file:2: $expected"* ]]; then
    echo "FAIL: $file with '$include' should report '$file:2: $expected', got status $status: $output"
    failures=$((failures + 1))
  fi
done

# A tree with no sources at all passes, and the real tree is clean.
mkdir -p "$work/empty"
bash "$script" "$work/empty" || { echo "FAIL: an empty tree is reported"; failures=$((failures + 1)); }
bash "$script" || { echo "FAIL: the repository has includes across layers (above)"; failures=$((failures + 1)); }

[[ $failures -eq 0 ]] && echo "all ${#cases[@]} cases pass"
exit $((failures > 0))
