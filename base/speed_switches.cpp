/*
 * Replaces the live record whole, so switches set singly before are overwritten.
 */
#include "base/speed_switches.h"

#include <cstring>
#include <type_traits>

SpeedSwitches SpeedSwitch;

SpeedSwitches NoSpeedSwitches() {
  static_assert(std::is_trivially_copyable_v<SpeedSwitches> && sizeof(bool) == 1,
                "the record holds only bools, cleared as bytes");
  // Starts with every switch true from the member defaults, until the memset.
  SpeedSwitches none;
  std::memset(static_cast<void*>(&none), 0, sizeof none);
  return none;
}

void TurnOffSpeedSwitches() { SpeedSwitch = NoSpeedSwitches(); }

void TurnOnSpeedSwitches() { SpeedSwitch = SpeedSwitches{}; }
