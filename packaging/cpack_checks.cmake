# Read by cpack when it makes a package. A build that links ncursesw into the program is
# not what Debian accepts (lintian: embedded-library); scripts/package builds it as it should.
if(CPACK_GENERATOR STREQUAL "DEB" AND CPACK_NUMIRA_STATIC_LIBS)
  message(WARNING "This build links ncursesw and the C++ runtime into the program "
    "(NUMIRA_STATIC_LIBS=ON), which lintian reports as an error; build the package with "
    "scripts/package, or configure with -DNUMIRA_STATIC_LIBS=OFF.")
endif()
