// level-editor: for now the headless export of a level pack into a game's data folder.
#include "leveleditor/PackExport.h"

#include <iostream>
#include <string_view>

int main(int argc, char** argv) {
    constexpr std::string_view usage = "usage: level-editor --export FOLDER --to DATA\n";
    std::string_view folder;
    std::string_view data;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help") {
            std::cout << usage;
            return 0;
        }
        if ((arg == "--export" || arg == "--to") && i + 1 < argc) {
            (arg == "--export" ? folder : data) = argv[++i];
            continue;
        }
        std::cerr << "level-editor: unknown or incomplete option " << arg << "\n" << usage;
        return 2;
    }
    if (folder.empty() || data.empty()) {
        std::cerr << usage;
        return 2;
    }
    return LevelEditor::Scripts::Core::Utils::ExportPack(folder, data, std::cout, std::cerr);
}
