# Shared build rules: warnings, sanitizers, include roots and the helpers that
# every folder uses.

add_compile_options(-Wall -Wextra)
# __FILE__ (a test's failure line, assert's message) names a file from the
# source root, not by its absolute path: a unit then preprocesses the same in
# every checkout, and the compiler cache takes it from another checkout's
# build.  The grouped units need it most: their group file includes each
# member by its absolute path, so the cache must look past the file's text.
add_compile_options(-fmacro-prefix-map=${CMAKE_SOURCE_DIR}/=)
if(TL_WERROR)
  add_compile_options(-Werror)
endif()
if(TL_SANITIZE)
  # float-cast-overflow is not in "undefined": a float converted to an
  # integer it does not fit would otherwise pass the tests silently.
  add_compile_options(-fsanitize=address,undefined,float-cast-overflow -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined,float-cast-overflow)
  add_link_options(-fsanitize=address,undefined,float-cast-overflow)
endif()

# Link with mold, or else lld, when the compiler can use it: the default
# linker takes several times as long over the sanitized test programs.
# mold 1.10 (Debian 12's) can start the range made read-only after
# relocation at thread-local data of byte alignment lying just before a
# page that is not mapped, and the loader then refuses the program
# ("cannot apply additional memory protection after relocation"): the
# program keeps no thread-local data.
include(CheckLinkerFlag)
foreach(linker mold lld)
  check_linker_flag(CXX -fuse-ld=${linker} TL_LINKER_${linker})
  if(TL_LINKER_${linker})
    add_link_options(-fuse-ld=${linker})
    break()
  endif()
endforeach()

# Headers are included by their folder: "plat/plat.h", "core/heap.h",
# "prg/match/core/match.h".
include_directories(${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR})

# The install folder the game runs from in a build tree: the executable, its
# registry.ini, dat/ with the generated data set, save/ and settings.dat.
set(TL_INSTALL_DIR ${CMAKE_BINARY_DIR}/install CACHE INTERNAL "")

# Add every direct sub-folder of DIR that has a CMakeLists.txt, sorted.
function(tl_add_folders dir)
  file(GLOB children RELATIVE ${CMAKE_SOURCE_DIR}/${dir} ${CMAKE_SOURCE_DIR}/${dir}/*)
  list(SORT children)
  foreach(child ${children})
    if(EXISTS ${CMAKE_SOURCE_DIR}/${dir}/${child}/CMakeLists.txt)
      add_subdirectory(${CMAKE_SOURCE_DIR}/${dir}/${child} ${CMAKE_BINARY_DIR}/${dir}/${child})
    endif()
  endforeach()
endfunction()

# The platform layer, the game's libraries, the tools and the test programs
# compile in groups of files: each group is one translation unit, so the
# headers its files share (for a test, GoogleTest's templates too) are
# parsed once.
# The groups are listed in unity_groups.cmake, made by
# scripts/unity_groups.py (which needs clang++): files of one target that
# open the same namespaces with "using namespace" and where no name one
# declares for itself at namespace scope (read from clang's syntax tree,
# plus its macros and using-declarations) appears as a word in the other.
# This lowers the risk that putting them together changes a lookup or an
# overload; it does not rule it out.  The list is checked only when it is
# made: run the script again after adding files or private names.  A file
# in no group (a new one, or one whose names clash) is compiled alone, and
# a renamed or removed file in the list is ignored.  OFF compiles every
# file alone.
option(TL_UNITY "Compile the platform layer's, the game's, the tools' and the tests' files in groups" ON)
function(tl_unity_group target)
  if(NOT TL_UNITY OR NOT TARGET ${target})
    return()
  endif()
  get_property(count TARGET ${target} PROPERTY TL_UNITY_GROUPS)
  if(NOT count)
    set(count 0)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  endif()
  list(TRANSFORM ARGN PREPEND ${CMAKE_SOURCE_DIR}/)
  set_source_files_properties(${ARGN} TARGET_DIRECTORY ${target} PROPERTIES UNITY_GROUP g${count})
  math(EXPR count "${count} + 1")
  set_property(TARGET ${target} PROPERTY TL_UNITY_GROUPS ${count})
endfunction()
macro(tl_unity_groups)
  include(${CMAKE_SOURCE_DIR}/cmake/unity_groups.cmake)
endmacro()

# The headers every test file includes, precompiled once and shared by every
# test program (the compiler flags are the same everywhere).
if(TL_TESTS)
  add_library(tl_test_pch STATIC ${CMAKE_SOURCE_DIR}/tests/support/test_pch.cpp)
  target_link_libraries(tl_test_pch PUBLIC GTest::gtest GTest::gmock)
  # Named through the include path, not by its absolute path: the generated
  # header then reads the same in every checkout, so the compiler cache takes
  # the precompiled header, and every test unit built on it, from another
  # checkout's build instead of compiling them all again.
  target_precompile_headers(tl_test_pch PRIVATE "<tests/support/test_pch.h>")
  # SDL's flags define _REENTRANT; a precompiled header is used only where
  # it was made with the same macros, so every test has it.
  target_compile_definitions(tl_test_pch PUBLIC _REENTRANT)
endif()

# The compiler cache takes a unit with a precompiled header only when told
# that the header's macros and time stamps may be trusted.
function(tl_pch_launcher target)
  if(CCACHE_PROGRAM)
    set_target_properties(${target} PROPERTIES CXX_COMPILER_LAUNCHER
      "${CMAKE_COMMAND};-E;env;CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime;${CCACHE_PROGRAM}")
  endif()
endfunction()
if(TL_TESTS)
  tl_pch_launcher(tl_test_pch)
endif()

# tl_std_pch(name): a target carrying std_pch.h precompiled with the compile
# options in force where it is made (the game's and the tools' are not the
# platform layer's in the sanitized tree).  The compiler takes a precompiled
# header only where it was made with the same options and macros
# (-Winvalid-pch, an error here, says so), so every user defines _REENTRANT,
# as SDL's flags do for some of them.
function(tl_std_pch name)
  add_library(${name} STATIC ${CMAKE_SOURCE_DIR}/cmake/std_pch.cpp)
  # Named through the include path, as the tests' header is, so the
  # compiler cache takes it from another checkout's build.
  target_precompile_headers(${name} PRIVATE "$<$<COMPILE_LANGUAGE:CXX>:<cmake/std_pch.h>>")
  target_compile_definitions(${name} PRIVATE _REENTRANT)
  tl_pch_launcher(${name})
endfunction()

# tl_std_pch_use(provider folder...): every library and program made under
# the source folders given (src, prg, tools) compiles on the provider's
# precompiled standard headers.
function(tl_std_pch_use provider)
  get_property(dirs DIRECTORY ${CMAKE_SOURCE_DIR} PROPERTY SUBDIRECTORIES)
  list(JOIN ARGN "|" folders)
  while(dirs)
    list(POP_FRONT dirs dir)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    list(APPEND dirs ${subdirs})
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${dir})
    if(NOT rel MATCHES "^(${folders})(/|$)")
      continue()
    endif()
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target ${targets})
      get_target_property(type ${target} TYPE)
      if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
        continue()
      endif()
      target_precompile_headers(${target} REUSE_FROM ${provider})
      target_compile_definitions(${target} PRIVATE _REENTRANT)
      tl_pch_launcher(${target})
    endforeach()
  endwhile()
endfunction()

# tl_test(NAME name SOURCES a.cpp b.cpp LIBS lib1 lib2 [ENV VAR=value ...] [COST seconds]
#         [SHARDS n] [GROUPS suffix=filter ...])
# One GoogleTest executable registered with CTest, headless.  SHARDS n > 1
# registers it as n CTest entries (name_shard_0 ... name_shard_{n-1}), each
# running every n-th test through GoogleTest's own sharding: a long program
# then spreads over the cores ctest -j gives it, and no entry nears the
# time limit.  Each GROUPS item is one more entry, name_suffix, running the
# tests its GoogleTest filter names, which the shards then leave out: tests
# that share what they play (a static fixture) stay in one process, and a
# long test gets an entry of its own, whose COST the caller sets, so ctest
# starts it early instead of behind the short ones of its shard.
function(tl_test)
  cmake_parse_arguments(T "" "NAME;COST;SHARDS" "SOURCES;LIBS;ENV;GROUPS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_link_libraries(${T_NAME} PRIVATE tl_test_pch)
  target_precompile_headers(${T_NAME} REUSE_FROM tl_test_pch)
  tl_pch_launcher(${T_NAME})
  if(TL_UNITY)
    # A fixture in an anonymous namespace is right in a test file; in a
    # group, the file is an included one, which is all this warning looks at.
    target_compile_options(${T_NAME} PRIVATE -Wno-subobject-linkage)
  endif()
  set(env "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy;ASAN_OPTIONS=detect_leaks=0;TL_SOURCE_DIR=${CMAKE_SOURCE_DIR};TL_BINARY_DIR=${CMAKE_BINARY_DIR};${T_ENV}")
  set(grouped "")
  foreach(group ${T_GROUPS})
    string(FIND "${group}" "=" eq)
    string(SUBSTRING "${group}" 0 ${eq} suffix)
    math(EXPR from "${eq} + 1")
    string(SUBSTRING "${group}" ${from} -1 filter)
    add_test(NAME ${T_NAME}_${suffix} COMMAND ${T_NAME} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    set_tests_properties(${T_NAME}_${suffix} PROPERTIES ENVIRONMENT "${env};GTEST_FILTER=${filter}" TIMEOUT 600)
    string(APPEND grouped ":${filter}")
  endforeach()
  if(grouped)
    string(SUBSTRING "${grouped}" 1 -1 grouped)
    set(env "${env};GTEST_FILTER=-${grouped}")
  endif()
  if(NOT T_SHARDS OR T_SHARDS LESS 2)
    set(T_SHARDS 1)
  endif()
  math(EXPR last "${T_SHARDS} - 1")
  foreach(k RANGE ${last})
    if(T_SHARDS EQUAL 1)
      set(entry ${T_NAME})
      set(entry_env "${env}")
    else()
      set(entry ${T_NAME}_shard_${k})
      set(entry_env "${env};GTEST_TOTAL_SHARDS=${T_SHARDS};GTEST_SHARD_INDEX=${k}")
    endif()
    add_test(NAME ${entry} COMMAND ${T_NAME} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    set_tests_properties(${entry} PROPERTIES ENVIRONMENT "${entry_env}" TIMEOUT 600)
    # The longest programs start first when ctest runs them side by side (a
    # fresh checkout has no timings of its own): COST is about the seconds
    # the program (or one shard of it) takes.
    if(T_COST)
      math(EXPR cost "${T_COST} / ${T_SHARDS}")
      set_tests_properties(${entry} PROPERTIES COST ${cost})
    endif()
  endforeach()
endfunction()
