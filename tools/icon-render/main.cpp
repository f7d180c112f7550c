// lintas-icon-render OUTDIR
// Paints the game's icon (content/ui/GameIcon) at the sizes a desktop asks
// for and writes them in the icon theme's layout, OUTDIR/<N>x<N>/apps/lintas.png,
// so OUTDIR can be installed as share/icons/hicolor. The build runs it.

#include "content/ui/GameIcon.h"

#include <cstdio>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2 || std::string(argv[1]) == "--help") {
        std::fprintf(argc == 2 ? stdout : stderr, "usage: lintas-icon-render OUTDIR\n");
        return argc == 2 ? 0 : 2;
    }
    const std::filesystem::path out = argv[1];
    int failed = 0;
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const std::string name = std::to_string(size) + "x" + std::to_string(size);
        const std::filesystem::path dir = out / name / "apps";
        std::error_code error;
        std::filesystem::create_directories(dir, error);
        const std::filesystem::path file = dir / "lintas.png";
        if (!content::GameIcon::Render(size).SavePng(file.string())) {
            std::fprintf(stderr, "lintas-icon-render: cannot write %s\n", file.c_str());
            ++failed;
        }
    }
    return failed ? 1 : 0;
}
