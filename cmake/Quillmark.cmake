# SPDX-License-Identifier: GPL-3.0-or-later
# Shared build settings and the two helpers every module uses: qm_library() and qm_test().

set(QM_WARNINGS -Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor -Woverloaded-virtual)
if(QM_WERROR)
  list(APPEND QM_WARNINGS -Werror)
endif()
if(QM_SANITIZE)
  # GCC 12 warns of "maybe uninitialized" values inside the standard library's regex and function
  # objects once the sanitizers instrument them; those are not ours to mend.
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined
                      -Wno-maybe-uninitialized)
  add_link_options(-fsanitize=address,undefined)
endif()

# The hardening Debian builds its packages with: fortified string and memory functions (which
# need the optimiser), a strong stack protector, position-independent executables, and
# relocations made read-only and bound at start. The sanitizers bring checks of their own.
include(CheckPIESupported)
check_pie_supported()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
add_compile_options(-fstack-protector-strong)
if(NOT QM_SANITIZE)
  add_compile_options("$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
endif()
add_link_options(-Wl,-z,relro -Wl,-z,now)

# Every conversion between program text (code page 1252) and QString must be visible.
set(QM_QT_DEFINES QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII QT_NO_KEYWORDS)

# Tests and benchmarks see the whole tree; the program's own code sees only what it links.
function(qm_apply_settings target)
  target_compile_options(${target} PRIVATE ${QM_WARNINGS})
  target_compile_definitions(${target} PRIVATE ${QM_QT_DEFINES})
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  if(folder MATCHES "^(tests|bench)(/|$)")
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
  endif()
endfunction()

# The layers, lowest first. A module may link only modules of its own layer or a lower one, and
# the links must not make a cycle (checked by qm_check_layers() once every module is known).
set(QM_LAYERS core render ui app)

# qm_library(name SOURCES ... [LIBS ...])
# A module's library. Its folder (core/plan, say) is visible to the code that links it, and only
# to that code: each folder is staged under the build folder's modules/ alone, so an include of a
# module the library does not link, such as an include upward, fails to compile.
function(qm_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  qm_apply_settings(${name})
  set_target_properties(${name} PROPERTIES AUTOMOC ON AUTORCC ON)
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  if(folder MATCHES "^(tests|bench)(/|$)")
    return()
  endif()
  string(REPLACE "/" "_" stage_name ${folder})
  set(stage ${PROJECT_BINARY_DIR}/modules/${stage_name})
  get_filename_component(stage_parent ${stage}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${stage_parent})
  if(NOT EXISTS ${stage}/${folder})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${stage}/${folder} SYMBOLIC)
  endif()
  target_include_directories(${name} PUBLIC ${stage})
  string(REGEX REPLACE "/.*" "" layer ${folder})
  list(FIND QM_LAYERS ${layer} rank)
  if(rank LESS 0)
    message(FATAL_ERROR "${name}: ${folder} is in no layer (${QM_LAYERS})")
  endif()
  set_property(GLOBAL APPEND PROPERTY QM_MODULES ${name})
  set_property(TARGET ${name} PROPERTY QM_LAYER_RANK ${rank})
  set_property(TARGET ${name} PROPERTY QM_LAYER ${layer})
  set_property(TARGET ${name} PROPERTY QM_MODULE_LINKS ${ARG_LIBS})
endfunction()

# qm_load_on_first_use(target LIBRARY_FILE DEFINE)
# For a library the target opens with dlopen when a feature is first used (LibraryOnFirstUse)
# rather than links: defines DEFINE as the run-time name (SONAME) read from LIBRARY_FILE.
function(qm_load_on_first_use target library_file define)
  execute_process(COMMAND ${CMAKE_READELF} -d ${library_file} OUTPUT_VARIABLE dynamic_section)
  if(NOT dynamic_section MATCHES "Library soname: \\[([^]]+)\\]")
    message(FATAL_ERROR "no run-time name (SONAME) in ${library_file}")
  endif()
  target_compile_definitions(${target} PRIVATE ${define}="${CMAKE_MATCH_1}")
endfunction()

# qm_program(name SOURCES ... [LIBS ...]): an executable of the app layer.
function(qm_program name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  qm_apply_settings(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
endfunction()

# Fails the configuration when a module links a module of a higher layer or the links make a cycle.
function(qm_check_layers)
  get_property(modules GLOBAL PROPERTY QM_MODULES)
  foreach(module ${modules})
    get_target_property(rank ${module} QM_LAYER_RANK)
    get_target_property(layer ${module} QM_LAYER)
    get_target_property(links ${module} QM_MODULE_LINKS)
    foreach(link ${links})
      if(link IN_LIST modules)
        get_target_property(link_rank ${link} QM_LAYER_RANK)
        get_target_property(link_layer ${link} QM_LAYER)
        if(link_rank GREATER rank)
          message(FATAL_ERROR "${module} (${layer}) links ${link} (${link_layer}), a higher layer")
        endif()
      endif()
    endforeach()
  endforeach()
  # A cycle: repeatedly take away the modules whose links are all taken; what stays is in a cycle.
  set(left ${modules})
  set(taken "")
  set(progress TRUE)
  while(progress)
    set(progress FALSE)
    foreach(module ${left})
      get_target_property(links ${module} QM_MODULE_LINKS)
      set(ready TRUE)
      foreach(link ${links})
        if(link IN_LIST modules AND NOT link IN_LIST taken AND NOT link STREQUAL module)
          set(ready FALSE)
        endif()
      endforeach()
      if(ready)
        list(APPEND taken ${module})
        list(REMOVE_ITEM left ${module})
        set(progress TRUE)
      endif()
    endforeach()
  endwhile()
  # What stays also holds modules that only link into a cycle; take away those no other module
  # that stays links, so that the message names the cycle itself.
  set(progress TRUE)
  while(progress)
    set(progress FALSE)
    foreach(module ${left})
      set(linked FALSE)
      foreach(other ${left})
        get_target_property(links ${other} QM_MODULE_LINKS)
        if(NOT other STREQUAL module AND module IN_LIST links)
          set(linked TRUE)
        endif()
      endforeach()
      if(NOT linked)
        list(REMOVE_ITEM left ${module})
        set(progress TRUE)
      endif()
    endforeach()
  endwhile()
  if(left)
    message(FATAL_ERROR "These modules link each other in a cycle: ${left}")
  endif()
endfunction()

# Tests never ask the maker's server: the version file's address is a closed port on this machine
# unless a test sets its own.
set(QM_TEST_UPDATE_URL "QUILLMARK_UPDATE_URL=http://127.0.0.1:9/QMKVersion.txt")

# qm_test(name SOURCES ... [LIBS ...] [GUI] [SEPARATE entry=filter ...])
# One executable per module, registered with CTest. GUI tests get a main() that
# creates a QApplication on Qt's offscreen platform. SEPARATE runs the cases that a gtest filter
# names as a CTest entry of their own, name.entry, and the rest as name: cases that skip on some
# machines (file permissions under root, say) then show as Not Run there instead of hiding in a pass.
function(qm_test name)
  cmake_parse_arguments(ARG "GUI" "" "SOURCES;LIBS;ENVIRONMENT;WRAPPER;SEPARATE" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  qm_apply_settings(${name})
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  if(ARG_GUI)
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} qm_test_support GTest::gtest Qt6::Test)
  else()
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} qm_test_main)
  endif()
  set(entries ${name})
  set(filters "")
  set(separated "")
  foreach(pair ${ARG_SEPARATE})
    string(REPLACE "=" ";" parts ${pair})
    list(GET parts 0 entry)
    list(GET parts 1 filter)
    list(APPEND entries ${name}.${entry})
    list(APPEND filters --gtest_filter=${filter})
    string(APPEND separated ":${filter}")
  endforeach()
  if(separated)
    string(SUBSTRING ${separated} 1 -1 separated)
    list(PREPEND filters --gtest_filter=-${separated})
  else()
    set(filters "NONE")
  endif()
  foreach(entry filter IN ZIP_LISTS entries filters)
    if(filter STREQUAL "NONE")
      set(filter "")
    endif()
    # WRAPPER: a command that runs the test program (e.g. tests/support/throwaway_root.sh).
    add_test(NAME ${entry} COMMAND ${ARG_WRAPPER} $<TARGET_FILE:${name}> ${filter})
    set_tests_properties(${entry} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QUILLMARK_SOURCE_DIR=${PROJECT_SOURCE_DIR};${QM_TEST_UPDATE_URL};${ARG_ENVIRONMENT}"
      TIMEOUT 600
      # A program whose tests were all skipped (a fault this machine cannot set up) shows as Not Run.
      SKIP_RETURN_CODE 77)
  endforeach()
endfunction()

# qm_desktop_test(name SOURCES ... [LIBS ...])
# A window test run as on a user's desktop: on Xvfb under a window manager, with a session bus
# and the accessibility bus (tests/support/desktop_session.sh). Registered only where xvfb-run is.
function(qm_desktop_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  qm_apply_settings(${name})
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} qm_test_support GTest::gtest Qt6::Test)
  find_program(XVFB_RUN xvfb-run)
  if(XVFB_RUN)
    add_test(NAME ${name}
             COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x900x24"
                     ${PROJECT_SOURCE_DIR}/tests/support/desktop_session.sh $<TARGET_FILE:${name}>)
    set_tests_properties(${name} PROPERTIES
      ENVIRONMENT "QUILLMARK_SOURCE_DIR=${PROJECT_SOURCE_DIR};${QM_TEST_UPDATE_URL}"
      TIMEOUT 600
      SKIP_RETURN_CODE 77)
  endif()
endfunction()
