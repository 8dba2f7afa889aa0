/*
 * Forwards music starts, with the data-folder path resolved, and stops to the host.
 */
#include "app/music.h"

#include "app/data_folder.h"
#include "app/show_host.h"

void PlayMusic(const char* fileName) { Host().StartMusic(ShowDataPath(fileName).c_str()); }
void StopMusic() { Host().StopMusic(); }
