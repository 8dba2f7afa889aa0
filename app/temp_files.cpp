#include "app/temp_files.h"

// Nothing is unpacked yet, so there is nothing to remove.
void RemoveTempFiles() {}
