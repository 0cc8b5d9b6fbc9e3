#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace Mossgate::Tools {

// The game-data tool:
//   gamedata configs [--content DIR] [--unit KIND:SKIN] [--icon CURRENCY] [--check-keys]
//       loads every config of DIR/configs (default: the game's content) and prints lookups;
//       --check-keys lists the asset keys that do not resolve against what the game's scenes
//       register (templates, generated pictures, materials, curves) and the gun views and skin
//       faces left empty (exit 1 when there is one).
//   gamedata import [--content DIR] [--check]
//       turns DIR/sheets/<tab>.csv into DIR/configs/<asset>.json (see SheetImport.h); --check
//       writes nothing and fails when a config is stale.
//   gamedata xp --base B[,B...] --pct P[,...] --max M[,...] --buffer F[,...] --total T
//       prints the in-session experience curve of those records (a shorter list repeats its
//       last value).
//   gamedata levels --data DIR [--resources DIR] [--seed N] --steps "c c f ..."
//       plays completions (c) and fails (f) on the level packs of DIR/levels, installing the
//       built-in packs (default: the game's resources) first; prints each step's group, level
//       hashes, attempts and report; the progress is kept in DIR/levels-simulation.json.
//   gamedata levels --verify [--content DIR]
//       checks both built-in packs and the configs they need (see ContentChecks.h).
//   gamedata balance [--content DIR]
//       prints the balance estimate of both packs (see ContentChecks.h).
// Returns the exit code: 0 done, 1 failed, 2 bad usage.
int GameDataMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace Mossgate::Tools
