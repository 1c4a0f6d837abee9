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
option(DINO_SHARED_TEST_GAME "Tests link the whole game as one shared library" ${DINO_SANITIZE})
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

# A clean build compiles files in batches of eight, each batch one file for
# the compiler: the headers they share are read and their templates made
# once a batch instead of once a file. Configure with -DDINO_UNITY_BUILD=OFF
# for the quickest rebuild of one edited file.
option(DINO_UNITY_BUILD "Compile sources in batches" ON)
set(CMAKE_UNITY_BUILD ${DINO_UNITY_BUILD})
set(CMAKE_UNITY_BUILD_BATCH_SIZE 8)

# Nearly every file of ours includes the engine runtime, and reading it is a
# third of what the compiler does for a file: it is parsed once into a
# precompiled header that every library and test program reuses. GCC uses
# one only with the flags it was made with, so there is one for the game's
# libraries and one for programs (position-independent code differs).
option(DINO_PRECOMPILED_HEADER "Reuse one precompiled engine header" ON)
function(dino_precompiled_targets)
  if(NOT DINO_PRECOMPILED_HEADER)
    return()
  endif()
  add_library(dino_pch STATIC "${CMAKE_SOURCE_DIR}/cmake/Precompiled.cpp")
  add_executable(dino_pch_program "${CMAKE_SOURCE_DIR}/cmake/Precompiled.cpp" "${CMAKE_SOURCE_DIR}/cmake/PrecompiledMain.cpp")
  foreach(target dino_pch dino_pch_program)
    target_include_directories(${target} PUBLIC "${CMAKE_SOURCE_DIR}")
    target_link_libraries(${target} PUBLIC nlohmann_json::nlohmann_json glm::glm)
    dino_warnings(${target})
    target_compile_options(${target} PRIVATE -Winvalid-pch)
    target_precompile_headers(${target} PRIVATE "${CMAKE_SOURCE_DIR}/engine/runtime/Runtime.h")
  endforeach()
endfunction()

function(dino_use_precompiled target)
  if(NOT DINO_PRECOMPILED_HEADER)
    return()
  endif()
  # A flag that makes GCC pass over the header fails the build (under
  # -Werror) instead of silently making every file slow again.
  target_compile_options(${target} PRIVATE -Winvalid-pch)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    target_precompile_headers(${target} REUSE_FROM dino_pch_program)
  else()
    target_precompile_headers(${target} REUSE_FROM dino_pch)
  endif()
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
  dino_use_precompiled(${name})
  set_property(GLOBAL APPEND PROPERTY DINO_GAME_LIBRARIES ${name})
endfunction()

# dino_library_of_folders(<name> <folders...>)
# One static library over several top folders. Each folder's CMakeLists.txt
# adds its sources with dino_library_part(<name> ...); the library is also
# known as game_<folder> for each of them, the names tests and benchmarks
# list among their DEPS.
function(dino_library_of_folders name)
  add_library(${name} STATIC)
  target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}")
  dino_warnings(${name})
  dino_use_precompiled(${name})
  set_property(GLOBAL APPEND PROPERTY DINO_GAME_LIBRARIES ${name})
  foreach(folder ${ARGN})
    add_subdirectory("${CMAKE_SOURCE_DIR}/${folder}")
    add_library(game_${folder} ALIAS ${name})
  endforeach()
endfunction()

# dino_library_part(<library> [DEPS <targets...>])
# Every .cpp under the current folder joins <library>, with what it needs.
function(dino_library_part library)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  target_sources(${library} PRIVATE ${sources})
  target_link_libraries(${library} PUBLIC ${ARG_DEPS})
endfunction()

# A test program, built but not registered. ALONE names sources that are
# compiled on their own, outside the program's unity batch (helpers of the
# same name in two test files, or two files' `using namespace` kits).
function(dino_test_program name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;ALONE" ${ARGN})
  add_executable(${name} ${ARG_SOURCES} ${ARG_ALONE})
  if(ARG_ALONE)
    set_source_files_properties(${ARG_ALONE} TARGET_DIRECTORY ${name} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endif()
  if(DINO_UNITY_BUILD)
    # A test fixture in a file's anonymous namespace is what gtest expects;
    # seen through the unity file GCC takes it for one in a header.
    target_compile_options(${name} PRIVATE -Wno-subobject-linkage)
  endif()
  if(DINO_SHARED_TEST_GAME)
    # The shared game comes first: every symbol of ours resolves there and
    # nothing is taken from the static libraries, which the test still
    # names for their include folders and flags.
    target_link_libraries(${name} PRIVATE dino_game)
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} dino_test_main GTest::gtest GTest::gmock)
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}")
  dino_warnings(${name})
  dino_use_precompiled(${name})
endfunction()

# dino_test(<name> SOURCES <files...> DEPS <targets...> [LABELS <labels...>])
# Each test case is a CTest entry of its own.
function(dino_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;LABELS;ALONE" ${ARGN})
  dino_test_program(${name} SOURCES ${ARG_SOURCES} DEPS ${ARG_DEPS} ALONE ${ARG_ALONE})
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS "${ARG_LABELS}")
endfunction()

# dino_window_test(<name>_tests SOURCES <files...> DEPS <targets...> [LABELS <labels...>]
#                  [TIMEOUT <seconds>] [ENVIRONMENT <VAR=value...>] [GLES])
# A test program that opens windows. Where xvfb-run exists it is one CTest
# entry, <name>_xvfb, that runs the whole program under a virtual X server
# (with GLES, a second entry <name>_gles_xvfb runs it on OpenGL ES 3.0);
# elsewhere its cases are registered as dino_test does, and skip without a
# display. Either way each case is registered once, so a skip in the log is
# a case that ran nowhere.
find_program(XVFB_RUN xvfb-run)
function(dino_window_test name)
  cmake_parse_arguments(ARG "GLES" "TIMEOUT" "SOURCES;DEPS;LABELS;ENVIRONMENT" ${ARGN})
  if(NOT XVFB_RUN)
    dino_test(${name} SOURCES ${ARG_SOURCES} DEPS ${ARG_DEPS} LABELS ${ARG_LABELS})
    return()
  endif()
  dino_test_program(${name} SOURCES ${ARG_SOURCES} DEPS ${ARG_DEPS})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  string(REGEX REPLACE "_tests$" "" base "${name}")
  set(runs ${base}_xvfb)
  if(ARG_GLES)
    list(APPEND runs ${base}_gles_xvfb)
  endif()
  foreach(run ${runs})
    add_test(NAME ${run} COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x720x24" $<TARGET_FILE:${name}>)
    # A window run takes seconds to a minute: it starts before the quick
    # headless cases (ctest starts the highest cost first).
    set_tests_properties(${run} PROPERTIES LABELS "${ARG_LABELS}" TIMEOUT ${ARG_TIMEOUT} COST 100)
    set(environment ${ARG_ENVIRONMENT})
    if(run MATCHES "_gles_xvfb$")
      list(APPEND environment "DINO_GL_PROFILE=es")
    endif()
    if(environment)
      set_tests_properties(${run} PROPERTIES ENVIRONMENT "${environment}")
    endif()
  endforeach()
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
