# Helpers shared by every CMakeLists of the project.

set(MOSSGATE_WARNINGS -Wall -Wextra -Werror -Wno-missing-field-initializers)
# GCC 12's flow-based warnings misfire at -O2/-O3 on reference counting, intrusive lists and
# std::string internals. Real use-after-free and overflows are caught by the sanitizer build.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  list(APPEND MOSSGATE_WARNINGS -Wno-use-after-free -Wno-dangling-pointer -Wno-restrict
       -Wno-stringop-overread -Wno-stringop-overflow -Wno-array-bounds)
endif()

# mg_library(NAME <target> [DIR <dirs...>] [EXCLUDE <dirs...>] [DEPS <targets...>])
# A static library made of every .cpp under the DIRs (default: the current folder), leaving out
# the EXCLUDE folders (libraries of their own that stand above this one).
function(mg_library)
  cmake_parse_arguments(ARG "" "NAME" "DIR;EXCLUDE;DEPS" ${ARGN})
  if(NOT ARG_DIR)
    set(ARG_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  set(sources)
  foreach(dir ${ARG_DIR})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  foreach(dir ${ARG_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "^${dir}/")
  endforeach()
  if(sources)
    add_library(${ARG_NAME} STATIC ${sources})
    target_include_directories(${ARG_NAME} PUBLIC ${CMAKE_SOURCE_DIR})
    target_compile_options(${ARG_NAME} PRIVATE ${MOSSGATE_WARNINGS})
    target_link_libraries(${ARG_NAME} PUBLIC ${ARG_DEPS})
  else()
    add_library(${ARG_NAME} INTERFACE)
    target_include_directories(${ARG_NAME} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${ARG_NAME} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# mg_dir_executable(<target> <dir> <created-var> <link targets...>)
# An executable made of every .cpp under <dir>, with the project's warnings and repo-rooted
# includes. Sets <created-var> to FALSE, making nothing, when the folder holds no sources.
function(mg_dir_executable name dir created)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT sources)
    set(${created} FALSE PARENT_SCOPE)
    return()
  endif()
  add_executable(${name} ${sources})
  target_compile_options(${name} PRIVATE ${MOSSGATE_WARNINGS})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARGN})
  set(${created} TRUE PARENT_SCOPE)
endfunction()

# mg_tests(NAME <target> DIR <dir> DEPS <targets...>)
# One GoogleTest executable made of every .cpp under DIR; each test is a CTest test.
function(mg_tests)
  cmake_parse_arguments(ARG "" "NAME;DIR" "DEPS" ${ARGN})
  mg_dir_executable(${ARG_NAME} ${ARG_DIR} created ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  if(created)
    # A release build spends two fifths of its time on the test sources; -Og compiles them in a
    # quarter less. What they test is built in its libraries with the release optimisation.
    target_compile_options(${ARG_NAME} PRIVATE $<$<CONFIG:Release>:-Og>)
    # Run outside CTest, the binary still finds the repository (the variable overrides it).
    # (The definition goes on that one file, so the other test sources compile as before.)
    target_sources(${ARG_NAME} PRIVATE ${CMAKE_SOURCE_DIR}/tests/SourceDir.cpp)
    set_source_files_properties(${CMAKE_SOURCE_DIR}/tests/SourceDir.cpp PROPERTIES
      COMPILE_DEFINITIONS "MOSSGATE_BUILD_SOURCE_DIR=\"${CMAKE_SOURCE_DIR}\"")
    gtest_discover_tests(${ARG_NAME} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
      PROPERTIES ENVIRONMENT "MOSSGATE_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
  endif()
endfunction()

# mg_bench(NAME <target> DIR <dir> DEPS <targets...>)
function(mg_bench)
  cmake_parse_arguments(ARG "" "NAME;DIR" "DEPS" ${ARGN})
  mg_dir_executable(${ARG_NAME} ${ARG_DIR} created ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
endfunction()
