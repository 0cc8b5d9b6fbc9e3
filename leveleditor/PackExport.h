#pragma once

#include <filesystem>
#include <ostream>

namespace LevelEditor::Scripts::Core::Utils {

// `level-editor --export FOLDER --to DATA`: the pack folder checked as the game's content check
// checks a built-in pack, then written as a delivered level update, DATA/levels/<pack>/<hash>.json
// with the groups index last. Every fault is printed and nothing is written when there is one.
// Returns the exit code: 0 written, 1 refused.
int ExportPack(const std::filesystem::path& packFolder, const std::filesystem::path& dataFolder, std::ostream& out, std::ostream& err);

} // namespace LevelEditor::Scripts::Core::Utils
