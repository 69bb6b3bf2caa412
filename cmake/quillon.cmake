# Our own libraries are linked only once they exist, so a folder still being written does not
# stop the others from building.
function(quillon_deps out)
  set(result "")
  foreach(d IN LISTS ARGN)
    if(d MATCHES "::")
      list(APPEND result ${d})
    else()
      list(APPEND result "$<TARGET_NAME_IF_EXISTS:${d}>")
    endif()
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# quillon_library(<name> [DEPS <targets>...])
# One static library per folder: every .cpp/.h of the calling folder (not its subfolders).
# Includes are written from the source root: #include "platform/values/currency.h".
function(quillon_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  list(FILTER srcs EXCLUDE REGEX "/main\\.cpp$")
  if(NOT srcs)
    return()   # folder not written yet
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  quillon_deps(deps ${ARG_DEPS})
  target_link_libraries(${name} PUBLIC ${deps})
  target_compile_options(${name} PRIVATE -Wall -Wextra)
endfunction()

# quillon_test(<name> SOURCES <files>... [LIBS <targets>...])
# A Qt Test executable run by CTest on the offscreen platform.
function(quillon_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  qt_add_executable(${name} ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  quillon_deps(libs ${ARG_LIBS})
  target_link_libraries(${name} PRIVATE Qt6::Test tests_support ${libs})
  target_compile_definitions(${name} PRIVATE
    QUILLON_SOURCE_DIR="${PROJECT_SOURCE_DIR}" QUILLON_BINARY_DIR="${CMAKE_BINARY_DIR}")
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8" TIMEOUT 600)
endfunction()
