// The program on Win32: the forms run time starts with screen 1 and runs until
// the program ends.
#include <windows.h>

#include "platform/win32/win32_window_system.h"
#include "screens/project.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    win32_platform::Win32WindowSystem windowSystem;
    return forms::startProgram(screens::Project, windowSystem);
}
