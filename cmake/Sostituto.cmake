# One helper per kind of target, so that each folder's CMakeLists stays a few lines.

set(SOSTITUTO_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wconversion
    -Wno-sign-conversion)

# sostituto_library(<folder> [DEPENDS targets...] [EXCLUDE files...])
# Builds src/<folder>/*.cpp (and one level of subfolders) into the library target <folder>.
function(sostituto_library name)
  cmake_parse_arguments(ARG "" "" "DEPENDS;EXCLUDE" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*/*.cpp)
  foreach(excluded ${ARG_EXCLUDE})
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${excluded})
  endforeach()
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/*/*.h)
  add_library(${name} STATIC ${sources} ${headers})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_compile_options(${name} PRIVATE ${SOSTITUTO_WARNINGS})
  target_compile_definitions(${name} PUBLIC QT_NO_KEYWORDS QT_USE_QSTRINGBUILDER
    SOSTITUTO_VERSION="${PROJECT_VERSION}"
    SOSTITUTO_SOURCE_DATA_DIR="${PROJECT_SOURCE_DIR}/data")
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
endfunction()

# sostituto_test(<folder> [DEPENDS targets...] [BACKENDS])
# Builds tests/<folder>/*.cpp into test_<folder>. With BACKENDS the same binary is also
# registered against PostgreSQL (label "postgres"); the test script provides the server.
function(sostituto_test name)
  cmake_parse_arguments(ARG "BACKENDS" "" "DEPENDS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  set(target test_${name})
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE ${ARG_DEPENDS} testsupport GTest::gtest GTest::gmock)
  target_compile_options(${target} PRIVATE ${SOSTITUTO_WARNINGS})
  set_target_properties(${target} PROPERTIES AUTOMOC ON)
  add_test(NAME ${name} COMMAND ${target})
  set_tests_properties(${name} PROPERTIES LABELS "sqlite"
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;SOSTITUTO_TEST_BACKEND=sqlite")
  if(ARG_BACKENDS)
    add_test(NAME ${name}_postgres COMMAND ${target})
    set_tests_properties(${name}_postgres PROPERTIES LABELS "postgres"
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;SOSTITUTO_TEST_BACKEND=postgres")
  endif()
endfunction()
