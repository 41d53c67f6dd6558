/* Keeps Wine's desktop open for as long as a run lasts. Wine closes its desktop (and ends
 * the explorer process that draws it) shortly after the last program with a window has
 * exited, and starting it again for the next program fails now and then: that program
 * then gets no window at all. One hidden window held here keeps the desktop in use.
 *   fernhold-keeper.exe <file to create once the window exists>
 * Built by tools/with-wine.sh into the prefix, started after the persistent wineserver
 * and ended with it. */
#include <windows.h>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR readyFile, int show)
{
    (void)previous;
    (void)show;
    WNDCLASSA windowClass = {0};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = "FernholdWineKeeper";
    if (!RegisterClassA(&windowClass)) return 1;
    /* Never shown: it takes neither the focus nor a place on the screen. */
    if (!CreateWindowExA(WS_EX_TOOLWINDOW, windowClass.lpszClassName, "", WS_POPUP, 0, 0, 1, 1,
                         NULL, NULL, instance, NULL))
        return 1;
    if (readyFile && *readyFile) {
        HANDLE ready = CreateFileA(readyFile, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS,
                                   FILE_ATTRIBUTE_NORMAL, NULL);
        if (ready != INVALID_HANDLE_VALUE) CloseHandle(ready);
    }
    MSG message;
    while (GetMessageA(&message, NULL, 0, 0) > 0)
        DispatchMessageA(&message);
    return 0;
}
