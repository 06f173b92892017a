# Registers one CTest entry per test suite of a test program: the program is started once per suite
# with a filter instead of once per test case, which spares most process start-ups (each a large
# sanitized binary) while a failing entry still names its suite and prints the failing cases.
#
# Run after the program is linked: cmake -D EXE=... -D OUT=... -D LABEL=... -D WORKDIR=...
#                                        [-D LAUNCHER=...] [-D COSTS=...] -P SuiteDiscovery.cmake
# LAUNCHER, when given, starts each entry (the GUI suites: each on a display of its own).
# COSTS, when given, names a file of "suite seconds" lines: the listed suites get that COST, so that
# CTest starts them first.
execute_process(COMMAND "${EXE}" --gtest_list_tests
                OUTPUT_VARIABLE listing RESULT_VARIABLE status TIMEOUT 120)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "Listing the tests of ${EXE} failed (${status}):\n${listing}")
endif()

set(properties "LABELS;${LABEL};WORKING_DIRECTORY;${WORKDIR}")
set(launch "")
if(LAUNCHER)
  set(launch "[==[${LAUNCHER}]==] ")
endif()

if(COSTS)
  file(STRINGS "${COSTS}" cost_lines REGEX "^[^# ]+ +[0-9.]+$")
  foreach(cost_line IN LISTS cost_lines)
    string(REGEX MATCH "^([^ ]+) +([0-9.]+)$" _ "${cost_line}")
    set("cost_of_${CMAKE_MATCH_1}" "${CMAKE_MATCH_2}")
  endforeach()
endif()

set(script "")
string(REPLACE "\n" ";" lines "${listing}")
foreach(line IN LISTS lines)
  # A suite line starts in the first column and ends its name with a dot; case lines are indented.
  if(line MATCHES "^([^ .#][^ .]*)\\.")
    set(suite "${CMAKE_MATCH_1}")
    string(APPEND script "add_test([==[${suite}]==] ${launch}[==[${EXE}]==] [==[--gtest_filter=${suite}.*]==])\n")
    string(APPEND script "set_tests_properties([==[${suite}]==] PROPERTIES")
    foreach(p IN LISTS properties)
      string(APPEND script " [==[${p}]==]")
    endforeach()
    if(DEFINED "cost_of_${suite}")
      string(APPEND script " COST ${cost_of_${suite}}")
    endif()
    string(APPEND script ")\n")
  endif()
endforeach()
file(WRITE "${OUT}" "${script}")
