/*
 * Forwards playing and stopping to the host without checks.
 */
#include "app/music.h"

#include "app/show_host.h"

void PlayMusic(const char* fileName) { Host().StartMusic(fileName); }
void StopMusic() { Host().StopMusic(); }
