// Windows only: starts a program in its own console, as a Windows shell does, and reports any change
// that the program made to the console's state, which the console's other programs share and which
// outlives the program: its code pages and the modes of its input and screen buffer.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

std::string console_state()
{
    const HANDLE input = CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    const HANDLE output = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    DWORD input_mode = 0;
    DWORD output_mode = 0;
    const bool modes_read = GetConsoleMode(input, &input_mode) && GetConsoleMode(output, &output_mode);
    CloseHandle(input);
    CloseHandle(output);
    return "input code page " + std::to_string(GetConsoleCP()) + ", output code page " +
           std::to_string(GetConsoleOutputCP()) +
           (modes_read ? ", input mode " + std::to_string(input_mode) + ", output mode " +
                             std::to_string(output_mode)
                       : ", no modes");
}

// The rest of a command line after its first argument, which the C runtime ends at the first space or
// tab outside quotes; a backslash keeps a quote after it from counting.
const wchar_t* after_argument(const wchar_t* line)
{
    while (*line == L' ' || *line == L'\t') {
        ++line;
    }
    bool quoted = false;
    for (; *line != L'\0' && (quoted || (*line != L' ' && *line != L'\t')); ++line) {
        if (*line == L'\\' && line[1] == L'"') {
            ++line;
        } else if (*line == L'"') {
            quoted = !quoted;
        }
    }
    return line;
}

}  // namespace

// Usage: console_parent REPORT PROGRAM [ARGUMENT...]
// Starts PROGRAM with the arguments exactly as this program's own command line gives them, in this
// program's console and with its standard handles, and exits with its exit code, or with 125 if it
// cannot be started. Writes to the file REPORT how the console's state
// changed over the run, and leaves it empty if it did not.
int main(int argc, char** argv)
{
    if (argc < 3) {
        return 125;
    }
    const wchar_t* const line = GetCommandLineW();
    const wchar_t* const arguments = after_argument(after_argument(after_argument(line)));
    int count = 0;
    wchar_t** const words = CommandLineToArgvW(line, &count);
    if (words == nullptr || count < 3) {
        return 125;
    }
    std::wstring command = L"\"" + std::wstring(words[2]) + L"\"" + arguments;

    const std::string before = console_state();
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(words[2], &command[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                        &process)) {
        return 125;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD exit_code = 125;
    GetExitCodeProcess(process.hProcess, &exit_code);
    const std::string after = console_state();

    FILE* const report = std::fopen(argv[1], "w");
    if (report == nullptr) {
        return 125;
    }
    if (after != before) {
        std::fprintf(report, "was [%s], is [%s]", before.c_str(), after.c_str());
    }
    std::fclose(report);
    return static_cast<int>(exit_code);
}
