# Build conventions shared by every module of the suite.
#
# Each module is a library; tests, fuzz targets, benchmarks and programs are
# declared with the functions below so that they all get the same treatment
# (offscreen Qt, sanitizers, time budgets, output folder).

add_compile_options(-Wall -Wextra)
if(VKT_WERROR)
  add_compile_options(-Werror)
endif()

if(VKT_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

if(VKT_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "VKT_FUZZ needs clang (libFuzzer)")
  endif()
  # A coverage build counts what the seeds reach; the fuzzer's own
  # instrumentation would only need its runtime in the seed programs too.
  if(NOT VKT_COVERAGE)
    add_compile_options(-fsanitize=fuzzer-no-link)
  endif()
endif()

if(VKT_COVERAGE)
  add_compile_options(-fprofile-instr-generate -fcoverage-mapping)
  add_link_options(-fprofile-instr-generate)
endif()

# Qt is found only where the build includes Qt modules.
set(VKT_WITH_QT OFF)
if(NOT VKT_LOGIC_ONLY)
  find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets PrintSupport Test)
  set(VKT_WITH_QT ON)
  set(CMAKE_AUTOMOC OFF)
endif()

find_package(GTest REQUIRED)
include(GoogleTest)

# vkt_test(<name> SOURCES ... [LIBS ...] [QT [WIDE_SCREEN]])
# A GoogleTest executable whose cases ctest runs one by one. QT marks a test
# that creates widgets: it always runs on Qt's offscreen platform, whose
# screen is 800 x 800; WIDE_SCREEN gives it a desktop's 1280 x 1024, for
# tests that look at every pixel of windows wider than that.
function(vkt_test name)
  cmake_parse_arguments(T "QT;WIDE_SCREEN" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gmock GTest::gtest_main)
  set(env "ASAN_OPTIONS=detect_leaks=0")
  if(T_QT AND T_WIDE_SCREEN)
    # The only entry: widget tests are not built with the sanitizers, and
    # the discovered tests take just the first entry of a list.
    set(env "QT_QPA_PLATFORM=offscreen:configfile=${PROJECT_SOURCE_DIR}/cmake/wide_screen.json")
  elseif(T_QT)
    list(APPEND env "QT_QPA_PLATFORM=offscreen")
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
                       WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
                       PROPERTIES ENVIRONMENT "${env}")
endfunction()

# vkt_fuzz(<name> SOURCES ... [LIBS ...] [MAX_LEN <bytes>]
#          [SEEDS <generator sources> SEED_LIBS ...])
# A libFuzzer target; built only in the fuzz build, where ctest runs it for
# VKT_FUZZ_SECONDS. With SEEDS, a small program built from those sources
# writes the seed corpus into the directory it is given, at build time; the
# inputs the run finds go into a corpus directory of their own.
function(vkt_fuzz name)
  if(NOT VKT_FUZZ)
    return()
  endif()
  cmake_parse_arguments(F "" "MAX_LEN" "SOURCES;LIBS;SEEDS;SEED_LIBS" ${ARGN})
  add_executable(${name} ${F_SOURCES})
  target_link_libraries(${name} PRIVATE ${F_LIBS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  set(args -max_total_time=${VKT_FUZZ_SECONDS} -rss_limit_mb=2048 -print_final_stats=1)
  if(F_MAX_LEN)
    list(APPEND args -max_len=${F_MAX_LEN})
  endif()
  if(F_SEEDS)
    set(seeds ${CMAKE_CURRENT_BINARY_DIR}/${name}_seeds)
    set(corpus ${CMAKE_CURRENT_BINARY_DIR}/${name}_corpus)
    add_executable(${name}_seeder ${F_SEEDS})
    target_link_libraries(${name}_seeder PRIVATE ${F_SEED_LIBS})
    add_custom_command(OUTPUT ${seeds}.stamp
                       COMMAND ${CMAKE_COMMAND} -E make_directory ${seeds} ${corpus}
                       COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 $<TARGET_FILE:${name}_seeder> ${seeds}
                       COMMAND ${CMAKE_COMMAND} -E touch ${seeds}.stamp
                       DEPENDS ${name}_seeder
                       COMMENT "Writing the seeds of ${name}")
    add_custom_target(${name}_seed_corpus ALL DEPENDS ${seeds}.stamp)
    add_dependencies(${name} ${name}_seed_corpus)
    list(APPEND args ${corpus} ${seeds})
  endif()
  add_test(NAME ${name} COMMAND ${name} ${args})
  # A parser that leaks on some input is a finding like a crash.
  set_tests_properties(${name} PROPERTIES LABELS fuzz ENVIRONMENT "ASAN_OPTIONS=detect_leaks=1")
endfunction()

# vkt_bench(<name> SOURCES ... [LIBS ...] [QT])
# A Google Benchmark program. ctest runs it once, briefly, so it keeps working,
# with VKT_BENCH_SHORT set for a program that has a shorter load for that;
# real measurements are taken by running it by hand in a release build.
function(vkt_bench name)
  if(VKT_SANITIZE)
    return()
  endif()
  cmake_parse_arguments(B "QT" "" "SOURCES;LIBS" ${ARGN})
  find_package(benchmark REQUIRED)
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark_main)
  add_test(NAME ${name} COMMAND ${name} --benchmark_min_time=0.01)
  set(env "VKT_BENCH_SHORT=1")
  if(B_QT)
    list(APPEND env "QT_QPA_PLATFORM=offscreen")
  endif()
  set_tests_properties(${name} PROPERTIES LABELS bench ENVIRONMENT "${env}")
endfunction()

# vkt_program(<name> SOURCES ... [LIBS ...])
# One of the suite's programs: a thin main.cpp over its libraries, placed in
# <build>/bin so that every program finds its files beside it, and installed
# into bin/ of the prefix.
function(vkt_program name)
  cmake_parse_arguments(P "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${P_SOURCES})
  target_link_libraries(${name} PRIVATE ${P_LIBS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
  install(TARGETS ${name} RUNTIME DESTINATION bin)
endfunction()

# vkt_shipped_file(<file>)
# A read-only file a program loads, shipped beside the programs: copied
# into <build>/bin, where a build tree's programs find it, and installed
# into share/vkt2/, where installed programs look after their own folder.
function(vkt_shipped_file file)
  get_filename_component(name ${file} NAME)
  configure_file(${file} ${CMAKE_BINARY_DIR}/bin/${name} COPYONLY)
  install(FILES ${file} DESTINATION share/vkt2)
endfunction()

# vkt_x_test(<name> SOURCES ... [LIBS ...])
# A GoogleTest executable of the tier that runs on a real X server: ctest
# starts it under xvfb-run (installed by scripts/install-deps), one X server
# at a time, where the programs are driven through real events. Each runs
# twice: on the bare server, and as <name>_wm under a window manager.
find_program(VKT_XVFB_RUN xvfb-run)
find_program(VKT_OPENBOX openbox)
# The accessibility bus tests run in a session bus of their own
# (dbus-run-session) and read the bus through gdbus.
find_program(VKT_DBUS_RUN_SESSION dbus-run-session)
find_program(VKT_GDBUS gdbus)
set(VKT_UNDER_WINDOW_MANAGER ${PROJECT_SOURCE_DIR}/testing/x_robot/under_window_manager.sh)

# vkt_add_x_server_test(<name> <command> ...)
# The ctest entries of one X-tier command, bare and under the window manager.
function(vkt_add_x_server_test name)
  set(xvfb ${VKT_XVFB_RUN} -a -s "-screen 0 1280x1024x24")
  add_test(NAME ${name} COMMAND ${xvfb} ${ARGN} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  set_tests_properties(${name} PROPERTIES LABELS x11 RESOURCE_LOCK x_server TIMEOUT 120
                       ENVIRONMENT "QT_QPA_PLATFORM=xcb;ASAN_OPTIONS=detect_leaks=0")
  if(VKT_OPENBOX)
    add_test(NAME ${name}_wm COMMAND ${xvfb} ${VKT_UNDER_WINDOW_MANAGER} ${ARGN}
             WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    set_tests_properties(${name}_wm PROPERTIES LABELS "x11;window_manager" RESOURCE_LOCK x_server TIMEOUT 120
                         ENVIRONMENT "QT_QPA_PLATFORM=xcb;ASAN_OPTIONS=detect_leaks=0")
  endif()
endfunction()

function(vkt_x_test name)
  if(NOT VKT_XVFB_RUN OR NOT TARGET vkt_testing_x_robot)
    return()
  endif()
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} vkt_testing_x_robot GTest::gtest)
  vkt_add_x_server_test(${name} $<TARGET_FILE:${name}>)
endfunction()
