# Finds the stb single-file libraries (Debian: libstb-dev), which are headers only.
#   Stb::Stb         their folder on the include path, for #include <stb_image.h> and the like
#   Stb_INCLUDE_DIR  that folder; give it to build against another copy
find_path(Stb_INCLUDE_DIR stb_image.h PATH_SUFFIXES stb)
include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(Stb REQUIRED_VARS Stb_INCLUDE_DIR)
mark_as_advanced(Stb_INCLUDE_DIR)
if(Stb_FOUND AND NOT TARGET Stb::Stb)
  # An imported target's folders are system headers: stb's code is not held to our warnings.
  add_library(Stb::Stb INTERFACE IMPORTED)
  target_include_directories(Stb::Stb INTERFACE ${Stb_INCLUDE_DIR})
endif()
