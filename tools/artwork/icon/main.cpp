// make-icon FOLDER: draws the program icon and writes FOLDER/icon.ico.
#include <exception>
#include <iostream>

#include "icon/face.h"
#include "icon/ico.h"
#include "icon/quantise.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make-icon FOLDER\n";
        return 2;
    }
    try {
        // 255 colours in use, the pupils' and mouth's near-black exact among them.
        const icon::IndexedImage image =
            icon::quantise(icon::drawFace(), icon::kSize, icon::kSize, icon::kInk, 255);
        icon::writeIco(image, std::string(argv[1]) + "/icon.ico");
    } catch (const std::exception& e) {
        std::cerr << "make-icon: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
