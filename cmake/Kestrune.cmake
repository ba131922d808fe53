# Shared settings for every target of the project.

set(KESTRUNE_ASSET_DIR "${PROJECT_SOURCE_DIR}/assets")

# Warnings are errors on our own code; sanitizers when asked for.
function(kestrune_defaults target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    # GCC 12 flags std::string concatenation inlined at -O2 as overlapping copies (a known false alarm).
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
  if(KESTRUNE_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer
                                             -fno-sanitize-recover=undefined)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
endfunction()

# kestrune_library(name SOURCES ... LIBS ...): one static library of a layer folder.
function(kestrune_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  kestrune_defaults(${name})
  if(KESTRUNE_SANITIZE)
    # Consumers must link the sanitizer runtime too.
    target_link_options(${name} INTERFACE -fsanitize=address,undefined)
  endif()
endfunction()

# kestrune_test(name SOURCES ... LIBS ...): one GoogleTest executable, its cases registered with CTest.
function(kestrune_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/tests")
  target_compile_definitions(${name} PRIVATE KESTRUNE_ASSET_DIR="${KESTRUNE_ASSET_DIR}")
  kestrune_defaults(${name})
  gtest_discover_tests(${name}
    WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}"
    PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy;KESTRUNE_ASSETS=${KESTRUNE_ASSET_DIR}"
    DISCOVERY_TIMEOUT 60)
endfunction()

# kestrune_link_whole(target LIBS ...): links layer libraries whole, keeping every object file in them.
# Scenes, templates and windows register themselves with a static initialiser in their own source file
# (static const bool registered = SceneRegistry::Add(...)). Nothing else refers to such a file, so a plain
# static link leaves it out and the registration never runs. Every program and test that must see those
# registrations (the game, scene and screenshot tests) links the layer libraries through this function.
# It hands the linker the libraries' object files themselves: --whole-archive would be the other way, but
# a library that others depend on appears on the link line more than once and would then be linked twice.
function(kestrune_link_whole target)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  foreach(lib IN LISTS ARG_LIBS)
    target_sources(${target} PRIVATE $<TARGET_OBJECTS:${lib}>)
    target_link_libraries(${target} PRIVATE ${lib})
  endforeach()
endfunction()
