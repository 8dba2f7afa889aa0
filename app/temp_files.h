// Removal of everything unpacked at start-up; runs on every way out after preparation began.
#pragma once

void RemoveTempFiles();
