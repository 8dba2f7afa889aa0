// Where the show reads its data: data.gm, images/NAME.jpg, music00.mp3 and music01.mp3.
//
// The show reads them from the folder it is started in when that folder holds all four, as it
// always has (a copy of the show's folder, build/show/). Otherwise, an installed show reads them
// from its share folder, found relative to the executable (BIN/../share/tharnovelle for the
// installed layout), so that an installation moved elsewhere as a whole still works. When neither
// holds them the start folder is used, and start-up fails there as it always did.
//
// Only the data moves: screenshots and the dialog's hidden gesture still write into the start
// folder, and the unpack directory is the same either way.
#pragma once
#include <string>

// True when `folder` ("" for the current directory) holds data.gm and the two music files as
// regular files and images/ as a folder.
bool FolderHoldsShowData(const std::string& folder);

// The installed share folder for an executable in `executableFolder`, with a trailing '/';
// empty when `executableFolder` is empty.
std::string InstalledDataFolder(const std::string& executableFolder);

// The folder to read from, as above: "" for the start folder, or the installed share folder
// with a trailing '/'.
std::string FindShowData(const std::string& executableFolder);

// Makes the show read its data from `folder` ("" or a path with a trailing '/'). The start folder
// until called.
void UseShowDataFrom(const std::string& folder);
const std::string& ShowDataFolder();

// A data file's path to open: the chosen folder followed by `name` (e.g. "images/Logo.jpg").
std::string ShowDataPath(const std::string& name);
