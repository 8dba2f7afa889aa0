/*
 * Each start value stands twice, in the initialiser and in ResetSettings, so a changed default
 * must be changed in both or a second run differs.
 */
#include "base/settings.h"

double ScreenWidth = 800.0;
double ScreenHeight = 600.0;
int32_t RefreshRate = 75;
double TimeUnit = 9.125;
double Brightness = 1.0;
uint8_t InMainRun = 1;
double ViewportX = 0.0;
double ViewportY = 0.0;
double ViewportWidth = 800.0;
double ViewportHeight = 600.0;

void ResetSettings() {
  ScreenWidth = 800.0;
  ScreenHeight = 600.0;
  RefreshRate = 75;
  TimeUnit = 9.125;
  Brightness = 1.0;
  InMainRun = 1;
  ViewportX = 0.0;
  ViewportY = 0.0;
  ViewportWidth = 800.0;
  ViewportHeight = 600.0;
}
