// Draws the symbol grid picture (screen 4) and the answer picture (screen 5)
// into the folder given as the only argument.
#include <cairo.h>

#include <exception>
#include <iostream>
#include <string>

#include "common/bitmap.h"
#include "grid/answer_picture.h"
#include "grid/base.h"
#include "grid/grid_picture.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: " << argv[0] << " <output folder>\n";
        return 2;
    }
    try {
        const std::string folder = argv[1];
        cairo_surface_t* base = grid::drawBase();
        cairo_surface_t* symbolGrid = grid::drawSymbolGrid(base);
        artwork::writeBmp24(symbolGrid, folder + "/symbol-grid.bmp");
        cairo_surface_destroy(symbolGrid);
        cairo_surface_t* answer = grid::drawAnswer(base);
        artwork::writeBmp24(answer, folder + "/answer.bmp");
        cairo_surface_destroy(answer);
        cairo_surface_destroy(base);
    } catch (const std::exception& e) {
        std::cerr << argv[0] << ": " << e.what() << "\n";
        return 1;
    }
    return 0;
}
