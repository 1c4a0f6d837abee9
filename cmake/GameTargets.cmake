# Helpers shared by every folder's CMakeLists.txt.

# Our own code builds with warnings as errors in the dev preset (what the
# tests and CI use); the optimised player build still shows warnings but
# does not stop on ones that only its optimiser finds. Library headers come
# in as system headers.
function(dino_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
  if(DINO_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# Test programs link the game as one shared library instead of copying all
# of it into each of them: under the sanitizers every copy is half a
# gigabyte, and linking ninety of them took most of a clean build.
option(DINO_SHARED_TEST_GAME "Tests link the whole game as one shared library" OFF)
if(DINO_SHARED_TEST_GAME)
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
endif()

# The shared library of every library of ours (see DINO_SHARED_TEST_GAME).
function(dino_shared_game)
  if(NOT DINO_SHARED_TEST_GAME)
    return()
  endif()
  get_property(libraries GLOBAL PROPERTY DINO_GAME_LIBRARIES)
  add_library(dino_game SHARED "${CMAKE_SOURCE_DIR}/cmake/SharedGame.cpp")
  # Every object of every library goes in; naming the libraries again after
  # brings their outside libraries along.
  set(archives)
  foreach(library ${libraries})
    list(APPEND archives "$<TARGET_FILE:${library}>")
  endforeach()
  target_link_libraries(dino_game PRIVATE "-Wl,--whole-archive" ${archives} "-Wl,--no-whole-archive" ${libraries})
  add_dependencies(dino_game ${libraries})
endfunction()

# dino_library(<name> [DEPS <targets...>])
# A static library from every .cpp under the current folder.
function(dino_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}")
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  dino_warnings(${name})
  set_property(GLOBAL APPEND PROPERTY DINO_GAME_LIBRARIES ${name})
endfunction()

# dino_test(<name> SOURCES <files...> DEPS <targets...> [LABELS <labels...>])
function(dino_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  if(DINO_SHARED_TEST_GAME)
    # The shared game comes first: every symbol of ours resolves there and
    # nothing is taken from the static libraries, which the test still
    # names for their include folders and flags.
    target_link_libraries(${name} PRIVATE dino_game)
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} dino_test_main GTest::gtest GTest::gmock)
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}")
  dino_warnings(${name})
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS "${ARG_LABELS}")
endfunction()

# Adds every child folder of <dir> that has a CMakeLists.txt.
function(dino_add_children dir)
  file(GLOB children LIST_DIRECTORIES true "${CMAKE_SOURCE_DIR}/${dir}/*")
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY "${child}" AND EXISTS "${child}/CMakeLists.txt")
      add_subdirectory("${child}")
    endif()
  endforeach()
endfunction()
