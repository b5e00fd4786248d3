#pragma once

#include "ListLines.h"
#include "platform/StringList.h"
#include "settings/AccessIniFile.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace initest {

using testfiles::Lines;
using testfiles::ToLines;

// A fresh folder for one test, removed with everything in it afterwards.
class ScratchFolder {
public:
  ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  ~ScratchFolder();

  std::string PathOf(const std::string& name) const;
  // The names of the entries the folder holds, sorted.
  std::vector<std::string> Entries() const;

private:
  std::filesystem::path FPath;
};

void WriteBytes(const std::string& path, const std::string& bytes);
std::string ReadBytes(const std::string& path);

// The lines joined with CR LF after each, as a saved file holds them.
std::string CrLfText(const Lines& lines);

// An object over a file of the given lines in a scratch folder.
class IniOver {
public:
  explicit IniOver(const Lines& lines);
  settings::TAccessIniFile& Ini() { return *FIni; }
  Lines Current() const { return ToLines(FIni->Lines()); }
  std::string Path() const { return FPath; }

private:
  ScratchFolder FFolder;
  std::string FPath;
  std::unique_ptr<settings::TAccessIniFile> FIni;
};

} // namespace initest
