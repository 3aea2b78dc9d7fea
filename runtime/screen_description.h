#pragma once
// The stored description of a screen: everything the forms run time needs to
// build its window. Places and sizes are in twips, 15 to the pixel.
#include <cstdint>
#include <optional>
#include <vector>

namespace forms {

using Twips = int32_t;
constexpr int kTwipsPerPixel = 15;

constexpr int toPixels(Twips twips) { return twips / kTwipsPerPixel; }

// A colour as the descriptions write it (&H00BBGGRR& or &H800000nn&): with the
// top bit set it names the system colour whose number is the low byte,
// otherwise it is a fixed RGB value.
struct Colour {
    uint32_t value = 0;

    constexpr bool isSystemColour() const { return (value & 0x80000000u) != 0; }
    constexpr int systemColourIndex() const { return int(value & 0xffu); }
    constexpr int red() const { return int(value & 0xffu); }
    constexpr int green() const { return int((value >> 8) & 0xffu); }
    constexpr int blue() const { return int((value >> 16) & 0xffu); }
};

struct FontDescription {
    const char* name = nullptr;
    int32_t sizeTenThousandthsOfPoint = 0;  // 18 pt is 180000
    int16_t weight = 400;
    int16_t charset = 0;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;

    // Em height in pixels at 96 dots per inch (24 pt is 32 px).
    constexpr int pixelSize() const {
        return int((int64_t(sizeTenThousandthsOfPoint) * 96 + 72 * 10000 / 2) / (72 * 10000));
    }
};

enum class ControlType { CommandButton, Image, Label, OptionButton };

struct ControlDescription {
    ControlType type = ControlType::CommandButton;
    const char* name = nullptr;
    int16_t index = -1;  // element of a control array, or -1
    const char* caption = nullptr;
    std::optional<Colour> backColor;
    std::optional<Colour> foreColor;
    int16_t left = 0, top = 0, width = 0, height = 0;  // twips, from the client area
    std::optional<FontDescription> font;
    const char* picture = nullptr;  // picture id (image boxes), or none
    int16_t tabIndex = -1;          // position in the tab order, or -1 for none
};

// StartUpPosition 3, system placement: the window system chooses the place.
constexpr int kStartUpSystemPlacement = 3;

struct ScreenDescription {
    const char* name = nullptr;
    const char* caption = nullptr;
    std::optional<Colour> backColor;  // none: the platform's default background
    const char* picture = nullptr;    // picture id of the background, or none
    const char* icon = nullptr;       // icon id of the title bar
    // The frame. Unless a description stores otherwise: a sizable border,
    // both title-bar boxes, and a window the user can move.
    int borderStyle = 2;  // 0 none, 1 fixed single, 2 sizable
    bool maxButton = true;
    bool minButton = true;
    bool moveable = true;
    Twips clientLeft = 0, clientTop = 0, clientWidth = 0, clientHeight = 0;
    std::optional<int> startUpPosition;  // none: manual placement
    std::vector<ControlDescription> controls;
};

}  // namespace forms
