/*
 * Builds the six screen descriptions the windows are built from, as namespace-scope constants
 * filled in during static initialisation. trickScreen gives screens 1 to 5 one caption, icon and
 * fixed frame, and takes each screen's place, size, placement and controls. closingScreen builds
 * screen 6 from black-backed option buttons and labels. All places and sizes are twips.
 */
#include "screens/descriptions.h"

namespace screens {
namespace {

using forms::Colour;
using forms::ControlDescription;
using forms::ControlType;
using forms::FontDescription;
using forms::ScreenDescription;

constexpr const char* kTrickCaption = "Zorvandel!! By Brovix42 :D";
constexpr const char* kProgramIcon = "icon";

constexpr Colour kBlack{0x00000000u};
// The top bit makes these two system colours, numbers 8 and 15 by their low byte; kBlack is a
// fixed RGB black.
constexpr Colour kWindowText{0x80000008u};
constexpr Colour kButtonFace{0x8000000Fu};

// Every screen stores the same frame: a fixed single border, no minimize or
// maximize box, and a window the user cannot move.
void storeFixedFrame(ScreenDescription& screen) {
    screen.borderStyle = 1;
    screen.maxButton = false;
    screen.minButton = false;
    screen.moveable = false;
}

constexpr FontDescription sansSerif(int32_t tenThousandthsOfPoint) {
    // Sizes are ten-thousandths of a point: through pixelSize, 180000 gives 24 px, 240000 gives 32
    // px and 135000 gives 18 px.
    return FontDescription{"MS Sans Serif", tenThousandthsOfPoint, 400, 0, false, false, false};
}

ControlDescription commandButton(const char* caption, int16_t left, int16_t top, int16_t width,
                                 int16_t height) {
    ControlDescription button;
    button.type = ControlType::CommandButton;
    // Each button is named Command1, the control name the class records bind their Click handlers
    // to, so renaming it here needs the same rename there.
    button.name = "Command1";
    button.caption = caption;
    button.left = left;
    button.top = top;
    button.width = width;
    button.height = height;
    // The button is the only control on these screens that can take the focus, so it gets the
    // first focus.
    button.tabIndex = 0;
    return button;
}

// The captions of screen 6: light grey (button face) on black.
ControlDescription closingControl(ControlType type, const char* name, int16_t index, const char* caption,
                                  int16_t left, int16_t top, int16_t width, int16_t height,
                                  int32_t fontSize, int16_t tabIndex) {
    ControlDescription control;
    control.type = type;
    control.name = name;
    // The two option buttons share the name Option1 and differ by index, 1 for Yes and 0 for No;
    // labels pass -1.
    control.index = index;
    control.caption = caption;
    control.backColor = kBlack;
    control.foreColor = kButtonFace;
    control.left = left;
    control.top = top;
    control.width = width;
    control.height = height;
    control.font = sansSerif(fontSize);
    // Labels keep a tab index, but canTakeFocus drops them, so screen 6's tab order is No (1) then
    // Yes (2), and No gets the first focus.
    control.tabIndex = tabIndex;
    return control;
}

ScreenDescription trickScreen(const char* name, const char* picture, int left, int top, int width,
                              int height, std::optional<int> startUpPosition,
                              std::vector<ControlDescription> controls) {
    ScreenDescription screen;
    screen.name = name;
    screen.caption = kTrickCaption;
    screen.picture = picture;
    screen.icon = kProgramIcon;
    storeFixedFrame(screen);
    screen.clientLeft = left;
    screen.clientTop = top;
    screen.clientWidth = width;
    screen.clientHeight = height;
    // Screens 1 and 5 pass no position, which means manual placement at clientLeft and clientTop.
    screen.startUpPosition = startUpPosition;
    screen.controls = std::move(controls);
    return screen;
}

ControlDescription startImage() {
    ControlDescription image;
    image.type = ControlType::Image;
    image.name = "Image1";
    // -240 twips is -16 px, so the picture starts 16 px left of the client area.
    image.left = -240;
    image.top = 0;
    image.width = 9510;
    image.height = 4305;
    image.picture = "start";
    return image;
}

ScreenDescription closingScreen() {
    ScreenDescription screen;
    screen.name = "Form6";
    screen.caption = "Was This Correct?";
    screen.backColor = kWindowText;
    screen.icon = kProgramIcon;
    storeFixedFrame(screen);
    screen.clientLeft = 3345;
    screen.clientTop = 2565;
    screen.clientWidth = 8250;
    screen.clientHeight = 5400;
    screen.controls = {
        closingControl(ControlType::OptionButton, "Option1", 1, "Yes", 1560, 3240, 975, 975, 180000, 2),
        closingControl(ControlType::OptionButton, "Option1", 0, "No", 5160, 3240, 975, 975, 180000, 1),
        closingControl(ControlType::Label, "Label3", -1, "P.S...You Can Now Exit!", 5160, 4920, 3615, 735,
                       135000, 4),
        closingControl(ControlType::Label, "Label2", -1, "Or", 3480, 3480, 1575, 855, 240000, 3),
        closingControl(ControlType::Label, "Label1", -1, "Was This Correct?", 2160, 600, 4095, 495, 240000, 0),
    };
    return screen;
}

}  // namespace

// Screen 1 has no background picture; its artwork is the Image1 control.
const ScreenDescription Form1Description =
    trickScreen("Form1", nullptr, 2820, 3105, 9210, 4230, std::nullopt,
                {commandButton("Start", 6120, 1800, 1335, 855), startImage()});

const ScreenDescription Form2Description =
    trickScreen("Form2", "number-choice", 45, 330, 9330, 4680, forms::kStartUpSystemPlacement,
                {commandButton("Next!", 6120, 3480, 1335, 855)});

const ScreenDescription Form3Description =
    trickScreen("Form3", "digit-subtraction", 45, 330, 9375, 4650, forms::kStartUpSystemPlacement,
                {commandButton("Next!", 6240, 3840, 1455, 735)});

// The 10455-twip button is 697 px wide, 1 px wider than the 696 px client area.
const ScreenDescription Form4Description =
    trickScreen("Form4", "symbol-grid", 45, 330, 10440, 6870, forms::kStartUpSystemPlacement,
                {commandButton("I know what you image was Click Here and ill tell you!", 0, 6360, 10455, 495)});

const ScreenDescription Form5Description =
    trickScreen("Form5", "answer", 2070, 1935, 10395, 6765, std::nullopt,
                {commandButton("Next", 9120, 6360, 1215, 375)});

const ScreenDescription Form6Description = closingScreen();

}  // namespace screens
