# The Debian package, from the install rules: `cmake --build build --target package` (or
# scripts/package.sh) writes build/tharnovelle_VERSION_ARCH.deb. Its Depends are the shared
# libraries the programs really link (dpkg-shlibdeps) plus what they open at run time without
# linking it: the Liberation fonts (the dialog's and the show's lettering) and Mesa's GL drivers.
# ffmpeg is only recommended: the capture tool needs it for videos, the show never.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tharnovelle)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Tharnovelle developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "self-running real-time 3D show with music")
set(CPACK_PACKAGE_DESCRIPTION
    "Tharnovelle plays nine rendered scenes one after the other on a fixed
timeline, timed against two pieces of music, then a closing montage, a fade
and an end screen. A small dialog asks for the video mode first; Escape ends
the show and F12 saves a screenshot.

The package also holds tharnovelle-capture, which renders the show offscreen
to frames, a WAV file and a video, and tharnovelle-forge, which makes and
checks the show's data.")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Tharnovelle developers <dev@tharnovelle.invalid>")
# Debian's games section is for programs in /usr/games; the show's programs are in /usr/bin, and
# it is a rendered show rather than a game (the menu still lists it under Games).
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, libgl1-mesa-dri")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "ffmpeg")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # tharnovelle_1.0.0_amd64.deb
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)  # no debugging information, which names the build's own folders
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
