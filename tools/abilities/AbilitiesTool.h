#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace Mossgate::Tools {

// The abilities tool:
//   abilities [--content DIR] [--player FILE] [--gun GUN] [--skin SKIN] [--gun-progress N]
//             [--skin-progress N] [--talents N] [--special-talents N] [--support TYPE:N,...]
//             [--unlock-active] [--unlock-passive] [--script "fireball 1, fireball 2, ..."]
//             [--offers N] [--seed S]
//   loads the ability, equipment, talent and support configs of DIR/configs (default: the game's
//   content) and a player (a saved PlayerData section, then the flags over it), takes the grades
//   of the script one by one and prints after each step every collector's values, its labels and
//   the card text of its next grade; then checks that restoring the saved abilities gives the same
//   values, and prints N offer sets drawn with seed S (default 1).
// Types and guns are named by their texts ("fireball", "gun_01") or member names.
// Returns the exit code: 0 done, 1 failed, 2 bad usage.
int AbilitiesMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace Mossgate::Tools
