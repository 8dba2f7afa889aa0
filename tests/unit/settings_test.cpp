#include <gtest/gtest.h>

#include "app/scene.h"
#include "base/settings.h"

// Row durations in units of T and the T in force when each row starts.
TEST(SceneTimeline, RowsHaveTheirDurationsAndMontageStarts) {
  const int units[] = {4, 3, 8, 2, 4, 3, 8, 8, 8};
  const double montage[] = {1, 0, 1, 1, 1, 1, 6, 2, 6};
  for (size_t i = 0; i < SceneCount; ++i) {
    EXPECT_EQ(SceneTimeline[i].durationUnits, units[i]) << "row " << i + 1;
    EXPECT_EQ(SceneTimeline[i].montageStartUnits, montage[i]) << "row " << i + 1;
  }
  // Scenes 3 and 4 share one teardown.
  EXPECT_EQ(SceneTimeline[2].Teardown, SceneTimeline[3].Teardown);
}

TEST(Settings, StartValues) {
  ScreenWidth = 1;
  Brightness = 0;
  InMainRun = 0;
  ResetSettings();
  EXPECT_EQ(ScreenWidth, 800.0);
  EXPECT_EQ(ScreenHeight, 600.0);
  EXPECT_EQ(RefreshRate, 75);
  EXPECT_EQ(TimeUnit, 9.125);
  EXPECT_EQ(Brightness, 1.0);
  EXPECT_EQ(InMainRun, 1);
}
