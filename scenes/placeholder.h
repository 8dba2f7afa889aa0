// A plain stand-in frame for a scene whose drawing is not written yet: a dark tint of its own
// with a turning square, so the timeline's timing can be watched. Each scene file that still
// calls this is unfinished.
#pragma once

void DrawPlaceholderFrame(int sceneNumber, double t);
