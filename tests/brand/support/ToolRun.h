// Runs a shipped console tool in a scratch folder and takes its exit code and output.
#pragma once

#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

namespace brand {

struct ToolResult {
  DWORD exitCode = 0;
  std::string errors; // standard error, as the program wrote it (UTF-8)
};

// Runs a console program in the folder `scratch` with the arguments, each quoted, and waits for it (a
// minute at most).
ToolResult RunTool(const std::filesystem::path& program, const std::vector<std::wstring>& arguments,
                   const std::filesystem::path& scratch);

} // namespace brand
