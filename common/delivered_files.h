#pragma once
// Where the delivered data files and documents are found when the current directory has no
// copy: the user's own folder first, then the installation (or, for a program run from its
// build tree, the checkout's data folder). The program sets the folders once at start; until
// then only the current directory is searched, which is what tests rely on. The program gives
// the search itself, which runs when a file is first looked for: the first frame needs none.
//
//   tw::setDeliveredFileFolders(tw::searchOrder(places));
//   tw::setDeliveredFileSearch([] { return tw::searchOrder(places()); });
//   tw::findFile("Diet_qes.txt");   // ./Diet_qes.txt, else ~/.local/share/trimwell/..., ...

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace tw {

// What the search order is made from; every path may be empty when unknown.
struct DeliveredFilePlaces {
  std::string xdgDataHome;                  // $XDG_DATA_HOME
  std::string home;                         // $HOME
  std::filesystem::path programDir;         // folder of the running executable
  std::filesystem::path buildDir;           // folder the build puts the executable in
  std::filesystem::path sourceDataDir;      // the checkout's data folder
  std::filesystem::path installedDataDir;   // <datadir>/trimwell as configured, absolute
  std::filesystem::path dataDirFromBinDir;  // <datadir>/trimwell relative to <bindir>
};

// The folders in search order:
//  1. $XDG_DATA_HOME/trimwell, or ~/.local/share/trimwell when XDG_DATA_HOME is unset, empty
//     or relative (relative values are invalid by the XDG rules);
//  2. for a program whose folder is its build folder (the same folder on disk, not just the
//     same name): the checkout's data folder, and nothing installed, since an older
//     installation must not shadow the files being worked on;
//  3. otherwise the installation: beside the program first (<bindir>/../share/trimwell, so
//     that an installation moved with DESTDIR or --prefix finds its own files), then the
//     configured <datadir>/trimwell.
// Duplicates are dropped.
std::vector<std::filesystem::path> searchOrder(const DeliveredFilePlaces& places);

void setDeliveredFileFolders(std::vector<std::filesystem::path> folders);
// The folders are those search returns, asked for once, when first needed.
void setDeliveredFileSearch(std::function<std::vector<std::filesystem::path>()> search);
const std::vector<std::filesystem::path>& deliveredFileFolders();

}  // namespace tw
