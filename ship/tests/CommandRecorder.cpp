// Stands in for a system tool (netsh.exe) in an installer test's Wine prefix: appends its
// command line, as UTF-8, to the file that FERN_COMMAND_LOG names and succeeds.
#include <windows.h>

#include <string>

int main()
{
    wchar_t logName[MAX_PATH] = L"";
    if (!GetEnvironmentVariableW(L"FERN_COMMAND_LOG", logName, MAX_PATH)) return 1;
    const wchar_t* line = GetCommandLineW();
    int size = WideCharToMultiByte(CP_UTF8, 0, line, -1, nullptr, 0, nullptr, nullptr);
    std::string text(size > 0 ? size - 1 : 0, '\0');
    WideCharToMultiByte(CP_UTF8, 0, line, -1, text.data(), size, nullptr, nullptr);
    text += "\n";
    HANDLE log = CreateFileW(logName, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                             OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (log == INVALID_HANDLE_VALUE) return 1;
    DWORD written = 0;
    BOOL ok = WriteFile(log, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(log);
    return ok ? 0 : 1;
}
