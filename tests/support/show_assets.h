// Loads the show's data for tests and benchmarks the way the show does: the show's own
// UnpackAndLoad (unpack data.gm, the context's initial state, the extension check, LoadAssets in
// its fixed order) run in the show's folder, with the caller's current offscreen context standing
// in for the window's. The unpacked files are removed again; the catalogue lives on.
#pragma once
#include <string>

// The installed host's CreateContext must succeed without making a new context (TestHost and the
// benchmarks' OffscreenHost with an existing context do). False when the data could not be loaded.
bool LoadShowAssets(const std::string& showDir);
