# What every target of the project gets: its flags, and the include roots of the layers it may see.

# Warnings and sanitizers, for each library, program, test, benchmark and fuzzer that links this
# (PRIVATE). Third-party headers come in as system headers and are not held to these warnings.
add_library(ailen_build_flags INTERFACE)
target_compile_options(ailen_build_flags INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion
  $<$<COMPILE_LANGUAGE:CXX>:-Wmissing-declarations>
  $<$<BOOL:${AILEN_WERROR}>:-Werror>)
if(AILEN_SYSTEM STREQUAL "windows")
  # Every Windows program stands alone: the compiler's own runtime and C++ library are linked in,
  # so that it needs no DLL that a Windows system lacks.
  target_link_options(ailen_build_flags INTERFACE -static -static-libgcc -static-libstdc++)
endif()
if(AILEN_SANITIZE STREQUAL "address")
  target_compile_options(ailen_build_flags INTERFACE
    -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(ailen_build_flags INTERFACE -fsanitize=address,undefined)
elseif(AILEN_SANITIZE STREQUAL "thread")
  target_compile_options(ailen_build_flags INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
  target_link_options(ailen_build_flags INTERFACE -fsanitize=thread)
elseif(AILEN_SANITIZE)
  message(FATAL_ERROR "AILEN_SANITIZE is empty, address or thread, not ${AILEN_SANITIZE}")
endif()

# ailen_layers(target layer...): the target reaches each layer's headers as "<layer>/name.h"
# through an include root of that layer's own, a folder holding only a link to the layer's
# sources. A layer's targets take only their own root and get the roots of the layers below by
# linking them, so the platform cannot include the game, nor the game the programs.
function(ailen_layers target)
  foreach(layer ${ARGN})
    set(root ${CMAKE_BINARY_DIR}/include/${layer})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${layer} ${root}/${layer} SYMBOLIC)
    target_include_directories(${target} PUBLIC ${root})
  endforeach()
endfunction()

# ailen_header_root(target header): the target reaches one header, "<layer>/name.h", through an
# include root that holds a link to that file alone.
function(ailen_header_root target header)
  set(root ${CMAKE_BINARY_DIR}/include/header/${header})
  get_filename_component(folder ${root}/${header} DIRECTORY)
  file(MAKE_DIRECTORY ${folder})
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${header} ${root}/${header} SYMBOLIC)
  target_include_directories(${target} INTERFACE ${root})
endfunction()
