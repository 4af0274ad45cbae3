# Fuzz target over the save block reader (libFuzzer, clang only).  Off by
# default so that the normal build and CI stay bounded.  The target builds
# from the reader's own source, so nothing else has to build with clang:
#
#   cmake -S . -B build/fuzz -G Ninja -DCMAKE_C_COMPILER=clang \
#         -DCMAKE_CXX_COMPILER=clang++ -DTL_FUZZ=ON \
#         -DCMAKE_PROJECT_INCLUDE=$PWD/fuzz/save_fuzz.cmake
#   cmake --build build/fuzz --target save_reader_fuzz
#   build/fuzz/save_reader_fuzz -max_total_time=60 -max_len=4096
#
# A fuzz/CMakeLists.txt may include() this file instead.
option(TL_FUZZ "Build the libFuzzer targets" OFF)
if(TL_FUZZ AND NOT TARGET save_reader_fuzz)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "TL_FUZZ needs clang (libFuzzer)")
  endif()
  get_filename_component(_tl_save_root ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
  add_executable(save_reader_fuzz
    ${CMAKE_CURRENT_LIST_DIR}/save_reader_fuzz.cpp
    ${_tl_save_root}/prg/data/save_file.cpp)
  target_include_directories(save_reader_fuzz PRIVATE ${_tl_save_root} ${_tl_save_root}/src)
  target_compile_features(save_reader_fuzz PRIVATE cxx_std_20)
  target_compile_options(save_reader_fuzz PRIVATE -g -O1 -Wall -Wextra
    -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined)
  target_link_options(save_reader_fuzz PRIVATE -fsanitize=fuzzer,address,undefined)
endif()
