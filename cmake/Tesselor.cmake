# Helpers shared by every folder's CMakeLists.txt.
#
# tesselor_library(NAME [ONLY regex] [EXCEPT regex] DEPS dep...) makes the library tesselor_NAME
# from the .cpp files of the calling folder (not of its subfolders), optionally only those whose
# names match ONLY, less those matching EXCEPT (a folder may hold two libraries). A folder with no
# .cpp yet gives an interface library, so every folder can be linked from the first day.
# Includes are relative to src/.

function(tesselor_library name)
  cmake_parse_arguments(ARG "" "ONLY;EXCEPT" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  if(ARG_ONLY)
    list(FILTER sources INCLUDE REGEX "${ARG_ONLY}")
  endif()
  if(ARG_EXCEPT)
    list(FILTER sources EXCLUDE REGEX "${ARG_EXCEPT}")
  endif()
  set(target tesselor_${name})
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# tesselor_test_suite(NAME DEPS dep...) makes the executable NAME_tests from tests/NAME/*_test.cpp
# and registers every test case with CTest.
function(tesselor_test_suite name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${name}/*_test.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${name}_tests ${sources})
  target_link_libraries(${name}_tests PRIVATE ${ARG_DEPS} tesselor_test_support GTest::gmock
                                              GTest::gtest_main)
  target_compile_definitions(${name}_tests PRIVATE
    TESSELOR_SOURCE_DIR="${PROJECT_SOURCE_DIR}" TESSELOR_BINARY_DIR="${PROJECT_BINARY_DIR}")
  gtest_discover_tests(${name}_tests DISCOVERY_MODE PRE_TEST
                       WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR} DISCOVERY_TIMEOUT 60)
endfunction()
