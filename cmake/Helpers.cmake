# Libraries, tests, benchmarks and fuzz targets are found by folder, so adding a file needs no CMake edit.

# kestro_glob_sources(<out-var> <dir>...): every .cpp under the folders, tests and benches excluded.
function(kestro_glob_sources out)
  set(all)
  foreach(dir ${ARGN})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.c)
    list(APPEND all ${found})
  endforeach()
  list(FILTER all EXCLUDE REGEX "/(tests?|bench|fuzz)/")
  set(${out} ${all} PARENT_SCOPE)
endfunction()

# kestro_test_area(<area> <libs>...): tests/<area>/*.cpp into one GoogleTest program.
function(kestro_test_area area)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${area}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${area}_tests ${srcs})
  target_link_libraries(${area}_tests PRIVATE ${ARGN} kestro_test_support GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${area}_tests PRIVATE KESTRO_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  # Labelled by area, so a preset can run a chosen set of areas (the thread-sanitizer run does).
  gtest_discover_tests(${area}_tests DISCOVERY_TIMEOUT 60
                       PROPERTIES TIMEOUT 120 LABELS ${area} ENVIRONMENT "KESTRO_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
endfunction()
