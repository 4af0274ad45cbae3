# Fuzz target over the layout reader (libFuzzer, clang only).  Off by
# default so that the normal build and CI stay bounded.  The target builds
# from the reader's own source, so nothing else has to build with clang:
#
#   cmake -S . -B build/fuzz-lay -G Ninja -DCMAKE_C_COMPILER=clang \
#         -DCMAKE_CXX_COMPILER=clang++ -DTL_FUZZ=ON \
#         -DCMAKE_PROJECT_INCLUDE=$PWD/fuzz/lay_fuzz.cmake
#   cmake --build build/fuzz-lay --target lay_check_fuzz
#   build/fuzz-lay/lay_check_fuzz -max_total_time=60 fuzz/lay_corpus
#
# fuzz/lay_run.sh does all of it.
option(TL_FUZZ "Build the libFuzzer targets" OFF)
if(TL_FUZZ AND NOT TARGET lay_check_fuzz)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "TL_FUZZ needs clang (libFuzzer)")
  endif()
  get_filename_component(_tl_lay_root ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
  add_executable(lay_check_fuzz
    ${CMAKE_CURRENT_LIST_DIR}/lay_check_fuzz.cpp
    ${_tl_lay_root}/prg/ui/lay_check.cpp)
  target_include_directories(lay_check_fuzz PRIVATE ${_tl_lay_root} ${_tl_lay_root}/src)
  target_compile_features(lay_check_fuzz PRIVATE cxx_std_20)
  target_compile_options(lay_check_fuzz PRIVATE -g -O1 -Wall -Wextra
    -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined)
  target_link_options(lay_check_fuzz PRIVATE -fsanitize=fuzzer,address,undefined)
endif()
