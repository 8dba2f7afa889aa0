// Start-up preparation: unpack data.gm into the private temporary directory, create the
// rendering context, check the extensions and load every asset, moving the progress bar to 25,
// 50, 75 and 100. The removal of what was unpacked is in temp_files.h.
#pragma once
#include "app/temp_files.h"

// Unpacks the archive at archivePath (absolute, or relative to the current directory) into a new temporary
// directory and points the mesh loaders at its data/ folder. True only when the archive opened,
// every entry was extracted and reading reached its end: a missing, damaged or hostile archive
// (an entry refused for its name or kind, a file whose CRC-32 is not its header's), an archive
// that is not RAR, and one that holds none of the show's meshes are failures, not a show with
// missing meshes. Why goes to stderr.
bool UnpackArchive(const char* archivePath);

// The whole preparation on data.gm in the show's data folder (data_folder.h). False when the archive could not
// be unpacked or an extension is missing; the caller then takes FailStartup.
bool UnpackAndLoad();

// The way out of a failed preparation: the box "Critical error while unpacking! Sorry...",
// removal of everything unpacked, exit code 0.
[[noreturn]] void FailStartup();
