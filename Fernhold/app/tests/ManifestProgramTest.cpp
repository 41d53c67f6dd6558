// The application manifest of both programs, as the system's loader reads it, and what the
// running program gets from it: Common Controls 6.
#include "app/tests/ProgramRunner.h"
#include "net/tests/NetTestSupport.h"

#include <gtest/gtest.h>
#include <psapi.h>

#include <string>

namespace {

// The manifest resource (type 24, id 1) of a program, or "" without one.
std::string ManifestOf(const std::string& program)
{
    HMODULE image = LoadLibraryExA(program.c_str(), nullptr,
                                   LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (!image) return "";
    std::string text;
    HRSRC found = FindResourceA(image, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24));
    HGLOBAL loaded = found ? LoadResource(image, found) : nullptr;
    if (loaded)
        text.assign(static_cast<const char*>(LockResource(loaded)), SizeofResource(image, found));
    FreeLibrary(image);
    return text;
}

// One window setting of the program's activation context, as the loader hands it to the
// window manager at process start; "<none>" when the manifest has none.
std::wstring WindowSetting(const std::string& program, const wchar_t* schema, const wchar_t* name)
{
    ACTCTXA request{};
    request.cbSize = sizeof(request);
    request.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
    request.lpSource = program.c_str();
    request.lpResourceName = MAKEINTRESOURCEA(1);
    HANDLE context = CreateActCtxA(&request);
    if (context == INVALID_HANDLE_VALUE) return L"<no activation context>";
    wchar_t value[128] = {};
    SIZE_T written = 0;
    std::wstring result = L"<none>";
    if (QueryActCtxSettingsW(0, context, schema, name, value, ARRAYSIZE(value), &written))
        result = value;
    ReleaseActCtx(context);
    return result;
}

TEST(ManifestTest, BothProgramsDeclareInvokerRightsDpiAwarenessControlsAndSystems)
{
    const char* const required[] = {
        "level=\"asInvoker\"",
        "name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\"",
        "<supportedOS Id=\"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}\"/>",
    };
    for (const char* name : {"Fernhold.exe", "FRNUpdate.exe"}) {
        SCOPED_TRACE(name);
        std::string program = ProgramFile(name);
        std::string manifest = ManifestOf(program);
        ASSERT_FALSE(manifest.empty()) << "no manifest resource";
        for (const char* entry : required)
            EXPECT_NE(manifest.find(entry), std::string::npos) << entry;
        // Per-monitor v2 where the system knows it, system awareness before that.
        EXPECT_EQ(WindowSetting(program, L"http://schemas.microsoft.com/SMI/2016/WindowsSettings",
                                L"dpiAwareness"),
                  L"PerMonitorV2, System");
        EXPECT_EQ(WindowSetting(program, L"http://schemas.microsoft.com/SMI/2005/WindowsSettings",
                                L"dpiAware"),
                  L"true");
    }
}

// The full name of the comctl32.dll that a process loaded, in lower case, or "".
std::string CommonControlsOf(DWORD processId)
{
    HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, processId);
    if (!process) return "";
    std::string found;
    HMODULE modules[512];
    DWORD bytes = 0;
    if (EnumProcessModules(process, modules, sizeof(modules), &bytes)) {
        for (DWORD i = 0; i < bytes / sizeof(HMODULE) && found.empty(); ++i) {
            char name[MAX_PATH] = {};
            GetModuleFileNameExA(process, modules[i], name, sizeof(name));
            std::string text = CharLowerA(name);
            if (text.size() >= 12 && text.compare(text.size() - 12, 12, "comctl32.dll") == 0)
                found = text;
        }
    }
    CloseHandle(process);
    return found;
}

TEST(ManifestTest, TheRunningProgramUsesCommonControls6)
{
    if (!InTestNamespace()) GTEST_SKIP() << "listens on the host's addresses: namespace only";
    // Without options the window starts shown, centred.
    std::string options = ProgramFile("FernOption.dat");
    DeleteFileA(options.c_str());
    Program program;
    ASSERT_TRUE(program.Start());
    HWND hub = WaitForWindow(program.GetId(), "FernholdWnd", "Fernhold ver1.13", 30000);
    ASSERT_NE(hub, nullptr);
    ASSERT_TRUE(WaitUntilShown(hub, 15000));
    // Version 6 is the side-by-side assembly, which only the manifest selects; without it
    // the system folder's comctl32.dll (version 5) is loaded.
    std::string controls = CommonControlsOf(program.GetId());
    EXPECT_NE(controls.find("\\winsxs\\"), std::string::npos) << controls;
    EXPECT_NE(controls.find("common-controls_6595b64144ccf1df_6."), std::string::npos) << controls;

    EXPECT_TRUE(QuitConfirmed(program, hub));
    DeleteFileA(options.c_str());
}

} // namespace
