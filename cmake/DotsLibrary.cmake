# dots_library(NAME FOLDER [DEPENDS targets...])
# Builds every .cpp directly inside FOLDER into a static library. Headers are
# included as "folder/File.h" from src/. The folder and its dependencies are
# recorded for dots_check_layers.
function(dots_library name folder)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
  else()  # header-only so far
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_DEPENDS})
  endif()
  set_property(GLOBAL APPEND PROPERTY DOTS_LAYERS ${name})
  set_property(GLOBAL PROPERTY DOTS_LAYER_KNOWN_${name} TRUE)
  set_property(GLOBAL PROPERTY DOTS_LAYER_FOLDER_${name} ${folder})
  set_property(GLOBAL PROPERTY DOTS_LAYER_DEPENDS_${name} ${ARG_DEPENDS})
endfunction()

# dots_layer(NAME FOLDER [DEPENDS targets...]): records a layer that this
# build does not compile (the browser backend in the desktop build), so that
# dots_check_layers still reads its includes.
function(dots_layer name folder)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  set_property(GLOBAL APPEND PROPERTY DOTS_LAYERS ${name})
  set_property(GLOBAL PROPERTY DOTS_LAYER_KNOWN_${name} TRUE)
  set_property(GLOBAL PROPERTY DOTS_LAYER_FOLDER_${name} ${folder})
  set_property(GLOBAL PROPERTY DOTS_LAYER_DEPENDS_${name} ${ARG_DEPENDS})
endfunction()

# dots_group(NAME targets...): an interface library standing for several
# layers at once (the whole engine layer); the layer check sees through it.
function(dots_group name)
  add_library(${name} INTERFACE)
  target_link_libraries(${name} INTERFACE ${ARGN})
  set_property(GLOBAL PROPERTY DOTS_LAYER_KNOWN_${name} TRUE)
  set_property(GLOBAL PROPERTY DOTS_LAYER_DEPENDS_${name} ${ARGN})
endfunction()

# Every layer a target may use: its dependencies and theirs. A target that
# reaches itself is a dependency cycle, which stops the configuration.
function(_dots_layer_closure name chain out)
  get_property(deps GLOBAL PROPERTY DOTS_LAYER_DEPENDS_${name})
  set(result "")
  foreach(dep IN LISTS deps)
    get_property(known GLOBAL PROPERTY DOTS_LAYER_KNOWN_${dep})
    if(NOT known)
      continue()  # an outside library (SDL, stb, ...)
    endif()
    if(dep IN_LIST chain)
      string(REPLACE ";" " -> " path "${chain};${dep}")
      message(FATAL_ERROR "Dependency cycle between the layers: ${path}")
    endif()
    _dots_layer_closure(${dep} "${chain};${dep}" sub)
    list(APPEND result ${dep} ${sub})
  endforeach()
  list(REMOVE_DUPLICATES result)
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

# Checks the layer graph for cycles now, and adds the test "layering", which
# fails when a file includes a header from a folder its library does not
# depend on (an include that climbs up the layers).
function(dots_check_layers)
  get_property(layers GLOBAL PROPERTY DOTS_LAYERS)
  set(table "")
  foreach(name IN LISTS layers)
    _dots_layer_closure(${name} "${name}" closure)
    get_property(folder GLOBAL PROPERTY DOTS_LAYER_FOLDER_${name})
    set(allowed ${folder})
    foreach(dep IN LISTS closure)
      get_property(depFolder GLOBAL PROPERTY DOTS_LAYER_FOLDER_${dep})
      if(depFolder)
        list(APPEND allowed ${depFolder})
      endif()
    endforeach()
    string(REPLACE ";" "," allowed "${allowed}")
    string(APPEND table "${name}=${folder}=${allowed}\n")
  endforeach()
  file(WRITE ${CMAKE_BINARY_DIR}/layers.txt "${table}")
  if(DOTS_BUILD_TESTS)
    add_test(NAME layering
             COMMAND ${CMAKE_COMMAND} -DROOT=${PROJECT_SOURCE_DIR} -DTABLE=${CMAKE_BINARY_DIR}/layers.txt
                     -P ${PROJECT_SOURCE_DIR}/cmake/CheckLayers.cmake)
  endif()
endfunction()

# dots_test(NAME FOLDER DEPENDS targets...): one GoogleTest executable per folder.
function(dots_test name folder)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} dots_testing GTest::gtest_main GTest::gmock)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
endfunction()
