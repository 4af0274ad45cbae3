# Fuzz target over texture images (libFuzzer, clang only).  Off by default
# so that the normal build and CI stay bounded; the test suite always runs
# a corpus of malformed headers and a bounded mutation run instead.  The
# target builds from the texture sources it needs, so nothing else has to
# build with clang:
#
#   cmake -S . -B build/fuzz-tex -G Ninja -DCMAKE_C_COMPILER=clang \
#         -DCMAKE_CXX_COMPILER=clang++ -DTL_FUZZ=ON \
#         -DCMAKE_PROJECT_INCLUDE=$PWD/fuzz/tex_fuzz.cmake
#   cmake --build build/fuzz-tex --target tex_image_fuzz
#   build/fuzz-tex/tex_image_fuzz -max_total_time=60 -max_len=70000
#
# A fuzz/CMakeLists.txt may include() this file instead.
option(TL_FUZZ "Build the libFuzzer targets" OFF)
if(TL_FUZZ AND NOT TARGET tex_image_fuzz)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "TL_FUZZ needs clang (libFuzzer)")
  endif()
  get_filename_component(_tl_tex_root ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
  add_executable(tex_image_fuzz
    ${CMAKE_CURRENT_LIST_DIR}/tex_image_fuzz.cpp
    ${_tl_tex_root}/src/qvlib/tex_format.cpp
    ${_tl_tex_root}/src/qvlib/tex_unswizzle.cpp
    ${_tl_tex_root}/src/qvlib/tex_device.cpp
    ${_tl_tex_root}/src/qvlib/tex_edit.cpp
    ${_tl_tex_root}/src/gd/gd.cpp)
  target_include_directories(tex_image_fuzz PRIVATE ${_tl_tex_root} ${_tl_tex_root}/src)
  target_compile_features(tex_image_fuzz PRIVATE cxx_std_20)
  target_compile_options(tex_image_fuzz PRIVATE -g -O1 -Wall -Wextra
    -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined)
  target_link_options(tex_image_fuzz PRIVATE -fsanitize=fuzzer,address,undefined)
endif()
