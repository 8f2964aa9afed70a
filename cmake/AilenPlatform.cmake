# The one place where the build chooses its platform: the system, whose services (platform/os/os.h)
# come from the folders in AILEN_OS_FOLDERS, and the backend that shows the game and takes its
# keys (AILEN_BACKEND: glut, web, or none for a build without a window). Every other CMake file
# asks these two, never WIN32 or EMSCRIPTEN. A new port adds its branch here; ARCHITECTURE.md
# lists what else it provides.
if(EMSCRIPTEN)
  set(AILEN_SYSTEM web)
  set(AILEN_OS_FOLDERS posix)
  set(AILEN_BACKEND web)
elseif(WIN32)
  set(AILEN_SYSTEM windows)
  set(AILEN_OS_FOLDERS windows)
  set(AILEN_BACKEND glut)
  enable_language(RC)  # the programs' icon, version and manifest
elseif(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  set(AILEN_SYSTEM linux)
  set(AILEN_OS_FOLDERS posix linux)
  set(AILEN_BACKEND glut)
else()
  message(FATAL_ERROR "ailen has no port to ${CMAKE_SYSTEM_NAME}; ARCHITECTURE.md lists what a "
    "port provides")
endif()
if(AILEN_BACKEND STREQUAL "glut" AND NOT AILEN_WINDOW)
  set(AILEN_BACKEND none)
endif()
message(STATUS "ailen: system ${AILEN_SYSTEM}, backend ${AILEN_BACKEND}")
