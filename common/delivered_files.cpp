/*
 * Builds the ordered folder list for delivered files and holds the one in use for the whole
 * process. That list is either given outright or produced by a stored search on the first request;
 * setting one form discards the other.
 */
#include "common/delivered_files.h"

#include <algorithm>
#include <system_error>
#include <utility>

namespace tw {
namespace {

std::vector<std::filesystem::path> gFolders;
std::function<std::vector<std::filesystem::path>()> gSearch;

bool sameFolder(const std::filesystem::path& a, const std::filesystem::path& b) {
  if (a.empty() || b.empty()) return false;
  std::error_code ec;
  // An error, such as a folder that does not exist, gives false, so the program counts as
  // installed.
  return std::filesystem::equivalent(a, b, ec);
}

}  // namespace

std::vector<std::filesystem::path> searchOrder(const DeliveredFilePlaces& places) {
  std::vector<std::filesystem::path> folders;
  auto add = [&](const std::filesystem::path& folder) {
    if (folder.empty()) return;
    // Works on the text alone: /usr/bin/../share/trimwell becomes /usr/share/trimwell, which then
    // matches an equal configured folder as a duplicate.
    const std::filesystem::path clean = folder.lexically_normal();
    if (std::find(folders.begin(), folders.end(), clean) == folders.end()) folders.push_back(clean);
  };

  if (!places.xdgDataHome.empty() && places.xdgDataHome.front() == '/')
    add(std::filesystem::path(places.xdgDataHome) / "trimwell");
  else if (!places.home.empty())
    add(std::filesystem::path(places.home) / ".local" / "share" / "trimwell");

  if (sameFolder(places.programDir, places.buildDir)) {
    add(places.sourceDataDir);
  } else {
    if (!places.programDir.empty() && !places.dataDirFromBinDir.empty() &&
        places.dataDirFromBinDir.is_relative())
      add(places.programDir / places.dataDirFromBinDir);
    add(places.installedDataDir);
  }
  return folders;
}

void setDeliveredFileFolders(std::vector<std::filesystem::path> folders) {
  // A search still pending would overwrite these folders at the next request.
  gSearch = nullptr;
  gFolders = std::move(folders);
}

void setDeliveredFileSearch(std::function<std::vector<std::filesystem::path>()> search) {
  gFolders.clear();
  gSearch = std::move(search);
}

const std::vector<std::filesystem::path>& deliveredFileFolders() {
  if (gSearch) {
    gFolders = gSearch();
    // Cleared only after the search returns, so one that throws runs again at the next request.
    gSearch = nullptr;
  }
  return gFolders;
}

}  // namespace tw
