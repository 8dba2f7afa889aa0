/*
 * Pins the exact text of the warning about missing OpenGL extensions. Each case passes an
 * extension string, or null, and compares the whole message, line breaks included. An empty
 * message means nothing is missing, and a null string counts as one that lists nothing.
 */
#include <gtest/gtest.h>

#include "app/window.h"

namespace {
// GL_ARB_multitexture is a sixth name that is not among those checked: the cases below leave it
// out and it is never reported.
const char* const AllFive =
    "GL_ARB_multitexture GL_EXT_fog_coord GL_EXT_separate_specular_color GL_EXT_texture_filter_anisotropic "
    "GL_EXT_texture_lod_bias GL_NV_texture_rectangle";
const char* const Advice = "Use videocard based on nVidia chipset\nsuch as GeForce2 MX-400 or better";
}  // namespace

TEST(CheckExtensionsMessage, Cases) {
  // The blank line before the advice goes with the rectangle extension: when only the lod bias is
  // missing, a single line break separates the two.
  struct Case {
    const char* what;
    const char* extensions;
    std::string expected;
  } cases[] = {
      {"all present", AllFive, ""},
      {"only lod bias missing",
       "GL_EXT_fog_coord GL_EXT_separate_specular_color GL_EXT_texture_filter_anisotropic GL_NV_texture_rectangle",
       std::string("Following extensions are not supported:\n\nGL_EXT_texture_lod_bias\n") + Advice},
      {"only the rectangle missing",
       "GL_EXT_fog_coord GL_EXT_separate_specular_color GL_EXT_texture_filter_anisotropic GL_EXT_texture_lod_bias",
       std::string("Following extensions are not supported:\n\nGL_NV_texture_rectangle\n\n") + Advice},
      {"a longer name containing a wanted one counts",
       "GL_EXT_fog_coordinate_plus GL_EXT_separate_specular_color GL_EXT_texture_filter_anisotropic "
       "GL_EXT_texture_lod_bias GL_NV_texture_rectangle",
       ""},
      {"no extension string at all", nullptr,
       std::string("Following extensions are not supported:\n\nGL_EXT_fog_coord\nGL_EXT_separate_specular_color\n"
                   "GL_EXT_texture_filter_anisotropic\nGL_EXT_texture_lod_bias\nGL_NV_texture_rectangle\n\n") +
           Advice},
  };
  for (const Case& c : cases) EXPECT_EQ(MissingExtensionsMessage(c.extensions), c.expected) << c.what;
  // The longest text fits the 256-byte buffer the message was always built in.
  EXPECT_EQ(MissingExtensionsMessage(nullptr).size(), 243u);
}
